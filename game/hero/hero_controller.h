#pragma once
// HeroController: the component on the hero's scene object.
//
// During a run the world scrolls toward the hero; the hero stays at depth z = 0 and only moves
// sideways between the three lanes (x = lane × moveLeftRight, lanes -1, 0, +1, and for a moment -2 or
// +2 beyond them) and up and down. The four swipe commands (MoveLeft, MoveRight, MoveUp, MoveDown) and
// the double tap (UseSkis) come from the main page; they start four motions that may run together:
//
//   motion       starts with                          advanced each frame by   ends with
//   lane change  MoveHero: mesStartMove               RunMoveHero              SetDoneMoveLeftRight
//   rise, hang   JumpHero: mesStartJump               RunJumpHero              SetFallJumpHero (fall)
//   roll         MoveDown: isDown (box halved)        the roll clip            ResetDown
//   bounce back  BackHero: mesStartBack               RunBackHero              SetDoneBackHero
//
// Between scripted motions the hero is a physics body under gravity (SetRigibodyNormal), and a push
// down (AddForceHero) keeps it on the ground. A command that cannot run now is dropped, or, when the
// caller asks (checkMoreMove), kept in addMoreMove (one deep) and carried out when the current action
// ends (AutoControlLast). Commands are taken only while Modules::statusGame is play.
//
// Each frame (unless a display model, or in stop): ReturnRunBasic, RunMoveHero, RunJumpHero,
// RunBackHero, RunFlyBalloon, wake the body if it sleeps, then the play-area check: below -50 or more
// than 10 to a side ends the run at once (no save-me offer).
//
// The hero plays the clip that fits the action and what it carries: typeAniRun is the run posture
// (runNormal .. runJumper), mesAniRunNow the kind of the clip now playing, and each TypeAniRun kind has
// a clip field (a list field picks one of its clips at random each time).
//
// The same class shows the hero as a display model in the menus (SetupShowMenu(1 or more)): then it
// has no body and no collision box, takes no input and does nothing each frame.
//
// Delayed calls by name: "CheckCeintBlock" (every 0.5 s in a run: the ceiling check that allows the
// head start), "UpdateFarEnemy" (the chaser falls back a step), "ShowBoxSaveMe" (after a crash),
// "RemoveGuide" (end of the first-run guide), "UpdateXPoint" (the multiplier label, 0.3 s after it
// changed), "SetBackObjectFollow" (2 s after a gate), "AudoHideChallenge" (2 s after a letter),
// "CheckEffectBonusDone" (every 0.1 s on the way down from the bonus road).
//
// Items: the hero's trigger takes items off the track (OnTriggerEnter) and RunFunctionItem applies
// them (hero_pickups.cpp); the bonus road's sequence is in hero_bonus_road.cpp.
//
// Scene parts assumed present on a playing hero: aniHero, myCollider, pointCheckRay, a Rigidbody on
// the hero's object. The track's data are read from its components (BarrierInformation,
// ItemInformation, BonusRoadDown, TerrainController); the camera, the item timer panels and the chaser
// are called directly, and what the layers above must hear (the run is over, points gained, mission
// progress, the guide's end) goes out as RunNews (run_news.h).
//
// Main thread only: frame callbacks, contact callbacks and delayed calls.
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/clip_player.h"
#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/ui/sprite.h"
#include "game/hero/type_ani_run.h"
#include "game/state/game_types.h"

namespace engine {
class Rigidbody;
struct RaycastHit;
}  // namespace engine
class BarrierInformation;

/// The class of the hero's last contact, in typeCollider.
enum class TypeCollider : int {
    top = 0,     ///< declared; never assigned
    bottom = 1,  ///< the hero stands or lands on the object
    right = 2,   ///< the object touched the hero's right side
    left = 3,    ///< the object touched the hero's left side
    front = 4,   ///< the hero ran into the object
    slower = 5,  ///< a slowing obstacle
};

namespace engine {
template <>
struct EnumNames<TypeCollider> {
    static constexpr std::string_view names[] = {"top", "bottom", "right", "left", "front", "slower"};
};
}  // namespace engine

