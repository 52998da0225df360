#pragma once
// Calls a service posts now and runs at its next Poll(), so that an answer never reaches the caller
// from inside the call that asked for it. Main thread only.
#include <functional>
#include <utility>
#include <vector>

namespace platform {

class DeferredCalls {
public:
    void Post(std::function<void()> call) { calls_.push_back(std::move(call)); }

    /// Runs the calls posted before this call, in order; calls they post wait for the next Run().
    void Run() {
        std::vector<std::function<void()>> due;
        due.swap(calls_);
        for (auto& call : due) call();
    }

    /// Drops every posted call.
    void Clear() { calls_.clear(); }
    bool Empty() const { return calls_.empty(); }

private:
    std::vector<std::function<void()>> calls_;
};

}  // namespace platform
