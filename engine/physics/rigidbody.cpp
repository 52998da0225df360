/*
 * Holds the motion state that the physics world reads and moves, and joins or leaves that world as
 * the component is enabled or disabled. Velocity changes pass through the frozen-axis filter
 * before they are stored.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/check.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace engine {

void Rigidbody::Describe(FieldVisitor& v) {
    v.Field("isKinematic", isKinematic);
    v.Field("useGravity", useGravity);
    v.Field("interpolate", interpolate);
    v.Field("freezePositionX", freezePositionX);
    v.Field("freezePositionY", freezePositionY);
    v.Field("freezePositionZ", freezePositionZ);
    v.Field("freezeRotation", freezeRotation);
}

void Rigidbody::OnEnable() {
    if (auto* physics = world().GetSystem<PhysicsWorld>()) physics->AddBody(*this);
}

void Rigidbody::OnDisable() {
    // Null if the body never joined or the physics world was destroyed first.
    if (physics_) physics_->RemoveBody(*this);
}

Vec3 Rigidbody::WithoutFrozen(Vec3 v) const {
    if (freezePositionX) v.x = 0;
    if (freezePositionY) v.y = 0;
    if (freezePositionZ) v.z = 0;
    return v;
}

void Rigidbody::SetVelocity(Vec3 v) {
    if (!Check(IsFinite(v), "SetVelocity: not a finite velocity")) return;
    velocity_ = WithoutFrozen(v);
    // Tested after the filter: a velocity purely along a frozen axis does not wake the body.
    if (velocity_ != Vec3{}) sleeping_ = false;
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (!Check(IsFinite(force), "AddForce: not a finite force")) return;
    if (isKinematic) return;
    switch (mode) {
        case ForceMode::force:
        // Both modes add up unscaled until a step; the other two change the velocity at once.
        case ForceMode::acceleration: pendingAcceleration_ += force; break;
        case ForceMode::impulse:
        case ForceMode::velocityChange: velocity_ = WithoutFrozen(velocity_ + force); break;
    }
    sleeping_ = false;
}

void Rigidbody::Sleep() {
    velocity_ = {};
    angularVelocity_ = {};
    // Without this, a force added earlier would outlast the sleep.
    pendingAcceleration_ = {};
    sleeping_ = true;
}

Vec3 Rigidbody::InterpolatedPosition() const {
    Vec3 now = transform().position();
    // A position other than the last step's result was set since then, so blending would show a
    // stale place. Otherwise, poses at y 0 and 1 with fraction 0.25 give 0.25.
    if (!interpolate || !hasPose_ || now != currentPose_) return now;
    const Clock& clock = world().clock();
    float alpha = Clamp01(static_cast<float>(clock.StepFraction()));
    return Lerp(previousPose_, currentPose_, alpha);
}

}  // namespace engine
