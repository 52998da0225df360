// The hero's answer to collision contacts: a contact is classified by where on the hero's box it
// touched and by the data of the barrier touched; the class decides between a landing, a side bump
// (the bounce back), a hoverboard wall ride, a slow-down, the loss of the hoverboard and a crash.
// Leaving the surface the hero stood on without an action makes it fall.
//
// The crash itself is kept to what the hero does: its state, its clip, the camera lag and the delayed
// save-me offer; the offer's dialog is reached by message, the chaser directly, and the recorder and
// the end of the run hear RunNews.
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/physics/contact.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/layers.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "game/hero/enemy_controller.h"
#include "game/hero/hero_controller.h"
#include "game/hero/run_news.h"
#include "game/state/modules.h"
#include "game/track/barrier_controller.h"
#include "game/track/barrier_information.h"
#include "game/track/item_information.h"

using engine::Object;
using engine::Vec3;
using T = TypeAniRun;

namespace {

bool InPlay() { return Modules::statusGame == StatusGame::play; }

// A wall flag overrides the class found by geometry, left being tested before right. standOn is
// written only for an unflagged bottom contact, so a wall never becomes the surface whose loss
// makes the hero fall.
void WallTest(TypeCollider& cls, const BarrierInformation& b, const Object& other, int& standOn) {
    if (b.isWallLeft) cls = TypeCollider::left;
    else if (b.isWallRight) cls = TypeCollider::right;
    else if (cls == TypeCollider::bottom) standOn = other.instanceId();
}

}  // namespace

// The tests run from most to least decisive: height on the hero's box first, then the side, then
// whether the obstacle lies behind. Whatever matches none of them is a front hit.
TypeCollider HeroController::Classify(const engine::Contact& contact, const Object& other,
                                      const BarrierInformation* barrier) const {
    Object* box = myCollider.get();
    if (contact.points.empty() || !box) return TypeCollider::front;
    const Vec3 p = contact.points.back();
    // The limits below are in the box's local space, so they scale and turn with the box. Only the
    // last contact point is used.
    const Vec3 local = box->transform().InverseTransformPoint(p);
    const Vec3 o = other.transform().position();
    // Sideways distance from the remembered x to the obstacle's origin. With oldPointBefore.x at
    // 0, an obstacle at x 3 gives 3 and can be a side hit, while one at x 1 gives 1 and is a front
    // hit even if touched at the box's edge.
    const float nearOld = std::abs(o.x - oldPointBefore.x);
    // While isDown is set, a contact counts as low much sooner: local y -0.3 is a bottom contact
    // then, but not otherwise.
    const float bottomLimit = isDown ? -0.1f : -0.4f;
    if (local.y < bottomLimit) {
        // Below the obstacle's top: the hero hit its face, not its top.
        if (barrier && barrier->typeBarrier != TypeBarrier::neverFall &&
            p.y < other.transform().localScale().y * 0.5f + o.y - 1.5f)
            return TypeCollider::front;
        return TypeCollider::bottom;
    }
    if (local.x < -0.05f) return nearOld <= 1.5f ? TypeCollider::front : TypeCollider::left;
    if (local.x > 0.05f) return nearOld <= 1.5f ? TypeCollider::front : TypeCollider::right;
    // An obstacle whose origin is already behind the hero cannot be run into, so it counts as
    // ground.
    if (o.z < transform().position().z) return TypeCollider::bottom;
    if (barrier && barrier->typeBarrier == TypeBarrier::neverFall && nearOld <= 1.5f) return TypeCollider::bottom;
    return TypeCollider::front;
}

