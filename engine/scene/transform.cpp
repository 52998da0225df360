/*
 * Stores local placement and derives world matrices lazily: setters mark the subtree stale, and
 * LocalToWorld rebuilds a stale matrix when it is next read, going up through the parents as
 * needed. Re-parenting changes both ends of the link and the world's root list before it refreshes
 * placement and activation. Shared atomic counters let observers notice placement or hierarchy
 * changes without visiting the transforms.
 */
#include "engine/scene/transform.h"

#include <algorithm>
#include <cstring>

#include "engine/core/check.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace engine {

void Transform::MarkDirty() {
    // Counted once per change, not per node of the subtree.
    placementGeneration_.fetch_add(1, std::memory_order_relaxed);
    bool watched = false;
    MarkSubtreeDirty(watched);
    // Added once per change, however many watched transforms the walk reached.
    if (watched) watchedGeneration_.fetch_add(1, std::memory_order_relaxed);
}

void Transform::MarkSubtreeDirty(bool& watched) {
    // A dirty node's subtree is dirty already (a clean node's parent is clean: computing a node's
    // matrix computes its parent's), so a watched node there has counted its change already.
    if (dirty_) return;
    dirty_ = true;
    if (watchers_) {
        watched = true;
        if (noteMoved_) noteMoved_->push_back(this);
    }
    for (Transform* c : children_) c->MarkSubtreeDirty(watched);
}

void Transform::SetLocalPosition(Vec3 p) {
    // A NaN placement spreads to every child, collider and camera that reads it.
    if (!Check(IsFinite(p), "SetLocalPosition: not a finite position")) return;
    localPosition_ = p;
    // Cleared so that the walk does not stop at this node: setting a stale, watched transform
    // again must still move the watched generation.
    dirty_ = false;
    MarkDirty();
}
void Transform::SetLocalRotation(Quat q) {
    localRotation_ = q;
    dirty_ = false;
    MarkDirty();
}
void Transform::SetLocalScale(Vec3 s) {
    if (!Check(IsFinite(s), "SetLocalScale: not a finite scale")) return;
    localScale_ = s;
    dirty_ = false;
    MarkDirty();
}

const Mat4& Transform::LocalToWorld() const {
    if (dirty_) {
        // Compared bit for bit, so the matrix is exactly the one TRS would make now.
        const bool localKept = localMade_ && std::memcmp(&localMadeFromPosition_, &localPosition_, sizeof(Vec3)) == 0 &&
                               std::memcmp(&localMadeFromRotation_, &localRotation_, sizeof(Quat)) == 0 &&
                               std::memcmp(&localMadeFromScale_, &localScale_, sizeof(Vec3)) == 0;
        if (!localKept) {
            local_ = Mat4::TRS(localPosition_, localRotation_, localScale_);
            localMadeFromPosition_ = localPosition_;
            localMadeFromRotation_ = localRotation_;
            localMadeFromScale_ = localScale_;
            // A new transform's made-from values equal its default placement, so without this flag
            // the comparison would accept a local matrix that was never built.
            localMade_ = true;
        }
        world_ = parent_ ? parent_->LocalToWorld() * local_ : local_;
        ++worldVersion_;
        dirty_ = false;
    }
    return world_;
}

Vec3 Transform::position() const {
    const Mat4& m = LocalToWorld();
    return {m.m[3][0], m.m[3][1], m.m[3][2]};
}

// Multiplied up the chain of parents rather than taken from the world matrix, so scale does not
// distort it.
Quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

Vec3 Transform::lossyScale() const { return parent_ ? Scale(parent_->lossyScale(), localScale_) : localScale_; }

void Transform::SetPosition(Vec3 p) {
    // Under an unrotated parent at x = 10 with scale 2, world x = 14 becomes local x = (14 - 10) /
    // 2 = 2.
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

// World rotation is parent * local, so the parent's inverse goes on the left.
void Transform::SetRotation(Quat q) { SetLocalRotation(parent_ ? parent_->rotation().Inverse() * q : q); }

void Transform::DetachFromParent() {
    if (!parent_) return;
    // The cached matrix stays, but a later recomputation no longer goes through the old parent.
    placementGeneration_.fetch_add(1, std::memory_order_relaxed);
    hierarchyGeneration_.fetch_add(1, std::memory_order_relaxed);
    auto& siblings = parent_->children_;
    // Keeps the order of the remaining siblings, on which GetSiblingIndex and name searches
    // depend.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // A cycle would make the walks up the parents and down the children endless.
    if (!Check(!newParent || (newParent != this && !newParent->IsChildOf(this)),
               "SetParent: the new parent is the transform itself or one of its descendants"))
        return;
    if (!Check(!newParent || (&newParent->object().world() == &object_->world() && !newParent->object().isDestroyed()),
               "SetParent: the new parent is destroyed or belongs to another world"))
        return;
    // World values are read before the links change, because they are computed through the old
    // parent.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    World& w = object_->world();
    if (parent_) DetachFromParent();
    else w.RemoveRoot(object_);
    parent_ = newParent;
    hierarchyGeneration_.fetch_add(1, std::memory_order_relaxed);
    if (newParent) newParent->children_.push_back(this);
    else if (!object_->isTemplate()) w.AddRoot(object_);
    if (worldPositionStays) {
        Vec3 ps = newParent ? newParent->lossyScale() : Vec3::One();
        // World scale 6 under a parent scale of 3 gives local 2; on an axis where the parent's
        // scale is 0, the world value is kept to avoid dividing by zero.
        localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z};
        localRotation_ = newParent ? newParent->rotation().Inverse() * wr : wr;
        localPosition_ = newParent ? newParent->InverseTransformPoint(wp) : wp;
    }
    dirty_ = false;
    MarkDirty();
    // Comes last because it reads the new parent's activation, and its hooks should see the
    // finished placement.
    object_->RefreshActivation();
}

size_t Transform::GetSiblingIndex() const {
    // A root gives 0 whatever its place among the world's roots.
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->object().name() == head) {
                next = c;
                break;
            }
        // There is no backtracking: if two children are named "a" and only the second has a child
        // "b", "a/b" gives null. A trailing slash is accepted, so "a/" finds "a".
        if (!next) return nullptr;
        at = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(at);
}

// A transform is not a child of itself, which is why SetParent tests for that case separately.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* p = parent_; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

}  // namespace engine
