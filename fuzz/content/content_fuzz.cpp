// Feeds one input to the content loader twice, as a template file and as a scene file
// (tests/support/content_mutation.h). Whatever the input, the loader must answer with true or a
// message, within the sanitizers' memory limit.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/content/engine_components.h"
#include "engine/core/log.h"
#include "engine/scene/registry.h"
#include "tests/support/content_mutation.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::RegisterEngineComponents(engine::ComponentRegistry::Global());
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});  // components' warnings are not findings
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (bool asScene : {false, true}) {
        std::string error;
        if (!test::LoadContentText(text, asScene, error) && error.empty()) __builtin_trap();  // a refusal says why
    }
    return 0;
}