// Settles the class first, from geometry and then from the barrier's type, and acts on it
// afterwards. The surface id is recorded along the way, for OnContactExit to compare with.
void HeroController::OnContactEnter(const engine::Contact& contact) {
    Object* other = contact.otherObject;
    if (!other || onlyShowMenu > 0) return;
    const StatusGame s = Modules::statusGame;
    if (s != StatusGame::play && s != StatusGame::flyScene) {
        // The surface is remembered even when contacts are not acted on, so that leaving it after
        // play resumes is still recognised.
        checkEnterExitCol = other->instanceId();
        return;
    }
    doneJumpHero = true;
    // Kept during flyScene because the balloon landing below tests mesAniRunNow for balloonDriver,
    // and kept during a wall ride so the ride's clip stays current.
    if (s != StatusGame::flyScene && handleJumpSkisWall == 0) mesAniRunNow = T::none;

    const BarrierInformation* barrier = other->GetComponent<BarrierInformation>();
    TypeCollider cls = Classify(contact, *other, barrier);
    if (!barrier) {
        if (cls == TypeCollider::bottom) checkEnterExitCol = other->instanceId();
    } else {
        switch (barrier->typeBarrier) {
            // The type wins over the geometry here: even a landing on top of such a barrier only
            // slows the hero.
            case TypeBarrier::slowSpeed: cls = TypeCollider::slower; break;
            case TypeBarrier::alwaysFall:
                // Set to front before WallTest, so only the wall flags can soften it to a side hit
                // and the barrier is never recorded as a surface to stand on.
                cls = TypeCollider::front;
                WallTest(cls, *barrier, *other, checkEnterExitCol);
                break;
            case TypeBarrier::normal:
            case TypeBarrier::neverFall:
                // Contacts already classed left or right keep their side; the wall flags only
                // correct bottom and front.
                if (cls == TypeCollider::bottom || cls == TypeCollider::front)
                    WallTest(cls, *barrier, *other, checkEnterExitCol);
                break;
        }
    }
    typeCollider = cls;
    if (FlyingItem()) return;  // flying heroes pass through everything

    switch (cls) {
        case TypeCollider::bottom:
            if (!checkFalling) break;
            if (s == StatusGame::flyScene) {
                if (mesAniRunNow != T::balloonDriver) break;
                // The balloon lands: the balloon stays behind on what the hero landed on.
                HandleOnTerrain();
                PlayAni(T::balloonDown);
                if (Object* balloon = myHotAirBalloon.get()) {
                    balloon->transform().SetParent(&other->transform(), true);
                    world().Destroy(balloon, 3.0f);
                }
                RunNews::balloonFlight.Emit(false);
                break;
            }
            HandleOnTerrain();
            if (!isDown) SetReturnRunBasic(false);
            AutoControlLast();
            break;
        case TypeCollider::left:
        case TypeCollider::right: {
            const bool left = cls == TypeCollider::left;
            // A second side hit while the hero is still bouncing back from the first is no longer
            // a bump: the hoverboard is spent, or without one the run ends in a crash.
            if (!doneBackHero) {
                if (Modules::useSkis) RebornSkis();
                else ColliderWithBarrier(TypeFalling::backScene);
                break;
            }
            if (handleJumpSkisWall != 0) break;
            if (barrier && barrier->supportSkis && Modules::useSkis) {
                // Wall ride along the barrier's side.
                JumpHero();
                // 1 is a ride on the left and 2 on the right. While it is not 0, further side
                // contacts are ignored, so touching the same wall again does not restart the ride.
                handleJumpSkisWall = left ? 1 : 2;
                if (left) PlayAni(Modules::useMagnet ? T::wallLeftSkisMagnet : T::wallLeftSkis);
                else PlayAni(Modules::useMagnet ? T::wallRightSkisMagnet : T::wallRightSkis);
                if (Object* board = skisNow.get()) board->SendMessage("PlayParticle", left);
                doneMoveLeftRight = true;
                stopMoveLeftRight = true;
                break;
            }
            ColliderObjectSlowSpeed();
            GetCollWhenBack();
            HandleBackHero(1.0f);
            doneMoveLeftRight = true;
            stopMoveLeftRight = true;
            break;
        }
        case TypeCollider::front:
            // The hoverboard absorbs a front hit on anything. Without it, only an object with
            // barrier data causes a crash; other front contacts have no effect.
            if (Modules::useSkis) {
                RebornSkis();
            } else if (barrier) {
                Modules::PlayAudioClipFree(Modules::audioColliderDie, false);
                RunNews::frontCrash.Emit(contact.points.empty() ? transform().position() : contact.points.back());
                ColliderWithBarrier(barrier->typeFalling);
            }
            break;
        case TypeCollider::slower: ColliderObjectSlowSpeed(); break;
        case TypeCollider::top: break;
    }
}

