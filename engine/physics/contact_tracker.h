#pragma once
// The set of touching collider pairs from one physics step to the next, and the enter and exit
// callbacks it owes.
//
// Callbacks are queued and delivered by Flush(), in order: within one update every exit comes
// before every enter, each group in pair order (by the colliders' creation ranks). A callback may
// disable or destroy colliders; the exits that causes are queued behind and delivered by the same
// Flush. Each callback reaches every component that is not destroyed (enabled or not) on the
// collider's object and, when the collider belongs to a body on another object, on the body's
// object; the receivers are fixed when the pair starts touching.
#include <deque>
#include <map>
#include <vector>

#include "engine/core/handle.h"
#include "engine/physics/contact.h"
#include "engine/physics/contact_geometry.h"

namespace engine {

class Collider;
class Object;

/// A pair of colliders by creation rank, lower first.
struct PairKey {
    int lo = 0;
    int hi = 0;
    auto operator<=>(const PairKey&) const = default;
};

enum class PairKind { collision, trigger };

class ContactTracker {
public:
    struct Side {
        Collider* collider = nullptr;
        Object* bodyObject = nullptr;  ///< the object of the body the collider belongs to, or null
    };
    /// A pair touching now. For a collision, `face` and `points` are given for `first` (the normal
    /// points from `second` toward `first`); they are read only when the pair is new.
    struct Touch {
        PairKey key;
        PairKind kind = PairKind::collision;
        Side first;
        Side second;
        ContactAxis face;
        std::vector<Vec3> points;
    };
    struct Pair {
        PairKind kind = PairKind::collision;
        Collider* first = nullptr;
        Collider* second = nullptr;
        ContactAxis face;  ///< as decided when the pair started touching, for `first`
    };

    /// The pair as it stood after the last update, or null.
    const Pair* Find(PairKey key) const;
    /// Replaces the touching set with `touching` (sorted by key, no key twice). Pairs no longer in
    /// it, or whose kind changed, end; new ones start.
    void Update(std::vector<Touch> touching);
    /// Ends every pair of this collider (it is going away).
    void Remove(const Collider& collider);
    /// Delivers the queued callbacks; a nested call returns at once and leaves them to the outer one.
    void Flush();
    /// Forgets every pair without callbacks.
    void Clear();
    size_t size() const { return pairs_.size(); }

private:
    struct Receivers {
        Ref<Object> objects[2];
    };
    struct Record {
        Pair pair;
        Receivers firstReceivers;
        Receivers secondReceivers;
    };
    struct Event {
        bool enter = true;
        Record record;
        std::vector<Vec3> points;
    };
    static Receivers ReceiversOf(const Side& side);
    void QueueExit(const Record& record) { queue_.push_back({false, record, {}}); }
    void Deliver(const Event& e);

    std::map<PairKey, Record> pairs_;
    std::deque<Event> queue_;
    bool flushing_ = false;
};

}  // namespace engine
