#pragma once
// The physics world: a World system that moves the rigid bodies, keeps track of contacts and
// triggers, and answers ray casts and overlap queries. Add it once per World:
//   world.AddSystem(std::make_unique<PhysicsWorld>());
// and reach it from a component with world().GetSystem<PhysicsWorld>(). Colliders and bodies join it
// by themselves while they are enabled on active objects; those that existed before the system was
// added join at its first step.
//
// One step (OnPhysicsStep), in this order:
//   1. every collider takes its object's current world placement (the track may have moved);
//   2. each dynamic body, by creation order: velocity += (gravity + pending forces) × step; then it
//      moves by velocity × step along y, then x, then z, each axis swept against the solid colliders
//      (it stops on a face, whatever its speed, and that velocity component becomes 0); then it is
//      pushed out of any solid collider it still overlaps — boxes moved into it by their transform, or
//      it moved by a script — along the face the contact came across (see contact_geometry.h), unless
//      that axis is frozen for it;
//   3. the touching pairs are compared with the last step's: exit and enter callbacks are delivered,
//      exits first.
// Everything runs in creation order, so the same inputs give the same results bit for bit.
//
// Queries (Raycast, OverlapSphere) read the colliders' current placements, also between steps. The
// boxes and the broad phase are kept up to date incrementally: each collider's transform is watched
// (Transform::WatchPlacement), and a change that makes its world matrix stale notes it, so a query or
// a step recomputes just the boxes of the noted transforms and of the bodies (which the step moves
// itself), then refits the broad phase. Every collider is looked at only after a collider or body
// joined or left, a box changed its center or size (BoxCollider::shapeGeneration) or a transform
// changed parents (Transform::hierarchyGeneration, which also finds each collider's body again).
// A box is recomputed only when its inputs changed (Transform::worldVersion tells a new matrix).
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <vector>

#include "engine/physics/aabb.h"
#include "engine/physics/broad_phase.h"
#include "engine/physics/contact.h"
#include "engine/physics/contact_tracker.h"
#include "engine/scene/world.h"

namespace engine {

class BoxCollider;
class Collider;
class Rigidbody;
class Transform;

class PhysicsWorld final : public WorldSystem {
public:
    /// Every layer (engine::Layers bits).
    static constexpr int kAllLayers = -1;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    /// Boxes closer than this on every axis count as touching, so a body resting on a floor keeps its
    /// contact from step to step.
    static constexpr float kContactOffset = 0.001f;
    /// Overlap smaller than this is left alone (and does not block sideways motion).
    static constexpr float kPenetrationSlop = 0.0005f;

    PhysicsWorld() = default;
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Acceleration of every body with `useGravity`, units/s^2. Default (0, -9.81, 0).
    Vec3 gravity() const { return gravity_; }
    void SetGravity(Vec3 g) { gravity_ = g; }

    void OnPhysicsStep(World& world, float stepSeconds) override;

    /// The nearest collider that the ray from `origin` along `direction` (any length but 0) enters
    /// within `maxDistance`, among the layers of `layerMask`. Triggers only with `includeTriggers`.
    /// A collider the origin lies inside or on the surface of is not hit. Equal distances go to the
    /// earlier collider.
    /// A zero or non-finite direction, a non-finite origin or a negative or NaN length is a caller's
    /// mistake (no hit).
    std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                      int layerMask = kAllLayers, bool includeTriggers = false);
    /// Every collider, triggers included, whose box comes within `radius` of `center`, in creation
    /// order. A non-finite center or a negative or non-finite radius is a caller's mistake (none).
    std::vector<Collider*> OverlapSphere(Vec3 center, float radius, int layerMask = kAllLayers);

    size_t colliderCount() const { return colliders_.size(); }
    size_t bodyCount() const { return bodies_.size(); }
    /// Pairs touching after the last step (contacts and triggers).
    size_t touchingPairCount() const { return contacts_.size(); }

private:
    friend class Collider;
    friend class Rigidbody;
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void AddBody(Rigidbody& b);
    void RemoveBody(Rigidbody& b);

    struct ColliderEntry {
        Collider* collider = nullptr;
        const Transform* transform = nullptr;
        const BoxCollider* box = nullptr;  // null for another shape: its bounds are recomputed every time
        int id = 0;
        Aabb bounds;           // now
        Aabb previous;         // at the end of the last step
        bool hasPrevious = false;
        int body = -1;         // index into bodies_, -1 for a static collider
        // What `bounds` was computed from; `placed` false means it must be computed again.
        bool placed = false;
        uint64_t placedVersion = 0;  // the transform's worldVersion
        Vec3 placedCenter;
        Vec3 placedSize;
    };
    struct BodyEntry {
        Rigidbody* body = nullptr;
        int id = 0;
        std::vector<int> colliders;  // indices into colliders_, in creation order
    };

    void EnsureScanned();
    /// Brings the colliders to their current placements, recomputing only the boxes whose inputs
    /// changed, and the broad phase up to date with them; after a collider or body joined or left, or
    /// a transform changed parents, it also finds again which body each collider belongs to.
    void Sync();
    /// Finds the body of every collider; true when the set of static colliders changed.
    bool Attach();
    /// Indices of the colliders whose boxes may meet `box`, ascending (so in creation order).
    void Candidates(const Aabb& box, std::vector<int>& out) const;
    bool IsDynamic(int bodyIndex) const;
    bool IsSolidFor(int colliderIndex, int bodyIndex) const;

    // Motion of one dynamic body (body_motion.cpp).
    void MoveBody(int bodyIndex, float dt);
    float SweepAxis(int bodyIndex, int axis, float wanted);
    void PushOut(int bodyIndex, Vec3& moved);
    void ShiftBody(int bodyIndex, int axis, float amount);
    /// The face on which collider `self` meets collider `other`, given for `self`.
    ContactAxis FaceFor(int self, int other);

    void DetectContacts();

    std::vector<ColliderEntry> colliders_;  // by id
    std::vector<BodyEntry> bodies_;         // by id
    std::vector<int> bodyColliders_;        // indices of the colliders that belong to bodies
    BroadPhase broad_;                      // the static colliders
    ContactTracker contacts_;
    std::map<PairKey, ContactAxis> stepFaces_;  // faces decided by this step's push-outs, for the lower id
    Vec3 gravity_{0, -9.81f, 0};
    World* world_ = nullptr;
    bool scanned_ = false;
    bool membersChanged_ = true;  // a collider or body joined or left since the broad phase was built
    // Transforms of colliders noted as moved since the last sync (WatchPlacement), and every collider
    // by its transform, sorted (rebuilt after a join or leave, which looks at every collider anyway).
    std::vector<const Transform*> moved_;
    std::vector<std::pair<const Transform*, int>> byTransform_;
    uint64_t syncedShapes_ = 0;     // BoxCollider::shapeGeneration at the last comparison
    uint64_t syncedHierarchy_ = 0;  // Transform::hierarchyGeneration at the last Attach
    int shapelessColliders_ = 0;    // colliders that are not boxes: compared at every sync
    std::vector<uint64_t> queryMarks_;  // OverlapSphere's finds, one bit per collider
    int nextColliderId_ = 0;
    int nextBodyId_ = 0;
};

}  // namespace engine
