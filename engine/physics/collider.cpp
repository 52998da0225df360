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
    if (physics_) physics_->RemoveCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    for (Object* o = &object(); o; o = o->parentObject())
        if (auto* body = o->GetComponent<Rigidbody>(); body && body->IsActiveAndEnabled()) return body;
    return nullptr;
}

void BoxCollider::Describe(FieldVisitor& v) {
    Collider::Describe(v);
    v.Field("center", center);
    v.Field("size", size, kSizeRange);
}

Aabb BoxCollider::ComputeWorldBounds() const {
    const bool ok = IsFinite(center) && IsFinite(size) && size.x >= 0 && size.y >= 0 && size.z >= 0;
    // The neutral box: a point at the object, which touches nothing it is not already on.
    if (!Check(ok, "BoxCollider: the center or size is not finite, or the size is negative"))
        return Aabb::FromBox(transform().LocalToWorld(), Vec3{}, Vec3{});
    return Aabb::FromBox(transform().LocalToWorld(), center, size);
}

}  // namespace engine
