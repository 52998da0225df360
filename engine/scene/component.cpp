/*
 * Keeps a component's enabled state, its named operations and its tasks, and passes timing on to
 * the world's scheduler. Delayed calls are stored by name and come back through CallByName, so the
 * operation is looked up when the call is due. The destroyed_ flag turns away new calls and tasks,
 * while the life token accompanies every call handed to the scheduler.
 */
#include "engine/scene/component.h"

#include <algorithm>

#include "engine/core/check.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace engine {

// Scheduled closures hold a bare this, so the life ends here, before the members they would use
// are torn down.
Component::~Component() { life_.End(); }

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // This runs ahead of the created_ test, so a component still waiting for OnCreate is queued
    // too. world() goes through object_, hence the null check first.
    if (value && object_ && !object_->isTemplate()) {
        if (!firstTickDone_) world().FirstTickMayBeDue(*this);
        world().Wake(*this);
    }
    if (!created_ || destroyed_) return;
    bool shouldBeOn = IsActiveAndEnabled();
    if (shouldBeOn && !enabledNotified_) {
        // The flag changes before the hook runs. If OnEnable calls SetEnabled(false), the nested
        // call sees it set and runs OnDisable at once, keeping the two paired. On an inactive
        // object neither hook runs.
        enabledNotified_ = true;
        OnEnable();
    } else if (!shouldBeOn && enabledNotified_) {
        enabledNotified_ = false;
        OnDisable();
    }
}

void Component::Expose(std::string name, std::function<void()> fn) {
    Expose(std::move(name), [fn = std::move(fn)](const MessageArg&) { fn(); });
}

void Component::Expose(std::string name, std::function<void(const MessageArg&)> fn) {
    if (!calls_) calls_ = std::make_unique<std::vector<NamedCall>>();
    for (auto& c : *calls_)
        if (c.name == name) {
            // Exposing a name again replaces its function, so pending calls under that name run
            // the new one.
            c.fn = std::move(fn);
            return;
        }
    calls_->push_back({std::move(name), std::move(fn)});
}

bool Component::HasCall(std::string_view name) const {
    return calls_ && std::any_of(calls_->begin(), calls_->end(), [&](const NamedCall& c) { return c.name == name; });
}

bool Component::CallByName(std::string_view name, const MessageArg& arg) {
    if (!calls_ || destroyed_) return false;
    for (auto& c : *calls_)
        if (c.name == name) {
            auto fn = c.fn;  // the call may expose more names
            fn(arg);
            return true;
        }
    return false;
}

bool Component::Exposes(std::string_view name, std::string_view caller) const {
    if (HasCall(name)) return true;
    // Names are exposed in the constructor, so a name missing now is missing for good: a misspelt
    // or unregistered operation that would otherwise be dropped in silence.
    Mistake(std::string(caller) + ": " + std::string(TypeName()) + " on '" + (object_ ? object_->Path() : "?") +
                "' exposes no operation '" + std::string(name) + "'",
            name);
    return false;
}

void Component::Invoke(std::string_view name, float seconds) {
    if (destroyed_ || !Exposes(name, "Invoke")) return;
    // The closure outlives this call, so it needs its own copy of the name rather than the
    // caller's view.
    std::string n(name);
    world().scheduler().Add(this, life_.Watch(), n, world().clock(), seconds, 0,
                            [this, n] { CallByName(n); });
}

void Component::InvokeAfterDue(std::string_view name, float seconds) {
    if (destroyed_ || !Exposes(name, "InvokeAfterDue")) return;
    std::string n(name);
    Scheduler& scheduler = world().scheduler();
    // If a call due at 1.00 runs in a frame at 1.03, a delay of 0.5 counts from 1.00 and ends at
    // 1.50, not 1.53.
    scheduler.AddFrom(scheduler.DueOfRunningCall(world().clock()), this, life_.Watch(), n, world().clock(), seconds,
                      0, [this, n] { CallByName(n); });
}

void Component::InvokeRepeating(std::string_view name, float firstDelay, float period) {
    if (destroyed_ || !Exposes(name, "InvokeRepeating")) return;
    // Written so that NaN fails too; a period of 0 would run the call every frame at once.
    if (!(period > 0)) return Mistake("InvokeRepeating '" + std::string(name) + "': the period is not above 0", name);
    std::string n(name);
    // A first delay of 2 and a period of 0.5 make the call due at 2, 2.5, 3 and so on.
    world().scheduler().Add(this, life_.Watch(), n, world().clock(), firstDelay, period,
                            [this, n] { CallByName(n); });
}

void Component::CancelInvoke(std::string_view name) { world().scheduler().Cancel(this, name); }
void Component::CancelInvoke() { world().scheduler().CancelAll(this); }
bool Component::IsInvoking(std::string_view name) const { return world().scheduler().IsPending(this, name); }
bool Component::IsInvoking() const { return world().scheduler().IsPendingAny(this); }

void Component::StartTask(Task task) {
    // A task that never had to wait arrives already done and is not stored.
    if (task.Done() || destroyed_) return;
    tasks_.push_back(std::move(task));
    world().taskOwners_.emplace_back(this);
}

size_t Component::RunningTasks() const {
    // Finished tasks may still sit in tasks_, so its size alone would count too many.
    return static_cast<size_t>(std::count_if(tasks_.begin(), tasks_.end(), [](const Task& t) { return !t.Done(); }));
}

}  // namespace engine
