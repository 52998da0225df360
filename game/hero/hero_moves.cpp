// The hero's commands and motions: lane changes, jumps and their hang, rolls, the bounce back, the
// return to the run clip and the buffered command.
#include "engine/core/random.h"
#include "engine/physics/contact.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/anim/animator.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "game/hero/camera_controller.h"
#include "game/hero/hero_controller.h"
#include "game/hero/item_timer_panel.h"
#include "game/state/modules.h"

using engine::Object;
using engine::Vec3;
using T = TypeAniRun;

namespace {

bool InPlay() { return Modules::statusGame == StatusGame::play; }

}  // namespace

// ---- Lane change ----

void HeroController::MoveLeft(bool checkMoreMove) { MoveSide(true, checkMoreMove); }

void HeroController::MoveRight(bool checkMoreMove) { MoveSide(false, checkMoreMove); }

// Both directions share this path. During another lane change or a bounce back the command is not
// carried out; with checkMoreMove it is kept in addMoreMove (1 left, 2 right) for AutoControlLast.
void HeroController::MoveSide(bool left, bool checkMoreMove) {
    if (!InPlay()) return;
    if (!doneBackHero || !doneMoveLeftRight) {
        if (checkMoreMove) addMoreMove = left ? 1 : 2;
        return;
    }
    // The lanes are -1, 0 and 1, so a left command in lane -1 points past the edge. It is refused
    // in the guide, on the bonus road and in flight; otherwise MoveHero does start towards -2.
    const bool beyond = left ? numberLaneOld < 0 : numberLaneOld > 0;
    if (beyond && (GuideOn() || Modules::useBonus || FlyingItem())) return;
    // Step 0 waits for a left move and step 1 for a right one. The other direction still moves the
    // hero but does not advance the guide.
    if (GuideOn()) {
        if (left && Modules::stepGuide == 0) AdvanceGuide(1, "playSwipeRight", 180);
        else if (!left && Modules::stepGuide == 1) AdvanceGuide(2, "playSwipeUp", 270);
    }
    Modules::PlayAudioClipFree(Modules::audioSwipeMove, false);
    MoveHero(left);
    if (!doneJumpHero && !FlyingItem()) return;  // a normal jump keeps its clip
    if (!checkFalling) PlaySideClip(left);
}

void HeroController::MoveHero(bool moveLeft) {
    // During a wall ride 1 refuses another move to the left and 2 another to the right; a move
    // away from that side goes on.
    if (handleJumpSkisWall != 0) {
        numberLaneNew = numberLaneOld;
        if ((moveLeft && handleJumpSkisWall == 1) || (!moveLeft && handleJumpSkisWall == 2)) return;
    }
    ResetDown(false, false);
    const int direction = moveLeft ? -1 : 1;
    speedMove = numSpeedAct * speedMoveLeftRight;
    CameraResetTimeFollow();
    // This is where a bounce back returns to. Its x is the centre of the lane being left, not the
    // hero's present x.
    oldPointBefore = {numberLaneOld * moveLeftRight, transform().position().y, 0};
    doneMoveLeftRight = false;
    numberLaneNew = numberLaneOld + direction;
    // The sign of the direction, used by RunMoveHero to tell arrival: from lane 0 to 1 it is 1,
    // from 0 to -1 it is -1.
    sightCheckMove = numberLaneNew < numberLaneOld ? -1 : 1;
    stopMoveLeftRight = false;
    mesStartMove = true;
    addMoreMove = 0;
}

void HeroController::RunMoveHero() {
    if (Modules::statusGame == StatusGame::flyScene || Modules::statusGame == StatusGame::bonusEffect)
        mesStartMove = false;
    // HandleBackHero sets stopMoveLeftRight, so a bounce halts the lane change until MoveHero
    // starts a new one.
    if (!mesStartMove || stopMoveLeftRight) return;
    const Vec3 p = transform().position();
    // The target takes the present height, so a lane change can run together with a jump or a fall
    // without pulling the hero up or down.
    const Vec3 target{numberLaneNew * moveLeftRight, p.y, 0};
    const Vec3 moved = engine::MoveTowards(p, target, speedMove * world().clock().deltaTime);
    PutAt(moved);
    // The sign makes one test serve both directions. Going left to x = -3 from -2.5, (-3 + 2.5) *
    // -1 = 0.5 and the move goes on; at -3 the product is 0 and it ends.
    if ((target.x - moved.x) * static_cast<float>(sightCheckMove) <= 0) SetDoneMoveLeftRight();
}

