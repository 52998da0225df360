#include "apps/trambolt/front_end.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <future>
#include <optional>
#include <thread>

#include "engine/audio/audio_device.h"
#include "engine/audio/source/audio_source.h"
#include "engine/audio/source/backend_output.h"
#include "engine/audio/source/pluggable_output.h"
#include "engine/core/log.h"
#include "engine/platform/image_codec.h"
#include "engine/platform/window/frame_input.h"
#include "engine/platform/window/window.h"
#include "engine/render/null/null_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/scene/render_system.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_system.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kFixedFrame = 1.0f / 60.0f;
constexpr float kLongestFrame = 0.1f;
constexpr int kDefaultFrameRate = 60;
constexpr std::chrono::seconds kSceneSettling{1};
// A frame whose work takes longer than this is logged with what the kernel did to the process
// meanwhile, so that a stall can be told apart: paging (major faults: the machine short of memory)
// and being kept off the processor (involuntary switches) come from outside the game.
constexpr double kSlowFrameSeconds = 1.0;

struct ProcessCounters {
    long majorFaults = 0, involuntarySwitches = 0, voluntarySwitches = 0;
    static ProcessCounters Now() {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return {usage.ru_majflt, usage.ru_nivcsw, usage.ru_nvcsw};
    }
};

// Every component of every active object, depth first; the front end's way of telling the whole
// scene about the application (focus) without the world keeping a list for it.
void ForEachActiveComponent(engine::World& world, const std::function<void(engine::Component&)>& fn) {
    std::function<void(engine::Object&)> visit = [&](engine::Object& o) {
        if (!o.activeInHierarchy()) return;
        for (const auto& c : o.components())
            if (c->enabled()) fn(*c);
        for (engine::Transform* child : o.transform().children()) visit(child->object());
    };
    const std::vector<engine::Object*> roots = world.roots();
    for (engine::Object* root : roots) visit(*root);
}

}  // namespace

struct FrontEnd::Impl {
    FrontEndKind kind = FrontEndKind::headless;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
    // The sound device opens on a thread of its own (without a sound card SDL's ALSA driver takes
    // a tenth of a second to give up), and plugs into `soundOutput` once it is open: at the start of
    // the first frame that finds it so, and at the latest before a second scene is built.
    std::future<std::unique_ptr<engine::AudioDevice>> audioOpening;
    std::unique_ptr<engine::AudioDevice> audio;
    std::unique_ptr<engine::BackendOutput> audioOutput;
    engine::PluggableOutput soundOutput;  // the scene's output in a window, from the start
    engine::RenderSystem* renderSystem = nullptr;  // owned by the world
    engine::UiSystem* uiSystem = nullptr;          // owned by the world

    FrontEndFigures figures;
    bool started = false;
    Clock::time_point firstFrameStart, frameStart, lastDeltaAt, nextDue, sceneStart;
    std::string sceneName;
    bool driverWarmed = false;  // the render system was asked to get the driver ready
    std::optional<int> frameRate;  // SetFrameRate's, over the world's
    ProcessCounters frameCounters;  // at the frame's start
    int width = 480, height = 800;  // the screen a headless run lays its UI out for

    /// Waits for the sound device if it is still opening, and plugs it in; nothing once done.
    void PlugInSound();

    ~Impl() {
        if (audioOpening.valid()) audioOpening.wait();
        if (kind == FrontEndKind::window) engine::AudioSource::SetOutput(nullptr);
        soundOutput.Plug(nullptr);
        audioOutput.reset();
        audio.reset();
        renderer.reset();  // before the window's context goes
        window.reset();
    }
};

void FrontEnd::Impl::PlugInSound() {
    if (!audioOpening.valid()) return;
    audio = audioOpening.get();
    if (!audio) {
        engine::Log::Warning("no sound device: playing silently");
        return;
    }
    audioOutput = std::make_unique<engine::BackendOutput>(*audio);
    soundOutput.Plug(audioOutput.get());
    engine::Log::Info("sound through SDL's " + audio->DriverName() + " driver");
}

namespace {

// Holds a scene's building back until the sound device is in, so that the sounds its objects start
// as they are made are heard. The first scene is built without it: it plays nothing that early.
class SoundBeforeScenes final : public engine::WorldSystem {
public:
    explicit SoundBeforeScenes(FrontEnd::Impl& frontEnd) : frontEnd_(frontEnd) {}
    void OnSceneLoading(engine::World&, const std::string&) override {
        if (scenesBuilt_++ > 0) frontEnd_.PlugInSound();
    }

private:
    FrontEnd::Impl& frontEnd_;
    int scenesBuilt_ = 0;
};

}  // namespace

