#include "engine/core/serial_worker.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

namespace {
constexpr int kBackgroundNice = 10;
}

SerialWorker::SerialWorker(Priority priority) : thread_([this, priority] { Run(priority); }) {}

SerialWorker::~SerialWorker() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void SerialWorker::Post(std::function<void()> task) {
    {
        const std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
}

void SerialWorker::Drain() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return tasks_.empty() && !running_; });
}

void SerialWorker::Run(Priority priority) {
    // Linux keeps a nice value per thread (the process id form names the calling thread), and a
    // program started from this thread inherits it. A failure leaves the normal priority.
    if (priority == Priority::background) {
        const id_t self = static_cast<id_t>(gettid());
        errno = 0;
        const int now = getpriority(PRIO_PROCESS, self);
        if (errno == 0) setpriority(PRIO_PROCESS, self, now + kBackgroundNice);
    }
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        if (tasks_.empty()) return;  // stopping, and nothing left
        std::function<void()> task = std::move(tasks_.front());
        tasks_.pop_front();
        running_ = true;
        lock.unlock();
        task();
        lock.lock();
        running_ = false;
        if (tasks_.empty()) idle_.notify_all();
    }
}

}  // namespace engine