// The hero is set exactly on the lane's centre and the new lane becomes the old one. Both this and
// doneMoveLeftRight must be settled before AutoControlLast, because a buffered command passes
// through the same checks as a fresh one.
void HeroController::SetDoneMoveLeftRight() {
    handleJumpSkisWall = 0;
    RemoveSpeedSlow();
    mesStartMove = false;
    doneMoveLeftRight = true;
    PutAt({numberLaneNew * moveLeftRight, transform().position().y, 0});
    numberLaneOld = numberLaneNew;
    oldPointBefore = transform().position();
    // A hero that leaves a roof or a train sideways, with no ground near, starts falling here.
    SetFallingAfterAction(true, true);
    AutoControlLast();
}

// ---- Jump ----

void HeroController::MoveUp(bool checkMoreMove) {
    if (!InPlay()) return;
    // A jump asked for while still in the air, or in a posture that forbids it, is kept as command
    // 3 if the caller wants buffering.
    if (!doneBackHero || !doneJumpHero || !CheckAniAllowJump()) {
        if (checkMoreMove) addMoreMove = 3;
        return;
    }
    if (GuideOn() && Modules::stepGuide == 2) AdvanceGuide(3, "playSwipeDown", 90);
    Modules::PlayAudioClipFree(Modules::audioSwipeUp, false);
    JumpHero();
    PlayJumpClip();
    statusHero = StatusHero::jump;
}

// Starts the scripted rise of both the swipe jump and the item flights; RunFunctionItem calls it
// directly, without the checks of MoveUp. The first matching case below wins, in the order bonus
// road, trampoline, jetpack, hoverbike, shoes, so the flag of an item must be set and those of its
// rivals cleared before the call.
void HeroController::JumpHero() {
    RemoveForceHero(true);
    ResetDown(false, false);
    checkFalling = false;
    const Vec3 p = transform().position();
    // A jump in the middle of a lane change or bounce keeps the return point that is already set.
    if (doneMoveLeftRight && doneJumpHero && doneBackHero) oldPointBefore = {numberLaneOld * moveLeftRight, p.y, 0};
    engine::Rigidbody* rb = body();
    if (rb) rb->isKinematic = false;
    countTimeFallNormal = 0;
    speedJump = numSpeedAct * speedJumpNormal;
    timeLerpJump = 1.0f;
    // Normal and shoe jumps are measured from the hero's present height, while the flights below
    // aim at a fixed height. A jump from a train roof thus goes higher, but a jetpack flight ends
    // at the same level from anywhere.
    maxHeightJump = p.y + jumpNormalHeight;

    if (Modules::statusGame == StatusGame::bonusEffect && !overBonusRoad) {
        speedJump = numSpeedAct * speedJumpBonus;
        if (rb) rb->isKinematic = true;
        timeLerpJump = 0.02f;
        maxHeightJump = jumpBonusHeight;
        Modules::startBonusRoad = false;
        if (Object* backdrop = Modules::panelBGEffectBonus.get()) {
            backdrop->SetActive(true);
            if (auto* animator = backdrop->GetComponent<engine::Animator>()) animator->SetTrigger("TriOpen");
        }
    } else if (Modules::useJumper) {
        speedJump = numSpeedAct * speedJumpJumper;
        if (rb) rb->isKinematic = true;
        timeLerpJump = 0.03f;
        maxHeightJump = jumpJumperHeight;
        countTimeFallJumper = 0;
        Modules::PlayAudioClipFree(Modules::audioTrapoline, false);
    } else if (Modules::useRocket) {
        speedJump = numSpeedAct * speedJumpRocket;
        if (rb) rb->isKinematic = true;
        timeLerpJump = 0.02f;
        maxHeightJump = jumpRocketHeight;
        Modules::PlayAudioClipFree(Modules::audioRocket, false);
    } else if (Modules::useCable) {
        speedJump = numSpeedAct * speedJumpCable;
        if (rb) rb->isKinematic = true;
        timeLerpJump = 0.02f;
        maxHeightJump = jumpCableHeight;
        Modules::PlayAudioClipFree(Modules::audioCable, false);
    } else if (Modules::usePower) {
        // The shoes jump high only with room overhead.
        engine::RaycastHit hit;
        // The roof is compared with the top of the high jump plus 3.6. If p.y were 0 and
        // jumpPowerHeight 10, a roof at 13.6 or lower would keep the normal jump set above.
        const bool roof = RayFromCheckPoint({0, 1, 0}, hit) && hit.point.y <= p.y + jumpPowerHeight + 3.6f;
        if (!roof) {
            speedJump = numSpeedAct * speedJumpPower;
            maxHeightJump = p.y + jumpPowerHeight;
        }
        countTimeFallPower = 0;
    }

    // Stays false through the rise, the hang and the fall that follows, which blocks a second
    // jump. HandleOnTerrain sets it again on landing, and MoveDown when a roll cuts the jump
    // short.
    doneJumpHero = false;
    if (rb) {
        // Gravity and interpolation are off because RunJumpHero sets the position itself;
        // SetFallJumpHero calls SetRigibodyNormal when the rise is over.
        rb->useGravity = false;
        rb->interpolate = false;
    }
    mesStartJump = true;
    addMoreMove = 0;
    timeBeginJump = 1.0f;
    // In flight the camera's lag grows with height: with a factor of 0.02 it is 0.1 at height 5
    // and 0.2 at height 10. RunJumpHero keeps it up to date on the way up.
    CameraSetTimeFollow(FlyingItem() ? timeLerpJump * p.y : timeLerpJump);
}

