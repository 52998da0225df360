#pragma once
// Delayed and repeating calls on game time, made and cancelled by name.
//
// Each call belongs to an owner (a component) and dies with it: a call whose owner's life has ended
// is dropped without running. Calls due in the same frame run in order of due time, then of scheduling.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scheduler {
public:
    /// Runs `fn` at game time `now + delay`, then every `period` seconds when `period` > 0. A negative
    /// or NaN delay or period is a caller's mistake (nothing is scheduled).
    void Add(const void* owner, std::weak_ptr<char> ownerLife, std::string name, double now, float delay,
             float period, std::function<void()> fn);
    void Cancel(const void* owner, std::string_view name);
    void CancelAll(const void* owner);
    bool IsPending(const void* owner, std::string_view name) const;
    bool IsPendingAny(const void* owner) const;
    /// Runs every call due at or before `now`. Calls added while running wait for the next Run.
    void Run(double now);
    size_t Count() const { return calls_.size(); }

private:
    struct Call {
        const void* owner;
        std::weak_ptr<char> life;
        std::string name;
        double due;
        float period;
        uint64_t order;
        bool cancelled = false;
        std::function<void()> fn;
    };
    std::vector<Call> calls_;
    uint64_t nextOrder_ = 0;
};

}  // namespace engine
