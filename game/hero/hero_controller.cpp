/*
 * Supplies the base the hero's motions rest on: the frame step, the start of a run, the handling
 * of body and collision box, ray checks, lane placement, guide text and camera lag. The
 * constructor registers the delayed calls by name, and ReStart schedules two of them through those
 * names. OnFrame advances the motions in a fixed order and finishes with the play-area check,
 * which can end the run. Game-wide state such as statusGame, useBonus and speedGame lives in
 * Modules and is read at the moment of each call, so a change there takes effect without the hero
 * being told.
 */
#include "game/hero/hero_controller.h"

#include "engine/core/log.h"
#include "engine/physics/contact.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/layers.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/label.h"
#include "game/hero/camera_controller.h"
#include "game/hero/run_news.h"
#include "game/hero/shadow_fixed.h"
#include "game/state/modules.h"
#include "game/track/barrier_information.h"
#include "game/track/bonus_road_down.h"
#include "game/track/terrain_controller.h"

using engine::Object;
using engine::Vec3;

// Ties each name to its method so that a delayed call can find it by string. The strings given to
// Invoke and InvokeRepeating in ReStart must match these exactly; the compiler does not compare
// them, so rename both sides together.
HeroController::HeroController() {
    Expose("CheckCeintBlock", [this] { CheckCeintBlock(); });
    Expose("UpdateFarEnemy", [this] { UpdateFarEnemy(); });
    Expose("ShowBoxSaveMe", [this] { ShowBoxSaveMe(); });
    Expose("RemoveGuide", [this] { RemoveGuide(); });
    Expose("ReStart", [this] { ReStart(); });
    Expose("UseSkis", [this] { UseSkis(); });
    Expose("SetStopGame", [this] { SetStopGame(); });
    Expose("UpdateXPoint", [this] { UpdateXPoint(); });
    Expose("SetBackObjectFollow", [this] { SetBackObjectFollow(); });
    Expose("AudoHideChallenge", [this] { AudoHideChallenge(); });
    Expose("DestroyBalloon", [this] { DestroyBalloon(); });
    Expose("CheckEffectBonusDone", [this] { CheckEffectBonusDone(); });
    Expose("ResetItemUse", [this] { ResetItemUse(); });
}

