// The items' side of the hero's actions: the hoverboard from stock (the double tap), the end of each
// item and the posture it leaves, the balloon flight and the end of the first-run guide. Taking items
// off the track is in hero_pickups.cpp; their timer panels are in item_timer_panel.h.
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/image.h"
#include "game/hero/hero_controller.h"
#include "game/state/modules.h"
#include "game/track/terrain_controller.h"
#include "game/hero/camera_controller.h"
#include "game/hero/item_timer_panel.h"
#include "game/hero/run_news.h"

using engine::Object;
using engine::Vec3;
using T = TypeAniRun;

// A board is used only in play, off the bonus road, in a posture that allows it and with at least
// one in stock. Nothing is spent when one of these fails. The guide's step 4 waits for exactly
// this action and ends here, or goes on to the head-start button when one is in stock.
void HeroController::UseSkis() {
    if (Modules::statusGame != StatusGame::play || Modules::useBonus || !CheckAniAllowSkis() || Modules::totalSkis < 1)
        return;
    if (GuideOn() && Modules::stepGuide == 4) {
        Modules::stepGuide = 5;
        if (Modules::totalHeadStart < 1) {
            SetGuideText("playBeginMove");
            Modules::gameGuide = "NO";
            Modules::SaveGameGuide();
            Invoke("RemoveGuide", 1.0f);
        } else {
            // The guide goes on with the head-start button.
            Modules::SetAllowHoverbike(true);
            SetGuideText("playUseHoverbike");
            if (Object* guide = Modules::panelGameGuide.get())
                if (Object* icon = Modules::GetChildObject(guide, "IconItemBuy"))
                    if (auto* image = icon->GetComponent<engine::Image>()) image->SetEnabled(true);
        }
    }
    // Step 4 has just become 5 above, so this holds the board back during the other steps of the
    // guide, before any stock is spent.
    if (GuideOn() && Modules::stepGuide != 5) return;

    Modules::PlayAudioClipFree(Modules::audioUpSkis, false);
    PanelShowUseItem::SetPanelShowItem(TypeItems::hoverboard, 0);
    Modules::useSkis = true;
    Modules::totalSkis -= 1;
    Modules::SaveSkis();
    if (mySkis) skisNow = SetModelUseItem(*mySkis, "Skis");

    // Only the two ground postures gain a board here: runMagnet becomes runSkisMagnet and
    // runNormal becomes runSkis. Any other posture stays as it is.
    if (typeAniRun == T::runMagnet) typeAniRun = T::runSkisMagnet;
    else if (typeAniRun == T::runNormal) typeAniRun = T::runSkis;
    // After the call clip, SetReturnRunBasic finds callSkis as the last clip and starts the
    // board's run clip.
    if (aniCallSkis) {
        PlayAni(T::callSkis);
    } else {
        // Without a call clip the board's run clip starts at once (looped like every run clip).
        RemoveSpeedSlow();
        CallAniNew(ClipOf(typeAniRun), typeAniRun, true, 1.0f, 0, -1);
    }
    ResetDown(false, false);
}

void HeroController::RemoveGuide() {
    if (Object* guide = Modules::panelGameGuide.get()) guide->SetActive(false);
    // The mission and challenge panels come back with their values; the main page hides the challenge
    // again after a moment.
    if (RunNews::guideEnded.Emit() > 0) return;
    // Reached only when Emit returned 0; the panels that still have data are then shown directly.
    if (!Modules::dataMissionsUse.empty())
        if (Object* p = Modules::panelMissions.get()) p->SetActive(true);
    if (!Modules::dataChallengeUse.empty())
        if (Object* p = Modules::panelChallenge.get()) p->SetActive(true);
}

void HeroController::RemoveProgress(TypeItems codeItem) {
    PanelShowUseItem::RemoveAll(codeItem);
}

// With setAni false the posture is left to the caller, as SetAniAddBonus does, which sets
// runNormal itself.
void HeroController::RemoveSkisItem(bool setAni) {
    Modules::useSkis = false;
    RemoveModelUseItem("Skis");
    if (setAni) SetAniRemoveSkis();
}

// typeAniRun must still be the flight posture when this is called with setAni, because the fall
// clip is chosen from it.
void HeroController::RemoveRocketItem(bool setAni) {
    Modules::useRocket = false;
    RemoveModelUseItem("Rocket");
    if (setAni) SetAniRemoveJumperRocketCable();
    RemoveEffectItemFly();
}

void HeroController::RemoveJumperItem(bool setAni) {
    Modules::useJumper = false;
    if (setAni) SetAniRemoveJumperRocketCable();
    RemoveEffectItemFly();
}

