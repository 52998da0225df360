/*
 * Turns single input events into the state that frame code reads. BeginFrame clears the flags that
 * last one frame and Apply raises them again event by event, so BeginFrame has to run before the
 * frame's first Apply. Events within a frame add up: a raised one-frame flag stays up, while
 * position and size keep the latest value.
 */
#include "engine/platform/window/input.h"

namespace engine {

void InputState::BeginFrame() {
    pointerDown = pointerUp = false;
    swipeLeft = swipeRight = swipeUp = swipeDown = false;
    doubleTap = backKey = false;
    resized = focusLost = focusGained = false;
}

void InputState::Apply(const InputEvent& e) {
    using Type = InputEvent::Type;
    switch (e.type) {
        case Type::pointerDown:
            pointerPosition = e.position;
            if (!pointerHeld) {
                pointerDown = true;
                pointerHeld = true;
            }
            break;
        case Type::pointerMove:
            pointerPosition = e.position;
            break;
        case Type::pointerUp:
            pointerPosition = e.position;
            // A press and release within one frame leave pointerDown and pointerUp both set, with
            // pointerHeld false again.
            if (pointerHeld) {
                pointerUp = true;
                pointerHeld = false;
            }
            break;
        case Type::action:
            switch (e.action) {
                case InputAction::swipeLeft: swipeLeft = true; break;
                case InputAction::swipeRight: swipeRight = true; break;
                case InputAction::swipeUp: swipeUp = true; break;
                case InputAction::swipeDown: swipeDown = true; break;
                case InputAction::doubleTap: doubleTap = true; break;
                case InputAction::back: backKey = true; break;
            }
            break;
        case Type::resized:
            // Going from 480 to 600 and back to 480 wide within one frame still leaves resized
            // set.
            if (e.width != windowWidth || e.height != windowHeight) resized = true;
            windowWidth = e.width;
            windowHeight = e.height;
            break;
        case Type::focusLost: focusLost = true; break;
        case Type::focusGained: focusGained = true; break;
        case Type::quit: quitRequested = true; break;
    }
}

}  // namespace engine