// Only the surface recorded last counts, and only when no lane change, jump or bounce back has
// begun. Leaving any other collider, or leaving by an action, starts no fall.
void HeroController::OnContactExit(const engine::Contact& contact) {
    if (!InPlay() || onlyShowMenu > 0 || !contact.otherObject) return;
    if (contact.otherObject->instanceId() != checkEnterExitCol || mesStartMove || mesStartJump || mesStartBack) return;
    SetRigibodyNormal();
    AddForceHero(7);
    if (!isDown && !CheckNearGround(5.5f)) {
        checkFalling = true;
        SetAniFalling();
        CameraOriginTimeFollow();
    }
}

// Cleared before the physics check, so without a physics system the list is empty rather than left
// over from an earlier bump.
void HeroController::GetCollWhenBack() {
    listCollCheck.clear();
    auto* physics = world().GetSystem<engine::PhysicsWorld>();
    if (!physics) return;
    const int barrierMask = engine::Layers::Mask({"KTZ-Barrier"});
    for (engine::Collider* c : physics->OverlapSphere(transform().position(), 15.0f, barrierMask))
        listCollCheck.emplace_back(c);
}

// Only lifts a slow-down: 0.6 becomes 1, while a boost such as 1.5 is kept.
void HeroController::RemoveSpeedSlow() {
    if (Modules::speedAddMoreUse < 1.0f) Modules::speedAddMoreUse = 1.0f;
}

// Each bump brings the chaser one step closer. From 2, the first bump gives 1 and a slow-down; a
// second before the distance recovers gives 0, and the hero is caught or loses the hoverboard,
// which puts the distance back to 2.
void HeroController::ColliderObjectSlowSpeed() {
    if (!InPlay() || GuideOn()) return;
    Modules::distanceEnemy -= 1;
    if (Modules::distanceEnemy <= 0) {
        if (Modules::useSkis) {
            // The hoverboard is given up instead of being caught.
            RemoveProgress(TypeItems::hoverboard);
            Modules::distanceEnemy = 2;
            statusHero = StatusHero::run;
        } else {
            ColliderWithBarrier(TypeFalling::policeCatch);
        }
    } else if (!FlyingItem()) {
        Modules::speedAddMoreUse = Modules::speedSlowCollider;
        Invoke("UpdateFarEnemy", static_cast<float>(Modules::timeFarEnemy));
    }
    Modules::PlayAudioClipFree(Modules::audioCollider, false);
}

// Single entry to a crash. A stopped game ignores it and the bonus road turns it into a way down,
// so neither reaches the over state or the save-me offer.
void HeroController::ColliderWithBarrier(TypeFalling typeDie) {
    if (Modules::statusGame == StatusGame::stop) return;
    if (Modules::useBonus) {
        SetDownBonusRoad(1);
        return;
    }
    mesStartJump = false;
    doneJumpHero = true;
    // The camera comes back to the hero; a gate it was looking at goes now, since the delayed return
    // to the hero is cancelled below with every other pending call.
    SetBackObjectFollow();
    HandleBackHero(1.0f);
    // Has to come before the Invoke of ShowBoxSaveMe below, or the offer itself would be
    // cancelled. It also drops a pending UpdateFarEnemy.
    CancelInvoke();
    float delay = 1.0f;
    switch (typeDie) {
        case TypeFalling::backScene:
            statusHero = StatusHero::fallB;
            PlayAni(T::dieBackScene);
            CameraSetTimeFollow(0.01f);
            delay = 2.0f;
            break;
        case TypeFalling::back:
            statusHero = StatusHero::fallA;
            PlayAni(T::dieBack);
            break;
        case TypeFalling::front:
            statusHero = StatusHero::fallA;
            PlayAni(T::dieFront);
            break;
        case TypeFalling::policeCatch:
            statusHero = StatusHero::fallC;
            PlayAni(T::dieCatch);
            Modules::distanceEnemy = 0;
            if (EnemyController* chaser = EnemyController::Current()) chaser->SetNearFarPoint(false);
            delay = 3.0f;
            break;
    }
    if (Object* panel = Modules::panelChallenge.get()) panel->SetActive(false);
    // Ends InPlay, so later contacts are only recorded, and it is the state ShowBoxSaveMe requires
    // when its delay has passed.
    Modules::statusGame = StatusGame::over;
    Invoke("ShowBoxSaveMe", delay);
    engine::Log::Info("hero: crash " + std::string(engine::EnumNames<TypeFalling>::names[static_cast<int>(typeDie)]) +
                      " at " + std::to_string(world().clock().time));
}

