#pragma once
// The fog that recedes as the balloon carries the hero up. Enabled only from the balloon's take-off
// to its landing (RunNews::balloonFlight); the landing and every reset of the game
// (StateNews::gameReset) restore the normal fog and backdrop colour and disable it again.
//
// Each physics step while enabled, with the hero (Modules::mainCharacter) in the balloon scene
// (`flyScene`), h = hero height (world y) / `maxHeight`: the fog camera's start distance becomes
// max(fogOrigin.x * (1 - h), fogMinValue.x), its end max(fogOrigin.y * (1 - h), fogMinValue.y), and
// the backdrop (`matBGFakeCity`: every renderer under that object) is tinted `colorOrigin` with alpha
// max(1 - h, 0). A backdrop fading out is drawn blended, and opaque again once its alpha is back at 1.
#include <vector>

#include "engine/core/math.h"
#include "engine/render/scene/camera.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/scene/component.h"

class ChangeHeightFog : public engine::Component {
    TRAMBOLT_COMPONENT(ChangeHeightFog)
public:
    float maxHeight = 50;
    engine::Vec2 fogOrigin{70, 130};
    engine::Vec2 fogMinValue{0, 30};
    engine::ObjectRef matBGFakeCity;
    engine::Color colorOrigin{1, 1, 1, 1};
    /// Whose fog it moves; the camera on the same object when not set.
    engine::ComponentRef<engine::Camera> fogCamera;

    void Describe(engine::FieldVisitor& v) override;
    void OnCreate() override;
    void OnStep() override;

    /// The normal fog and backdrop colour.
    void ResetValue();

private:
    struct Tinted {
        engine::ComponentRef<engine::MeshRenderer> renderer;
        engine::Color authored;
        bool transparent = false;
    };
    void TakeBackdrop();
    void TintBackdrop(float alpha);
    void SetFog(float start, float end);

    std::vector<Tinted> backdrop_;
    bool backdropTaken_ = false;
};
