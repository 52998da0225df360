#pragma once
// A thread of its own that runs the tasks handed to it one at a time, in the order given: work that
// must not hold up its caller (a frame) but must keep its order, such as running other programs
// and writing what they did.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

class SerialWorker {
public:
    /// `background`: the thread, and the programs it starts, run at a lower priority (nice +10), so
    /// that beside a busy game they take what the game leaves, yet run at full speed on an idle
    /// machine.
    enum class Priority { normal, background };
    explicit SerialWorker(Priority priority = Priority::normal);
    /// Runs every task already handed over, then ends the thread.
    ~SerialWorker();
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

    /// Queues a task; it runs after every task queued before it.
    void Post(std::function<void()> task);
    /// Waits until every task queued before the call has run.
    void Drain();

private:
    void Run(Priority priority);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> tasks_;
    bool running_ = false;
    bool stopping_ = false;
    std::thread thread_;  // last: it starts once everything above is made
};

}  // namespace engine
