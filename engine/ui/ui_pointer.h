#pragma once
// The frame's pointer as the UI reads it: one pointer (the mouse or the first finger).
#include "engine/core/math.h"

namespace engine {

/// Positions are window pixels, origin at the top-left, y growing downwards (as the window reports
/// them). A press and its release may fall in the same frame: then both `down` and `up` are set.
struct UiPointer {
    bool down = false;  ///< went down this frame
    bool held = false;  ///< is down now (also true in the frame it went down)
    bool up = false;    ///< was released this frame
    Vec2 position;      ///< where it is (or was last seen)
};

}  // namespace engine
