/*
 * Draws the fog in and fades the backdrop as the hero climbs, and restores both afterwards. Two
 * signals switch the component on and off; while it is on, OnStep turns the hero's height into fog
 * distances and an alpha. OnStep and ResetValue both work through SetFog and TintBackdrop, which
 * gathers the backdrop's renderers on its first call.
 */
#include "game/hero/change_height_fog.h"

#include <algorithm>

#include "engine/scene/object.h"
#include "game/hero/run_news.h"
#include "game/state/modules.h"

void ChangeHeightFog::Describe(engine::FieldVisitor& v) {
    v.Field("maxHeight", maxHeight);
    v.Field("fogOrigin", fogOrigin);
    v.Field("fogMinValue", fogMinValue);
    v.Field("matBGFakeCity", matBGFakeCity);
    v.Field("colorOrigin", colorOrigin);
    v.Field("fogCamera", fogCamera);
}

void ChangeHeightFog::OnCreate() {
    if (!fogCamera) fogCamera = object().GetComponent<engine::Camera>();
    RunNews::balloonFlight.Connect(*this, [this](bool flying) {
        if (!flying) ResetValue();
        SetEnabled(flying);
    });
    StateNews::gameReset.Connect(*this, [this] {
        ResetValue();
        SetEnabled(false);
    });
}

void ChangeHeightFog::OnStep() {
    engine::Object* hero = Modules::mainCharacter.get();
    if (!hero || Modules::statusGame != StatusGame::flyScene) return;
    // maxHeight must not be 0. With the default values a height of 40 gives h = 0.8: the start
    // becomes 14, the end would be 26 but stops at 30, and the alpha is 0.2.
    const float h = hero->transform().position().y / maxHeight;
    SetFog(std::max(fogOrigin.x - h * fogOrigin.x, fogMinValue.x), std::max(fogOrigin.y - h * fogOrigin.y, fogMinValue.y));
    TintBackdrop(std::max(1.0f - h, 0.0f));
}

void ChangeHeightFog::ResetValue() {
    SetFog(fogOrigin.x, fogOrigin.y);
    TintBackdrop(colorOrigin.a);
}

void ChangeHeightFog::SetFog(float start, float end) {
    if (engine::Camera* camera = fogCamera.get()) {
        camera->fogStart = start;
        camera->fogEnd = end;
    }
}

void ChangeHeightFog::TakeBackdrop() {
    // Set even when there is no root, so the walk happens once and renderers added later are not
    // tinted.
    backdropTaken_ = true;
    engine::Object* root = matBGFakeCity.get();
    if (!root) return;
    std::vector<engine::Object*> open{root};
    while (!open.empty()) {
        engine::Object* o = open.back();
        open.pop_back();
        for (engine::MeshRenderer* r : o->GetComponents<engine::MeshRenderer>())
            backdrop_.push_back({r, r->color, r->transparent});
        for (engine::Transform* child : o->transform().children()) open.push_back(&child->object());
    }
}

void ChangeHeightFog::TintBackdrop(float alpha) {
    // The renderers' own colours are the backdrop as authored; the tint multiplies them, as a
    // material's colour would.
    if (!backdropTaken_) TakeBackdrop();
    for (Tinted& t : backdrop_) {
        engine::MeshRenderer* r = t.renderer.get();
        if (!r) continue;
        // Starts from the authored colour, not the current one, so repeated tints do not compound.
        r->color = {t.authored.r * colorOrigin.r, t.authored.g * colorOrigin.g, t.authored.b * colorOrigin.b,
                    t.authored.a * alpha};
        r->transparent = t.transparent || alpha < 1.0f;
    }
}