// Pairs each content field with the key it goes by. The keys are plain strings, so renaming a
// member does not rename its key. Run-time state such as the lanes, the motion flags and the hang
// counters is left out on purpose of the list: only the model's data belongs here.
void HeroController::Describe(engine::FieldVisitor& v) {
    v.Field("idHero", idHero);
    v.Field("codeBody", codeBody);
    v.Field("costHero", costHero);
    v.Field("noteHero", noteHero);
    v.Field("iconSale", iconSale);
    v.Field("listObjectHide", listObjectHide);
    v.Field("modelIdelStun", modelIdelStun);
    v.Field("modelIdelWin", modelIdelWin);
    v.Field("modelIdelLose", modelIdelLose);
    v.Field("aniHero", aniHero);

    v.Field("aniIdleMenu", aniIdleMenu);
    v.Field("aniRunNormal", aniRunNormal);
    v.Field("aniRunMagnet", aniRunMagnet);
    v.Field("aniRunSkis", aniRunSkis);
    v.Field("aniRunSkisMagnet", aniRunSkisMagnet);
    v.Field("aniRunRocket", aniRunRocket);
    v.Field("aniRunRocketMagnet", aniRunRocketMagnet);
    v.Field("aniRunCable", aniRunCable);
    v.Field("aniRunCableMagnet", aniRunCableMagnet);
    v.Field("aniRunJumper", aniRunJumper);
    v.Field("aniRunBonus", aniRunBonus);
    v.Field("aniJumpNormal", aniJumpNormal);
    v.Field("aniJumpPower", aniJumpPower);
    v.Field("aniJumpMagnet", aniJumpMagnet);
    v.Field("aniJumpMagnetPower", aniJumpMagnetPower);
    v.Field("aniJumpSkis", aniJumpSkis);
    v.Field("aniJumpSkisPower", aniJumpSkisPower);
    v.Field("aniJumpSkisMagnet", aniJumpSkisMagnet);
    v.Field("aniJumpSkisMagnetPower", aniJumpSkisMagnetPower);
    v.Field("aniFallNormal", aniFallNormal);
    v.Field("aniFallMagnet", aniFallMagnet);
    v.Field("aniFallSkis", aniFallSkis);
    v.Field("aniFallSkisMagnet", aniFallSkisMagnet);
    v.Field("aniFallRocket", aniFallRocket);
    v.Field("aniFallCable", aniFallCable);
    v.Field("aniFallJumper", aniFallJumper);
    v.Field("aniLeftNormal", aniLeftNormal);
    v.Field("aniLeftMagnet", aniLeftMagnet);
    v.Field("aniLeftSkis", aniLeftSkis);
    v.Field("aniLeftSkisMagnet", aniLeftSkisMagnet);
    v.Field("aniLeftRocket", aniLeftRocket);
    v.Field("aniLeftRocketMagnet", aniLeftRocketMagnet);
    v.Field("aniLeftCable", aniLeftCable);
    v.Field("aniLeftCableMagnet", aniLeftCableMagnet);
    v.Field("aniRightNormal", aniRightNormal);
    v.Field("aniRightMagnet", aniRightMagnet);
    v.Field("aniRightSkis", aniRightSkis);
    v.Field("aniRightSkisMagnet", aniRightSkisMagnet);
    v.Field("aniRightRocket", aniRightRocket);
    v.Field("aniRightRocketMagnet", aniRightRocketMagnet);
    v.Field("aniRightCable", aniRightCable);
    v.Field("aniRightCableMagnet", aniRightCableMagnet);
    v.Field("aniDownNormal", aniDownNormal);
    v.Field("aniDownMagnet", aniDownMagnet);
    v.Field("aniDownSkis", aniDownSkis);
    v.Field("aniDownSkisMagnet", aniDownSkisMagnet);
    v.Field("aniCallSkis", aniCallSkis);
    v.Field("aniMoveUp", aniMoveUp);
    v.Field("aniMoveDown", aniMoveDown);
    v.Field("aniDriver", aniDriver);
    v.Field("aniSideLeft", aniSideLeft);
    v.Field("aniSideRight", aniSideRight);
    v.Field("aniLeftSkisWall", aniLeftSkisWall);
    v.Field("aniRightSkisWall", aniRightSkisWall);
    v.Field("aniLeftSkisWallMagnet", aniLeftSkisWallMagnet);
    v.Field("aniRightSkisWallMagnet", aniRightSkisWallMagnet);
    v.Field("aniDieFront", aniDieFront);
    v.Field("aniDieBack", aniDieBack);
    v.Field("aniDieBackScene", aniDieBackScene);
    v.Field("aniDieCatch", aniDieCatch);
    v.Field("aniActionMenu", aniActionMenu);
    v.Field("aniOhNoMenu", aniOhNoMenu);

    v.Field("numSpeedAni", numSpeedAni);
    v.Field("numSpeedAct", numSpeedAct);
    v.Field("pointCheckRay", pointCheckRay);
    v.Field("pointShowHero", pointShowHero);
    v.Field("moveLeftRight", moveLeftRight);
    v.Field("speedMoveLeftRight", speedMoveLeftRight);
    v.Field("speedMoveBack", speedMoveBack);
    v.Field("jumpNormalHeight", jumpNormalHeight);
    v.Field("speedJumpNormal", speedJumpNormal);
    v.Field("jumpPowerHeight", jumpPowerHeight);
    v.Field("speedJumpPower", speedJumpPower);
    v.Field("jumpRocketHeight", jumpRocketHeight);
    v.Field("speedJumpRocket", speedJumpRocket);
    v.Field("jumpJumperHeight", jumpJumperHeight);
    v.Field("speedJumpJumper", speedJumpJumper);
    v.Field("jumpCableHeight", jumpCableHeight);
    v.Field("speedJumpCable", speedJumpCable);
    v.Field("jumpBonusHeight", jumpBonusHeight);
    v.Field("speedJumpBonus", speedJumpBonus);
    v.Field("balloonHeight", balloonHeight);
    v.Field("speedBalloonFly", speedBalloonFly);
    v.Field("mySkis", mySkis);
    v.Field("myCollider", myCollider);
    // The four hang and hover times also pass a duration range to the visitor, unlike the heights
    // and speeds above.
    v.Field("timeFallJumper", timeFallJumper, engine::kDurationRange);
    v.Field("timeFallPower", timeFallPower, engine::kDurationRange);
    v.Field("timeFallNormal", timeFallNormal, engine::kDurationRange);
    v.Field("timeFlying", timeFlying, engine::kDurationRange);
    v.Field("onlyShowMenu", onlyShowMenu);
}

