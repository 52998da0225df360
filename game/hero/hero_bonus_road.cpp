// The bonus road: the jump up to it with the backdrop covering the screen, the road built while the
// hero waits hidden at the top, the landing on it, and the way down into a new scene.
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "game/hero/camera_controller.h"
#include "game/hero/enemy_controller.h"
#include "game/hero/hero_controller.h"
#include "game/hero/shadow_fixed.h"
#include "game/state/modules.h"
#include "game/track/terrain_controller.h"

using engine::Object;
using T = TypeAniRun;

namespace {

// Without a backdrop (or its animator) there is nothing to wait for: the screen counts as covered.
bool BackdropCovers() {
    Object* backdrop = Modules::panelBGEffectBonus.get();
    auto* animator = backdrop ? backdrop->GetComponent<engine::Animator>() : nullptr;
    return !animator || animator->IsInState("BGEffectBonusRoadShow");
}

// Makes the backdrop active before setting the trigger. A scene without a backdrop, or a backdrop
// without an animator, is passed over silently, which fits BackdropCovers: it then reports
// covered, so nothing waits for an animation that cannot play.
void BackdropTrigger(const char* trigger) {
    Object* backdrop = Modules::panelBGEffectBonus.get();
    if (!backdrop) return;
    backdrop->SetActive(true);
    if (auto* animator = backdrop->GetComponent<engine::Animator>()) animator->SetTrigger(trigger);
}

// Switches the direct children only. The hero object itself is left as it is, so hiding the
// children does not deactivate the hero along with them.
void ShowChildren(Object& hero, bool value) {
    for (engine::Transform* child : hero.transform().children()) child->object().SetActive(value);
}

}  // namespace

// Works in two phases told apart by hideMeshBonus, and needs repeated calls because each unmet
// condition simply returns. Phase one waits for the height and the backdrop, then hides the hero
// and lays the road; phase two waits for startBonusRoad and drops the hero.
void HeroController::RunBonusRoadTop() {
    // The way down also runs under bonusEffect with useBonus still true, so overBonusRoad is what
    // keeps this method out of it.
    if (Modules::statusGame != StatusGame::bonusEffect || overBonusRoad || !Modules::useBonus) return;
    // The 0.05 tolerance accepts a hero that stops just short of the target: with a
    // jumpBonusHeight of 20, a height of 19.95 is enough.
    if (!hideMeshBonus && transform().position().y < jumpBonusHeight - 0.05f) return;  // still rising
    if (!hideMeshBonus) {
        if (!BackdropCovers()) return;
        hideMeshBonus = true;
        if (ShadowFixed* shadow = object().GetComponent<ShadowFixed>()) shadow->SetActiveShadow(false);
        ShowChildren(object(), false);
        // Lane, position and oldPointBefore go to the centre together. Classify measures an
        // obstacle's sideways distance from oldPointBefore.x, so an old lane left there would turn
        // front hits into side hits.
        numberLaneOld = numberLaneNew = 0;
        const engine::Vec3 p = transform().position();
        PutAt({0, p.y, 0});
        oldPointBefore = {0, p.y, 0};
        if (EnemyController* chaser = EnemyController::Current()) chaser->HideMesh();
        if (TerrainController* track = TerrainController::Registered()) track->SetBonusScene();
        engine::Log::Info("hero: bonus road laid at " + std::to_string(world().clock().time));
        if (CameraController* camera = CameraController::OnMainCamera()) {
            camera->SetPointAngle({0, 19.5f, -5.5f}, {25, 0, 0}, Modules::timeShowChest, 1.0f);
            Modules::PlayAudioClipLoop(Modules::audioRoadBonus, &camera->transform());
        }
        // Sent only after the scene has been switched, so the change happens behind the backdrop.
        // The return after it leaves the drop to a later call, even if startBonusRoad is already
        // set.
        BackdropTrigger("TriClose");
        return;
    }
    if (!Modules::startBonusRoad) return;
    // The road is in place: the hero drops onto it.
    engine::Log::Info("hero: drops onto the bonus road at " + std::to_string(world().clock().time));
    // Must be play before the landing, since OnContactEnter only records the surface in a state
    // other than play or flyScene.
    Modules::statusGame = StatusGame::play;
    Modules::startBonusRoad = false;
    mesStartMove = false;
    doneMoveLeftRight = true;
    mesStartBack = false;
    doneBackHero = true;
    hideMeshBonus = false;
    if (ShadowFixed* shadow = object().GetComponent<ShadowFixed>()) shadow->SetActiveShadow(true);
    ShowChildren(object(), true);
    // The bottom case of OnContactEnter handles a landing only while checkFalling is set.
    checkFalling = true;
    SetAniFalling();
    SetRigibodyNormal();
    AddForceHero(7);
    CameraResetTimeFollow();
}

// Starts the way down: 0 is a fall, 1 a crash (passed by ColliderWithBarrier), and any other value
// the box. A call during bonusEffect is ignored, so the sequence cannot be started twice.
void HeroController::SetDownBonusRoad(int typeAni) {
    if (Modules::statusGame == StatusGame::bonusEffect) return;
    static constexpr const char* kWays[] = {"fall", "crash", "box"};
    engine::Log::Info(std::string("hero: bonus road over (") + kWays[typeAni == 0 ? 0 : typeAni == 1 ? 1 : 2] +
                      ") at " + std::to_string(world().clock().time));
    overBonusRoad = true;
    Modules::statusGame = StatusGame::bonusEffect;
    if (typeAni == 1) PlayAni(T::dieBack);
    else if (typeAni == 0) SetAniFalling();
    else CallAniNew(ClipOf(T::idleMenu), T::idleMenu, true, 1.0f, 0, 1.0f);
    BackdropTrigger("TriOpen");
    Invoke("CheckEffectBonusDone", 0.1f);
}

// Polls every 0.1 until the backdrop covers the screen, then does the whole switch in one call:
// hero state, chaser, new scene and music, with the backdrop released near the end.
void HeroController::CheckEffectBonusDone() {
    if (!BackdropCovers()) {
        Invoke("CheckEffectBonusDone", 0.1f);
        return;
    }
    RemoveSpeedSlow();
    // From here on a crash is a real one: ColliderWithBarrier turns crashes into a way down only
    // while useBonus is set.
    Modules::useBonus = false;
    Modules::SetAllowHoverbike(true);
    numberLaneOld = numberLaneNew = 0;
    PutAt({0, jumpCableHeight, 0});
    mesStartMove = false;
    doneMoveLeftRight = true;
    mesStartJump = false;
    mesStartBack = false;
    doneBackHero = true;
    doneJumpHero = false;
    checkFalling = true;
    SetAniFalling();
    SetRigibodyNormal();
    AddForceHero(7);
    // The chaser was hidden when the road was laid. It is shown again only if it was still close,
    // so at a distance of 2 it stays hidden.
    if (Modules::distanceEnemy < 2) {
        if (EnemyController* chaser = EnemyController::Current()) chaser->ShowMesh();
        Invoke("UpdateFarEnemy", static_cast<float>(Modules::timeFarEnemy));
    }
    CameraResetTimeFollow();
    if (TerrainController* track = TerrainController::Registered()) track->SetNewScene(-1);
    Modules::runAffterDownBonus = true;
    if (CameraController* camera = CameraController::OnMainCamera())
        Modules::PlayAudioClipLoop(Modules::audioBackgrond, &camera->transform());
    BackdropTrigger("TriClose");
    Modules::statusGame = StatusGame::play;
    overBonusRoad = false;
    engine::Log::Info("hero: back from the bonus road at " + std::to_string(world().clock().time));
}
