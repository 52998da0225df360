#include "servers/scores/thread_turns.h"

#if defined(__linux__)
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#endif

namespace scores {

#if defined(__linux__)
namespace {

// The kernel's struct sched_attr (include/uapi/linux/sched/types.h): for the normal policy,
// sched_runtime is the length of a turn.
struct SchedAttr {
    std::uint32_t size;
    std::uint32_t policy;
    std::uint64_t flags;
    std::int32_t nice;
    std::uint32_t priority;
    std::uint64_t runtime;
    std::uint64_t deadline;
    std::uint64_t period;
    std::uint32_t utilMin;
    std::uint32_t utilMax;
};

id_t ThisThread() { return static_cast<id_t>(syscall(SYS_gettid)); }

}  // namespace

void AskShortTurns(std::chrono::microseconds turn) {
    SchedAttr attr{};
    attr.size = sizeof attr;
    attr.policy = SCHED_OTHER;
    attr.nice = getpriority(PRIO_PROCESS, ThisThread());
    attr.runtime = static_cast<std::uint64_t>(std::chrono::nanoseconds(turn).count());
    syscall(SYS_sched_setattr, 0, &attr, 0U);  // an older kernel ignores the turn or refuses
}

void YieldToRequests(int steps) {
    const id_t thread = ThisThread();
    setpriority(PRIO_PROCESS, thread, getpriority(PRIO_PROCESS, thread) + steps);
}
#else
void AskShortTurns(std::chrono::microseconds) {}
void YieldToRequests(int) {}
#endif

}  // namespace scores