void HeroController::RemoveCableItem(bool setAni) {
    Modules::useCable = false;
    RemoveModelUseItem("Cable");
    if (setAni) SetAniRemoveJumperRocketCable();
    RemoveEffectItemFly();
}

// Undoes CreateEffectItemFly: the speed factor returns to 1, the speed lines stop and the box,
// twice as wide in flight, gets its own width back.
void HeroController::RemoveEffectItemFly() {
    Modules::speedAddMoreUse = 1.0f;
    if (Object* lines = Modules::parSpeedFly.get()) lines->SendMessage("Stop");
    if (Object* box = myCollider.get()) {
        Vec3 s = box->transform().localScale();
        s.x = originScaleX;
        box->transform().SetLocalScale(s);
    }
}

// Derives the ground posture from the items still in use, so board and magnet together give
// runSkisMagnet and neither gives runNormal.
void HeroController::SetAniAfterFall() {
    if (Modules::useSkis) typeAniRun = Modules::useMagnet ? T::runSkisMagnet : T::runSkis;
    else typeAniRun = Modules::useMagnet ? T::runMagnet : T::runNormal;
}

void HeroController::SetAniRemoveSkis() {
    if (typeAniRun == T::runSkisMagnet) {
        typeAniRun = T::runMagnet;
        PlayRunClip();
    } else if (typeAniRun == T::runSkis) {
        typeAniRun = T::runNormal;
        PlayRunClip();
    }
    ResetDown(false, false);
}

// The fall clip is picked before SetAniAfterFall overwrites the posture. For example,
// runRocketMagnet plays fallRocket and then becomes runMagnet if the magnet is still in use
// without a board.
void HeroController::SetAniRemoveJumperRocketCable() {
    engine::Log::Info("hero: flight over at " + std::to_string(world().clock().time));
    switch (typeAniRun) {
        case T::runRocket:
        case T::runRocketMagnet: PlayAni(T::fallRocket); break;
        case T::runJumper: PlayAni(T::fallJumper); break;
        case T::runCable:
        case T::runCableMagnet: PlayAni(T::fallCable); break;
        default: break;
    }
    SetAniAfterFall();
}

// Called by ReturnRunBasic when the balloonUp clip has ended. The body is made kinematic and loses
// gravity because RunFlyBalloon places the hero itself from here on.
void HeroController::FlyBalloon() {
    checkFalling = false;
    CameraResetTimeFollow();
    speedFlying = numSpeedAct * speedBalloonFly;
    if (engine::Rigidbody* rb = body()) {
        rb->isKinematic = true;
        rb->useGravity = false;
        rb->interpolate = false;
    }
    mesFlyBalloon = true;
    RunNews::balloonFlight.Emit(true);
    runTimeFlying = 0;
}

void HeroController::RunFlyBalloon() {
    if (!mesFlyBalloon) return;
    const float dt = world().clock().deltaTime;
    const Vec3 p = transform().position();
    const Vec3 moved = engine::MoveTowards(p, {p.x, balloonHeight, 0}, speedFlying * dt);
    PutAt(moved);
    // Until the height is reached the camera tilts by 70 degrees a second, which is 1.4 degrees in
    // a frame of 0.02 s, and the flight time does not count yet.
    if (balloonHeight - moved.y > 0) {
        if (CameraController* camera = CameraController::Current()) camera->LowerPitch(70.0f * dt);
        return;
    }
    // isFlying lets the new scene be requested once per flight, in the first frame at full height.
    if (!isFlying) {
        if (TerrainController* track = TerrainController::Registered()) track->SetNewScene(-1);
        isFlying = true;
    }
    runTimeFlying += dt;
    if (runTimeFlying >= timeFlying) SetFallBalloon();
}

// The game status is not changed here. ReturnRunBasic turns flyScene back into play once the
// balloonDown clip has ended.
void HeroController::SetFallBalloon() {
    RemoveSpeedSlow();
    checkFalling = true;
    isFlying = false;
    mesFlyBalloon = false;
    SetRigibodyNormal();
    if (CameraController* camera = CameraController::Current()) camera->ResetDeltaPoint();
}

Object* HeroController::SetModelUseItem(Object& model, const std::string& name) {
    // Worn items and the board are scaled by their row, as the models are made to the body's size.
    return Modules::SetModelUseItem(&transform(), codeBody, &model, name, true);
}

// Repeats until no child of that name is found, so that several copies under one name all go.
void HeroController::RemoveModelUseItem(const std::string& name) {
    while (Modules::GetChildObject(&object(), name)) Modules::RemoveModelUseItem(&transform(), name);
}
