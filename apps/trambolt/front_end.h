#pragma once
// What stands between the world and the machine during a run: the window and its input, the
// renderer, the sound device and the frame clock.
//
//   window     a visible, resizable window (480 x 800 unless asked otherwise) with the OpenGL renderer, sound through the
//              SDL audio device (SDL's silent "dummy" driver when there is no sound card), and
//              frames in real time at the world's targetFrameRate (60 when it is 0), or at the
//              rate SetFrameRate gives
//   offscreen  a hidden window on SDL's offscreen video driver (no display needed) with the
//              OpenGL renderer: what a headless run with --screenshot draws through; silent,
//              fixed frames of 1/60 s
//   headless   nothing drawn (no render system: the world's frame is the game alone), silent, fixed
//              frames
//
// A frame: BeginFrame (the window's input) -> anything else that writes input (a script) ->
// DeliverInput -> the world's frame with FrameSeconds() -> optionally WriteScreenshot -> EndFrame
// (show, and wait for the next frame's time).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/source/audio_source.h"

namespace engine {
class World;
class Renderer;
}

enum class FrontEndKind { window, offscreen, headless };

struct FrontEndFigures {
    int64_t frames = 0;
    double seconds = 0;      ///< wall time from the first frame's start to the last frame's end
    double busySeconds = 0;  ///< of which spent working (not waiting for the next frame's time)
    double slowestSeconds = 0;  ///< the longest frame's work
    /// The same count and time in the current scene from one second after it began (building a
    /// scene takes a few long frames, which this leaves out).
    int64_t sceneFrames = 0;
    double sceneSeconds = 0;
};

class FrontEnd {
public:
    /// Null, with `error` set, when a window or its OpenGL context cannot be made (for a window
    /// without a display the error is the window's "no display" text). `width` x `height` is the
    /// window's size in pixels (ignored headless).
    /// Sets what the kind's drivers read from the environment (SDL's offscreen video driver, unless
    /// the caller chose one) and, but headless, opens SDL. Call before the process starts other
    /// threads, which may read the environment meanwhile; Open calls it too.
    static void PrepareEnvironment(FrontEndKind kind);
    static std::unique_ptr<FrontEnd> Open(FrontEndKind kind, std::string& error, int width = 480, int height = 800);
    ~FrontEnd();
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    FrontEndKind kind() const;

    /// Adds the render system (but for a headless run) and the UI's pointer routing to `world`, and
    /// plugs the scene's sound into the device. Call once, before the first frame. The front end must
    /// outlive the world.
    void Attach(engine::World& world);

    /// Starts a frame: engine::FrameInput() starts its frame and takes the window's events. False
    /// once the window has been closed.
    bool BeginFrame();
    /// Hands the frame's input to the world: a focus change is told to every component
    /// (OnApplicationPause; the game decides what to do) and the pointer goes to the UI. Call after
    /// whatever else writes into FrameInput() this frame, before the world's frame.
    void DeliverInput(engine::World& world);
    /// The seconds the world's frame should advance by: real time since the last frame, at most
    /// 0.1 (window), or 1/60 (offscreen, headless).
    float FrameSeconds();
    /// Writes what the last world frame drew to a PNG file. Call after the world's frame and before
    /// EndFrame. False with `error` set when nothing was drawn (headless) or the file fails.
    bool WriteScreenshot(const std::string& path, std::string& error);
    /// Paces the window at `framesPerSecond` from now on instead of the world's targetFrameRate;
    /// 0 waits for nothing (as many frames as the machine makes). No effect without a window.
    void SetFrameRate(int framesPerSecond);
    /// Shows the frame and, with a window, waits until the next frame is due; after the last frame
    /// (`last`) nothing is due, and after a frame that built a new scene its first frame is, so it
    /// returns once the frame is shown.
    void EndFrame(const engine::World& world, bool last = false);

    const FrontEndFigures& figures() const;
    /// What draws the frames (the null renderer when headless).
    engine::Renderer* renderer() const;
    /// Where the scene's sound goes in a window: the sound device, once it has opened (sound started
    /// before then, in the first scene, is silent); null when silent. It is the scene's output
    /// unless someone set another (engine::AudioSource::SetOutput).
    engine::AudioSource::Output* soundOutput() const;
    /// Peak resident memory of the process so far, in megabytes.
    static double PeakResidentMegabytes();

    struct Impl;

private:
    explicit FrontEnd(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};
