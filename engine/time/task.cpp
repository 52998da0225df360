#include "engine/time/task.h"

#include "engine/core/check.h"

namespace engine {

namespace {
const double* gTime = nullptr;
const int64_t* gFrame = nullptr;
}  // namespace

double TaskClock::Now() { return gTime ? *gTime : 0.0; }
int64_t TaskClock::Frame() { return gFrame ? *gFrame : 0; }
void TaskClock::Install(const double* time, const int64_t* frame) {
    gTime = time;
    gFrame = frame;
}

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
    if (Done()) return true;
    auto& p = handle_.promise();
    if (p.ready && !p.ready()) return false;
    p.ready = nullptr;
    handle_.resume();
    return Done();
}

void WaitSeconds::await_suspend(Task::Handle h) const {
    // Written so that NaN fails too; the task then goes on at the next frame.
    const float wait = Check(seconds >= 0, "WaitSeconds: the wait is negative or NaN") ? seconds : 0.0f;
    double until = TaskClock::Now() + wait;
    h.promise().ready = [until] { return TaskClock::Now() + 1e-9 >= until; };
}

void NextFrame::await_suspend(Task::Handle h) const {
    int64_t frame = TaskClock::Frame();
    h.promise().ready = [frame] { return TaskClock::Frame() > frame; };
}

}  // namespace engine
