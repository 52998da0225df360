#pragma once
// A rigid body: makes its object, with every collider on it and its descendants, move as one.
//
// Dynamic (not kinematic): each physics step it falls under the world's gravity (when `useGravity`),
// moves by its velocity, and is stopped by and pushed out of the solid colliders around it (it stands
// on boxes, slides along walls, is stopped by fronts, is carried up by a floor rising under it).
// Scripts may also move it by setting its transform; that move is taken as it is (no sweep), and
// whatever it then overlaps pushes it back out at the next step.
// Kinematic: moved only by its transform; it pushes dynamic bodies and is never pushed.
//
// Mass is 1 for every body; bodies never turn (angular velocity is kept only to be read back).
// Contact callbacks reach the body's object as well as the object of the collider that touched.
// Collision contacts need a dynamic body on at least one side; trigger callbacks need a body of either
// kind on at least one side.
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class PhysicsWorld;

enum class ForceMode {
    force,           ///< units/s^2 per unit mass, applied over the next step
    acceleration,    ///< the same (mass is 1)
    impulse,         ///< an instant change of velocity (mass is 1)
    velocityChange,  ///< an instant change of velocity
};

class Rigidbody final : public Component {
    TRAMBOLT_COMPONENT(Rigidbody)
public:
    bool isKinematic = false;
    bool useGravity = true;
    /// Keep the pose of the last two steps so that InterpolatedPosition() can smooth rendering.
    bool interpolate = false;
    /// Physics never moves the body along a frozen axis (its transform may still be set).
    bool freezePositionX = false;
    bool freezePositionY = false;
    bool freezePositionZ = false;
    /// Bodies never turn; the flag is kept for content that states it.
    bool freezeRotation = false;

    void Describe(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    /// Units per second, world space.
    Vec3 velocity() const { return velocity_; }
    /// Sets the velocity (finite; frozen axes stay 0); a non-zero velocity wakes the body.
    void SetVelocity(Vec3 v);
    Vec3 angularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(Vec3 v) { angularVelocity_ = v; }
    /// Ignored by kinematic bodies. Wakes the body.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::force);

    /// A sleeping body keeps still (velocity 0, no gravity) until woken; its contacts stay. It is
    /// woken by WakeUp, AddForce, a non-zero SetVelocity, or by being pushed out of a collider. The
    /// physics world never puts a body to sleep by itself.
    void Sleep();
    void WakeUp() { sleeping_ = false; }
    bool IsSleeping() const { return sleeping_; }

    /// For rendering between steps: with `interpolate`, the position blended between the last two
    /// steps by the time elapsed since the last one; otherwise, or once a script has moved the body
    /// since the last step, its transform's position.
    Vec3 InterpolatedPosition() const;

    PhysicsWorld* physicsWorld() const { return physics_; }

private:
    friend class PhysicsWorld;
    bool Frozen(int axis) const { return axis == 0 ? freezePositionX : (axis == 1 ? freezePositionY : freezePositionZ); }
    Vec3 WithoutFrozen(Vec3 v) const;

    Vec3 velocity_;
    Vec3 angularVelocity_;
    Vec3 pendingAcceleration_;  // from force and acceleration modes, used by the next step
    bool sleeping_ = false;
    Vec3 previousPose_;
    Vec3 currentPose_;
    bool hasPose_ = false;
    PhysicsWorld* physics_ = nullptr;
    int physicsId_ = 0;
};

}  // namespace engine
