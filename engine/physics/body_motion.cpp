// Motion of one dynamic body within a step: integrate, sweep axis by axis, push out.
#include <cmath>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/object.h"

namespace engine {

namespace {
// Axis order of the sweep: falling and landing first, so a body on a floor slides freely after.
constexpr int kSweepOrder[3] = {1, 0, 2};
constexpr int kMaxPushPasses = 4;
}  // namespace

void PhysicsWorld::MoveBody(int bodyIndex, float dt) {
    BodyEntry& entry = bodies_[bodyIndex];
    Rigidbody& rb = *entry.body;
    if (rb.isKinematic) return;
    const Vec3 start = rb.transform().position();
    Vec3 moved;
    if (!rb.sleeping_) {
        Vec3 acceleration = rb.pendingAcceleration_ + (rb.useGravity ? gravity_ : Vec3{});
        rb.velocity_ = rb.WithoutFrozen(rb.velocity_ + acceleration * dt);
        const Vec3 wanted = rb.velocity_ * dt;
        for (int axis : kSweepOrder) {
            float want = AxisOf(wanted, axis);
            if (want == 0) continue;
            float got = SweepAxis(bodyIndex, axis, want);
            if (got != want) SetAxis(rb.velocity_, axis, 0);  // stopped by a face
            ShiftBody(bodyIndex, axis, got);
            SetAxis(moved, axis, AxisOf(moved, axis) + got);
        }
    }
    rb.pendingAcceleration_ = {};
    PushOut(bodyIndex, moved);
    if (moved != Vec3{}) rb.transform().SetPosition(start + moved);
}

float PhysicsWorld::SweepAxis(int bodyIndex, int axis, float wanted) {
    float allowed = wanted;
    std::vector<int> near;
    for (int ci : bodies_[bodyIndex].colliders) {
        const ColliderEntry& self = colliders_[ci];
        if (self.collider->isTrigger) continue;
        const Aabb& box = self.bounds;
        Aabb swept = box;
        if (wanted > 0) SetAxis(swept.max, axis, AxisOf(swept.max, axis) + wanted);
        else SetAxis(swept.min, axis, AxisOf(swept.min, axis) + wanted);
        Candidates(swept.Inflated(kContactEnterTolerance), near);
        for (int oi : near) {
            if (!IsSolidFor(oi, bodyIndex)) continue;
            const Aabb& o = colliders_[oi].bounds;
            // Only a box that lies across the path blocks it; one merely touching beside does not.
            if (OverlapOnAxis(box, o, (axis + 1) % 3) <= kPenetrationSlop ||
                OverlapOnAxis(box, o, (axis + 2) % 3) <= kPenetrationSlop)
                continue;
            // A box ahead (or entered by at most the tolerance, which the stop then corrects).
            if (wanted > 0) {
                float gap = AxisOf(o.min, axis) - AxisOf(box.max, axis);
                if (gap >= -kContactEnterTolerance) allowed = std::min(allowed, gap);
            } else {
                float gap = AxisOf(o.max, axis) - AxisOf(box.min, axis);
                if (gap <= kContactEnterTolerance) allowed = std::max(allowed, gap);
            }
        }
    }
    return allowed;
}

void PhysicsWorld::PushOut(int bodyIndex, Vec3& moved) {
    Rigidbody& rb = *bodies_[bodyIndex].body;
    std::vector<int> near;
    for (int pass = 0; pass < kMaxPushPasses; ++pass) {
        bool pushed = false;
        for (int ci : bodies_[bodyIndex].colliders) {
            if (colliders_[ci].collider->isTrigger) continue;
            Candidates(colliders_[ci].bounds, near);
            for (int oi : near) {
                if (!IsSolidFor(oi, bodyIndex)) continue;
                const Aabb& a = colliders_[ci].bounds;  // re-read: an earlier push moved it
                const Aabb& o = colliders_[oi].bounds;
                bool deep = true;
                for (int axis = 0; axis < 3 && deep; ++axis) deep = OverlapOnAxis(a, o, axis) > kPenetrationSlop;
                if (!deep) continue;
                ContactAxis face = FaceFor(ci, oi);
                if (rb.Frozen(face.axis)) continue;  // it cannot give way; the overlap stays
                const int n = face.axis;
                float push = face.sign > 0 ? AxisOf(o.max, n) - AxisOf(a.min, n) : AxisOf(o.min, n) - AxisOf(a.max, n);
                ShiftBody(bodyIndex, n, push);
                SetAxis(moved, n, AxisOf(moved, n) + push);
                if (AxisOf(rb.velocity_, n) * face.sign < 0) SetAxis(rb.velocity_, n, 0);
                rb.sleeping_ = false;
                pushed = true;
            }
        }
        if (!pushed) break;
    }
}

void PhysicsWorld::ShiftBody(int bodyIndex, int axis, float amount) {
    if (amount == 0) return;
    Vec3 delta = AxisVector(axis, amount);
    for (int ci : bodies_[bodyIndex].colliders) {
        ColliderEntry& e = colliders_[ci];
        e.bounds = e.bounds.Shifted(delta);
        // The shifted box is the step's own; the next sync takes it afresh from the transform.
        e.placed = false;
    }
}

ContactAxis PhysicsWorld::FaceFor(int self, int other) {
    const ColliderEntry& s = colliders_[self];
    const ColliderEntry& o = colliders_[other];
    PairKey key{std::min(s.id, o.id), std::max(s.id, o.id)};
    // A pair keeps the face it started touching on: a front stays a front however deep it goes.
    if (const ContactTracker::Pair* known = contacts_.Find(key); known && known->kind == PairKind::collision) {
        ContactAxis f = known->face;
        if (known->first != s.collider) f.sign = -f.sign;
        return f;
    }
    ContactAxis f;
    if (auto it = stepFaces_.find(key); it != stepFaces_.end()) {
        f = it->second;
        if (s.id != key.lo) f.sign = -f.sign;
        return f;
    }
    f = ChooseContactAxis(s.previous, o.previous, s.bounds, o.bounds);
    ContactAxis forLo = f;
    if (s.id != key.lo) forLo.sign = -forLo.sign;
    stepFaces_.emplace(key, forLo);
    return f;
}

}  // namespace engine