class HeroController : public engine::Component {
    TRAMBOLT_COMPONENT(HeroController)
public:
    using Clip = engine::AssetRef<engine::AnimationClip>;
    using ClipList = std::vector<Clip>;

    // ---- The hero model (content) ----
    std::string idHero = "001";      ///< hero code
    std::string codeBody = "N01";    ///< body code: picks the ItemAddHero row of a worn model
    float costHero = 10000;          ///< price in the hero chooser
    int noteHero = 0;                ///< chooser note
    engine::AssetRef<engine::Sprite> iconSale;  ///< chooser badge
    std::vector<engine::ObjectRef> listObjectHide;  ///< parts hidden in the chooser
    engine::ObjectRef modelIdelStun, modelIdelWin, modelIdelLose;  ///< display models for the pages
    engine::ComponentRef<engine::ClipPlayer> aniHero;  ///< plays the clips

    // Clip fields, one per TypeAniRun kind (type_ani_run.h), plus the two menu clips.
    Clip aniIdleMenu, aniRunNormal, aniRunMagnet, aniRunSkis, aniRunSkisMagnet, aniRunRocket,
        aniRunRocketMagnet, aniRunCable, aniRunCableMagnet, aniRunJumper, aniRunBonus;
    ClipList aniJumpNormal, aniJumpPower, aniJumpMagnet, aniJumpMagnetPower, aniJumpSkis, aniJumpSkisPower,
        aniJumpSkisMagnet, aniJumpSkisMagnetPower;
    Clip aniFallNormal, aniFallMagnet, aniFallSkis, aniFallSkisMagnet, aniFallRocket, aniFallCable,
        aniFallJumper;
    Clip aniLeftNormal, aniLeftMagnet, aniLeftSkis, aniLeftSkisMagnet, aniLeftRocket, aniLeftRocketMagnet;
    ClipList aniLeftCable, aniLeftCableMagnet;
    Clip aniRightNormal, aniRightMagnet, aniRightSkis, aniRightSkisMagnet, aniRightRocket,
        aniRightRocketMagnet;
    ClipList aniRightCable, aniRightCableMagnet;
    ClipList aniDownNormal, aniDownMagnet, aniDownSkis, aniDownSkisMagnet;
    Clip aniCallSkis, aniMoveUp, aniMoveDown, aniDriver, aniSideLeft, aniSideRight, aniLeftSkisWall,
        aniRightSkisWall, aniLeftSkisWallMagnet, aniRightSkisWallMagnet, aniDieFront, aniDieBack,
        aniDieBackScene, aniDieCatch;
    Clip aniActionMenu, aniOhNoMenu;  ///< played by the menu pages through CallAniMenu

    float numSpeedAni = 3.0f;  ///< base playback speed of clips
    float numSpeedAct = 2.0f;  ///< base factor of every motion speed
    engine::ObjectRef pointCheckRay;  ///< origin of the ground and ceiling rays
    engine::ObjectRef pointShowHero;  ///< display anchor (menus)

    // Lanes and motion speeds (units, units per second per unit of numSpeedAct).
    float moveLeftRight = 5.0f;       ///< lane width
    float speedMoveLeftRight = 1.0f;  ///< lane-change speed factor
    float speedMoveBack = 1.0f;       ///< bounce-back speed factor
    float jumpNormalHeight = 5.0f, speedJumpNormal = 1.0f;  ///< above the take-off point
    float jumpPowerHeight = 7.0f, speedJumpPower = 1.0f;    ///< with the jumping shoes, above take-off
    float jumpRocketHeight = 20.0f, speedJumpRocket = 1.0f; ///< jetpack: absolute height
    float jumpJumperHeight = 20.0f, speedJumpJumper = 1.0f; ///< trampoline: absolute height
    float jumpCableHeight = 20.0f, speedJumpCable = 1.0f;   ///< hoverbike: absolute height
    float jumpBonusHeight = 10.0f, speedJumpBonus = 1.0f;   ///< bonus-road jump: absolute height
    float balloonHeight = 100.0f, speedBalloonFly = 1.0f;   ///< balloon: absolute height
    engine::ObjectRef mySkis;      ///< the hoverboard model to attach
    engine::ObjectRef myCollider;  ///< the collision box; halved for a roll, widened for flying
    float timeFallJumper = 2.0f;   ///< hang at the top of a trampoline jump, seconds
    float timeFallPower = 0.3f;    ///< hang with the jumping shoes
    float timeFallNormal = 0.2f;   ///< hang of every jump
    float timeFlying = 0;          ///< balloon hover at balloonHeight, seconds

