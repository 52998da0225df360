#pragma once
// One asynchronous answer of a service. The caller holds it as ReplyPtr<T> and reads it once
// IsDone() is true; a task waits for it with `co_await engine::Completion(reply)`, so the wait dies
// with the task's owner and a late answer never reaches a destroyed object.
//
// Main thread only. A service completes each reply once: at the call when the answer is known at
// once (offline), otherwise from its Poll(); a fake when the test says so. A reply never completes
// after its service is destroyed: one still pending then stays pending, which is why the services
// are made before the game and destroyed after it.
#include <cassert>
#include <memory>
#include <optional>
#include <utility>

namespace platform {

template <class T>
class Reply {
public:
    bool IsDone() const { return value_.has_value(); }

    /// The answer. Before IsDone() it is a caller's mistake: asserts, and reads as a default T.
    const T& Value() const {
        assert(IsDone());
        static const T neutral{};
        return value_ ? *value_ : neutral;
    }

    /// For the service: fixes the answer. A second completion asserts and is ignored.
    void Complete(T value) {
        assert(!IsDone());
        if (!value_) value_ = std::move(value);
    }

private:
    std::optional<T> value_;
};

/// What a caller holds.
template <class T>
using ReplyPtr = std::shared_ptr<const Reply<T>>;

template <class T>
std::shared_ptr<Reply<T>> PendingReply() {
    return std::make_shared<Reply<T>>();
}

template <class T>
std::shared_ptr<Reply<T>> CompletedReply(T value) {
    auto reply = std::make_shared<Reply<T>>();
    reply->Complete(std::move(value));
    return reply;
}

}  // namespace platform