void HeroController::RunJumpHero() {
    if (Modules::statusGame == StatusGame::flyScene) mesStartJump = false;
    if (!mesStartJump) return;
    // The divisor grows by 0.01 a call from 1 to at most 1.5, so after 50 calls the hero rises at
    // two thirds of the starting speed. The step counts calls, not seconds.
    timeBeginJump = std::min(timeBeginJump + 0.01f, 1.5f);
    const float dt = world().clock().deltaTime;
    const Vec3 p = transform().position();
    const Vec3 moved = engine::MoveTowards(p, {p.x, maxHeightJump, 0}, dt * speedJump / timeBeginJump);
    PutAt(moved);
    // mesStartJump is still true here, so SetFallJumpHero is called again frame after frame until
    // it decides that the hang is over.
    if (maxHeightJump - moved.y <= 0) {
        SetFallJumpHero();
        return;
    }
    const bool flyingBelow = Modules::useJumper   ? moved.y < jumpJumperHeight
                             : Modules::useRocket ? moved.y < jumpRocketHeight
                             : Modules::useCable  ? moved.y < jumpCableHeight
                                                  : false;
    if (flyingBelow) {
        CameraSetTimeFollow(timeLerpJump * moved.y);
        if (CameraController* camera = CameraController::Current()) camera->LowerPitch(70.0f * dt);
    }
}

// Runs at the top of the jump, once a frame. An early return that leaves mesStartJump set keeps
// the hero hanging; only the end of the method lets the hero fall and ends the flying item in use.
void HeroController::SetFallJumpHero() {
    if (handleJumpSkisWall != 0) {
        // The wall ride ends at the top of its jump with a bounce back to the lane.
        handleJumpSkisWall = 0;
        GetCollWhenBack();
        // Half the usual bounce speed; a roll out of the wall ride uses the full speed.
        HandleBackHero(0.5f);
        return;
    }
    RemoveSpeedSlow();
    if (PanelShowUseItem::Find(TypeItems::jetpack) || PanelShowUseItem::Find(TypeItems::hoverbike))
        return;  // the flight lasts as long as its timer panel
    const Vec3 p = transform().position();
    if (Modules::statusGame == StatusGame::bonusEffect && !overBonusRoad) {
        // The bonus road is built while the hero waits up here (items); it is held at its height.
        PutAt({p.x, jumpBonusHeight, 0});
        return;
    }
    const float dt = world().clock().deltaTime;
    // The item's own hang comes first and the normal hang is added after it. With 0.3 s for the
    // trampoline and 0.1 s for the normal jump the hero would hang for about 0.4 s.
    if (Modules::useJumper) {
        if (countTimeFallJumper < timeFallJumper) {
            countTimeFallJumper += dt;
            return;
        }
    } else if (Modules::usePower) {
        if (countTimeFallPower < timeFallPower) {
            countTimeFallPower += dt;
            return;
        }
    }
    if (countTimeFallNormal < timeFallNormal) {
        countTimeFallNormal += dt;
        return;
    }
    mesStartJump = false;
    checkFalling = true;
    SetRigibodyNormal();
    // The lane's centre at the height where the fall begins becomes the new return point.
    oldPointBefore = {numberLaneOld * moveLeftRight, p.y, 0};
    AddForceHero(7);
    // A normal or shoe jump has no flight to end, so its camera lag is not reset here but on
    // landing.
    bool ended = true;
    if (Modules::useJumper) RemoveJumperItem(true);
    else if (Modules::useRocket) RemoveRocketItem(true);
    else if (Modules::useCable) RemoveCableItem(true);
    else ended = false;
    if (ended) CameraResetTimeFollow();
}