// Keeps the box's own size and height as the reference to return to after a roll or a flight, so
// it has to run before anything resizes the box. Without a box the header's defaults stay: scales
// of 1 and a height of 0.5.
void HeroController::OnFirstTick() {
    if (Object* box = myCollider.get()) {
        originScaleY = box->transform().localScale().y;
        originScaleX = box->transform().localScale().x;
        originPointY = box->transform().localPosition().y;
    }
}

void HeroController::OnFrame() {
    // Only stop freezes the motions. After the run is over they still advance, so a jump or a
    // bounce in progress is not cut off in mid-air by this test.
    if (onlyShowMenu >= 1 || Modules::statusGame == StatusGame::stop) return;
    ReturnRunBasic();
    RunMoveHero();
    RunJumpHero();
    RunBackHero();
    RunFlyBalloon();
    RunBonusRoadTop();
    // A sleeping body is skipped by the physics step, so gravity would not pull the hero down.
    // This also means that the sleep requested through RemoveForceHero(true) lasts only until the
    // next frame that gets this far.
    if (engine::Rigidbody* rb = body(); rb && rb->IsSleeping()) rb->WakeUp();
    CheckPlayArea();
}

void HeroController::CheckPlayArea() {
    // Besides skipping the other states, this makes the ending happen once: the code below sets
    // the status to over, so the next frame returns here.
    if (Modules::statusGame != StatusGame::play) return;
    const Vec3 p = transform().position();
    // On the bonus road a fall counts from -5, well before the general limit of -50. It leads to
    // the way down instead of the end of the run, and the return keeps the limits below from
    // ending the run in the same frame.
    if (Modules::useBonus && p.y < -5.0f) {
        SetDownBonusRoad(0);
        return;
    }
    // The side limits leave room for the lanes beyond the outer ones: with the default lane width
    // of 5, lane 2 lies at x = 10, which is not greater than 10 and so still counts as inside. A
    // wider lane in the content would need wider limits.
    if (p.y < -50.0f || p.x > 10.0f || p.x < -10.0f) {
        // Out of the world: the run ends at once, without a save-me offer.
        Modules::startViewOnline = false;
        if (engine::Object* net = Modules::networkManager.get()) net->SendMessage("ResetRoom");
        // Set before the news goes out, so that whoever hears runOver already finds the status
        // changed.
        Modules::statusGame = StatusGame::over;
        RunNews::runOver.Emit();
    }
}

// Clears the motions first, then places the hero, then starts the posture and the timers. The lane
// numbers and the x position must agree, so both are set to the middle here.
void HeroController::ReStart() {
    if (onlyShowMenu > 0) return;
    CameraResetTimeFollow();
    ResetStatus();
    ResetDown(false, false);
    numberLaneOld = 0;
    numberLaneNew = 0;
    handleJumpSkisWall = 0;
    addMoreMove = 0;
    // Only x and z are reset. The height is kept, and the push down further below brings the hero
    // to the ground from wherever it is.
    PutAt({0, transform().position().y, 0});
    // Read after the move, so that a bounce early in the run returns to the middle lane and not to
    // a place from the previous run.
    oldPointBefore = transform().position();
    overBonusRoad = false;
    checkFalling = false;
    AddForceHero(7);
    statusHero = StatusHero::run;
    typeAniRun = TypeAniRun::runNormal;
    PlayAni(TypeAniRun::runNormal);
    // Drops every delayed call still pending from before, such as a save-me box. It must come
    // before the two calls below, or it would cancel them as well.
    CancelInvoke();
    Invoke("UpdateFarEnemy", static_cast<float>(Modules::timeFarEnemy));
    InvokeRepeating("CheckCeintBlock", 0.5f, 0.5f);
}

// The change to a display model goes one way: the destroyed parts are not created again by a later
// call with 0.
void HeroController::SetupShowMenu(int indexValue) {
    onlyShowMenu = indexValue;
    if (onlyShowMenu > 0) {
        if (engine::Rigidbody* rb = object().GetComponent<engine::Rigidbody>()) world().Destroy(rb);
        if (Object* box = myCollider.get()) world().Destroy(box);
    }
    if (onlyShowMenu > 1)
        if (ShadowFixed* shadow = object().GetComponent<ShadowFixed>()) world().Destroy(shadow);
}

// ---- Body ----

engine::Rigidbody* HeroController::body() const { return object().GetComponent<engine::Rigidbody>(); }

