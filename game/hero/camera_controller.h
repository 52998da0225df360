#pragma once
// CameraController: the component on the main page's camera (containMainGame/MainCamera).
//
// In the menu the camera stands at its run offset `originPoint` with the angles `originAngle`
// (local values, so a rig the camera hangs under carries it) while the camera object's animator
// plays the menu's camera animation. CallStart (the main page, at start and at every reset) puts it
// back there and polls every 0.1 s, as the delayed call "CheckDoneAnimation", until that animator is
// in the state "CameraMenuRun"; then it disables the animator and hands over to following
// Modules::mainCharacter with the offset `originPoint` and the angle offset `originAngle`. Without an
// animator the hand-over comes at the first poll.
//
// Following (each frame, once handed over, while something is followed and no fixed shot runs): the
// camera's world position is smooth-damped toward the followed object's position + `deltaPoint`, and
// its Euler angles (three separate numbers, not wrapped) toward the followed object's angles +
// `deltaAngle`, both with the smoothing time `timeFollow` (seconds). Under a cover (the cover rule:
// no flying item, not in flyScene, the hero not hidden for the bonus road, and no head start allowed
// now) the camera rises by only 1 − 1/numConver (0.6) of each unit the followed object climbs above
// its ground level, while it is less than `heightMaxAllow` above it.
//
// The safe frame: after every frame hook (the hero has moved), while the camera follows the hero, the camera is pushed just
// far enough (sideways and up or down, never along the run) that the hero stays inside the frame
// [safeSide, 1 - safeSide] x [safeTop, safeBottom] of the screen (fractions, 0 the top or left edge):
// the lag still eases the camera after a lane change or a jump, but never lets the hero slip off
// the screen or up under the HUD. It needs the object's engine::Camera; without one it does nothing.
//
// A fixed shot (SetPointAngle) puts the camera at a world point for `timeStay` seconds of game time,
// then following resumes with the new lag ("StartAllowFollow"). Enabling the component restarts the
// hand-over polling; disabling it cancels its pending delayed calls.
//
// The hero steers the controller created last through Current(): it resets and sets the lag, lowers
// the pitch, follows the hero again and resets the offset.
//
// Main thread only.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

class CameraController : public engine::Component {
    TRAMBOLT_COMPONENT(CameraController)
public:
    /// The name of the camera animator's state that ends the menu's camera animation.
    static constexpr std::string_view kMenuRunState = "CameraMenuRun";

    /// The controller on containMainGame's child "MainCamera"; null when there is none.
    static CameraController* OnMainCamera();
    /// The controller created last, while it lives (the one the hero's actions steer); null when none.
    static CameraController* Current();

    // ---- Content ----
    float timeFollow = 0.25f;          ///< follow lag: the smoothing time of position and angles, seconds
    float originTimeFollow = 0.25f;    ///< the lag to go back to; takes timeFollow's value when first ticked
    engine::Vec3 originPoint;          ///< run offset from the hero; also where ResetPointAngle puts the camera
    engine::Vec3 originAngle;          ///< run angles, Euler degrees
    float heightBasic = -1.0f;         ///< ground level of the cover rule
    float heightUnder = -20.7f;        ///< ground level of the cover rule for a hero below heightBasic
    float numConver = 2.5f;            ///< divisor of the cover rule
    float heightMaxAllow = 15.0f;      ///< the cover rule applies while the hero is less than this above ground
    float safeTop = 0.36f;             ///< the hero's head stays below this share of the screen's height
    float safeBottom = 0.8f;           ///< and its feet above this one
    float safeSide = 0.24f;            ///< its sides this share of the width away from the screen's edges
    float heroHeight = 1.95f;          ///< the hero's height and half width, metres, for the safe frame
    float heroHalfWidth = 0.45f;
    /// The layers the camera's near cull leaves out on the bonus road (its own list elsewhere).
    std::vector<std::string> bonusRoadNearCullLayers{"Default", "KTZ-Barrier"};

    // ---- State ----
    engine::Vec3 originDeltaPoint;     ///< the base follow offset (originPoint from the hand-over on)
    engine::Vec3 deltaPoint;           ///< current follow offset
    engine::Vec3 deltaAngle;           ///< current angle offset
    bool mesStartFollow = false;       ///< following has begun
    engine::Vec3 velocityPoint;        ///< state of the position smoothing
    engine::Vec3 velocityRotate;       ///< state of the angle smoothing
    engine::ObjectRef objectFollow;    ///< the hero, or for a moment a gate's look-at point
    bool allowFollow = true;           ///< false during a fixed shot

    CameraController();
    void Describe(engine::FieldVisitor& v) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnFirstTick() override;
    void OnFrame() override;
    void OnAfterFrame() override;
    void OnDisable() override;
    void OnDestroyed() override;

    /// Back to the menu: pending calls cancelled, offsets cleared, the camera at originPoint and
    /// originAngle, the starting lag, following stopped until the next hand-over (polled after 0.1 s).
    void CallStart();
    /// The follow lag back to originTimeFollow.
    void ResetTimeFollow();
    /// Follows `newObject` (null: stops following until set again).
    void SetObjectFollow(engine::Object* newObject);
    /// A fixed shot: lag `newTimeFollow`; the camera at world point `newPoint` with Euler angles
    /// `newAngle`; following resumes after `timeStay` seconds of game time.
    void SetPointAngle(engine::Vec3 newPoint, engine::Vec3 newAngle, float timeStay, float newTimeFollow);
    /// deltaPoint += addMore.
    void UpdateDeltaPoint(engine::Vec3 addMore);
    /// deltaPoint = originDeltaPoint.
    void ResetDeltaPoint();
    /// The camera at local position originPoint and local angles originAngle.
    void ResetPointAngle();
    /// allowFollow = true (end of a fixed shot; the delayed call "StartAllowFollow").
    void StartAllowFollow();
    /// Hands over once the animator is in "CameraMenuRun", else polls again after 0.1 s.
    void CheckDoneAnimation();
    /// Lowers the camera's pitch (its local rotation about x) by `degrees`, not below 0.
    void LowerPitch(float degrees);

private:
    /// The offset for this frame: deltaPoint, lowered under a cover.
    engine::Vec3 FollowOffset(const engine::Object& followed) const;
    /// Pushes the camera so that `hero` stands inside the safe frame.
    void KeepInSafeFrame(const engine::Object& hero);
    void TakeOriginTimeFollow();
    bool originTaken_ = false;
    bool cullingBonusRoad_ = false;
    std::vector<std::string> ownNearCullLayers_;
};