// ---- Roll ----

void HeroController::MoveDown(bool checkMoreMove) {
    if (!InPlay()) return;
    // doneJumpHero is not tested, so a roll may also start in the air. It then cuts the jump
    // short, clearing mesStartJump below so that RunJumpHero stops lifting the hero.
    if (!doneBackHero || isDown || !CheckAniAllowDown()) {
        if (checkMoreMove) addMoreMove = 4;
        return;
    }
    if (GuideOn() && Modules::stepGuide == 3) AdvanceGuide(4, "playUseHoverboard", -1);
    Modules::PlayAudioClipFree(Modules::audioSwipeDown, false);
    SetRigibodyNormal();
    AddForceHero(20);
    PlayRollClip();
    // Both values are halved for the length of the roll. ResetDown puts the full ones back, so a
    // roll has to end through it or the hero keeps the low box.
    SetColliderBox(originScaleY * 0.5f, originPointY * 0.5f);
    isDown = true;
    mesStartJump = false;
    doneJumpHero = true;
    addMoreMove = 0;
    // A roll during a wall ride also ends the ride, with a bounce to the return point.
    // SetDoneBackHero then clears handleJumpSkisWall.
    if (handleJumpSkisWall != 0) {
        GetCollWhenBack();
        HandleBackHero(1.0f);
    }
}

// Ends a roll and does nothing without one, so callers need not ask first. True means that the
// hero has started to fall, and the caller must then leave the falling clip alone.
bool HeroController::ResetDown(bool addFore, bool checkDown) {
    if (!isDown) return false;
    handleJumpSkisWall = 0;
    RemoveSpeedSlow();
    // Cleared before SetFallingAfterAction, which starts no fall while isDown is set.
    isDown = false;
    SetColliderBox(originScaleY, originPointY);
    return SetFallingAfterAction(addFore, checkDown);
}

// Gives the body back to physics after a scripted motion. In a scene flight, on the way to the
// bonus road, with a flying item or in mid-jump it leaves the body untouched, since those motions
// still place the hero. The result is true only when a fall has begun.
bool HeroController::SetFallingAfterAction(bool addFore, bool checkDown) {
    const StatusGame s = Modules::statusGame;
    if (s == StatusGame::flyScene || s == StatusGame::bonusEffect || FlyingItem() || !doneJumpHero) return false;
    SetRigibodyNormal();
    if (addFore) AddForceHero(7);
    if (checkDown && !CheckNearGround(5.5f) && !isDown) {
        checkFalling = true;
        SetAniFalling();
        return true;
    }
    return false;
}

// ---- Bounce back ----

void HeroController::BackHero(float timeMore) {
    RemoveForceHero(true);
    speedBack = numSpeedAct * speedMoveBack * timeMore;
    // The unfinished lane change is given up: the target lane becomes the old lane again, so the
    // lane numbers agree with the place the hero returns to.
    numberLaneNew = numberLaneOld;
    // The side to return to: with the return point at 0 and the hero at x = 2 it is -1, and
    // RunBackHero ends the bounce when (0 - x) * -1 falls to 0.
    sightCheckBack = oldPointBefore.x < transform().position().x ? -1 : 1;
    doneBackHero = false;
    if (engine::Rigidbody* rb = body()) {
        rb->isKinematic = false;
        rb->useGravity = false;
        rb->interpolate = true;
    }
    mesStartBack = true;
    mesStartMove = false;
}

void HeroController::HandleBackHero(float timeMore) {
    // A second hit during a bounce does not restart it.
    if (!doneBackHero) return;
    BackHero(timeMore);
    // The lane change counts as done but RunMoveHero is stopped, so the two motions do not pull
    // the hero in opposite directions.
    doneMoveLeftRight = true;
    stopMoveLeftRight = true;
}

void HeroController::RunBackHero() {
    if (Modules::statusGame == StatusGame::flyScene) mesStartBack = false;
    if (!mesStartBack) return;
    const Vec3 p = transform().position();
    for (const auto& ref : listCollCheck) {
        engine::Collider* c = ref.get();
        // References whose collider no longer exists are passed over, and the search ends at the
        // first box that contains the hero's position, so one bounce step meets at most one
        // barrier.
        if (!c || !c->bounds().Contains(p)) continue;
        // On the way back the hero must not pass through a barrier.
        if (Modules::useSkis) {
            RebornSkis();
        } else {
            ColliderWithBarrier(TypeFalling::backScene);
            mesStartBack = false;
        }
        break;
    }
    const Vec3 target{oldPointBefore.x, p.y, 0};
    const Vec3 moved = engine::MoveTowards(p, target, speedBack * world().clock().deltaTime);
    PutAt(moved);
    if ((target.x - moved.x) * static_cast<float>(sightCheckBack) <= 0) SetDoneBackHero();
}

