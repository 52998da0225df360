#include "engine/physics/physics_world.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>

#include "engine/core/check.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/object.h"

namespace engine {

namespace {
uint32_t LayerBit(const Collider& c) { return 1u << std::clamp(c.object().layer(), 0, 31); }
}  // namespace

PhysicsWorld::~PhysicsWorld() {
    for (auto& e : colliders_) {
        e.collider->physics_ = nullptr;
        e.transform->UnwatchPlacement();
    }
    for (auto& b : bodies_) b.body->physics_ = nullptr;
}

// ---- registration ----

void PhysicsWorld::AddCollider(Collider& c) {
    if (c.physics_) return;
    world_ = &c.world();
    if (c.physicsId_ == 0) c.physicsId_ = ++nextColliderId_;
    ColliderEntry e;
    e.collider = &c;
    e.transform = &c.transform();
    e.box = dynamic_cast<const BoxCollider*>(&c);
    e.id = c.physicsId_;
    e.bounds = c.bounds();
    auto at = std::lower_bound(colliders_.begin(), colliders_.end(), e.id,
                               [](const ColliderEntry& x, int id) { return x.id < id; });
    if (!e.box) ++shapelessColliders_;
    e.transform->WatchPlacement(&moved_);
    colliders_.insert(at, e);
    c.physics_ = this;
    membersChanged_ = true;
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    if (c.physics_ != this) return;
    auto at = std::lower_bound(colliders_.begin(), colliders_.end(), c.physicsId_,
                               [](const ColliderEntry& x, int id) { return x.id < id; });
    if (at != colliders_.end() && at->collider == &c) {
        if (!at->box) --shapelessColliders_;
        at->transform->UnwatchPlacement();
        colliders_.erase(at);
    }
    c.physics_ = nullptr;
    membersChanged_ = true;
    contacts_.Remove(c);
    contacts_.Flush();
}

void PhysicsWorld::AddBody(Rigidbody& b) {
    if (b.physics_) return;
    world_ = &b.world();
    if (b.physicsId_ == 0) b.physicsId_ = ++nextBodyId_;
    BodyEntry e;
    e.body = &b;
    e.id = b.physicsId_;
    auto at = std::lower_bound(bodies_.begin(), bodies_.end(), e.id, [](const BodyEntry& x, int id) { return x.id < id; });
    bodies_.insert(at, std::move(e));
    b.physics_ = this;
    membersChanged_ = true;
    b.hasPose_ = false;
}

void PhysicsWorld::RemoveBody(Rigidbody& b) {
    if (b.physics_ != this) return;
    std::erase_if(bodies_, [&](const BodyEntry& e) { return e.body == &b; });
    b.physics_ = nullptr;
    membersChanged_ = true;
    // Its colliders turn static; pairs that no longer qualify end at the next step.
}

void PhysicsWorld::EnsureScanned() {
    if (scanned_ || !world_) return;
    scanned_ = true;
    std::function<void(Object&)> visit = [&](Object& o) {
        if (!o.activeInHierarchy()) return;
        for (const auto& c : o.components()) {
            if (!c->IsActiveAndEnabled()) continue;
            if (auto* col = dynamic_cast<Collider*>(c.get())) AddCollider(*col);
            else if (auto* body = dynamic_cast<Rigidbody*>(c.get())) AddBody(*body);
        }
        for (Transform* child : o.transform().children()) visit(child->object());
    };
    auto roots = world_->roots();
    for (Object* r : roots) visit(*r);
}

// ---- state of the colliders ----

void PhysicsWorld::Sync() {
    bool staticMoved = false;
    const uint64_t shapes = BoxCollider::shapeGeneration();
    const uint64_t hierarchy = Transform::hierarchyGeneration();
    auto refresh = [&](ColliderEntry& e) {
        const Vec3 center = e.box ? e.box->center() : Vec3{};
        const Vec3 size = e.box ? e.box->size() : Vec3{};
        // An unchanged matrix gives the very same box, so it is kept.
        const bool changed = !e.placed || center != e.placedCenter || size != e.placedSize ||
                             e.transform->worldVersion() != e.placedVersion;
        if (!changed) return;
        const Mat4& placement = e.transform->LocalToWorld();
        e.bounds = e.box ? e.box->WorldBoundsFor(placement) : e.collider->bounds();
        e.placedVersion = e.transform->worldVersion();
        e.placedCenter = center;
        e.placedSize = size;
        e.placed = e.box != nullptr;
        if (e.body < 0) staticMoved = true;
    };
    // Every collider is looked at after a join or leave, a change of shape or parents, or when some
    // collider is not a box; otherwise only those whose transforms were noted as moved (a change that
    // finds a watched transform up to date notes it) and the colliders of bodies.
    // When much of the world moved (the whole track), one pass over all is cheaper than the lookups.
    const bool everyCollider = membersChanged_ || shapes != syncedShapes_ || hierarchy != syncedHierarchy_ ||
                               shapelessColliders_ > 0 || moved_.size() * 4 > colliders_.size();
    if (everyCollider) {
        for (ColliderEntry& e : colliders_) refresh(e);
    } else {
        for (const Transform* t : moved_) {
            auto at = std::lower_bound(byTransform_.begin(), byTransform_.end(), std::pair{t, 0});
            for (; at != byTransform_.end() && at->first == t; ++at) refresh(colliders_[at->second]);
        }
        for (int i : bodyColliders_) refresh(colliders_[i]);
    }
    moved_.clear();
    syncedShapes_ = shapes;
    bool rebuild = membersChanged_;
    // Which body a collider belongs to changes only with the members or the hierarchy.
    if (membersChanged_ || hierarchy != syncedHierarchy_) rebuild = Attach() || rebuild;
    syncedHierarchy_ = hierarchy;
    if (rebuild) {
        std::vector<BroadPhase::Item> items;
        items.reserve(colliders_.size());
        for (int i = 0; i < static_cast<int>(colliders_.size()); ++i)
            if (colliders_[i].body < 0) items.push_back({colliders_[i].bounds, i});
        broad_.Build(std::move(items));
        if (membersChanged_) {
            byTransform_.clear();
            for (int i = 0; i < static_cast<int>(colliders_.size()); ++i) byTransform_.push_back({colliders_[i].transform, i});
            std::sort(byTransform_.begin(), byTransform_.end());
        }
        membersChanged_ = false;
    } else if (staticMoved) {
        const bool refitted = broad_.Refit([&](int i) -> const Aabb& { return colliders_[i].bounds; });
        // A box that grew past or shrank below the long-box length changes lists: build afresh.
        if (!refitted) {
            membersChanged_ = true;
            Sync();
        }
    }
}

bool PhysicsWorld::Attach() {
    std::vector<const Transform*> bodyPlaces;
    bodyPlaces.reserve(bodies_.size());
    for (auto& b : bodies_) {
        b.colliders.clear();
        bodyPlaces.push_back(&b.body->transform());
    }
    bodyColliders_.clear();
    bool changed = false;
    for (int i = 0; i < static_cast<int>(colliders_.size()); ++i) {
        ColliderEntry& e = colliders_[i];
        const bool wasStatic = e.body < 0;
        // The nearest registered body on the object or an ancestor (few bodies: a linear search).
        e.body = -1;
        for (const Transform* t = bodyPlaces.empty() ? nullptr : e.transform; t && e.body < 0; t = t->parent())
            for (int b = 0; b < static_cast<int>(bodyPlaces.size()); ++b)
                if (bodyPlaces[b] == t) {
                    e.body = b;
                    break;
                }
        if (e.body >= 0) {
            bodies_[e.body].colliders.push_back(i);
            bodyColliders_.push_back(i);
        }
        if (wasStatic != (e.body < 0)) changed = true;
    }
    return changed;
}

void PhysicsWorld::Candidates(const Aabb& box, std::vector<int>& out) const {
    out.clear();
    broad_.Query(box.min.z, box.max.z, out);
    out.insert(out.end(), bodyColliders_.begin(), bodyColliders_.end());
    std::sort(out.begin(), out.end());
}

bool PhysicsWorld::IsDynamic(int bodyIndex) const {
    return bodyIndex >= 0 && !bodies_[bodyIndex].body->isKinematic;
}

bool PhysicsWorld::IsSolidFor(int colliderIndex, int bodyIndex) const {
    const ColliderEntry& e = colliders_[colliderIndex];
    return !e.collider->isTrigger && (e.body < 0 || e.body != bodyIndex);
}

// ---- the step ----

void PhysicsWorld::OnPhysicsStep(World& world, float stepSeconds) {
    world_ = &world;
    EnsureScanned();
    Sync();
    for (auto& e : colliders_)
        if (!e.hasPrevious) {
            e.previous = e.bounds;  // no history: the contact face comes from the overlap alone
            e.hasPrevious = true;
        }
    stepFaces_.clear();
    for (int b = 0; b < static_cast<int>(bodies_.size()); ++b) MoveBody(b, stepSeconds);
    DetectContacts();
    for (auto& e : colliders_) e.previous = e.bounds;
    for (auto& b : bodies_) {
        Rigidbody& rb = *b.body;
        Vec3 p = rb.transform().position();
        rb.previousPose_ = rb.hasPose_ ? rb.currentPose_ : p;
        rb.currentPose_ = p;
        rb.hasPose_ = true;
    }
    contacts_.Flush();
}

void PhysicsWorld::DetectContacts() {
    std::vector<ContactTracker::Touch> touches;
    std::vector<int> near;
    for (int b = 0; b < static_cast<int>(bodies_.size()); ++b) {
        for (int ci : bodies_[b].colliders) {
            const ColliderEntry& self = colliders_[ci];
            Candidates(self.bounds.Inflated(kContactOffset), near);
            for (int oi : near) {
                const ColliderEntry& other = colliders_[oi];
                if (other.body == b || !Touches(self.bounds, other.bounds, kContactOffset)) continue;
                PairKind kind;
                if (self.collider->isTrigger || other.collider->isTrigger) kind = PairKind::trigger;
                else if (IsDynamic(b) || IsDynamic(other.body)) kind = PairKind::collision;
                else continue;  // kinematic against static or kinematic: nothing to report
                // The side of a dynamic body comes first (the lower id when both or neither are).
                bool selfFirst = IsDynamic(b) == IsDynamic(other.body) ? self.id < other.id : IsDynamic(b);
                int first = selfFirst ? ci : oi, second = selfFirst ? oi : ci;
                ContactTracker::Touch t;
                t.key = {std::min(self.id, other.id), std::max(self.id, other.id)};
                t.kind = kind;
                t.first.collider = colliders_[first].collider;
                t.second.collider = colliders_[second].collider;
                if (colliders_[first].body >= 0) t.first.bodyObject = &bodies_[colliders_[first].body].body->object();
                if (colliders_[second].body >= 0) t.second.bodyObject = &bodies_[colliders_[second].body].body->object();
                const ContactTracker::Pair* known = contacts_.Find(t.key);
                if (kind == PairKind::collision && (!known || known->kind != kind)) {
                    t.face = FaceFor(first, second);
                    t.points = ContactPoints(colliders_[first].bounds, colliders_[second].bounds, t.face);
                }
                touches.push_back(std::move(t));
            }
        }
    }
    // Two bodies find their pair twice; both finds are alike.
    std::stable_sort(touches.begin(), touches.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
    touches.erase(std::unique(touches.begin(), touches.end(), [](const auto& a, const auto& b) { return a.key == b.key; }),
                  touches.end());
    contacts_.Update(std::move(touches));
}

// ---- queries ----

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                                                bool includeTriggers) {
    Vec3 dir = direction.Normalized();
    if (!Check(IsFinite(origin), "Raycast: the origin is not finite")) return std::nullopt;
    if (!Check(IsFinite(dir) && dir != Vec3{}, "Raycast: the direction is zero or not finite")) return std::nullopt;
    // Written so that NaN fails too; infinity is the default reach.
    if (!Check(maxDistance >= 0, "Raycast: the length is negative or NaN")) return std::nullopt;
    EnsureScanned();
    Sync();
    float zMin = origin.z, zMax = origin.z;
    if (dir.z != 0) {
        const float far = maxDistance == kInfinity ? (dir.z > 0 ? kInfinity : -kInfinity) : origin.z + dir.z * maxDistance;
        zMin = std::min(zMin, far);
        zMax = std::max(zMax, far);
    }
    const uint32_t mask = static_cast<uint32_t>(layerMask);
    const bool everyLayer = mask == ~0u;
    // The nearest entry so far; the candidates come in no particular order, so equal distances go to
    // the lower index (the earlier collider).
    int best = -1;
    RayBoxHit bestHit;
    auto consider = [&](int i, const Aabb& box) {
        auto hit = RayEnter(box, origin, dir, best < 0 ? maxDistance : bestHit.distance);
        if (!hit || (best >= 0 && hit->distance == bestHit.distance && i > best)) return;
        // Layer and trigger flag are read now: a script may have changed them since the step.
        const Collider& c = *colliders_[i].collider;
        if ((!everyLayer && !(LayerBit(c) & mask)) || (c.isTrigger && !includeTriggers)) return;
        best = i;
        bestHit = *hit;
    };
    broad_.ForEach(zMin, zMax, consider);
    for (int i : bodyColliders_) consider(i, colliders_[i].bounds);
    if (best < 0) return std::nullopt;
    const ColliderEntry& e = colliders_[best];
    RaycastHit h;
    h.distance = bestHit.distance;
    h.point = origin + dir * bestHit.distance;
    // Put the point exactly on the face, so a hit height reads as the face's height.
    SetAxis(h.point, bestHit.axis, AxisOf(bestHit.sign > 0 ? e.bounds.max : e.bounds.min, bestHit.axis));
    h.normal = AxisVector(bestHit.axis, bestHit.sign);
    h.collider = e.collider;
    h.object = &e.collider->object();
    h.layer = h.object->layer();
    return h;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 center, float radius, int layerMask) {
    std::vector<Collider*> out;
    if (!Check(IsFinite(center), "OverlapSphere: the center is not finite")) return out;
    if (!Check(radius >= 0 && std::isfinite(radius), "OverlapSphere: the radius is negative or not finite")) return out;
    EnsureScanned();
    Sync();
    const uint32_t mask = static_cast<uint32_t>(layerMask);
    const bool everyLayer = mask == ~0u;
    const float r2 = radius * radius;
    // Marked in a bit set by index, then read in index order: creation order without a sort.
    std::vector<uint64_t>& found = queryMarks_;
    found.assign((colliders_.size() + 63) / 64, 0);
    size_t count = 0;
    auto consider = [&](int i, const Aabb& box) {
        if (box.DistanceSquared(center) <= r2 && (everyLayer || (LayerBit(*colliders_[i].collider) & mask))) {
            found[static_cast<size_t>(i) >> 6] |= uint64_t{1} << (i & 63);
            ++count;
        }
    };
    broad_.ForEach(center.z - radius, center.z + radius, consider);
    for (int i : bodyColliders_) consider(i, colliders_[i].bounds);
    out.reserve(count);
    for (size_t w = 0; w < found.size(); ++w)
        for (uint64_t bits = found[w]; bits; bits &= bits - 1)
            out.push_back(colliders_[w * 64 + static_cast<size_t>(std::countr_zero(bits))].collider);
    return out;
}

}  // namespace engine
