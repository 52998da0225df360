#pragma once
// Pointer routing for the UI. Each frame the application reads its input, then calls Update (which
// lays the UI out for the window and delivers the pointer's events, see ui_pointer_handler.h), then
// runs the world's frame, then builds the UI quads (ui_draw.h).
//
// Only one press is followed at a time. A press whose handler is destroyed, disabled or hidden ends
// without further events. A drag threshold keeps a tap on a button inside a scroll view a click; a
// move past it hands the gesture to the scroll view and cancels the button's press.
#include <string_view>

#include "engine/core/handle.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_pointer.h"
#include "engine/ui/ui_pointer_handler.h"

namespace engine {

class UiSystem : public WorldSystem {
public:
    /// Canvas units the pointer must move from the press before a drag begins.
    float dragThreshold = 10;

    /// Lays out every canvas for a window of that size (pixels) and routes the pointer.
    void Update(World& world, const UiPointer& pointer, float screenWidth, float screenHeight);

    /// The layout of the last Update. Its object pointers hold until the end of the world frame
    /// that follows (objects destroyed in it are freed then).
    const UiTree& tree() const { return tree_; }
    /// The object the pointer went down on (null when no press is followed).
    Object* pressedObject() const { return pressed_.get(); }
    bool isDragging() const { return press_.active && press_.dragging; }
    /// Whether a widget that takes the pointer lies under a window point now (lays the UI out afresh,
    /// for the window size of the last Update).
    bool IsPointerOverUi(World& world, Vec2 screenPoint) const {
        return HitTestIndex(LayoutUi(world, tree_.screenWidth, tree_.screenHeight), screenPoint) >= 0;
    }

private:
    struct Press {
        bool active = false;
        bool dragging = false;
        bool cancelled = false;
        Vec2 start;
        Ref<Component> pressHandler, dragHandler, canvas;
    };
    void BeginPress(const UiPointer& pointer);
    void HoldPress(const UiPointer& pointer);
    void EndPress(const UiPointer& pointer, bool released);
    UiPointerEvent Event(Vec2 screen) const;

    UiTree tree_;
    Press press_;
    Ref<Object> pressed_;
};

/// The nearest pointer handler of the first active object of that name (the object itself or an
/// ancestor) gets a press, a release and a click at the object's centre, as a tap there would give
/// them, wherever the object is and whatever covers it. For a button this is a click when it is
/// interactable. Returns false when there is no such object or handler, or the button is not
/// interactable.
bool ClickByName(World& world, std::string_view objectName);

}  // namespace engine
