/*
 * Makes a copy of a template and animates it from the world clock until it is destroyed.
 * ShowPanelEffectAddPoint places the copy first and then calls Begin, which stores place, scale
 * and time as the base. OnFrame works out each value afresh from that base, so an uneven frame
 * rate does not change the path.
 */
#include "game/ui/effect_add_point.h"

#include <string>

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/label.h"
#include "game/state/modules.h"

void EffectAddPoint::Describe(engine::FieldVisitor& v) {
    v.Field("riseSpeed", riseSpeed);
    v.Field("popScale", popScale);
    v.Field("popShare", popShare);
    v.Field("fadeShare", fadeShare);
}

void EffectAddPoint::Begin(float lifeSeconds) {
    start_ = transform().localPosition();
    scale_ = transform().localScale();
    startTime_ = world().clock().time;
    life_ = lifeSeconds;
    running_ = true;
    // Applies the starting scale at once instead of leaving the copy at full size until its next
    // frame.
    OnFrame();
}

void EffectAddPoint::OnFrame() {
    if (!running_ || life_ <= 0) return;
    const float elapsed = static_cast<float>(world().clock().time - startTime_);
    const float t = engine::Clamp01(elapsed / life_);
    transform().SetLocalPosition(start_ + engine::Vec3{0, riseSpeed * elapsed, 0});
    // With the defaults, t = 0.15 gives pop = 0.5 and a scale factor of 0.6 + 0.4 * 0.5 = 0.8.
    const float pop = popShare > 0 ? engine::Clamp01(t / popShare) : 1.0f;
    transform().SetLocalScale(scale_ * (popScale + (1.0f - popScale) * pop));
    // With the default share of 0.4, alpha stays 1 until t = 0.6 and is 0.5 at t = 0.8.
    const float alpha = fadeShare > 0 ? engine::Clamp01((1.0f - t) / fadeShare) : 1.0f;
    for (engine::Transform* child : transform().children())
        if (auto* label = child->object().GetComponent<engine::Label>()) label->tint.a = alpha;
}

engine::Object* ShowPanelEffectAddPoint(int pointAdd, engine::Vec3 location, engine::Object& parent, float timeDestroy) {
    engine::Object* panel = Modules::panelEffectAddPoint.get();
    if (!panel) return nullptr;
    engine::World& world = parent.world();
    engine::Object* copy = world.Instantiate(*panel, location, engine::Quat::Identity(), &parent.transform());
    copy->transform().SetLocalPosition(location);
    copy->SetActive(true);
    if (engine::Object* text = copy->FindChild("TextXPoint"))
        if (auto* label = text->GetComponent<engine::Label>()) label->SetText("+" + std::to_string(pointAdd));
    if (auto* effect = copy->GetComponent<EffectAddPoint>()) effect->Begin(timeDestroy);
    world.Destroy(copy, timeDestroy);
    return copy;
}
