#pragma once
// Placement of a scene object: local position, rotation and scale relative to its parent, and the
// world placement derived from them. World matrices are cached and recomputed after a change.
#include <atomic>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Object;

class Transform {
public:
    explicit Transform(Object& owner) : object_(&owner) {}

    Object& object() const { return *object_; }

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return localRotation_.ToEuler(); }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(Quat q);
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }
    void SetLocalScale(Vec3 s);

    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return rotation().ToEuler(); }
    /// Product of the scales up the hierarchy (exact when no parent is rotated).
    Vec3 lossyScale() const;
    void SetPosition(Vec3 worldPosition);
    void SetRotation(Quat worldRotation);
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    /// Moves by `delta` in world space.
    void Translate(Vec3 delta) { SetPosition(position() + delta); }
    /// Rotates about the local axes by Euler degrees.
    void Rotate(Vec3 degrees) { SetLocalRotation(localRotation_ * Quat::Euler(degrees)); }

    const Mat4& LocalToWorld() const;
    /// Grows by one each time the world matrix is recomputed (after a change to this transform or an
    /// ancestor): equal values mean LocalToWorld still gives the matrix it gave then.
    uint64_t worldVersion() const {
        LocalToWorld();
        return worldVersion_;
    }
    Mat4 WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vec3 TransformPoint(Vec3 p) const { return LocalToWorld().MultiplyPoint(p); }
    Vec3 InverseTransformPoint(Vec3 p) const { return WorldToLocal().MultiplyPoint(p); }
    Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }

    Transform* parent() const { return parent_; }
    /// Re-parents; `worldPositionStays` keeps the world placement, otherwise the local values stay.
    /// A null parent makes the object a root of its world.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    Transform* GetChild(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    const std::vector<Transform*>& children() const { return children_; }
    size_t GetSiblingIndex() const;
    /// Direct child by name, or a path of names separated by "/"; null when absent.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;

    /// Placement generation, shared by every transform of every World: it grows by at least one on
    /// every call that may change a world matrix (a local position, rotation or scale set, a parent
    /// changed or left). Equal values mean no world matrix changed in between. Starts at 1.
    static uint64_t placementGeneration() { return placementGeneration_.load(std::memory_order_relaxed); }
    /// Watched placement generation, shared likewise: it grows whenever a change reaches a transform
    /// that something watches (WatchPlacement), such as the object of a collider. Equal values mean no
    /// watched transform's world matrix changed in between, whatever else moved.
    static uint64_t watchedPlacementGeneration() { return watchedGeneration_.load(std::memory_order_relaxed); }
    /// Counts one more (or one fewer) watcher of this transform's world matrix. `noteMoved`, when
    /// given, receives this transform each time a change makes its cached world matrix stale (once
    /// per change that finds it up to date); a transform has one such list, the last given, kept
    /// until its last watcher leaves. Its owner must unwatch before the list goes.
    void WatchPlacement(std::vector<const Transform*>* noteMoved = nullptr) const {
        ++watchers_;
        if (noteMoved) noteMoved_ = noteMoved;
    }
    void UnwatchPlacement() const {
        if (--watchers_ == 0) noteMoved_ = nullptr;
    }
    /// Hierarchy generation, shared likewise: it grows whenever a transform gets a new parent or leaves
    /// its parent. Equal values mean every transform has the parent it had then.
    static uint64_t hierarchyGeneration() { return hierarchyGeneration_.load(std::memory_order_relaxed); }

private:
    friend class Object;
    friend class World;
    /// Marks this transform and its subtree for recomputation and counts one placement change.
    void MarkDirty();
    /// Sets `watched` when the walk reached a watched transform.
    void MarkSubtreeDirty(bool& watched);
    void DetachFromParent();

    Object* object_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    mutable Mat4 world_;
    mutable uint64_t worldVersion_ = 0;
    // The local matrix and what it was made from: a child of a moving parent reuses it.
    mutable Mat4 local_;
    mutable Vec3 localMadeFromPosition_{};
    mutable Quat localMadeFromRotation_{};
    mutable Vec3 localMadeFromScale_{1, 1, 1};
    mutable bool localMade_ = false;
    mutable bool dirty_ = true;
    mutable uint32_t watchers_ = 0;
    mutable std::vector<const Transform*>* noteMoved_ = nullptr;
    static inline std::atomic<uint64_t> placementGeneration_{1};
    static inline std::atomic<uint64_t> watchedGeneration_{1};
    static inline std::atomic<uint64_t> hierarchyGeneration_{1};
};

}  // namespace engine
