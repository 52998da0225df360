/*
 * Runs coroutines by polling: an awaiter stores its condition in the promise's ready, and Poll
 * tests it and resumes the coroutine once it holds. Time waits read the one installed clock, which
 * must stay alive while it is installed.
 */
#include "engine/time/task.h"

#include "engine/core/check.h"

namespace engine {

namespace {
const Clock* gClock = nullptr;
const Clock& Current() {
    static const Clock standing;  // no world: time stands at 0
    return gClock ? *gClock : standing;
}
}  // namespace

int64_t TaskClock::Frame() { return gClock ? gClock->frameCount : 0; }
void TaskClock::Install(const Clock* clock) { gClock = clock; }

Task& Task::operator=(Task&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Task::~Task() {
    if (handle_) handle_.destroy();
}

bool Task::Poll() {
    // A finished coroutine is suspended at its final point, where resuming it would be undefined
    // behaviour.
    if (Done()) return true;
    auto& p = handle_.promise();
    if (p.ready && !p.ready()) return false;
    // Cleared before resuming, since the resumed body stores its next wait here.
    p.ready = nullptr;
    handle_.resume();
    return Done();
}

void WaitSeconds::await_suspend(Task::Handle h) const {
    // Written so that NaN fails too; the task then goes on at the next frame.
    const float wait = Check(seconds >= 0, "WaitSeconds: the wait is negative or NaN") ? seconds : 0.0f;
    const GameInstant until = Current().After(wait);
    h.promise().ready = [until] { return Current().Now() >= until; };
}

void NextFrame::await_suspend(Task::Handle h) const {
    int64_t frame = TaskClock::Frame();
    // Strictly greater, so another poll in the same frame does not end the wait.
    h.promise().ready = [frame] { return TaskClock::Frame() > frame; };
}

}  // namespace engine