void HeroController::SetDoneBackHero() {
    RemoveSpeedSlow();
    mesStartBack = false;
    doneBackHero = true;
    handleJumpSkisWall = 0;
    const StatusGame s = Modules::statusGame;
    // A flight or scene that has begun meanwhile places the hero itself, so neither the position
    // nor the body is touched. The bounce flags are already cleared above, or later moves would
    // stay blocked.
    if (s == StatusGame::flyScene || s == StatusGame::bonusEffect || FlyingItem()) return;
    PutAt({oldPointBefore.x, transform().position().y, 0});
    SetRigibodyNormal();
    // The sideways glance is played only from the plain run, so it does not replace the clip of a
    // board, a magnet or a flight.
    if (s == StatusGame::play && typeAniRun == T::runNormal)
        PlayAni(engine::Random::Global().Range(0, 2) == 0 ? T::seeSideLeft : T::seeSideRight);
    AddForceHero(7);
}

// ---- Back to running ----

void HeroController::ReturnRunBasic() {
    // Watches for the end of the present clip and moves the state on. Without a clip player the
    // clip counts as ended, so the sequences go on without an animated model.
    engine::ClipPlayer* player = aniHero.get();
    const bool clipDone = !player || !player->IsPlaying();
    const StatusGame s = Modules::statusGame;
    if (s == StatusGame::flyScene && clipDone) {
        // The balloon's sequence runs through its clips: balloonUp leads to balloonDriver and the
        // rise, and balloonDown leads back to the run clip and to play.
        if (mesAniRunNow == T::balloonDown) {
            SetReturnRunBasic(true);
            Modules::statusGame = StatusGame::play;
        } else if (mesAniRunNow == T::balloonUp) {
            PlayAni(T::balloonDriver);
            FlyBalloon();
        }
    }
    if (s == StatusGame::over && statusHero == StatusHero::fallB && clipDone) ShowPanelCrack();
    // The status is read again instead of using s, because the balloon's landing above may just
    // have set it to play.
    if (Modules::statusGame == StatusGame::play && !CheckAniRunBasic() && clipDone) SetReturnRunBasic(true);
}

void HeroController::SetReturnRunBasic(bool autoReturn) {
    // If ending the roll started a fall, its clip must stay, so the run clip is not played over
    // it.
    if (ResetDown(true, true) || overBonusRoad) return;
    if (autoReturn && !CheckAniAllowReturnRun()) return;
    // The posture may have changed while the call clip ran, for example when the board was lost,
    // so the board's run clip starts only if a board posture is still set.
    if (mesAniRunNow == T::callSkis) {
        if (typeAniRun == T::runSkisMagnet || typeAniRun == T::runSkis) PlayRunClip();
        RemoveSpeedSlow();
        statusHero = StatusHero::run;
        return;
    }
    PlayRunClip();
    // HideBoard has hidden the board for a flight; it is shown again once the hero runs on it.
    if (typeAniRun == T::runSkis || typeAniRun == T::runSkisMagnet)
        if (Object* board = skisHide.get()) board->SetActive(true);
    statusHero = StatusHero::run;
    AutoControlLast();
}

// Replays the buffered command: 1 left, 2 right, 3 jump, 4 roll. Passing true buffers it again if
// it still cannot run, and carrying out a move clears it. A buffered side move at the outer lane
// is not run, whereas a direct swipe there may be.
void HeroController::AutoControlLast() {
    if (!InPlay()) return;
    switch (addMoreMove) {
        case 1:
            if (numberLaneOld != -1) MoveLeft(true);
            break;
        case 2:
            if (numberLaneOld != 1) MoveRight(true);
            break;
        case 3: MoveUp(true); break;
        case 4: MoveDown(true); break;
        default: break;
    }
}

// The landing closes the jump: doneJumpHero allows the next one, and the return point moves to the
// height of the ground now under the hero.
void HeroController::HandleOnTerrain() {
    oldPointBefore = {numberLaneOld * moveLeftRight, transform().position().y, 0};
    mesStartJump = false;
    doneJumpHero = true;
    checkFalling = false;
    CameraResetTimeFollow();
    statusHero = StatusHero::run;
}