    // ---- State ----
    float originScaleY = 1.0f, originScaleX = 1.0f, originPointY = 0.5f;  ///< myCollider's, read when first ticked
    int numberLaneOld = 0;  ///< the lane the hero is in (or left)
    int numberLaneNew = 0;  ///< the lane it is moving to
    StatusHero statusHero = StatusHero::run;
    TypeAniRun mesAniRunNow = TypeAniRun::runNormal;  ///< kind of the clip now playing
    TypeAniRun typeAniRun = TypeAniRun::runNormal;    ///< run posture
    int onlyShowMenu = 0;  ///< above 0: a display model
    int addMoreMove = 0;   ///< buffered command: 0 none, 1 left, 2 right, 3 up, 4 down
    bool isDown = false;   ///< rolling (collision box halved)
    bool mesStartMove = false, doneMoveLeftRight = true, stopMoveLeftRight = false;
    float speedMove = 1.0f;  ///< lane-change speed, units per second
    int sightCheckMove = 1;  ///< sign of the lane-change direction
    bool mesStartJump = false, doneJumpHero = true;
    bool checkFalling = false;  ///< falling after an action; the next landing ends it
    float speedJump = 1.0f;     ///< rise speed, units per second (before the slow-down)
    float timeLerpJump = 100.0f;   ///< camera follow lag chosen by the current jump
    float maxHeightJump = 100.0f;  ///< target height of the current rise
    float timeBeginJump = 0;       ///< rise slow-down divisor: 1.0 at take-off, +0.01 a frame, at most 1.5
    float countTimeFallJumper = 0, countTimeFallPower = 0, countTimeFallNormal = 0;  ///< hang counters
    bool hideMeshBonus = false, overBonusRoad = false;
    bool mesStartBack = false, doneBackHero = true;
    float speedBack = 1.0f;
    int sightCheckBack = 1;
    int handleJumpSkisWall = 0;  ///< hoverboard wall ride: 0 none, 1 wall on the left, 2 on the right
    engine::Vec3 oldPointBefore;  ///< where a bounce returns to: the centre of the lane left, at its height then
    TypeCollider typeCollider = TypeCollider::front;
    int checkEnterExitCol = 0;  ///< instance id of the object last stood on
    std::vector<engine::Ref<engine::Collider>> listCollCheck;  ///< barriers near the hero when a bounce began
    std::string valueChallenge;
    int indexChallenge = -1;
    engine::ObjectRef itemCamera, skisHide, skisNow, myHotAirBalloon;
    float speedFlying = 1.0f, runTimeFlying = 0;
    bool isFlying = false, mesFlyBalloon = false;

    HeroController();
    void Describe(engine::FieldVisitor& v) override;
    void OnFirstTick() override;
    void OnFrame() override;
    void OnContactEnter(const engine::Contact& contact) override;
    void OnContactExit(const engine::Contact& contact) override;

    // ---- Commands from the main page ----
    /// Lane change to the left (MoveRight: to the right). `checkMoreMove` keeps a refused command
    /// buffered until the current action ends.
    void MoveLeft(bool checkMoreMove);
    void MoveRight(bool checkMoreMove);
    /// Jump (the shoes, the flying items and the bonus road change its kind).
    void MoveUp(bool checkMoreMove);
    /// Roll: the box halved until the roll clip ends; in the air it pulls the hero down fast.
    void MoveDown(bool checkMoreMove);
    /// Double tap: rides a hoverboard from stock when none and no flying item is active.
    void UseSkis();
    /// Start of a run (and of a revival): middle lane, running posture, motions cleared, chaser and
    /// ceiling checks scheduled. Ignored by a display model.
    void ReStart();
    /// 0: the playing hero; 1 or more: a display model (body and collision box destroyed; from 2 the
    /// shadow too).
    void SetupShowMenu(int indexValue);
    /// Plays a clip for a menu page (keeps its time when it is already playing); returns its length
    /// in seconds at that speed, 0 without a player, a clip or a positive speed.
    float CallAniMenu(const engine::AnimationClip* aniClip, float speedAni, bool loopAni);
    /// The point a bounce would return to (oldPointBefore).
    engine::Vec3 GetOldPoint() const { return oldPointBefore; }
    /// Height of the first walkable surface below pointCheckRay's height on the middle lane (0 when
    /// none is found in six casts).
    float GetGroundNear();

