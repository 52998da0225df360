#pragma once
// Colliders: the solid or trigger volumes of scene objects.
//
// A collider takes the full world placement of its object at every physics step and query (moved,
// scaled, also non-uniformly, turned about any axis; turns by multiples of 90 degrees stay exact,
// others are covered by their enclosing box). It belongs to the nearest Rigidbody on its object or an
// ancestor, if any; otherwise it is a static collider, which scripts may still move by its transform
// every frame.
//
// A collider takes part in the physics world of its World (the PhysicsWorld system) while it is
// enabled and its object is active in the hierarchy. Disabling it, deactivating its object or
// destroying it ends its contacts at once, with exit callbacks.
//
// Solid colliders stop dynamic bodies; trigger colliders never push and report trigger enter and
// exit instead of contacts.
#include <atomic>
#include <cstdint>

#include "engine/physics/aabb.h"
#include "engine/scene/component.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    bool isTrigger = false;

    void Describe(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    /// The collider's box in world space, from its object's current placement.
    Aabb bounds() const { return ComputeWorldBounds(); }
    /// The Rigidbody this collider moves with (on its object or the nearest ancestor that has one and
    /// is active and enabled), or null for a static collider.
    Rigidbody* attachedRigidbody() const;
    /// Creation rank in its physics world (0 until first registered); results are ordered by it.
    int physicsId() const { return physicsId_; }

protected:
    virtual Aabb ComputeWorldBounds() const = 0;

private:
    friend class PhysicsWorld;
    PhysicsWorld* physics_ = nullptr;  // the world this collider is registered with
    int physicsId_ = 0;
};

/// A box: `center` and `size` in the object's local space; a size below 0 or a value that is not
/// finite is a caller's mistake (the box shrinks to a point at the object).
///
/// Both are set through SetCenter and SetSize, which count a shape change, so that the physics world
/// looks at the boxes again only after one (as it does with transforms and their placement generation).
class BoxCollider final : public Collider {
    TRAMBOLT_COMPONENT(BoxCollider)
public:
    Vec3 center() const { return center_; }
    Vec3 size() const { return size_; }
    void SetCenter(Vec3 c);
    void SetSize(Vec3 s);

    void Describe(FieldVisitor& v) override;

    /// The box in world space for that placement of its object (what bounds() gives for the
    /// object's current one).
    Aabb WorldBoundsFor(const Mat4& localToWorld) const;

    /// Shape generation, shared by every BoxCollider: it grows on every SetCenter, SetSize and
    /// Describe (which may write both). Equal values mean no box changed its center or size in between.
    static uint64_t shapeGeneration() { return shapeGeneration_.load(std::memory_order_relaxed); }

protected:
    Aabb ComputeWorldBounds() const override;

private:
    static void CountShapeChange() { shapeGeneration_.fetch_add(1, std::memory_order_relaxed); }

    Vec3 center_{0, 0, 0};
    Vec3 size_{1, 1, 1};
    static inline std::atomic<uint64_t> shapeGeneration_{1};
};

}  // namespace engine