// Stops movement and spin but leaves the body's kinematic and gravity settings alone. Does nothing
// when the hero has no body, as with a display model.
void HeroController::RemoveForceHero(bool sleep) {
    engine::Rigidbody* rb = body();
    if (!rb) return;
    rb->SetVelocity({});
    rb->SetAngularVelocity({});
    if (sleep) rb->Sleep();
}

// The body is stopped first, so repeated pushes replace each other instead of adding up, and any
// upward speed is lost. For example, ReStart's value of 7 with speedGame 1 and numSpeedAct 2 gives
// a downward speed of 14, whatever the body's mass.
void HeroController::AddForceHero(float value) {
    RemoveForceHero(false);
    engine::Rigidbody* rb = body();
    if (!rb) return;
    rb->AddForce({0, -value * Modules::speedGame * numSpeedAct, 0}, engine::ForceMode::velocityChange);
    rb->WakeUp();
}

void HeroController::SetRigibodyNormal() {
    engine::Rigidbody* rb = body();
    if (!rb) return;
    rb->isKinematic = false;
    rb->useGravity = true;
    rb->interpolate = true;
}

void HeroController::PutAt(Vec3 position) { transform().SetPosition(position); }

// Changes only the vertical scale and height. The width is read back and written unchanged, so a
// box widened for flying stays wide.
void HeroController::SetColliderBox(float scaleY, float pointY) {
    Object* box = myCollider.get();
    if (!box) return;
    Vec3 s = box->transform().localScale();
    s.y = scaleY;
    box->transform().SetLocalScale(s);
    Vec3 p = box->transform().localPosition();
    p.y = pointY;
    box->transform().SetLocalPosition(p);
}

// ---- Rays ----

int HeroController::RayMask() const {
    // The hero's own boxes are never the ground or the ceiling.
    const int heroLayer = engine::Layers::NameToLayer("KTZ-Hero");
    // Clears one bit of a full mask: for layer 8, 1 << 8 is 256 and the result has every bit set
    // but that one. An unknown layer name gives a negative number, which must not be used as a
    // shift, so then all layers are hit.
    return heroLayer >= 0 ? ~(1 << heroLayer) : engine::PhysicsWorld::kAllLayers;
}

// Writes `hit` only when it returns true. False can mean a clear ray, but also no physics system
// or no pointCheckRay, and callers treat these alike.
bool HeroController::RayFromCheckPoint(Vec3 direction, engine::RaycastHit& hit) {
    auto* physics = world().GetSystem<engine::PhysicsWorld>();
    Object* origin = pointCheckRay.get();
    if (!physics || !origin) return false;
    auto found = physics->Raycast(origin->transform().position(), direction, engine::PhysicsWorld::kInfinity,
                                  RayMask());
    if (!found) return false;
    hit = *found;
    return true;
}

bool HeroController::CheckNearGround(float heightCheck) {
    engine::RaycastHit hit;
    if (!RayFromCheckPoint({0, -1, 0}, hit)) return true;
    // Over a descent the trap alone decides, whatever the distance: an open one counts as no
    // ground even when its surface is within heightCheck.
    if (hit.object)
        if (const auto* descent = hit.object->GetComponent<BonusRoadDown>()) return !descent->GetStatusTrap();
    // pointCheckRay needs no null test here, because the ray above succeeds only when it exists.
    const float originY = pointCheckRay->transform().position().y;
    return std::abs(originY - hit.point.y) <= heightCheck;
}

float HeroController::GetGroundNear() {
    auto* physics = world().GetSystem<engine::PhysicsWorld>();
    Object* point = pointCheckRay.get();
    if (!physics || !point) return 0;
    const int terrainLayer = engine::Layers::NameToLayer("KTZ-Terrain");
    float answer = 0;
    // Starts at the hero's height but at x = 0 and z = 0, so the answer does not depend on the
    // lane the hero is in.
    Vec3 start{0, point->transform().position().y, 0};
    // Looks through obstacles from the top down, one surface per cast. The limit of six keeps a
    // tall stack from costing more; if no accepted surface turns up by then, the answer stays 0.
    for (int i = 0; i < 6; ++i) {
        auto hit = physics->Raycast(start, {0, -1, 0}, engine::PhysicsWorld::kInfinity, RayMask());
        if (!hit) break;
        const BarrierInformation* barrier = hit->object ? hit->object->GetComponent<BarrierInformation>() : nullptr;
        // Accepts terrain that carries no barrier data, or a barrier marked neverDestroy on any
        // layer. Other barriers are passed through, even when they lie on the terrain layer.
        if ((hit->layer == terrainLayer && !barrier) || (barrier && barrier->neverDestroy)) {
            answer = hit->point.y;
            break;
        }
        // Continues just below the surface found, so the next ray does not hit it again. After a
        // hit at height 4 the next cast starts at 3.9.
        start = hit->point - Vec3{0, 0.1f, 0};
    }
    return answer;
}