// Runs after the crash delay, so it tests the state again: a stopped game gets nothing, and a run
// no longer over gets no offer. The recorder is told before the online branch, so a race stops
// recording too.
void HeroController::ShowBoxSaveMe() {
    if (Modules::statusGame == StatusGame::stop) return;
    RunNews::recordingShouldStop.Emit();
    if (Modules::startViewOnline) {
        // A two-player race is given up.
        if (Object* net = Modules::networkManager.get()) net->SendMessage("CancelRoom");
        return;
    }
    if (Modules::statusGame != StatusGame::over) return;
    engine::Log::Info("hero: save-me step at " + std::to_string(world().clock().time));
    Object* box = Modules::mesSaveMeBox.get();
    if (box) {
        box->SetActive(true);
        if (auto* animator = box->GetComponent<engine::Animator>()) animator->SetTrigger("TriOpen");
        // The dialog takes over only if something on the box answers the message. Otherwise the
        // box is hidden again and the run ends as if there were no dialog.
        if (box->TrySendMessage("StartShowMessage")) return;
        box->SetActive(false);
    }
    // A scene without the save-me dialog: the run ends without an offer.
    RunNews::runOver.Emit();
}

void HeroController::ClearTrackAround() {
    // Barrier groups and items within rangeReborn × speedGame of the hero go back to the pool; the
    // gates and tunnel marks stay, and so do barriers marked neverDestroy.
    Object* hero = Modules::mainCharacter.get();
    auto* physics = world().GetSystem<engine::PhysicsWorld>();
    if (!physics || !hero) return;
    // The radius grows with speed, since a faster hero reaches the next barrier sooner: a
    // rangeReborn of 20 at speedGame 1.5 clears 30 around the hero.
    const float radius = Modules::rangeReborn * Modules::speedGame;
    for (engine::Collider* c : physics->OverlapSphere(hero->transform().position(), radius)) {
        Object& o = c->object();
        if (const auto* barrier = o.GetComponent<BarrierInformation>()) {
            Object* group = barrier->parentBarrier.get();
            if (group && !barrier->neverDestroy) {
                if (auto* controller = group->GetComponent<BarrierController>()) controller->ResetBarrier();
                group->SetActive(false);
            }
        }
        // Tested apart from the barrier branch, so an object carrying both components gets both
        // treatments.
        if (auto* item = o.GetComponent<ItemInformation>()) {
            const TypeItems kind = item->typeItem;
            if (kind != TypeItems::nextGate && kind != TypeItems::startTunner && kind != TypeItems::endTunner) {
                item->ResetItem();
                o.SetActive(false);
            }
        }
    }
}

// Trades the hoverboard for the crash. The track around is cleared so the hero does not run
// straight on into what it just hit, and the chaser distance returns to 2.
void HeroController::RebornSkis() {
    engine::Log::Info("hero: the hoverboard takes the blow at " + std::to_string(world().clock().time));
    if (Object* effect = Modules::parSkisCollider.get()) effect->SendMessage("Play");
    Modules::PlayAudioClipFree(Modules::audioParColSkis, false);
    ClearTrackAround();
    RemoveProgress(TypeItems::hoverboard);
    Modules::distanceEnemy = 2;
    statusHero = StatusHero::run;
}

// Does nothing while the panel is already showing, so the sound and the camera change are not
// repeated.
void HeroController::ShowPanelCrack() {
    Object* panel = Modules::panelCrackGlass.get();
    if (!panel || panel->activeSelf()) return;
    panel->SetActive(true);
    Modules::PlayAudioClipFree(Modules::audioBrokenGlass, false);
    CameraOriginTimeFollow();
}

// The stop state makes ColliderWithBarrier and ShowBoxSaveMe return at once, and CancelInvoke
// drops the delayed calls still waiting, a save-me offer included.
void HeroController::SetStopGame() {
    SetRigibodyNormal();
    PlayAni(T::idleMenu);
    statusHero = StatusHero::fallB;
    Modules::statusGame = StatusGame::stop;
    RunNews::recordingShouldStop.Emit();
    CancelInvoke();
}
