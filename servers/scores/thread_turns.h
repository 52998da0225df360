#pragma once
// How the server's threads share the cores. A score post passes a serving thread, the writer and
// a serving thread again, each for tens of microseconds, while the log copier works in long runs;
// on a busy machine a post that waits for a core at each step waits for each turn of the others.
// Both calls change only the calling thread and need no privileges; where the system offers
// neither, they do nothing.
#include <chrono>

namespace scores {

/// Asks for short turns on a core: the thread is let in sooner when it wakes and hands the core
/// back sooner (Linux 6.12 and later; ignored before).
void AskShortTurns(std::chrono::microseconds turn);
/// The turn of the threads that carry a request: the serving threads and the writers.
inline constexpr std::chrono::microseconds kRequestTurn{200};

/// Lowers the calling thread's priority by `steps` nice steps (it cannot be raised again), so
/// that the threads that answer requests go first whenever they want a core.
void YieldToRequests(int steps);

}  // namespace scores