void HeroController::CheckCeintBlock() {
    // In these cases the permission keeps its last value instead of being withdrawn.
    if (Modules::statusGame != StatusGame::play || GuideOn() || Modules::useBonus) return;
    engine::RaycastHit hit;
    if (!RayFromCheckPoint({0, 1, 0}, hit)) {
        Modules::SetAllowHoverbike(true);
        return;
    }
    // Something on the Default layer overhead neither grants nor withdraws the head start, so the
    // previous answer stands until a later check. Any other layer withdraws it.
    if (hit.layer == engine::Layers::NameToLayer("Default")) return;
    Modules::SetAllowHoverbike(false);
}

void HeroController::UpdateFarEnemy() {
    Modules::distanceEnemy += 1;
    // Caps the distance at 2: calls take it from 0 to 1 to 2, and from there 3 is set back to 2.
    if (Modules::distanceEnemy >= 3) Modules::distanceEnemy = 2;
}

// ---- Lanes ----

void HeroController::SetLaneFollowItem(float pointItems) {
    // Turns an item's x into a lane by rounding first: 5.0 gives lane 1, -5.0 gives lane -1, and
    // 1.4 rounds to 1 and so stays in the middle.
    const int r = engine::RoundToInt(pointItems);
    const int lane = r <= -2 ? -1 : (r >= 2 ? 1 : 0);
    // Both numbers get the same lane, so the hero counts as settled there and not as on its way
    // from the old one.
    numberLaneOld = lane;
    numberLaneNew = lane;
    PutAt({lane * moveLeftRight, transform().position().y, 0});
    oldPointBefore = transform().position();
}

// Puts each motion into its idle state, which is the start flag false together with the done flag
// true; the two must be changed as a pair. The roll is not covered, which is why ReStart also
// calls ResetDown.
void HeroController::ResetStatus() {
    mesStartMove = false;
    doneMoveLeftRight = true;
    mesStartJump = false;
    doneJumpHero = true;
    mesStartBack = false;
    doneBackHero = true;
}

// ---- First-run guide ----

bool HeroController::GuideOn() const { return Modules::GuideOn(); }

bool HeroController::FlyingItem() { return Modules::useJumper || Modules::useRocket || Modules::useCable; }

// Leaves the current text in place when the guide panel, the key, the translated text or the label
// is missing, so a gap in the text table never blanks the guide.
void HeroController::SetGuideText(std::string_view textKey) {
    Object* guide = Modules::panelGameGuide.get();
    const AllLanguages::Entry* entry = AllLanguages::Find(textKey);
    if (!guide || !entry) return;
    const std::string& text = Modules::Text(*entry);
    if (text.empty()) return;
    if (Object* label = Modules::GetChildObject(guide, "TextGuide"))
        if (auto* l = label->GetComponent<engine::Label>()) l->SetText(text);
}

void HeroController::AdvanceGuide(int nextStep, std::string_view textKey, float arrowDegrees) {
    // The step advances before the panel is looked up, so the guide's progress does not depend on
    // the panel being there.
    Modules::stepGuide = nextStep;
    SetGuideText(textKey);
    Object* guide = Modules::panelGameGuide.get();
    if (!guide) return;
    if (Object* arrow = Modules::GetChildObject(guide, "ArrowGuide")) {
        // Any negative angle means no arrow. From 0 up the angle is a turn about z in degrees, and
        // the arrow's active state is left as it is.
        if (arrowDegrees < 0) arrow->SetActive(false);
        else arrow->transform().SetLocalEulerAngles({0, 0, arrowDegrees});
    }
}

// ---- Camera ----

void HeroController::CameraResetTimeFollow() {
    if (CameraController* camera = CameraController::Current()) camera->ResetTimeFollow();
}

// The lag set here stays on the camera until something else changes it; CameraOriginTimeFollow
// puts the camera's own value back. Without a current camera these helpers do nothing.
void HeroController::CameraSetTimeFollow(float value) {
    if (CameraController* camera = CameraController::Current()) camera->timeFollow = value;
}

void HeroController::CameraOriginTimeFollow() {
    if (CameraController* camera = CameraController::Current()) camera->timeFollow = camera->originTimeFollow;
}
