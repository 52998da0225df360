#pragma once
// ShadowFixed: on the hero; keeps a blob shadow on the surface below it.
//
// Each frame while the main page (Modules::containMainGame) or the high-score page
// (Modules::containHighScore) is shown: in bonusEffect, and at the low level of effects
// (EffectLevel::ShowsShadows), the shadow is hidden; otherwise a ray goes
// straight down from `pointRaycast`, at most 50 units, against the layers named in `colliderAllow`.
// No hit hides the shadow. A hit shows it at the hit point raised by 0.1, making it on first need
// from `fakeShadow` (with no rotation, under the high-score page when that page is shown, else under
// the main page). Without a `fakeShadow` template a soft round shadow is made: a 1.2-unit plane with
// the sprite kShadowSprite (see RegisterShadowSprite), drawn transparent.
//
// The shadow object lives under its page, not under the hero; RemoveShadow destroys it, and so does
// the end of this component.
//
// Main thread only.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/contact.h"
#include "engine/scene/component.h"

class ShadowFixed : public engine::Component {
    TRAMBOLT_COMPONENT(ShadowFixed)
public:
    /// Name of the sprite of the made shadow.
    static constexpr std::string_view kShadowSprite = "BlobShadow";
    /// Longest ray, units: over a deeper gap the shadow is hidden.
    static constexpr float kRayLength = 50.0f;

    engine::ObjectRef fakeShadow;    ///< the shadow template; none: the made shadow
    engine::ObjectRef pointRaycast;  ///< the ray origin on the hero; none: the hero's own place
    /// The layers the shadow may fall on, by name.
    std::vector<std::string> colliderAllow{"KTZ-Terrain", "KTZ-Barrier"};
    engine::ObjectRef shadowShow;    ///< the shadow, made on first need
    std::optional<engine::RaycastHit> hit;  ///< the last ray hit

    void Describe(engine::FieldVisitor& v) override;
    void OnFrame() override;
    void OnDestroyed() override;

    /// Shows or hides the shadow, if it exists.
    void SetActiveShadow(bool value);
    /// Destroys the shadow (a new one is made at the next hit).
    void RemoveShadow();

private:
    engine::Object* MakeShadow(engine::Vec3 point);
};

/// Draws the soft round sprite of the made shadow and registers it as ShadowFixed::kShadowSprite.
/// Call once at start, with the game's other assets.
void RegisterShadowSprite();
