/*
 * Keeps a map of touching collider pairs and turns its changes into queued events. Update walks
 * the new touches and the stored map side by side in key order, while Remove ends pairs between
 * updates; both only queue. Flush then hands the events one by one to Deliver, which calls the
 * components through the receivers stored in the record.
 */
#include "engine/physics/contact_tracker.h"

#include "engine/physics/collider.h"
#include "engine/scene/object.h"

namespace engine {

namespace {

template <class Fn>
void ForEachComponent(Object& o, Fn&& fn) {
    // A callback may add or destroy components: work on a snapshot and skip the dead.
    std::vector<Ref<Component>> snapshot;
    snapshot.reserve(o.components().size());
    for (const auto& c : o.components()) snapshot.emplace_back(c.get());
    for (auto& ref : snapshot)
        if (Component* c = ref.get()) fn(*c);
}

}  // namespace

const ContactTracker::Pair* ContactTracker::Find(PairKey key) const {
    auto it = pairs_.find(key);
    return it == pairs_.end() ? nullptr : &it->second.pair;
}

// The second slot stays empty when the body sits on the collider's own object; otherwise its
// components would be called twice.
ContactTracker::Receivers ContactTracker::ReceiversOf(const Side& side) {
    Receivers r;
    r.objects[0].Reset(&side.collider->object());
    if (side.bodyObject && side.bodyObject != &side.collider->object()) r.objects[1].Reset(side.bodyObject);
    return r;
}

void ContactTracker::Update(std::vector<Touch> touching) {
    // Enters wait here until the last exit is queued, including those of the trailing loop.
    std::vector<Event> enters;
    std::map<PairKey, Record> next;
    auto old = pairs_.begin();
    for (Touch& t : touching) {
        // With old keys (1,2), (1,5) and touches (1,3), (1,5), the first touch ends (1,2) and
        // enters; the second finds (1,5) and carries it over.
        for (; old != pairs_.end() && old->first < t.key; ++old) QueueExit(old->second);
        if (old != pairs_.end() && old->first == t.key) {
            bool same = old->second.pair.kind == t.kind;
            // The old record is copied whole, so face and receivers stay those of the first touch.
            if (same) next.emplace(t.key, old->second);  // still touching
            else QueueExit(old->second);                 // a pair whose kind changed ends, then starts again
            ++old;
            if (same) continue;
        }
        Record r;
        r.pair = {t.kind, t.first.collider, t.second.collider, t.face};
        r.firstReceivers = ReceiversOf(t.first);
        r.secondReceivers = ReceiversOf(t.second);
        next.emplace(t.key, r);
        enters.push_back({true, r, std::move(t.points)});
    }
    for (; old != pairs_.end(); ++old) QueueExit(old->second);
    pairs_ = std::move(next);
    for (Event& e : enters) queue_.push_back(std::move(e));
}

void ContactTracker::Remove(const Collider& collider) {
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->second.pair.first == &collider || it->second.pair.second == &collider) {
            QueueExit(it->second);
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
}

void ContactTracker::Clear() {
    pairs_.clear();
    // Owed callbacks are dropped too; called from a callback, this ends the running Flush after
    // the current event.
    queue_.clear();
}

void ContactTracker::Flush() {
    if (flushing_) return;
    flushing_ = true;
    while (!queue_.empty()) {
        // Taken out before delivery, because a callback may queue more events or clear the queue.
        Event e = std::move(queue_.front());
        queue_.pop_front();
        Deliver(e);
    }
    flushing_ = false;
}

void ContactTracker::Deliver(const Event& e) {
    const Pair& p = e.record.pair;
    // The face is given for the first collider: axis y with sign +1 gives it (0, 1, 0) and the
    // second (0, -1, 0).
    Vec3 normal = AxisVector(p.face.axis, p.face.sign);
    auto send = [&](const Receivers& to, Collider* self, Collider* other, Vec3 n) {
        Contact contact{other, &other->object(), self, e.points, n};
        for (const Ref<Object>& ref : to.objects) {
            Object* o = ref.get();
            if (!o) continue;
            ForEachComponent(*o, [&](Component& c) {
                if (p.kind == PairKind::trigger) {
                    if (e.enter) c.OnTriggerEnter(*other);
                    else c.OnTriggerExit(*other);
                } else {
                    if (e.enter) c.OnContactEnter(contact);
                    else c.OnContactExit(contact);
                }
            });
        }
    };
    send(e.record.firstReceivers, p.first, p.second, normal);
    send(e.record.secondReceivers, p.second, p.first, -normal);
}

}  // namespace engine
