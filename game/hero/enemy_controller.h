#pragma once
// EnemyController: the chaser, an animated figure that runs behind the hero in every run.
//
// The main page copies the chaser's template at run set-up (its createEnemyLeft) and calls ReStart.
// The hero's logic decides how close the chaser is through Modules::distanceEnemy (0 caught, 1 near,
// 2 far); this component decides where the figure stands, how it moves, which clip it plays and when
// it is shown.
//
// Replay. Each physics step of a run (time scale not 0, statusGame not menu, start or pause) the
// hero's position and statusHero are recorded. Once `timeDelayFollow` (10) entries are held, the
// oldest is taken off: the chaser heads for its position minus `detalPoint` (the hero − chaser offset
// at ReStart) in x and y, keeping its own depth (in over: toward the x of the hero's bounce-back point
// GetOldPoint), and shows its action. So the chaser repeats a lane change or a jump of the hero on
// the same lateral line nine steps after recording it, and stands still for the first steps after a
// restart.
//
// Each frame (same conditions): in over or stop, once, the end pose by the hero's state: caught
// (fallC) the strike clip, a crash (fallA, fallB) the stunned clip. A change of distanceEnemy to 1
// or 2 starts a move toward `pointZNear` or `pointZFar` at speedMoveNearFar × speedGame units per
// second, with the near or far sound; at the end of a move back the figure is hidden. The figure
// eases toward its lateral target (factor frame time × 20). A new action in play plays its clip
// (run looped, jump and fall once), and when no clip plays the jump or run clip starts again.
//
//   action   clip      loop   speed (numEditSpeed × 1.0 + add, capped)
//   run      aniRun    yes    0.75 + moreSpeedAni, at most maxSpeedAni
//   jump     aniJump   no     0.75
//   fall     aniFall   no     0.75
//
// The figure never covers the hero: while it stands between the camera and the hero, on the camera's
// sight line to the hero's feet, it is held low enough (its `figureHeight` below that line) that the
// hero stays in view, say while it repeats a jump the hero has already landed from.
//
// The figure is the object's children: ShowMesh shows them all (not while the bonus road runs),
// HideMesh hides them all. Depths are world z with the hero at 0; `pointZNear` lies between
// `pointZFar` and the hero.
//
// The hero reaches the chaser created last through Current() (SetNearFarPoint after a catch, the
// mesh hidden and shown on the bonus road). Main thread only.
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/clip_player.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/state/game_types.h"

class HeroController;

class EnemyController : public engine::Component {
    TRAMBOLT_COMPONENT(EnemyController)
public:
    using Clip = engine::AssetRef<engine::AnimationClip>;

    // ---- Content ----
    engine::ComponentRef<engine::ClipPlayer> aniEnemy;  ///< plays the clips below
    Clip aniRun, aniJump, aniFall, aniStan, aniAttack, aniIdleStart;
    float numEditSpeed = 0.75f;    ///< factor of the clip speed formula
    int timeDelayFollow = 10;      ///< physics steps between the hero's move and its copy
    bool playAudio = true;         ///< play the near and far sounds
    int speedMoveNearFar = 15;     ///< speed factor of the near/far move
    float pointZNear = -4.0f;      ///< depth when near
    float pointZFar = -15.0f;      ///< depth when far
    float pointX = 0.0f;           ///< lateral place when placed afresh
    float figureHeight = 2.1f;     ///< the figure's height and half width, metres (keeping it out of sight lines)
    float figureHalfWidth = 0.45f;

    // ---- State ----
    StatusHero mesRunAniNow = StatusHero::run;  ///< action to show now
    StatusHero mesRunAniOld = StatusHero::run;  ///< action last shown
    engine::Vec3 detalPoint;                    ///< hero − chaser at ReStart
    std::vector<engine::Vec3> stepHero;         ///< recorded hero positions, oldest first
    std::vector<StatusHero> aniHero;            ///< recorded hero actions, oldest first
    int oldDistanceEnemy = 1;                   ///< last distanceEnemy acted upon
    bool mesMoveNearFar = false;                ///< a near/far move is in progress
    bool overGame = false;                      ///< the end pose was chosen
    engine::ComponentRef<HeroController> myHero;  ///< the current hero
    engine::Vec3 pointNewEnemy;                 ///< where the chaser heads (x and y are used)
    float speedMove = 1.0f;                     ///< current near/far speed, units per second
    float pointFinalMove = 1.0f;                ///< target depth of the near/far move
    int sightCheckMove = 1;                     ///< +1 moving closer, −1 dropping back

    EnemyController();
    /// The chaser created last, while it lives; null when none.
    static EnemyController* Current();
    void Describe(engine::FieldVisitor& v) override;
    void OnCreate() override;
    void OnDestroyed() override;
    void OnStep() override;
    void OnFrame() override;

    /// Prepares for a run: records emptied, placed afresh (SetNearFarPoint(true)), the current hero
    /// (Modules::mainCharacter) taken with its offset; unless `firstStart`, the run clip plays.
    void ReStart(bool firstStart);
    /// Placed at once at (pointX, or its current x without `newPointX`; the hero's height; near depth
    /// when distanceEnemy < 2, else far), shown when near, hidden when far.
    void SetNearFarPoint(bool newPointX);
    /// Shows every child object, unless the bonus road runs (Modules::useBonus).
    void ShowMesh();
    /// Hides every child object.
    void HideMesh();
    /// Plays `clip` for a menu page at `speedAni` (kept going when it already plays); returns its
    /// length ÷ speedAni, 0 without a player, a clip or a positive speed.
    float CallAniMenu(const engine::AnimationClip* clip, float speedAni, bool loopAni = false);
    /// Plays `clip` from its start as action `typeAni` at numEditSpeed × speedMore + speedAdd, lowered
    /// to maxSpeed unless that is −1; nothing without a player or a clip.
    void CallAniNew(const engine::AnimationClip* clip, StatusHero typeAni, bool loopAni, float speedMore,
                    float speedAdd, float maxSpeed);

private:
    /// Lowers the figure out of the camera's sight line to the hero (see above).
    void KeepBelowSightLine();
    bool Running() const;
    void ChooseEndPose();
    void StartMoveNearFar();
    void RunMoveNearFar(float dt);
    void PlayActionClip();
    void ReturnToBasicClip();
    void PlayRunClip();
};
