#include "apps/trambolt/game_app.h"

#include <cstdio>
#include <ctime>

#include "engine/content/content_library.h"
#include "engine/content/engine_components.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/data_folder.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/settings_store.h"
#include "engine/platform/web_request.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "game/game_components.h"
#include "game/state/modules.h"
#include "game/state/state_dump.h"

namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;

bool LimitReached(const GameOptions& o, const engine::World& world) {
    if (o.frames && world.clock().frameCount >= *o.frames) return true;
    if (o.seconds && world.clock().unscaledTime + 1e-9 >= *o.seconds) return true;
    return false;
}

}  // namespace

int RunGame(const GameOptions& options) {
    if (options.quiet) engine::Log::SetMinimumLevel(engine::LogLevel::warning);
    engine::Random::Global().Seed(options.seed ? *options.seed : static_cast<uint64_t>(std::time(nullptr)));
    if (!options.dataDir.empty()) engine::SetUserDataFolder(options.dataDir);
    engine::SettingsStore::Global().Open(engine::UserDataFolder() / "settings.store");

    if (!options.headless) {
        // The window front end arrives with the renderer; until then the game runs headless.
        engine::Log::Warning("no window front end in this build: running headless");
    }

    engine::World world;
    world.AddSystem(std::make_unique<engine::PhysicsWorld>());
    auto& registry = engine::ComponentRegistry::Global();
    engine::RegisterEngineComponents(registry);
    RegisterGameComponents(registry);
    RegisterGameAssets();

    engine::ContentLibrary content(options.contentDir.empty() ? engine::DefaultContentFolder()
                                                              : std::filesystem::path(options.contentDir));
    std::string error;
    if (!content.LoadTemplates(world, error)) {
        std::fprintf(stderr, "trambolt: broken content: %s\n", error.c_str());
        return 2;
    }
    content.InstallSceneBuilder(world);
    if (!world.LoadScene(options.scene, error)) {
        std::fprintf(stderr, "trambolt: broken content: %s\n", error.c_str());
        return 2;
    }

    while (!LimitReached(options, world)) {
        engine::WebClient::Global().Poll();
        world.Frame(kHeadlessFrame);
        if (!world.lastSceneError().empty()) {
            std::fprintf(stderr, "trambolt: broken content: %s\n", world.lastSceneError().c_str());
            return 2;
        }
    }

    std::printf("scene=%s frames=%lld time=%.2f statusGame=%s\n", world.sceneName().c_str(),
                static_cast<long long>(world.clock().frameCount), world.clock().time,
                std::string(StatusGameName(Modules::statusGame)).c_str());
    if (!options.stateJson.empty() && !WriteStateJson(options.stateJson, world, error)) {
        std::fprintf(stderr, "trambolt: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
