#pragma once
// The input of one frame as plain data, filled by the window from its events, or by scripted and
// bot input in headless runs (through the same InputEvent values, or by setting fields directly).
#include "engine/core/math.h"

namespace engine {

/// The keyboard's stand-ins for the touch gestures and buttons.
enum class InputAction { swipeLeft, swipeRight, swipeUp, swipeDown, doubleTap, back };

struct InputEvent {
    enum class Type {
        pointerDown,   ///< `position` in pixels
        pointerMove,   ///< `position` in pixels
        pointerUp,     ///< `position` in pixels
        action,        ///< `action`
        resized,       ///< `width` x `height` pixels
        focusLost,
        focusGained,
        quit,
    };
    Type type = Type::quit;
    Vec2 position;
    InputAction action = InputAction::back;
    int width = 0, height = 0;
};

/// One pointer (mouse or first touch) and the frame's gestures. Positions are in window pixels,
/// origin at the top-left, y growing downwards. "This frame" flags last until the next
/// BeginFrame; the rest persists.
struct InputState {
    bool pointerDown = false;  ///< went down this frame
    bool pointerHeld = false;  ///< is down now (also true in the frame it went down)
    bool pointerUp = false;    ///< was released this frame
    Vec2 pointerPosition;      ///< last known position, kept after release

    bool swipeLeft = false, swipeRight = false, swipeUp = false, swipeDown = false;  ///< this frame
    bool doubleTap = false;                                                          ///< this frame
    bool backKey = false;                                                            ///< this frame

    int windowWidth = 480, windowHeight = 800;
    bool resized = false;      ///< the size changed this frame
    bool focusLost = false;    ///< this frame
    bool focusGained = false;  ///< this frame
    bool quitRequested = false;  ///< stays set once asked

    /// Clears the "this frame" flags.
    void BeginFrame();
    /// Applies one event. A down while held, or an up while not held, only moves the pointer.
    void Apply(const InputEvent& event);
};

}  // namespace engine
