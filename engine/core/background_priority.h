#pragma once
// Work that runs beside the frame's thread and must not take its core: loading content while the
// window opens, say. With two cores and three busy threads, the scheduler otherwise shares the
// cores evenly and the window, which the player waits for, opens last.
#include <sys/resource.h>

namespace engine {

/// Lowers the calling thread's scheduling priority (nice +10; on Linux, priority is per thread, and
/// threads it starts inherit it). A thread may always lower its own priority, so this needs no
/// right; should it fail, the thread simply keeps its priority.
inline void LowerThisThreadsPriority() { setpriority(PRIO_PROCESS, 0, 10); }

}  // namespace engine
