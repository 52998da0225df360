// The long mutation run of the content loader; see CMakeLists.txt.
#include <cstdio>
#include <cstdlib>

#include "engine/content/engine_components.h"
#include "engine/core/log.h"
#include "engine/scene/registry.h"
#include "tests/support/content_mutation.h"

// Runs the content loader on mutated inputs for a time and with a seed from the command line (600
// s and seed 1 by default), and exits with 1 when a load was refused without a message.
int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 600;
    const uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    engine::RegisterEngineComponents(engine::ComponentRegistry::Global());
    // The empty sink drops log lines, leaving the output to the summary below.
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    const test::MutationRunResult r = test::RunContentMutations(seconds, seed);
    std::printf("%zu loads in %.0f s, %zu loaded, %zu refused without a message\n", r.runs, seconds, r.loaded,
                r.unexplained);
    if (r.unexplained) std::printf("first such input:\n%s\n", r.firstUnexplained.c_str());
    return r.unexplained ? 1 : 0;
}