    // ---- Worn models ----
    /// SetModelUseItem: puts a copy of `model`, named `name`, on the bone that the model's ItemAddHero
    /// row for this hero's codeBody names, scaled by the row (Modules::SetModelUseItem); returns the
    /// copy, or null when the model has no row for the body or the bone is missing.
    engine::Object* SetModelUseItem(engine::Object& model, const std::string& name);
    /// RemoveModelUseItem: destroys every model of that name on the hero.
    void RemoveModelUseItem(const std::string& name);

    // ---- Clips ----
    /// Plays `aniClip` as the kind `typeAni`: speed numSpeedAni × speedMore + speedAdd, capped at
    /// maxSpeed unless it is -1; from time 0, looped or once. Nothing without a player or a clip.
    void CallAniNew(const engine::AnimationClip* aniClip, TypeAniRun typeAni, bool loopAni, float speedMore,
                    float speedAdd, float maxSpeed);
    /// Plays the clip of a kind with the kind's usual speed and wrap mode (run clips looped at
    /// numSpeedAni + moreSpeedAni capped at maxSpeedAni, side steps at 0.75, ...).
    void PlayAni(TypeAniRun kind);
    /// The clip of a kind's field (a list gives one of its clips at random); null when not set.
    const engine::AnimationClip* ClipOf(TypeAniRun kind) const;
    /// The run clip of the posture, the fall clip of the posture (or none) and statusHero = fall.
    void SetAniFalling();
    bool CheckAniRunBasic() const;        ///< the clip now playing is a run kind (2..10)
    bool CheckAniAllowReturnRun() const;  ///< it is not a jump or fall kind (12..26)
    bool CheckAniAllowJump() const;       ///< not a jump kind, and no flying item
    bool CheckAniAllowDown() const;       ///< no flying item
    bool CheckAniAllowSkis() const;       ///< no hoverboard and no flying item

    // ---- Actions ----
    bool ResetDown(bool addFore, bool checkDown);
    bool SetFallingAfterAction(bool addFore, bool checkDown);
    void SetReturnRunBasic(bool autoReturn);
    void ReturnRunBasic();
    void AutoControlLast();
    void MoveHero(bool moveLeft);
    void RunMoveHero();
    void SetDoneMoveLeftRight();
    void JumpHero();
    void RunJumpHero();
    void SetFallJumpHero();
    void BackHero(float timeMore);
    void HandleBackHero(float timeMore);
    void RunBackHero();
    void SetDoneBackHero();
    void HandleOnTerrain();
    void ResetStatus();
    void SetLaneFollowItem(float pointItems);

    // ---- Body ----
    /// Velocity change of value × speedGame × numSpeedAct straight down (after stopping the body).
    void AddForceHero(float value);
    void RemoveForceHero(bool sleep);
    /// Not kinematic, gravity on, interpolation on.
    void SetRigibodyNormal();
    /// Whether the ground below pointCheckRay is at most `heightCheck` below it (also true with no
    /// ground at all, and over a closed descent trap).
    bool CheckNearGround(float heightCheck);

    // ---- Delayed calls ----
    void CheckCeintBlock();
    void UpdateFarEnemy();

