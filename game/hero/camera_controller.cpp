#include "game/hero/camera_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/animator.h"
#include "engine/render/scene/camera.h"
#include "engine/render/scene/render_system.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "game/hero/hero_controller.h"
#include "game/state/modules.h"

using engine::Object;
using engine::Vec3;

namespace {

// Metres in front of the hero's middle (towards the camera) that the near cull keeps clear of.
constexpr float kHeroClearance = 0.6f;
// Metres a hoverboard or a flying item reaches below the hero's feet.
constexpr float kBoardDepth = 0.35f;

// The controller created last, while it lives: the hero's camera calls go to it.
engine::Ref<CameraController> current;

}  // namespace

CameraController* CameraController::OnMainCamera() {
    Object* root = Modules::containMainGame.get();
    Object* camera = root ? root->FindChild("MainCamera") : nullptr;
    return camera ? camera->GetComponent<CameraController>() : nullptr;
}

CameraController::CameraController() {
    Expose("CallStart", [this] { CallStart(); });
    Expose("CheckDoneAnimation", [this] { CheckDoneAnimation(); });
    Expose("StartAllowFollow", [this] { StartAllowFollow(); });
    Expose("ResetTimeFollow", [this] { ResetTimeFollow(); });
    Expose("ResetDeltaPoint", [this] { ResetDeltaPoint(); });
    Expose("ResetPointAngle", [this] { ResetPointAngle(); });
}

void CameraController::Describe(engine::FieldVisitor& v) {
    v.Field("timeFollow", timeFollow, engine::kDurationRange);
    v.Field("originTimeFollow", originTimeFollow);
    v.Field("originPoint", originPoint);
    v.Field("originAngle", originAngle);
    v.Field("heightBasic", heightBasic);
    v.Field("heightUnder", heightUnder);
    v.Field("numConver", numConver);
    v.Field("heightMaxAllow", heightMaxAllow);
    v.Field("safeTop", safeTop);
    v.Field("safeBottom", safeBottom);
    v.Field("safeSide", safeSide);
    v.Field("heroHeight", heroHeight);
    v.Field("heroHalfWidth", heroHalfWidth);
    v.Field("bonusRoadNearCullLayers", bonusRoadNearCullLayers);
    v.Field("originDeltaPoint", originDeltaPoint);
    v.Field("deltaPoint", deltaPoint);
    v.Field("deltaAngle", deltaAngle);
    v.Field("mesStartFollow", mesStartFollow);
    v.Field("objectFollow", objectFollow);
    v.Field("allowFollow", allowFollow);
}

void CameraController::OnCreate() { current.Reset(this); }

void CameraController::OnDestroyed() {
    if (current.get() == this) current.Reset();
}

CameraController* CameraController::Current() { return current.get(); }

void CameraController::OnEnable() {
    CancelInvoke();
    Invoke("CheckDoneAnimation", 0.1f);
}

void CameraController::OnDisable() { CancelInvoke(); }

void CameraController::TakeOriginTimeFollow() {
    if (originTaken_) return;
    originTaken_ = true;
    originTimeFollow = timeFollow;
}

void CameraController::OnFirstTick() {
    TakeOriginTimeFollow();
    allowFollow = true;
}

void CameraController::CallStart() {
    // The main page may reset the game before this component's first tick; the scene's lag must
    // become the starting lag before it is restored.
    TakeOriginTimeFollow();
    CancelInvoke();
    deltaPoint = {};
    deltaAngle = {};
    allowFollow = true;
    // Following stops until the next hand-over, so that the menu sees the camera at its place.
    mesStartFollow = false;
    velocityPoint = {};
    velocityRotate = {};
    ResetPointAngle();
    timeFollow = originTimeFollow;
    Invoke("CheckDoneAnimation", 0.1f);
}

void CameraController::CheckDoneAnimation() {
    engine::Animator* animator = object().GetComponent<engine::Animator>();
    if (animator && !animator->IsInState(std::string(kMenuRunState))) {
        Invoke("CheckDoneAnimation", 0.1f);
        return;
    }
    objectFollow = Modules::mainCharacter;
    if (animator) animator->SetEnabled(false);
    deltaPoint = originPoint;
    originDeltaPoint = originPoint;
    deltaAngle = originAngle;
    mesStartFollow = true;
}

Vec3 CameraController::FollowOffset(const Object& followed) const {
    Vec3 offset = deltaPoint;
    if (Modules::useJumper || Modules::useRocket || Modules::useCable) return offset;
    if (Modules::statusGame == StatusGame::flyScene || Modules::allowUseHoverbike) return offset;
    const Object* heroObject = Modules::mainCharacter.get();
    const HeroController* hero = heroObject ? heroObject->GetComponent<HeroController>() : nullptr;
    if (hero && hero->hideMeshBonus) return offset;
    const float height = followed.transform().position().y;
    const float ground = height < heightBasic ? heightUnder : heightBasic;
    if (height < ground + heightMaxAllow && numConver != 0) offset.y = deltaPoint.y - (height - ground) / numConver;
    return offset;
}

