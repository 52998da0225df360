#include "game/hero/camera_controller.h"

#include <algorithm>
#include <string>

#include "engine/anim/animator.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "game/hero/hero_controller.h"
#include "game/state/modules.h"

using engine::Object;
using engine::Vec3;

namespace {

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
    if (!mesStartFollow || !followed || !allowFollow) return;
    const float dt = world().clock().deltaTime;
    engine::Transform& t = transform();
    const engine::Transform& target = followed->transform();

    const Vec3 point = target.position() + FollowOffset(*followed);
    t.SetPosition(engine::SmoothDamp(t.position(), point, velocityPoint, timeFollow, dt));

    const Vec3 angle = target.eulerAngles() + deltaAngle;
    t.SetEulerAngles(engine::SmoothDamp(t.eulerAngles(), angle, velocityRotate, timeFollow, dt));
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
