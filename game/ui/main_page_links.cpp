/*
 * Fills the empty hooks with links that forward the page's calls to the hero, chaser, shadow and
 * camera components. Apart from removeModelUseItem, each link looks its component up when it is
 * called, so no hook holds on to a hero or chaser. If the component is missing, actions do nothing
 * and queries give an empty string, 0, nullopt or an empty list. Clip names are turned into clip
 * pointers here before they reach CallAniMenu.
 */
#include "game/ui/main_page_links.h"

#include <string>

#include "engine/scene/object.h"
#include "game/hero/camera_controller.h"
#include "game/hero/enemy_controller.h"
#include "game/hero/hero_controller.h"
#include "game/hero/shadow_fixed.h"

namespace {

HeroController* Hero(const engine::Object& o) { return o.GetComponent<HeroController>(); }
EnemyController* Chaser(const engine::Object& o) { return o.GetComponent<EnemyController>(); }

// The page names the menu clips by their field names.
const engine::AnimationClip* HeroClip(const HeroController& hero, std::string_view field) {
    // Names must match exactly. Any other name, even the chaser's "aniRun", gives null, and
    // heroAniMenu passes that null on to CallAniMenu.
    if (field == "aniActionMenu") return hero.aniActionMenu.get();
    if (field == "aniOhNoMenu") return hero.aniOhNoMenu.get();
    if (field == "aniIdleMenu") return hero.aniIdleMenu.get();
    return nullptr;
}

const engine::AnimationClip* ChaserClip(const EnemyController& chaser, std::string_view field) {
    if (field == "aniIdleStart") return chaser.aniIdleStart.get();
    if (field == "aniRun") return chaser.aniRun.get();
    return nullptr;
}

// The braces around each lambda at the call sites are needed: they keep the second argument out of
// template deduction, so Fn comes from the hook alone and the lambda converts to it. Without them
// the two types would conflict and the call would not compile.
template <class Fn>
void Fill(Fn& hook, Fn link) {
    // A second FillEmptyHooks call therefore changes nothing in hooks the first one filled.
    if (!hook) hook = std::move(link);
}

}  // namespace

namespace MainPageLinks {

void FillEmptyHooks(MainPageHooks& h) {
    using engine::Object;
    Fill(h.heroCode, {[](const Object& model) {
             const HeroController* hero = Hero(model);
             return hero ? hero->idHero : std::string();
         }});
    // A null `skis` is assigned like any other value, not skipped.
    Fill(h.setHeroSkis, {[](Object& o, Object* skis) {
             if (HeroController* hero = Hero(o)) hero->mySkis = skis;
         }});
    Fill(h.heroAniMenu, {[](Object& o, std::string_view clip, float speed, bool loop) {
             HeroController* hero = Hero(o);
             return hero ? hero->CallAniMenu(HeroClip(*hero, clip), speed, loop) : 0.0f;
         }});
    // The return type is spelled out because nullopt and a Vec3 would otherwise deduce two
    // different types. An object that is no hero and a hero without a pointShowHero give the same
    // empty answer.
    Fill(h.heroShowPoint, {[](Object& o) -> std::optional<engine::Vec3> {
             HeroController* hero = Hero(o);
             if (!hero || !hero->pointShowHero) return std::nullopt;
             return hero->pointShowHero->transform().position();
         }});
    Fill(h.heroObjectsToHide, {[](Object& o) {
             // Stays empty for an object that is no hero. Null references are dropped below, so
             // the pointers returned are non-null; they are borrowed from the hero's list.
             std::vector<Object*> parts;
             if (HeroController* hero = Hero(o))
                 for (const engine::ObjectRef& part : hero->listObjectHide)
                     if (part) parts.push_back(part.get());
             return parts;
         }});
    Fill(h.heroSetupShowMenu, {[](Object& o, int value) {
             if (HeroController* hero = Hero(o)) hero->SetupShowMenu(value);
         }});
    Fill(h.heroReStart, {[](Object& o) {
             if (HeroController* hero = Hero(o)) hero->ReStart();
         }});
    Fill(h.heroMove, {[](Object& o, SwipeMove move, bool checkMoreMove) {
             HeroController* hero = Hero(o);
             if (!hero) return;
             switch (move) {
                 case SwipeMove::left: hero->MoveLeft(checkMoreMove); break;
                 case SwipeMove::right: hero->MoveRight(checkMoreMove); break;
                 case SwipeMove::up: hero->MoveUp(checkMoreMove); break;
                 case SwipeMove::down: hero->MoveDown(checkMoreMove); break;
                 case SwipeMove::none: break;
             }
         }});
    Fill(h.heroUseSkis, {[](Object& o) {
             if (HeroController* hero = Hero(o)) hero->UseSkis();
         }});
    Fill(h.removeShadow, {[](Object& o) {
             if (auto* shadow = o.GetComponent<ShadowFixed>()) shadow->RemoveShadow();
         }});
    // The hoverboard models are dressed by the hero's own item hook, on the hero's bone.
    Fill(h.setModelUseItem, {[](Object& o, Object& model, const std::string& name) {
             // HeroController::hooks is read at each call, so an item hook set after
             // FillEmptyHooks still takes effect.
             HeroController* hero = Hero(o);
             if (hero && HeroController::hooks.setModelUseItem)
                 HeroController::hooks.setModelUseItem(o, hero->codeBody, model, name);
         }});
    // Unlike setModelUseItem this needs no HeroController on `o`; the object is passed on as it
    // is.
    Fill(h.removeModelUseItem, {[](Object& o, const std::string& name) {
             if (HeroController::hooks.removeModelUseItem) HeroController::hooks.removeModelUseItem(o, name);
         }});

    Fill(h.chaserAniMenu, {[](Object& o, std::string_view clip, float speed, bool loop) {
             EnemyController* chaser = Chaser(o);
             return chaser ? chaser->CallAniMenu(ChaserClip(*chaser, clip), speed, loop) : 0.0f;
         }});
    Fill(h.chaserPoint, {[](Object& o) -> std::optional<engine::Vec2> {
             const EnemyController* chaser = Chaser(o);
             if (!chaser) return std::nullopt;
             // The pair holds pointX first and pointZNear second, so the reader must not take the
             // second value for a height.
             return engine::Vec2{chaser->pointX, chaser->pointZNear};
         }});
    Fill(h.chaserReStart, {[](Object& o, bool firstStart) {
             if (EnemyController* chaser = Chaser(o)) chaser->ReStart(firstStart);
         }});

    // Takes no object: the controller is looked for on the main camera at each call, and nothing
    // happens while there is none.
    Fill(h.cameraCallStart, {[] {
             if (CameraController* camera = CameraController::OnMainCamera()) camera->CallStart();
         }});
}

}  // namespace MainPageLinks
