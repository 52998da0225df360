#pragma once
// Resumable tasks: C++20 coroutines that wait on game time, the next frame or any condition
// (such as a web request being done). A task runs at once up to its first wait; the world resumes it
// once per frame when its wait is over. The owner holds the coroutine: destroying the owner destroys
// the task, so a late reply never touches a destroyed object.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/time/clock.h"

namespace engine {

class Task {
public:
    struct promise_type {
        std::function<bool()> ready;  ///< the current wait; empty while running
        bool finished = false;
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            finished = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Task& operator=(Task&& o) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    bool Done() const { return !handle_ || handle_.promise().finished; }
    /// Resumes the coroutine when its wait is over; returns Done().
    bool Poll();

private:
    Handle handle_{};
};

/// Where waits read the time; the world installs its clock here (none: time stands at 0).
struct TaskClock {
    static int64_t Frame();
    static void Install(const Clock* clock);
};

/// Waits `seconds` (>= 0) of game time (frozen while the time scale is 0): resumes on the first frame
/// that reaches the exact point of the clock's steps that many seconds on (see clock.h).
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};

/// Waits until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};

/// Waits until `condition` is true (checked once per frame).
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Task::Handle h) const { h.promise().ready = condition; }
    void await_resume() const noexcept {}
};

/// Waits until a request (anything with IsDone()) has completed.
template <class Request>
WaitUntil Completion(std::shared_ptr<Request> request) {
    return WaitUntil{[request] { return request->IsDone(); }};
}

}  // namespace engine