    // ---- Contacts and crashes ----
    void ColliderWithBarrier(TypeFalling typeDie);
    void ColliderObjectSlowSpeed();
    /// If the track was slowed by a stumble (speedAddMoreUse below 1), back to 1.
    void RemoveSpeedSlow();
    /// listCollCheck = the colliders within 15 of the hero on the layer "KTZ-Barrier".
    void GetCollWhenBack();
    void RebornSkis();
    /// Clears the track around the hero (a broken hoverboard, a revival): the barrier groups and
    /// items within rangeReborn × speedGame go back to the pool, except the gates, the tunnel marks
    /// and barriers marked neverDestroy.
    void ClearTrackAround();
    void ShowPanelCrack();
    void ShowBoxSaveMe();
    void SetStopGame();

    // ---- Items ----
    void RemoveSkisItem(bool setAni);
    void RemoveRocketItem(bool setAni);
    void RemoveJumperItem(bool setAni);
    void RemoveCableItem(bool setAni);
    void RemoveEffectItemFly();
    void SetAniAfterFall();
    void SetAniRemoveSkis();
    void SetAniRemoveJumperRocketCable();
    void RemoveProgress(TypeItems codeItem);
    /// RemovePowerItem: the shoes off (usePower false, both shoe models removed).
    void RemovePowerItem();
    /// The magnet off and its model removed; with `setAni` the posture loses the magnet.
    void RemoveMagnetItem(bool setAni);
    /// The score multiplier item off: xPointPlayer loses the numberXpoint it added.
    void RemoveXPointItem();
    void SetAniAddMagnet();
    void SetAniRemoveMagnet();
    void SetAniAddRocket();
    void SetAniAddCable();
    void SetAniAddJumper();
    void SetAniAddBalloon();
    void SetAniAddBonus();
    /// Flight effect: speedAddMoreUse = speedAddUseRocket × k, speed lines on, collision box twice as wide.
    void CreateEffectItemFly(float k);
    /// Applies the effect of an item kind (taken on the track, or bought during a run with `useBuy`:
    /// hoverbike for a head start, scoreBooster for a booster). `pointXItems` is the item's x, for the
    /// items that move the hero to their lane.
    void RunFunctionItem(TypeItems codeItem, float pointXItems, bool useBuy);
    /// The hero's trigger touched an item: takes it off the track and runs its effect (only in play).
    void OnTriggerEnter(engine::Collider& other) override;
    /// textXPointPlay shows "x" and xPointPlayer.
    void UpdateXPoint();
    /// Before a paid revival: item models off the hero, the multiplier item's share taken off.
    void ResetItemUse();
    /// The camera follows the hero again and a gate it looked at is destroyed.
    void SetBackObjectFollow();
    void AudoHideChallenge();
    void DestroyBalloon();
    /// The way down from the bonus road: 1 a crash, 0 a fall, anything else the bonus box.
    void SetDownBonusRoad(int typeAni);
    /// Polled every 0.1 s during the way down until the backdrop covers the screen; then the hero drops
    /// into a new scene.
    void CheckEffectBonusDone();
    /// Each frame at the top of the bonus jump: hides the hero and builds the bonus road once the
    /// backdrop covers the screen, and lands the hero on it once the track raises startBonusRoad.
    void RunBonusRoadTop();
    void FlyBalloon();
    void RunFlyBalloon();
    void SetFallBalloon();
    void RemoveGuide();

    engine::Rigidbody* body() const;
    bool GuideOn() const;
    /// Any of the trampoline jump, the jetpack and the hoverbike is active.
    static bool FlyingItem();

private:
    void MoveSide(bool left, bool checkMoreMove);
    void PlaySideClip(bool left);
    void PlayJumpClip();
    void PlayRollClip();
    void PlayRunClip();
    /// Sets the guide to the next step: its text and its arrow (hidden when `arrowDegrees` < 0).
    void AdvanceGuide(int nextStep, std::string_view textKey, float arrowDegrees);
    void SetGuideText(std::string_view textKey);
    void CheckPlayArea();
    void PutAt(engine::Vec3 position);
    void SetColliderBox(float scaleY, float pointY);
    int RayMask() const;
    bool RayFromCheckPoint(engine::Vec3 direction, engine::RaycastHit& hit);
    TypeCollider Classify(const engine::Contact& contact, const engine::Object& other,
                          const BarrierInformation* barrier) const;
    static void CameraResetTimeFollow();
    static void CameraSetTimeFollow(float value);
    static void CameraOriginTimeFollow();
};
