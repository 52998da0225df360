#pragma once
// The game window: an SDL2 window with an OpenGL 3.3 core context (current on the thread that
// made it, vsync off), its events turned into InputState, and the buffer swap. SDL itself stays
// inside window.cpp.
#include <memory>
#include <string>

#include "engine/platform/window/input.h"

namespace engine {

/// The error text when no window can be opened at all.
inline constexpr const char* kNoDisplayError =
    "no display: run under xvfb-run -a, or set SDL_VIDEODRIVER=offscreen, or use --headless";

struct WindowOptions {
    int width = 480;   ///< pixels
    int height = 800;  ///< pixels
    std::string title = "Trambolt";
    bool resizable = true;
    bool hidden = false;  ///< for tests and captures that need no visible window
};

class Window {
public:
    /// Opens the window and makes its GL context current. On failure returns null and sets
    /// `error`: kNoDisplayError when there is no display, or a text naming the missing GL
    /// support. The details from SDL go to the log.
    static std::unique_ptr<Window> Create(const WindowOptions& options, std::string& error);
    /// Opens SDL and the libraries it brings (once per process; Create does it when not done).
    /// Done before the process starts other threads, the loading meets no competition.
    static void Prepare();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Starts the input's frame (clears its "this frame" flags), then applies every waiting event:
    /// mouse and the first finger to the pointer, arrows and W/A/S/D to swipes, Space to a double
    /// tap, Escape (and a device back key) to the back key, size, focus and quit.
    void PollEvents(InputState& input);
    /// Shows the frame drawn since the last swap.
    void Swap();

    /// The drawable size in pixels.
    int Width() const;
    int Height() const;
    /// The SDL video driver in use ("x11", "offscreen", ...).
    std::string VideoDriver() const;

    struct Impl;

private:
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
