/*
 * Animates a shop row between its closed and open heights. ButtonClick picks the direction from
 * `statusOpen`; ButtonDown and ButtonUp then call Start, and OnStep changes the height until
 * `runTime_` reaches `timeRun`. `mesRun_` is the lock: Start sets it, the click methods return
 * while it is set, and OnStep clears it at the end. `statusOpen` changes only when the fold has
 * finished.
 */
#include "game/shop/button_down_item.h"

#include "engine/platform/window/frame_input.h"
#include "engine/scene/fields.h"
#include "engine/scene/object.h"
#include "game/state/modules.h"

ButtonDownItem::ButtonDownItem() {
    Expose("ButtonClick", [this] { ButtonClick(); });
    Expose("ButtonDown", [this] { ButtonDown(); });
    Expose("ButtonUp", [this] { ButtonUp(); });
}

void ButtonDownItem::Describe(engine::FieldVisitor& v) {
    v.Field("listItems", listItems);
    v.Field("minHeightItem", minHeightItem);
    v.Field("maxHeightItem", maxHeightItem);
    v.Field("timeRun", timeRun, {1, 1000});
    v.Field("statusOpen", statusOpen);
    v.Field("objParent", objParent);
    v.Field("myScrollrect", myScrollrect);
    v.Field("pointWorld", pointWorld);
}

void ButtonDownItem::OnFirstTick() {
    // ButtonDown and ButtonUp call this method too. A second pass after TurnOffEffectScroll would
    // store the zeroed scroll settings as the original ones.
    if (ready_) return;
    ready_ = true;
    // With the defaults this is (160 - 80) / 10 = 8 a step. `timeRun` is the divisor, hence its
    // field range starting at 1.
    stepRun_ = (maxHeightItem - minHeightItem) / static_cast<float>(timeRun);
    if (engine::ScrollView* scroll = myScrollrect.get()) {
        originElas_ = scroll->elasticity;
        originDeceler_ = scroll->decelerationRate;
    }
}

engine::UiRect* ButtonDownItem::Row() const {
    engine::Transform* parent = object().transform().parent();
    engine::Transform* row = parent ? parent->parent() : nullptr;
    return row ? row->object().GetComponent<engine::UiRect>() : nullptr;
}

void ButtonDownItem::ButtonClick() {
    if (mesRun_) return;
    if (statusOpen) ButtonUp();
    else ButtonDown();
}

void ButtonDownItem::ButtonDown() {
    if (mesRun_) return;
    // A click can come before the first tick (the same frame the page opened).
    OnFirstTick();
    Start(1);
    TurnOffEffectScroll();
    const engine::InputState& input = engine::FrameInput();
    const float height = static_cast<float>(input.windowHeight);
    // The pointer's y counts from the top of the window, so it is flipped and then scaled to the
    // reference height. In a window 1600 high, with KTCScenes.y at 800, a pointer at y 1200 gives
    // 400 * 800 / 1600 = 200; a pointWorld of 250 would then pull the list up.
    const float fromBottom = height > 0 ? (height - input.pointerPosition.y) * Modules::KTCScenes.y / height : 0;
    pullUp_ = fromBottom < pointWorld;
    CloseItemOther();
}

void ButtonDownItem::ButtonUp() {
    if (mesRun_) return;
    OnFirstTick();
    Start(-1);
}

void ButtonDownItem::Start(int typeRun) {
    typeRun_ = typeRun;
    mesRun_ = true;
    runTime_ = 0;
}

void ButtonDownItem::CloseItemOther() {
    engine::Object* list = listItems.get();
    if (!list) return;
    for (engine::Transform* row : list->transform().children()) {
        engine::Object* button = row->object().FindChild("AllElements/ButDown");
        auto* other = button ? button->GetComponent<ButtonDownItem>() : nullptr;
        // The button itself is left out because it is in the same list and has just begun to open.
        if (other && other != this && other->statusOpen && !other->mesRun_) other->ButtonUp();
    }
}

void ButtonDownItem::TurnOffEffectScroll() {
    if (engine::ScrollView* scroll = myScrollrect.get()) {
        scroll->elasticity = 0;
        scroll->decelerationRate = 0;
    }
}

void ButtonDownItem::TurnOnEffectScroll() {
    if (engine::ScrollView* scroll = myScrollrect.get()) {
        scroll->elasticity = originElas_;
        scroll->decelerationRate = originDeceler_;
    }
}

void ButtonDownItem::OnStep() {
    if (!mesRun_) return;
    engine::UiRect* row = Row();
    if (runTime_ < timeRun) {
        runTime_ += 1;
        const float step = static_cast<float>(typeRun_) * stepRun_;
        if (row) row->sizeDelta.y += step;
        // The content moves by the same step as the height grows, 80 in all with the defaults.
        if (typeRun_ == 1 && pullUp_)
            if (engine::UiRect* content = objParent.get()) content->anchoredPosition.y += step;
    }
    // Tested again after the step, so the last step and the settling below happen in the same
    // call.
    if (runTime_ < timeRun) return;
    if (typeRun_ == 1) {
        // The exact height replaces the sum of the steps, so float rounding does not build up over
        // repeated folds.
        if (row) row->sizeDelta.y = maxHeightItem;
        statusOpen = true;
        // Only opening switches the scroll effects off, so only this branch restores them.
        TurnOnEffectScroll();
    } else {
        if (row) row->sizeDelta.y = minHeightItem;
        statusOpen = false;
    }
    mesRun_ = false;
    pullUp_ = false;
}