FrontEnd::FrontEnd(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
FrontEnd::~FrontEnd() = default;

void FrontEnd::PrepareEnvironment(FrontEndKind kind) {
    // No display needed; a driver the caller chose (x11 under xvfb-run) is kept.
    if (kind == FrontEndKind::offscreen) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (kind != FrontEndKind::headless) engine::Window::Prepare();
}

std::unique_ptr<FrontEnd> FrontEnd::Open(FrontEndKind kind, std::string& error, int width, int height) {
    auto impl = std::make_unique<Impl>();
    impl->kind = kind;
    impl->width = width;
    impl->height = height;
    if (kind == FrontEndKind::headless) {
        impl->renderer = std::make_unique<engine::NullRenderer>();
        return std::unique_ptr<FrontEnd>(new FrontEnd(std::move(impl)));
    }

    engine::WindowOptions options;
    options.width = width;
    options.height = height;
    PrepareEnvironment(kind);
    if (kind == FrontEndKind::offscreen) {
        options.hidden = true;
        options.resizable = false;
    }
    impl->window = engine::Window::Create(options, error);
    if (!impl->window) return nullptr;
    impl->renderer = engine::CreateRenderer(engine::RendererKind::gl, &error);
    if (!impl->renderer) return nullptr;

    if (kind == FrontEndKind::window) {
        impl->audioOpening = std::async(std::launch::async, [] { return engine::AudioDevice::Open(); });
        engine::AudioSource::SetOutput(&impl->soundOutput);
    }
    engine::Log::Info("window on SDL's " + impl->window->VideoDriver() + " driver");
    return std::unique_ptr<FrontEnd>(new FrontEnd(std::move(impl)));
}

FrontEndKind FrontEnd::kind() const { return impl_->kind; }

void FrontEnd::Attach(engine::World& world) {
    // Drawing to nothing would cost a headless run half its frame.
    if (impl_->kind != FrontEndKind::headless) {
        auto render = std::make_unique<engine::RenderSystem>(*impl_->renderer);
        impl_->renderSystem = render.get();
        world.AddSystem(std::move(render));
    }
    if (impl_->audioOpening.valid()) world.AddSystem(std::make_unique<SoundBeforeScenes>(*impl_));
    impl_->uiSystem = world.GetSystem<engine::UiSystem>();
    if (!impl_->uiSystem) {
        auto ui = std::make_unique<engine::UiSystem>();
        impl_->uiSystem = ui.get();
        world.AddSystem(std::move(ui));
    }
}

bool FrontEnd::BeginFrame() {
    Impl& s = *impl_;
    s.frameStart = Clock::now();
    s.frameCounters = ProcessCounters::Now();
    if (s.audioOpening.valid() && s.audioOpening.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        s.PlugInSound();
    if (!s.started) {
        s.started = true;
        s.firstFrameStart = s.frameStart;
        s.lastDeltaAt = s.frameStart;
        s.nextDue = s.frameStart;
    }

    engine::InputState& input = engine::FrameInput();
    if (s.window) {
        s.window->PollEvents(input);
        input.windowWidth = s.window->Width();
        input.windowHeight = s.window->Height();
    } else {
        input.BeginFrame();
        input.windowWidth = s.width;
        input.windowHeight = s.height;
    }
    return !input.quitRequested;
}

void FrontEnd::DeliverInput(engine::World& world) {
    Impl& s = *impl_;
    const engine::InputState& input = engine::FrameInput();
    if (input.focusLost || input.focusGained) {
        const bool paused = input.focusLost && !input.focusGained;
        ForEachActiveComponent(world, [paused](engine::Component& c) { c.OnApplicationPause(paused); });
    }

    const float width = static_cast<float>(input.windowWidth), height = static_cast<float>(input.windowHeight);
    if (s.renderSystem) s.renderSystem->SetScreenSize(input.windowWidth, input.windowHeight);
    if (s.uiSystem) {
        const engine::UiPointer pointer{input.pointerDown, input.pointerHeld, input.pointerUp, input.pointerPosition};
        s.uiSystem->Update(world, pointer, width, height);
    }
}

float FrontEnd::FrameSeconds() {
    Impl& s = *impl_;
    if (s.kind != FrontEndKind::window) return kFixedFrame;
    const Clock::time_point now = Clock::now();
    float seconds = std::chrono::duration<float>(now - s.lastDeltaAt).count();
    s.lastDeltaAt = now;
    // The first frame has no predecessor: give it one frame's worth.
    if (seconds <= 0) seconds = kFixedFrame;
    return std::min(seconds, kLongestFrame);
}

bool FrontEnd::WriteScreenshot(const std::string& path, std::string& error) {
    if (impl_->renderer->Kind() != engine::RendererKind::gl) {
        error = "nothing is drawn without a window: a headless screenshot needs the offscreen driver";
        return false;
    }
    engine::Pixels shot = engine::CaptureScreen(*impl_->renderer);
    if (!engine::WritePng(path, engine::Picture{shot.width, shot.height, std::move(shot.rgba)})) {
        error = "cannot write the screenshot to " + path;
        return false;
    }
    return true;
}

void FrontEnd::EndFrame(const engine::World& world, bool last) {
    Impl& s = *impl_;
    if (s.window) s.window->Swap();
    // The offscreen driver's swap shows nothing and so never waits for the drawing: without a wait
    // the frames' drawing piles up (memory grows each frame) and runs all at once at the next
    // read-back. Reading one pixel waits for this frame's drawing to finish.
    if (s.kind == FrontEndKind::offscreen) s.renderer->ReadPixels(engine::RenderTargetId{}, {0, 0, 1, 1});
    const Clock::time_point done = Clock::now();
    const double busy = std::chrono::duration<double>(done - s.frameStart).count();
    s.figures.busySeconds += busy;
    s.figures.slowestSeconds = std::max(s.figures.slowestSeconds, busy);
    if (busy > kSlowFrameSeconds && world.sceneName() == s.sceneName && done > s.sceneStart) {
        const ProcessCounters now = ProcessCounters::Now();
        engine::Log::Warning("slow frame: " + std::to_string(busy) + " s of work at game time " +
                             std::to_string(world.clock().time) + " s; meanwhile " +
                             std::to_string(now.majorFaults - s.frameCounters.majorFaults) + " major page faults, " +
                             std::to_string(now.involuntarySwitches - s.frameCounters.involuntarySwitches) +
                             " involuntary and " + std::to_string(now.voluntarySwitches - s.frameCounters.voluntarySwitches) +
                             " voluntary context switches");
    }
    // A frame that built a new scene is followed at once by that scene's first frame: the player is
    // waiting for it, and no frame of the new scene has been shown to keep in rhythm with.
    const bool sceneBuilt = !s.sceneName.empty() && world.sceneName() != s.sceneName;
    if (s.kind == FrontEndKind::window && (s.frameRate == 0 || last || sceneBuilt)) {
        s.nextDue = done;
    } else if (s.kind == FrontEndKind::window) {
        const int rate = s.frameRate ? *s.frameRate : world.targetFrameRate > 0 ? world.targetFrameRate : kDefaultFrameRate;
        const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
        s.nextDue += period;
        // Far behind (a long frame, the window dragged): start the rhythm again from now rather than
        // rushing frames to catch up.
        if (done > s.nextDue + period) s.nextDue = done;
        std::this_thread::sleep_until(s.nextDue);
    }
    const Clock::time_point end = Clock::now();
    ++s.figures.frames;
    s.figures.seconds = std::chrono::duration<double>(end - s.firstFrameStart).count();
    if (world.sceneName() != s.sceneName) {
        // A new scene builds its meshes and textures over its first frames: its count starts once
        // it has settled.
        s.sceneName = world.sceneName();
        s.sceneStart = end + kSceneSettling;
        s.figures.sceneFrames = 0;
        s.figures.sceneSeconds = 0;
    } else if (end > s.sceneStart) {
        ++s.figures.sceneFrames;
        s.figures.sceneSeconds = std::chrono::duration<double>(end - s.sceneStart).count();
        // Once the first scene has settled, a window's driver gets ready for the next one over its
        // following frames, so that the next scene's first frame (the menu's, after the loading
        // scene) does not wait for it. Not sooner: the threads that get the rest of the menu ready
        // right after the first frame load libraries, and the driver's code generation then waits
        // for the dynamic loader.
        if (s.kind == FrontEndKind::window && s.renderSystem && !s.driverWarmed) {
            s.renderSystem->WarmUpDriver();
            s.driverWarmed = true;
        }
    }
}

void FrontEnd::SetFrameRate(int framesPerSecond) { impl_->frameRate = std::max(0, framesPerSecond); }

const FrontEndFigures& FrontEnd::figures() const { return impl_->figures; }
engine::Renderer* FrontEnd::renderer() const { return impl_->renderer.get(); }
engine::AudioSource::Output* FrontEnd::soundOutput() const {
    return impl_->kind == FrontEndKind::window ? &impl_->soundOutput : nullptr;
}

double FrontEnd::PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}
