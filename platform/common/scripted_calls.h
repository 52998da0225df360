#pragma once
// The recording and answering part of a fake service operation: every call is recorded with its
// arguments; it is answered at once from the scripted answers (the queue first, then the default),
// or left pending until the test completes it.
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/common/reply.h"

namespace platform {

template <class Call, class Result>
class ScriptedCalls {
public:
    /// The answer of the next unanswered call, used once. Answers queue in order.
    void Script(Result answer) { scripted_.push_back(std::move(answer)); }
    /// The answer of every call once the queue is empty; none (the default) leaves calls pending.
    void SetDefault(std::optional<Result> answer) { default_ = std::move(answer); }

    /// What the fake's operation does.
    ReplyPtr<Result> Answer(Call call) {
        calls_.push_back(std::move(call));
        auto reply = PendingReply<Result>();
        if (!scripted_.empty()) {
            reply->Complete(std::move(scripted_.front()));
            scripted_.pop_front();
        } else if (default_) {
            reply->Complete(*default_);
        } else {
            pending_.push_back(reply);
        }
        return reply;
    }

    /// Completes the oldest pending call; false when none is pending.
    bool CompleteNext(Result answer) {
        if (pending_.empty()) return false;
        std::shared_ptr<Reply<Result>> reply = std::move(pending_.front());
        pending_.pop_front();
        reply->Complete(std::move(answer));
        return true;
    }

    size_t PendingCount() const { return pending_.size(); }
    /// Every call made so far, oldest first.
    const std::vector<Call>& Calls() const { return calls_; }

private:
    std::vector<Call> calls_;
    std::deque<Result> scripted_;
    std::optional<Result> default_;
    std::deque<std::shared_ptr<Reply<Result>>> pending_;
};

}  // namespace platform
