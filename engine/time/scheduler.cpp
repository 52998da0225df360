/*
 * Holds the calls in one vector, and Run is the place where they leave it: cancelling only marks
 * an entry, so Count() still includes it until the next Run ends. Run works from a sorted snapshot
 * of due points and order numbers, then finds each call again by its number.
 */
#include "engine/time/scheduler.h"

#include <algorithm>

#include "engine/core/check.h"

namespace engine {

void Scheduler::Add(const void* owner, std::weak_ptr<char> life, std::string name, const Clock& clock, float delay,
                    float period, std::function<void()> fn) {
    AddFrom(clock.Now(), owner, std::move(life), std::move(name), clock, delay, period, std::move(fn));
}

void Scheduler::AddFrom(GameInstant from, const void* owner, std::weak_ptr<char> life, std::string name,
                        const Clock& clock, float delay, float period, std::function<void()> fn) {
    // Written so that NaN fails too. Logged once per name in release.
    if (!(delay >= 0)) return Mistake("delayed call '" + name + "': the delay is negative or NaN", name);
    if (!(period >= 0)) return Mistake("delayed call '" + name + "': the period is negative or NaN", name);
    // The order number breaks ties between equal due points and also identifies the call in Run. A
    // second call with the same owner and name is added beside the first, not in place of it.
    calls_.push_back(Call{owner, std::move(life), std::move(name), clock.After(from, delay), period, nextOrder_++, false,
                          std::move(fn)});
}

void Scheduler::Cancel(const void* owner, std::string_view name) {
    for (auto& c : calls_)
        if (c.owner == owner && c.name == name) c.cancelled = true;
}

void Scheduler::CancelAll(const void* owner) {
    for (auto& c : calls_)
        if (c.owner == owner) c.cancelled = true;
}

bool Scheduler::IsPending(const void* owner, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return c.owner == owner && c.name == name && !c.cancelled && !c.life.expired();
    });
}

bool Scheduler::IsPendingAny(const void* owner) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return c.owner == owner && !c.cancelled && !c.life.expired(); });
}

void Scheduler::Run(const Clock& clock) {
    // Pick the calls that are due now, in order; calls made while they run wait for the next frame.
    const GameInstant now = clock.Now();
    std::vector<std::pair<GameInstant, uint64_t>> due;
    for (const auto& c : calls_)
        if (!c.cancelled && c.due <= now) due.emplace_back(c.due, c.order);
    // Pairs compare by due point first, then by order number.
    std::sort(due.begin(), due.end());
    for (auto [dueTime, order] : due) {
        // Looked up afresh for each entry, since a call run earlier in this loop may have
        // cancelled this one or moved the vector.
        auto it = std::find_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.order == order; });
        if (it == calls_.end() || it->cancelled) continue;
        if (it->life.expired()) {
            it->cancelled = true;
            continue;
        }
        std::function<void()> fn = it->fn;  // the call may add calls and move the vector
        if (it->period > 0) {
            // Counted from the old due point, not from now, so lateness does not build up: a 0.5 s
            // period due at 1.0 s but run at 1.01 s is next due at 1.5 s. A call that is several
            // periods late runs once per Run until it has caught up.
            it->due = clock.After(it->due, it->period);
        } else {
            // Marked before fn runs, so inside its own call IsPending no longer counts it.
            it->cancelled = true;
        }
        running_ = true;
        // Taken from the snapshot because it->due may already hold the next point.
        runningDue_ = dueTime;
        fn();
        running_ = false;
    }
    std::erase_if(calls_, [](const Call& c) { return c.cancelled || c.life.expired(); });
}

}  // namespace engine
