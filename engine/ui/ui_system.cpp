/*
 * Follows one pointer press from down to release and turns it into handler events. Update lays the
 * UI out first, because BeginPress and EndPress hit-test against that tree, then runs the step
 * that fits the pointer's state. The handlers live in press_ as references that are resolved again
 * at each step and filtered by AsHandler, so one that was disabled in between drops out.
 * ClickByName stands apart: it sends its events directly and leaves press_ untouched.
 */
#include "engine/ui/ui_system.h"

#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"

namespace engine {

namespace {

UiPointerHandler* AsHandler(Component* c) {
    if (!c || !c->IsActiveAndEnabled()) return nullptr;
    return dynamic_cast<UiPointerHandler*>(c);
}

struct Handlers {
    Component* press = nullptr;
    Component* drag = nullptr;
};

// The nearest press handler and the nearest drag handler from `o` up through its ancestors.
Handlers FindHandlers(Object* o) {
    Handlers found;
    // Both searches share one climb, so press and drag may be answered at different levels: a
    // button inside a scroll view can take the press while the scroll view takes the drag.
    for (; o && !(found.press && found.drag); o = o->parentObject())
        for (Component* c : o->GetComponents<Component>()) {
            UiPointerHandler* h = AsHandler(c);
            if (!h) continue;
            if (!found.press && h->WantsPress()) found.press = c;
            if (!found.drag && h->WantsDrag()) found.drag = c;
        }
    return found;
}

}  // namespace

UiPointerEvent UiSystem::Event(Vec2 screen) const {
    UiPointerEvent e;
    e.screenPosition = screen;
    e.pressScreenPosition = press_.start;
    e.canvas = static_cast<const Canvas*>(press_.canvas.get());
    e.canvasPosition = e.canvas ? e.canvas->ScreenToCanvas(screen) : screen;
    return e;
}

void UiSystem::Update(World& world, const UiPointer& pointer, float screenWidth, float screenHeight) {
    tree_ = LayoutUi(world, screenWidth, screenHeight);
    if (pointer.down) {
        // The old press ends as not released: its handler, unless cancelled, gets OnPointerUp but
        // no click.
        if (press_.active) EndPress(pointer, false);
        BeginPress(pointer);
    } else if (press_.active && pointer.held && !pointer.up) {
        HoldPress(pointer);
    }
    // Not an else branch, so a press and release in one frame run BeginPress and then this. A
    // pointer neither held nor up lost its release, and ends without a click.
    if (press_.active && (pointer.up || !pointer.held)) EndPress(pointer, pointer.up);
}

void UiSystem::BeginPress(const UiPointer& pointer) {
    press_ = {};
    pressed_.Reset();
    const int hit = HitTestIndex(tree_, pointer.position);
    if (hit < 0) return;
    const UiNode& node = tree_.nodes[static_cast<size_t>(hit)];
    const Handlers handlers = FindHandlers(node.object);
    press_.active = true;
    press_.start = pointer.position;
    press_.canvas.Reset(node.canvas);
    press_.pressHandler.Reset(handlers.press);
    press_.dragHandler.Reset(handlers.drag);
    pressed_.Reset(node.object);
    const UiPointerEvent e = Event(pointer.position);
    if (UiPointerHandler* h = AsHandler(handlers.press)) h->OnPointerDown(e);
    // Looked up again through the reference, since OnPointerDown may have disabled or destroyed
    // the handler.
    if (UiPointerHandler* d = AsHandler(press_.dragHandler.get()); d && d->DragsAtOnce()) {
        if (press_.dragHandler.get() != press_.pressHandler.get())
            if (UiPointerHandler* h = AsHandler(press_.pressHandler.get())) {
                h->OnPressCancelled();
                press_.cancelled = true;
            }
        press_.dragging = true;
        d->OnBeginDrag(e);
    }
}

void UiSystem::HoldPress(const UiPointer& pointer) {
    const UiPointerEvent e = Event(pointer.position);
    UiPointerHandler* press = AsHandler(press_.pressHandler.get());
    UiPointerHandler* drag = AsHandler(press_.dragHandler.get());
    if (!press && !drag) {
        press_ = {};
        pressed_.Reset();
        return;
    }
    if (drag && !press_.dragging) {
        const float scale = e.canvas ? e.canvas->scale() : 1.0f;
        // Positions are pixels and the threshold is in canvas units: at scale 2, 10 units take 20
        // pixels.
        if ((pointer.position - press_.start).Length() >= dragThreshold * scale) {
            if (press && press_.pressHandler.get() != press_.dragHandler.get() && !press_.cancelled) {
                press->OnPressCancelled();
                press_.cancelled = true;
            }
            press_.dragging = true;
            drag->OnBeginDrag(e);
        }
    }
    // The frame that begins a drag past the threshold also gets its first OnDrag here.
    if (press_.dragging && drag) drag->OnDrag(e);
    if (press && !press_.cancelled) press->OnPointerHeld(e);
}

void UiSystem::EndPress(const UiPointer& pointer, bool released) {
    const UiPointerEvent e = Event(pointer.position);
    UiPointerHandler* press = AsHandler(press_.pressHandler.get());
    UiPointerHandler* drag = AsHandler(press_.dragHandler.get());
    const Press ended = press_;
    // Cleared before the callbacks, so that pressedObject and isDragging already report no press
    // inside them; ended keeps what the rest needs.
    press_ = {};
    pressed_.Reset();
    if (ended.dragging && drag) drag->OnEndDrag(e);
    if (!press || ended.cancelled) return;
    press->OnPointerUp(e);
    if (!released) return;
    // A click needs the release over the same handler the press went to.
    const int hit = HitTestIndex(tree_, pointer.position);
    if (hit < 0) return;
    // The climb from the hit widget lets a release on a button's child count for the button.
    const Handlers over = FindHandlers(tree_.nodes[static_cast<size_t>(hit)].object);
    if (over.press && over.press == ended.pressHandler.get())
        if (UiPointerHandler* h = AsHandler(over.press)) h->OnPointerClick(e);
}

bool ClickByName(World& world, std::string_view objectName) {
    Object* object = world.Find(objectName);
    if (!object) return false;
    Component* handler = FindHandlers(object).press;
    UiPointerHandler* h = AsHandler(handler);
    if (!h) return false;
    if (auto* button = dynamic_cast<Button*>(handler); button && !button->IsInteractable()) return false;

    UiPointerEvent e;
    // Runs to the root without stopping, so the outermost canvas wins.
    for (Object* o = object; o; o = o->parentObject())
        if (Canvas* c = o->GetComponent<Canvas>()) e.canvas = c;
    if (const UiRect* r = object->GetComponent<UiRect>(); r && r->laidOut()) e.canvasPosition = r->canvasRect().Center();
    if (e.canvas) e.screenPosition = e.canvas->CanvasToScreen(e.canvasPosition);
    e.pressScreenPosition = e.screenPosition;
    // A callback may destroy the handler; the watch then expires and h must not be used again. The
    // result is still true, as the press was delivered.
    const auto alive = handler->Life().Watch();
    h->OnPointerDown(e);
    if (alive.expired()) return true;
    h->OnPointerUp(e);
    if (alive.expired()) return true;
    h->OnPointerClick(e);
    return true;
}

}  // namespace engine
