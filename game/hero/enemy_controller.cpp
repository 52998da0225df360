/*
 * Replays the hero's recorded path and actions a few physics steps late on a figure behind it.
 * OnStep fills the two recordings and sets the lateral target and the action; OnFrame moves the
 * figure toward that target, runs the separate depth move and picks the clips. ReStart has to run
 * first, because it takes the hero and the offset that the replay subtracts. Depth is left out of
 * the replay and changes only through SetNearFarPoint and the near/far move.
 */
#include "game/hero/enemy_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "game/hero/camera_controller.h"
#include "game/hero/hero_controller.h"
#include "game/state/modules.h"

using engine::Object;
using engine::Vec3;

namespace {

// The chaser created last, while it lives: the one the hero's crashes and the bonus road move.
engine::Ref<EnemyController> current;

constexpr float kFollowFactor = 20.0f;  // lateral easing per second of frame time
constexpr float kHeroHalfWidth = 0.45f;  // the hero's, beside the sight line
constexpr float kSightMargin = 0.1f;     // metres kept clear under the sight line

}  // namespace

EnemyController::EnemyController() {
    Expose("ShowMesh", [this] { ShowMesh(); });
    Expose("HideMesh", [this] { HideMesh(); });
}

void EnemyController::Describe(engine::FieldVisitor& v) {
    v.Field("aniEnemy", aniEnemy);
    v.Field("aniRun", aniRun);
    v.Field("aniJump", aniJump);
    v.Field("aniFall", aniFall);
    v.Field("aniStan", aniStan);
    v.Field("aniAttack", aniAttack);
    v.Field("aniIdleStart", aniIdleStart);
    v.Field("numEditSpeed", numEditSpeed);
    v.Field("timeDelayFollow", timeDelayFollow);
    v.Field("playAudio", playAudio);
    v.Field("speedMoveNearFar", speedMoveNearFar);
    v.Field("pointZNear", pointZNear);
    v.Field("pointZFar", pointZFar);
    v.Field("pointX", pointX);
    v.Field("figureHeight", figureHeight);
    v.Field("figureHalfWidth", figureHalfWidth);
    v.Field("mesRunAniNow", mesRunAniNow);
    v.Field("mesRunAniOld", mesRunAniOld);
    v.Field("oldDistanceEnemy", oldDistanceEnemy);
    v.Field("mesMoveNearFar", mesMoveNearFar);
    v.Field("overGame", overGame);
}

void EnemyController::OnCreate() {
    current.Reset(this);
    CallAniNew(aniIdleStart.get(), StatusHero::idle, true, 1.0f, 0, -1);
}

EnemyController* EnemyController::Current() { return current.get(); }

void EnemyController::OnDestroyed() {
    // A newer chaser may already have taken the slot, and destroying the older one must not clear
    // it.
    if (current.get() == this) current.Reset();
}

// ---- Clips ----

void EnemyController::CallAniNew(const engine::AnimationClip* clip, StatusHero typeAni, bool loopAni,
                                 float speedMore, float speedAdd, float maxSpeed) {
    engine::ClipPlayer* player = aniEnemy.get();
    if (!player || !clip) return;
    // Recorded only when a clip really starts; without a player or a clip the previous action
    // stands.
    mesRunAniNow = typeAni;
    // A maxSpeed of -1 means no cap. With numEditSpeed 0.75, speedMore 1 and speedAdd 0.5 the
    // speed is 1.25, and a cap of 1 lowers it to 1.
    float speed = numEditSpeed * speedMore + speedAdd;
    if (maxSpeed != -1 && speed > maxSpeed) speed = maxSpeed;
    player->PlayFromStart(*clip, std::max(0.0f, speed), loopAni);
}

float EnemyController::CallAniMenu(const engine::AnimationClip* clip, float speedAni, bool loopAni) {
    engine::ClipPlayer* player = aniEnemy.get();
    // The check on speedAni also protects the division in the return value: a 2 s clip at speed
    // 0.5 returns 4 s.
    if (!player || !clip || speedAni <= 0) return 0;
    engine::ClipState& state = player->AddClip(*clip);
    state.speed = speedAni;
    state.wrapMode = loopAni ? engine::WrapMode::loop : engine::WrapMode::once;
    if (!state.playing()) player->Play(clip->name);
    return clip->length / speedAni;
}

void EnemyController::PlayRunClip() {
    CallAniNew(aniRun.get(), StatusHero::run, true, 1.0f, Modules::moreSpeedAni, Modules::maxSpeedAni);
}