void CameraController::OnFrame() {
    Object* followed = objectFollow.get();
    // Scenery is left out between the camera and the hero only while the camera follows the hero.
    if (auto* camera = object().GetComponent<engine::Camera>()) camera->nearCullDistance = 0;
    if (!mesStartFollow || !followed || !allowFollow) return;
    const float dt = world().clock().deltaTime;
    engine::Transform& t = transform();
    const engine::Transform& target = followed->transform();

    const Vec3 point = target.position() + FollowOffset(*followed);
    t.SetPosition(engine::SmoothDamp(t.position(), point, velocityPoint, timeFollow, dt));

    const Vec3 angle = target.eulerAngles() + deltaAngle;
    t.SetEulerAngles(engine::SmoothDamp(t.eulerAngles(), angle, velocityRotate, timeFollow, dt));
}

void CameraController::OnAfterFrame() {
    // After every frame hook: the hero has moved and its steering of the camera (the pitch) is done.
    Object* followed = objectFollow.get();
    if (!mesStartFollow || !followed || !allowFollow || followed != Modules::mainCharacter.get()) return;
    KeepInSafeFrame(*followed);
}

void CameraController::KeepInSafeFrame(const Object& hero) {
    engine::Camera* camera = object().GetComponent<engine::Camera>();
    if (!camera || !camera->enabled()) return;
    float w = 480, h = 800;
    if (const auto* render = world().GetSystem<engine::RenderSystem>()) {
        w = static_cast<float>(render->screenWidth());
        h = static_cast<float>(render->screenHeight());
    }
    if (w <= 0 || h <= 0) return;
    engine::Transform& t = transform();
    const Vec3 feet = hero.transform().position() - Vec3{0, kBoardDepth, 0};
    const Vec3 head = hero.transform().position() + Vec3{0, heroHeight, 0};
    const Vec3 middle = hero.transform().position() + Vec3{0, heroHeight * 0.5f, 0};
    const float tanHalf = std::tan(camera->fieldOfView * 0.5f * engine::kDegToRad);
    // A move of the camera shifts the hero on the screen by about the move over the height (width)
    // the screen shows at the hero's depth; a few rounds take out what that leaves.
    for (int round = 0; round < 4; ++round) {
        const Vec3 top = camera->WorldToScreenPoint(head, w, h);
        const Vec3 bottom = camera->WorldToScreenPoint(feet, w, h);
        const Vec3 centre = camera->WorldToScreenPoint(middle, w, h);
        if (top.z <= 0 || bottom.z <= 0 || centre.z <= 0) return;
        const float spanY = 2 * centre.z * tanHalf;   // metres the screen's height shows at the hero
        const float spanX = spanY * w / h;
        const float halfWidth = heroHalfWidth / spanX;  // as a share of the width
        Vec3 move;
        const float topShare = top.y / h, bottomShare = bottom.y / h, side = centre.x / w;
        if (topShare < safeTop) move.y += (topShare - safeTop) * spanY;                // up with the hero
        else if (bottomShare > safeBottom) move.y += (bottomShare - safeBottom) * spanY;  // down
        if (side - halfWidth < safeSide) move.x -= (safeSide - (side - halfWidth)) * spanX;
        else if (side + halfWidth > 1 - safeSide) move.x += (side + halfWidth - (1 - safeSide)) * spanX;
        // What lies wholly between the camera and the hero (a barrier passed) is not drawn: nothing
        // the hero has left behind may cover it or stand around the camera.
        camera->nearCullDistance = std::max(0.0f, centre.z - kHeroClearance);
        // The bonus road is laid in reverse: its coins come from behind the camera, past it, to the
        // hero. There (the chaser hidden) everything but the hero is left out before it.
        if (Modules::useBonus != cullingBonusRoad_) {
            if (!cullingBonusRoad_) ownNearCullLayers_ = camera->nearCullLayers;
            cullingBonusRoad_ = Modules::useBonus;
            camera->nearCullLayers = cullingBonusRoad_ ? bonusRoadNearCullLayers : ownNearCullLayers_;
        }
        if (std::fabs(move.x) < 1e-4f && std::fabs(move.y) < 1e-4f) return;
        // Screen x grows to the camera's right, screen y downwards.
        const engine::Quat q = t.rotation();
        Vec3 right = q * Vec3{1, 0, 0};
        right.y = 0;
        if (right.Length() < 1e-4f) return;
        right = right.Normalized();
        t.SetPosition(t.position() + right * move.x - Vec3{0, move.y, 0});
    }
}

void CameraController::ResetTimeFollow() { timeFollow = originTimeFollow; }

void CameraController::SetObjectFollow(Object* newObject) { objectFollow.Reset(newObject); }

void CameraController::SetPointAngle(Vec3 newPoint, Vec3 newAngle, float timeStay, float newTimeFollow) {
    timeFollow = newTimeFollow;
    allowFollow = false;
    transform().SetPosition(newPoint);
    transform().SetEulerAngles(newAngle);
    Invoke("StartAllowFollow", timeStay);
}

void CameraController::UpdateDeltaPoint(Vec3 addMore) { deltaPoint = deltaPoint + addMore; }

void CameraController::ResetDeltaPoint() { deltaPoint = originDeltaPoint; }

void CameraController::ResetPointAngle() {
    transform().SetLocalPosition(originPoint);
    transform().SetLocalEulerAngles(originAngle);
}

void CameraController::StartAllowFollow() { allowFollow = true; }

void CameraController::LowerPitch(float degrees) {
    Vec3 angles = transform().localEulerAngles();
    angles.x = std::max(0.0f, angles.x - degrees);
    transform().SetLocalEulerAngles(angles);
}
