#pragma once
// The input of the frame being run, where game code reads it: the window front end (or a
// scripted or bot driver in headless runs) fills it before each world frame; components read it
// in their frame callbacks (the main page turns the pointer into swipes and taps). Positions are
// window pixels, origin top-left.
#include "engine/platform/window/input.h"

namespace engine {

/// The one frame input of the process; it stays at its defaults (nothing pressed, 480 x 800)
/// when nothing drives it.
inline InputState& FrameInput() {
    static InputState input;
    return input;
}

}  // namespace engine