// ---- Run ----

void EnemyController::ReStart(bool firstStart) {
    overGame = false;
    stepHero.clear();
    aniHero.clear();
    // Places the figure before detalPoint is measured below, so the offset belongs to the new
    // position. Measured earlier, it would shift the whole replay sideways or in height.
    SetNearFarPoint(true);
    Object* heroObject = Modules::mainCharacter.get();
    myHero = heroObject ? heroObject->GetComponent<HeroController>() : nullptr;
    if (heroObject) detalPoint = heroObject->transform().position() - transform().position();
    if (!firstStart) PlayRunClip();
}

void EnemyController::SetNearFarPoint(bool newPointX) {
    // A distance of 0 (caught) counts as near too.
    const bool near = Modules::distanceEnemy < 2;
    const float x = newPointX ? pointX : transform().position().x;
    const Object* hero = Modules::mainCharacter.get();
    const float y = hero ? hero->transform().position().y : transform().position().y;
    const Vec3 place{x, y, near ? pointZNear : pointZFar};
    transform().SetPosition(place);
    // The target moves along with the figure, or the easing in OnFrame would pull it back toward
    // the old one.
    pointNewEnemy = place;
    if (near) ShowMesh();
    else HideMesh();
}

void EnemyController::ShowMesh() {
    if (Modules::useBonus) return;
    // Only the children are switched, so recording and movement carry on while the figure is
    // hidden.
    for (engine::Transform* child : transform().children()) child->object().SetActive(true);
}

void EnemyController::HideMesh() {
    for (engine::Transform* child : transform().children()) child->object().SetActive(false);
}

bool EnemyController::Running() const {
    if (world().clock().timeScale == 0) return false;
    const StatusGame s = Modules::statusGame;
    // The over and stop states still count as running, which lets OnFrame choose the end pose.
    return s != StatusGame::menu && s != StatusGame::start && s != StatusGame::pause;
}

void EnemyController::OnStep() {
    HeroController* hero = myHero.get();
    if (!Running() || !hero) return;
    // Both lists grow and shrink together, so equal indices describe the same step. With a delay
    // of 10, the tenth push makes the first entry due; after that nine entries remain between
    // steps.
    stepHero.push_back(hero->transform().position());
    aniHero.push_back(hero->statusHero);
    if (static_cast<int>(stepHero.size()) < timeDelayFollow) return;

    const Vec3 p = stepHero.front() - detalPoint;
    const float z = transform().position().z;
    // Once the game is over, x comes from the hero's old point instead of the recording, while the
    // height is still replayed.
    if (Modules::statusGame == StatusGame::over) pointNewEnemy = {hero->GetOldPoint().x, p.y, z};
    else pointNewEnemy = {p.x, p.y, z};
    mesRunAniNow = aniHero.front();
    stepHero.erase(stepHero.begin());
    aniHero.erase(aniHero.begin());
}

void EnemyController::KeepBelowSightLine() {
    const CameraController* camera = CameraController::Current();
    const engine::Object* hero = Modules::mainCharacter.get();
    if (!camera || !hero || figureHeight <= 0) return;
    const Vec3 eye = camera->transform().position();
    const Vec3 feet = hero->transform().position();
    engine::Transform& t = transform();
    Vec3 p = t.position();
    // Only between the camera and the hero does the figure stand in the way.
    if (!(p.z > eye.z && p.z < feet.z) || feet.z - eye.z < 1e-3f) return;
    // Share of the way from the eye to the feet. With the eye at height 6 and z -8, the feet at 0
    // and the figure at z -4, it is 0.5 and the line is 3 high there. The figure's base may then
    // be at most 3 - 2.1 - 0.1 = 0.8 high.
    const float along = (p.z - eye.z) / (feet.z - eye.z);
    const Vec3 line = eye + (feet - eye) * along;  // the sight line to the hero's feet, at the figure
    // Farther aside than both half widths together (0.9 by default), the figure cannot overlap the
    // hero, so its height is left alone.
    if (std::fabs(p.x - line.x) > figureHalfWidth + kHeroHalfWidth) return;
    const float highest = line.y - figureHeight - kSightMargin;
    if (p.y <= highest) return;
    p.y = highest;
    t.SetPosition(p);
}

