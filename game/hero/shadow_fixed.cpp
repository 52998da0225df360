/*
 * Places a single reusable shadow object under the hero by casting a ray down every frame. OnFrame
 * first decides whether a shadow is wanted, then casts, and then creates, shows or moves the
 * object held in shadowShow. Hiding only deactivates that object, so the next hit reuses it;
 * RemoveShadow is what ends it. RegisterShadowSprite has to run before the first shadow is made
 * without a template, or MakeShadow falls back to a plain colour.
 */
#include "game/hero/shadow_fixed.h"

#include "engine/physics/physics_world.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/scene/assets.h"
#include "engine/scene/layers.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/sprite.h"
#include "game/state/effect_level.h"
#include "game/state/modules.h"

using engine::Object;
using engine::Vec3;

namespace {

constexpr float kShadowLift = 0.1f;
constexpr float kMadeShadowSize = 1.2f;

int LayerMask(const std::vector<std::string>& names) {
    int mask = 0;
    for (const std::string& name : names) {
        const int layer = engine::Layers::NameToLayer(name);
        // Unknown names are skipped, since shifting by a negative number is undefined. Layers 8
        // and 9 would give 256 | 512 = 768.
        if (layer >= 0) mask |= 1 << layer;
    }
    return mask;
}

bool Shown(const engine::ObjectRef& page) { return page && page->activeInHierarchy(); }

}  // namespace

void RegisterShadowSprite() {
    static engine::Sprite sprite;
    // The name doubles as the "already built" mark, so a repeated call does nothing. The sprite is
    // static because the registry is given its address.
    if (!sprite.name.empty()) return;
    constexpr int kSize = 64;
    sprite.name = std::string(ShadowFixed::kShadowSprite);
    sprite.pixels.width = kSize;
    sprite.pixels.height = kSize;
    sprite.pixels.rgba = engine::BlobShadowRgba(kSize);
    engine::AssetRegistry::Global().Add(&sprite, sprite.name);
}

void ShadowFixed::Describe(engine::FieldVisitor& v) {
    v.Field("fakeShadow", fakeShadow);
    v.Field("pointRaycast", pointRaycast);
    v.Field("colliderAllow", colliderAllow);
    v.Field("shadowShow", shadowShow);
}

void ShadowFixed::OnFrame() {
    const bool highScoreShown = Shown(Modules::containHighScore);
    if (!Shown(Modules::containMainGame) && !highScoreShown) return;
    Object* shadow = shadowShow.get();
    if (Modules::statusGame == StatusGame::bonusEffect || !EffectLevel::ShowsShadows()) {
        if (shadow) shadow->SetActive(false);
        return;
    }
    auto* physics = world().GetSystem<engine::PhysicsWorld>();
    const Vec3 origin = pointRaycast ? pointRaycast->transform().position() : transform().position();
    // Without a physics world this counts as no hit, and the shadow is hidden below.
    hit = physics ? physics->Raycast(origin, {0, -1, 0}, kRayLength, LayerMask(colliderAllow)) : std::nullopt;
    if (!hit) {
        if (shadow) shadow->SetActive(false);
        return;
    }
    // The page is chosen only here, when the shadow is made; later frames move the shadow without
    // changing its parent.
    if (!shadow) {
        shadow = MakeShadow(hit->point);
        shadowShow.Reset(shadow);
        if (Object* page = highScoreShown ? Modules::containHighScore.get() : Modules::containMainGame.get())
            shadow->transform().SetParent(&page->transform(), true);
    } else if (!shadow->activeSelf()) {
        shadow->SetActive(true);
    }
    shadow->transform().SetPosition(hit->point + Vec3{0, kShadowLift, 0});
}

Object* ShadowFixed::MakeShadow(Vec3 point) {
    if (const Object* model = fakeShadow.get()) return world().Instantiate(*model, point, engine::Quat{});
    Object* shadow = world().CreateObject("Shadow");
    shadow->transform().SetPosition(point);
    auto* mesh = shadow->AddComponent<engine::MeshRenderer>();
    mesh->shape = engine::MeshShape::plane;
    mesh->size = {kMadeShadowSize, 1, kMadeShadowSize};
    mesh->lit = false;
    mesh->transparent = true;
    if (auto* sprite = engine::AssetRegistry::Global().Find<engine::Sprite>(kShadowSprite))
        mesh->sprite.Set(sprite->name, sprite);
    else
        mesh->color = {0, 0, 0, 0.35f};
    return shadow;
}

void ShadowFixed::OnDestroyed() { RemoveShadow(); }

// OnFrame decides again each frame, so a shadow hidden here comes back at its next ray hit.
void ShadowFixed::SetActiveShadow(bool value) {
    if (Object* shadow = shadowShow.get()) shadow->SetActive(value);
}

void ShadowFixed::RemoveShadow() {
    if (Object* shadow = shadowShow.get()) world().Destroy(shadow);
    // Clearing the reference makes OnFrame build a new shadow instead of using the destroyed one.
    shadowShow.Reset();
}
