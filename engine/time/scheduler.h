#pragma once
// Delayed and repeating calls on game time, made and cancelled by name.
//
// Each call belongs to an owner (a component) and dies with it: a call whose owner's life has ended
// is dropped without running. Calls due in the same frame run in order of due time, then of scheduling.
// Due times are exact points of the clock's step count (see clock.h): a call is due on the first
// frame whose game time has reached its point, with no tolerance either way.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/time/clock.h"

namespace engine {

class Scheduler {
public:
    /// Runs `fn` `delay` seconds of game time after the clock's now, then every `period` seconds when
    /// `period` > 0. A negative or NaN delay or period is a caller's mistake (nothing is scheduled).
    void Add(const void* owner, std::weak_ptr<char> ownerLife, std::string name, const Clock& clock, float delay,
             float period, std::function<void()> fn);
    /// The same, with `delay` counted from `from` (a point not after the clock's now).
    void AddFrom(GameInstant from, const void* owner, std::weak_ptr<char> ownerLife, std::string name,
                 const Clock& clock, float delay, float period, std::function<void()> fn);
    /// While a call runs, the point it was due (its frame may have come later); otherwise the clock's now.
    GameInstant DueOfRunningCall(const Clock& clock) const { return running_ ? runningDue_ : clock.Now(); }
    void Cancel(const void* owner, std::string_view name);
    void CancelAll(const void* owner);
    bool IsPending(const void* owner, std::string_view name) const;
    bool IsPendingAny(const void* owner) const;
    /// Runs every call due at or before the clock's now. Calls added while running wait for the next Run.
    void Run(const Clock& clock);
    size_t Count() const { return calls_.size(); }

private:
    struct Call {
        const void* owner;
        std::weak_ptr<char> life;
        std::string name;
        GameInstant due;
        float period;
        uint64_t order;
        bool cancelled = false;
        std::function<void()> fn;
    };
    std::vector<Call> calls_;
    uint64_t nextOrder_ = 0;
    bool running_ = false;
    GameInstant runningDue_;
};

}  // namespace engine