void EnemyController::OnFrame() {
    if (!Running()) return;
    const float dt = world().clock().deltaTime;
    const StatusGame s = Modules::statusGame;
    // overGame stays false until a pose is found, so the choice is retried each frame.
    if ((s == StatusGame::over || s == StatusGame::stop) && !overGame) ChooseEndPose();

    // A distance of 0 starts no move and is not remembered, so the figure keeps its depth when the
    // hero is caught.
    if (Modules::distanceEnemy != oldDistanceEnemy && Modules::distanceEnemy != 0) {
        oldDistanceEnemy = Modules::distanceEnemy;
        StartMoveNearFar();
    }
    if (mesMoveNearFar) RunMoveNearFar(dt);

    engine::Transform& t = transform();
    const Vec3 here = t.position();
    // The position is read after the depth move, and its z is kept, so the easing does not undo
    // that move. At 60 frames per second a third of the remaining way is covered each frame; from
    // 0.05 s per frame the target is reached at once.
    t.SetPosition(engine::Lerp(here, {pointNewEnemy.x, pointNewEnemy.y, here.z}, std::min(1.0f, dt * kFollowFactor)));
    // Has to follow the easing, which could lift the figure back into the line.
    KeepBelowSightLine();

    if (mesRunAniNow != mesRunAniOld && s == StatusGame::play) {
        PlayActionClip();
        mesRunAniOld = mesRunAniNow;
    }
    // Skipped in over, so a finished end pose is not replaced by the run or jump clip.
    if (s != StatusGame::over) ReturnToBasicClip();
}

void EnemyController::ChooseEndPose() {
    const HeroController* hero = myHero.get();
    if (!hero) return;
    switch (hero->statusHero) {
        case StatusHero::fallC: CallAniNew(aniAttack.get(), StatusHero::fallC, false, 1.0f, 0, -1); break;
        case StatusHero::fallB: CallAniNew(aniStan.get(), StatusHero::fallB, false, 1.0f, 0, -1); break;
        case StatusHero::fallA: CallAniNew(aniStan.get(), StatusHero::fallA, false, 1.0f, 0, -1); break;
        default: return;  // the hero's crash state is not set yet: look again next frame
    }
    overGame = true;
}

void EnemyController::StartMoveNearFar() {
    // Fixed when the move starts; a later change of speedGame does not affect a move in progress.
    speedMove = static_cast<float>(speedMoveNearFar) * Modules::speedGame;
    if (Modules::distanceEnemy == 2) {
        if (playAudio) Modules::PlayAudioClipFree(Modules::audioPoFar, false);
        pointFinalMove = pointZFar;
        sightCheckMove = -1;
    } else {
        if (playAudio) Modules::PlayAudioClipFree(Modules::audioPoNear, false);
        pointFinalMove = pointZNear;
        sightCheckMove = 1;
        // Shown at the start of an approach but hidden only at the end of a retreat, so the figure
        // is visible throughout both moves.
        ShowMesh();
    }
    mesMoveNearFar = true;
}

void EnemyController::RunMoveNearFar(float dt) {
    engine::Transform& t = transform();
    const Vec3 here = t.position();
    const Vec3 moved = engine::MoveTowards(here, {here.x, here.y, pointFinalMove}, speedMove * dt);
    t.SetPosition(moved);
    // The sign makes one test serve both directions. Retreating to -15 from -10 gives (-15 + 10) *
    // -1 = 5, so the move goes on; at -15 the product is 0 and it ends.
    if ((pointFinalMove - moved.z) * static_cast<float>(sightCheckMove) > 0) return;
    mesMoveNearFar = false;
    if (sightCheckMove < 0) HideMesh();
}

void EnemyController::PlayActionClip() {
    switch (mesRunAniNow) {
        case StatusHero::run: PlayRunClip(); break;
        case StatusHero::jump: CallAniNew(aniJump.get(), StatusHero::jump, false, 1.0f, 0, -1); break;
        case StatusHero::fall: CallAniNew(aniFall.get(), StatusHero::fall, false, 1.0f, 0, -1); break;
        // Other actions leave the current clip alone, yet OnFrame still marks them as shown.
        default: break;
    }
}

void EnemyController::ReturnToBasicClip() {
    const engine::ClipPlayer* player = aniEnemy.get();
    // A finished fall is not restarted; the chaser waits for the next replayed action.
    if (!player || player->IsPlaying() || mesRunAniNow == StatusHero::fall) return;
    if (mesRunAniNow == StatusHero::jump) CallAniNew(aniJump.get(), StatusHero::jump, false, 1.0f, 0, -1);
    else if (mesRunAniNow == StatusHero::run) PlayRunClip();
}
