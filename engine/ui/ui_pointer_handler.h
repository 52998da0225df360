#pragma once
// The pointer events a widget can take. A component that also derives from UiPointerHandler gets
// them from the UiSystem (engine widgets such as Button and Slider do; game components may too, for
// example to react to a press on the area around a dialog).
//
// Routing: the pointer goes down on the topmost widget that takes the pointer (ui_layout.h). From
// there up through its ancestors, the nearest enabled handler that WantsPress() gets the press and
// the nearest that WantsDrag() gets the drags. A press handler sees
//   OnPointerDown, OnPointerHeld each later frame while the pointer is held, then either
//   OnPointerUp (and OnPointerClick when released over that same handler) or OnPressCancelled
//   (when a drag handler elsewhere took the gesture over).
// A drag handler sees OnBeginDrag once the pointer has moved past the drag threshold (at once when
// DragsAtOnce()), OnDrag each frame the pointer is held after that, and OnEndDrag on release.
#include "engine/core/math.h"

namespace engine {

class Canvas;

struct UiPointerEvent {
    Vec2 screenPosition;       ///< window pixels, origin top-left
    Vec2 canvasPosition;       ///< the same point in canvas units of the handler's canvas (y up)
    Vec2 pressScreenPosition;  ///< where the press began, window pixels
    const Canvas* canvas = nullptr;
};

class UiPointerHandler {
public:
    virtual ~UiPointerHandler() = default;
    virtual bool WantsPress() const { return false; }
    virtual bool WantsDrag() const { return false; }
    /// A drag that starts with the press, with no threshold (sliders).
    virtual bool DragsAtOnce() const { return false; }

    virtual void OnPointerDown(const UiPointerEvent&) {}
    virtual void OnPointerHeld(const UiPointerEvent&) {}
    virtual void OnPointerUp(const UiPointerEvent&) {}
    virtual void OnPointerClick(const UiPointerEvent&) {}
    virtual void OnPressCancelled() {}
    virtual void OnBeginDrag(const UiPointerEvent&) {}
    virtual void OnDrag(const UiPointerEvent&) {}
    virtual void OnEndDrag(const UiPointerEvent&) {}
};

}  // namespace engine
