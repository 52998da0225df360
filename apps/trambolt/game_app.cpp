#include "apps/trambolt/game_app.h"

#include <memory>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "apps/trambolt/bot.h"
#include "apps/trambolt/country_link.h"
#include "apps/trambolt/framing_probe.h"
#include "apps/trambolt/front_end.h"
#include "apps/trambolt/process_end.h"
#include "apps/trambolt/run_recording.h"
#include "apps/trambolt/score_server_link.h"
#include "apps/trambolt/script_input.h"
#include "engine/content/content_library.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/settings_store.h"
#include "engine/platform/window/frame_input.h"
#include "engine/platform/web_request.h"
#include "engine/scene/world.h"
#include "platform/services/world_services.h"
#include "game/game_content.h"
#include "game/state/modules.h"
#include "apps/trambolt/state_dump.h"

namespace {

/// 64 bits from the system's entropy source (getrandom through std::random_device).
uint64_t EntropySeed() {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ static_cast<uint64_t>(device());
}

bool LimitReached(const GameOptions& o, const engine::World& world) {
    if (o.frames && world.clock().frameCount >= *o.frames) return true;
    if (o.seconds && world.clock().unscaledTime + 1e-9 >= *o.seconds) return true;
    return false;
}

/// The state dump with the bot's figures added as "bot": {runs, crashes}; written atomically.
bool WriteStateJsonWithBot(const std::string& path, const engine::World& world, const BotFigures& figures,
                           std::string& error) {
    nlohmann::json state = nlohmann::json::parse(StateJson(world), nullptr, false);
    if (state.is_discarded() || !state.is_object()) return WriteStateJson(path, world, error);
    state["bot"] = {{"runs", figures.runs}, {"crashes", figures.crashes}};
    if (!engine::WriteFileAtomically(path, state.dump(2) + "\n", &error)) {
        error = "cannot write the game state to " + path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace

int RunGame(const GameOptions& options) {
    if (options.quiet) engine::Log::SetMinimumLevel(engine::LogLevel::warning);
    // Every launch draws differently unless a seed is given; the seed's log line (an info line, so
    // --quiet leaves it out) lets any run be played again with --seed.
    const uint64_t seed = options.seed ? *options.seed : EntropySeed();
    engine::Random::Global().Seed(seed);
    engine::Log::Info("seed " + std::to_string(seed));
    engine::Random::Looks().Seed(~seed);
    std::optional<ScriptPlayer> script;
    if (!options.script.empty()) {
        std::string scriptError;
        auto commands = LoadInputScript(options.script, scriptError);
        if (!commands) {
            std::fprintf(stderr, "trambolt: %s\n", scriptError.c_str());
            return 2;
        }
        script.emplace(std::move(*commands), options.script);
    }
    std::optional<Bot> bot;
    if (options.bot) bot.emplace(seed);
    if (!options.dataDir.empty()) engine::SetUserDataFolder(options.dataDir);
    const std::filesystem::path dataFolder = engine::UserDataFolder();
    // Held until the process ends: a second copy on the same folder would overwrite this one's
    // progress. A folder that cannot hold the lock cannot hold the store either; the store's own
    // failures then tell the player.
    engine::DataFolderLock folderLock;
    std::string lockError;
    switch (folderLock.Acquire(dataFolder, lockError)) {
        case engine::DataFolderLock::Outcome::held: break;
        case engine::DataFolderLock::Outcome::busy: std::fprintf(stderr, "trambolt: %s\n", lockError.c_str()); return 4;
        case engine::DataFolderLock::Outcome::failed: engine::Log::Warning(lockError); break;
    }
    engine::SettingsStore& store = engine::SettingsStore::Global();
    store.Open(dataFolder / "settings.store");

    // A headless run draws nothing, unless a screenshot or a recording is asked for: then it draws
    // offscreen.
    const FrontEndKind kind = !options.headless                                   ? FrontEndKind::window
                              : options.screenshot.empty() && options.record.empty() ? FrontEndKind::headless
                                                                                      : FrontEndKind::offscreen;
    FrontEnd::PrepareEnvironment(kind);  // before any thread starts
    // The content files are read and parsed meanwhile: opening the window takes a while.
    const std::filesystem::path contentFolder =
        options.contentDir.empty() ? engine::DefaultContentFolder() : std::filesystem::path(options.contentDir);
    engine::ContentLibrary content(contentFolder);
    content.Prefetch();
    std::unique_ptr<FrontEnd> frontEnd;  // opened below, beside the content's loading

    // The outside world's services (run_recording.h), with the score server's client when there is
    // one. Made before the world, which must go first.
    const std::string scoreBase = !options.scoreServer.empty() ? options.scoreServer
                                  : options.headless           ? std::string("off")
                                                               : std::string(StateSettings::scoreServerBase);
    ScoreServerLink scoreServer = OpenScoreServer(scoreBase, dataFolder, contentFolder);
    std::jthread closingServer;  // declared before the world: joined once the world is gone
    DesktopServices desktop = DesktopServiceParts(options, kind, dataFolder);
    if (scoreServer.service) desktop.parts.scores = std::move(scoreServer.service);
    AddCountryServices(options, kind, scoreBase, desktop.parts);
    platform::Services services(std::move(desktop.parts));
    std::optional<RunRecording> recording;
    engine::World world;  // after the front end: the world goes first
    world.AddSystem(std::make_unique<platform::WorldServices>(services));
    AddGameSystems(world);

    // The window opens (the GL driver loads and starts its renderer) while a thread of its own loads
    // the content into the world: the window needs nothing of the world, and the world is touched
    // by that thread alone until it is joined.
    std::string error, contentError;
    bool contentLoaded = false;
    {
        std::jthread loading([&] { contentLoaded = LoadGameContent(world, content, contentError); });
        frontEnd = FrontEnd::Open(kind, error, options.width, options.height);
    }
    if (!frontEnd) {
        std::fprintf(stderr, "trambolt: %s\n", error.c_str());
        return 2;
    }
    if (!contentLoaded) {
        std::fprintf(stderr, "trambolt: broken content: %s\n", contentError.c_str());
        return 2;
    }
    if (options.fps) frontEnd->SetFrameRate(*options.fps);
    if (desktop.recorder) recording.emplace(*frontEnd, *desktop.recorder);
    frontEnd->Attach(world);
    if (!world.LoadScene(options.scene, error)) {
        std::fprintf(stderr, "trambolt: broken content: %s\n", error.c_str());
        return 2;
    }

    std::optional<FramingProbe> framing;
    if (!options.framing.empty()) framing.emplace();
    bool shotTaken = false;
    bool scriptFailed = false;
    bool runStarted = false;
    int mainSceneFrames = 0;
    std::optional<std::chrono::system_clock::time_point> sceneShownAt;
    while (!LimitReached(options, world)) {
        if (bot && options.runs && bot->figures().runs >= *options.runs) break;
        if (!frontEnd->BeginFrame()) break;  // the window was closed
        if (script && !script->Feed(world, engine::FrameInput(), error)) {
            std::fprintf(stderr, "trambolt: %s\n", error.c_str());
            scriptFailed = true;
            break;
        }
        if (bot) bot->Feed(world, engine::FrameInput());
        frontEnd->DeliverInput(world);
        // The run starts once the main scene has had its first frame (its page has reset the game).
        mainSceneFrames = world.sceneName() == "MainGame" ? mainSceneFrames + 1 : 0;
        if (options.startRun && !runStarted && mainSceneFrames > 1) {
            if (!StartRunNow(world, content, error)) {
                std::fprintf(stderr, "trambolt: %s\n", error.c_str());
                return 2;
            }
            runStarted = true;
        }
        // The exchanges go out in the web client's poll: the embedded server must serve by then.
        if (engine::WebClient::Global().InFlight() > 0) scoreServer.AwaitEmbedded();
        engine::WebClient::Global().Poll();
        services.Poll();
        const float frameSeconds = frontEnd->FrameSeconds();
        // The scene this frame draws: a scene asked for during the frame is built at its end and
        // drawn from the next frame on.
        const bool drawsUntilScene = !options.untilScene.empty() && world.sceneName() == options.untilScene;
        world.Frame(frameSeconds);
        if (!world.lastSceneError().empty()) {
            std::fprintf(stderr, "trambolt: broken content: %s\n", world.lastSceneError().c_str());
            return 2;
        }
        if (framing)
            framing->Sample(world, static_cast<float>(engine::FrameInput().windowWidth),
                            static_cast<float>(engine::FrameInput().windowHeight));
        if (!options.screenshot.empty() && LimitReached(options, world)) {
            if (!frontEnd->WriteScreenshot(options.screenshot, error)) {
                std::fprintf(stderr, "trambolt: %s\n", error.c_str());
                return 1;
            }
            shotTaken = true;
        }
        if (recording) recording->AfterFrame(frameSeconds);
        // The last frame is shown without waiting for a next one: nothing comes after it.
        frontEnd->EndFrame(world, drawsUntilScene || LimitReached(options, world));
        if (drawsUntilScene) {
            sceneShownAt = std::chrono::system_clock::now();
            break;
        }
    }
    scoreServer.AwaitEmbedded();  // its outcome is logged, even when no exchange went out
    if (!options.screenshot.empty() && !shotTaken)
        engine::Log::Warning("no screenshot: it is taken after the last frame of --frames or --seconds");

    if (recording && !recording->Finish(error)) {
        std::fprintf(stderr, "trambolt: %s\n", error.c_str());
        return 1;
    }
    // The last save point: values a failed save kept in memory get one more try, and every save
    // asked for is on disk before the game reports and quits.
    if (store.SavesFailing()) store.Save();
    store.Flush();

    std::printf("scene=%s frames=%lld time=%.2f statusGame=%s\n", world.sceneName().c_str(),
                static_cast<long long>(world.clock().frameCount), world.clock().time,
                std::string(StatusGameName(Modules::statusGame)).c_str());
    // When the frame that --until-scene waited for was on screen, as Unix time: a start-up timed
    // from outside ends here, not at the process's exit.
    if (sceneShownAt)
        std::printf("scene %s shown at %.6f\n", options.untilScene.c_str(),
                    std::chrono::duration<double>(sceneShownAt->time_since_epoch()).count());
    if (bot) {
        // Wall time of the frames (the loading scene's included, reading the content before them not):
        // what the soak benchmark reads.
        const FrontEndFigures& f = frontEnd->figures();
        std::printf("bot runs=%d crashes=%d frames=%lld wallSeconds=%.3f peakRssMB=%.1f\n", bot->figures().runs,
                    bot->figures().crashes, static_cast<long long>(f.frames), f.seconds,
                    FrontEnd::PeakResidentMegabytes());
    }
    if (kind != FrontEndKind::headless) {
        const FrontEndFigures& f = frontEnd->figures();
        const double frames = static_cast<double>(std::max<int64_t>(f.frames, 1));
        std::printf("drawn frames=%lld seconds=%.2f fps=%.1f sceneFps=%.1f busyMs=%.2f slowestMs=%.1f "
                    "peakRssMB=%.1f\n",
                    static_cast<long long>(f.frames), f.seconds, f.seconds > 0 ? f.frames / f.seconds : 0.0,
                    f.sceneSeconds > 0 ? f.sceneFrames / f.sceneSeconds : 0.0, f.busySeconds * 1000.0 / frames,
                    f.slowestSeconds * 1000.0, FrontEnd::PeakResidentMegabytes());
    }
    if (framing && !framing->Write(options.framing, error)) {
        std::fprintf(stderr, "trambolt: %s\n", error.c_str());
        return 1;
    }
    if (!options.stateJson.empty() &&
        !(bot ? WriteStateJsonWithBot(options.stateJson, world, bot->figures(), error)
              : WriteStateJson(options.stateJson, world, error))) {
        std::fprintf(stderr, "trambolt: %s\n", error.c_str());
        return 1;
    }
    int code = 0;
    if (scriptFailed) {
        code = 5;
    } else if (options.headless && store.SavesFailing()) {
        std::fprintf(stderr, "trambolt: progress cannot be saved: %s\n", store.LastSaveError().c_str());
        code = 3;
    }
    // The embedded server's database closes (and waits for the disk) while the world is taken down;
    // without a teardown, the process waits for the database alone and ends.
    closingServer = scoreServer.CloseEmbeddedBeside();
    if (TakesDownAtExit()) return code;
    if (closingServer.joinable()) closingServer.join();
    store.Flush();  // nothing saves after the last save point, but a write under way would be cut short
    EndProcessNow(code);
}
