/*
 * Registers colliders with their world's physics system as they are enabled, and turns a box's
 * local center and size into world bounds. Each path that may write those two values raises the
 * shared shape generation.
 */
#include "engine/physics/collider.h"

#include "engine/core/check.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace engine {

void Collider::Describe(FieldVisitor& v) { v.Field("isTrigger", isTrigger); }

void Collider::OnEnable() {
    if (auto* physics = world().GetSystem<PhysicsWorld>()) physics->AddCollider(*this);
}

void Collider::OnDisable() {
    // Null if the world had no physics system at enable time, so there is nothing to leave.
    if (physics_) physics_->RemoveCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // The search starts at the collider's own object and passes over an inactive or disabled body
    // to one further up.
    for (Object* o = &object(); o; o = o->parentObject())
        if (auto* body = o->GetComponent<Rigidbody>(); body && body->IsActiveAndEnabled()) return body;
    return nullptr;
}

void BoxCollider::SetCenter(Vec3 c) {
    center_ = c;
    CountShapeChange();
}

void BoxCollider::SetSize(Vec3 s) {
    size_ = s;
    CountShapeChange();
}

void BoxCollider::Describe(FieldVisitor& v) {
    Collider::Describe(v);
    v.Field("center", center_);
    v.Field("size", size_, kSizeRange);
    CountShapeChange();  // a reader may have written them
}

Aabb BoxCollider::WorldBoundsFor(const Mat4& localToWorld) const {
    // The setters and Describe store values as given, so bad ones are caught here, on use; a zero
    // size passes.
    const bool ok = IsFinite(center_) && IsFinite(size_) && size_.x >= 0 && size_.y >= 0 && size_.z >= 0;
    // The neutral box: a point at the object, which touches nothing it is not already on.
    if (!Check(ok, "BoxCollider: the center or size is not finite, or the size is negative"))
        return Aabb::FromBox(localToWorld, Vec3{}, Vec3{});
    return Aabb::FromBox(localToWorld, center_, size_);
}

Aabb BoxCollider::ComputeWorldBounds() const { return WorldBoundsFor(transform().LocalToWorld()); }

}  // namespace engine
