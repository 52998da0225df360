#pragma once
// How accepted score posts reach the store. The serving threads never write themselves: they hand
// each post to a writer and answer when it reports back, so a thread goes on serving other
// connections while a post waits for its transaction.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "servers/scores/score_store.h"

namespace scores {

/// Receives "" once the post is stored, or the reason it is not. May run on another thread.
using PostDone = std::function<void(const std::string& error)>;

class PostWriter {
public:
    virtual ~PostWriter() = default;
    virtual void Write(PlayerPost post, PostDone done) = 0;
};

/// Writes on the calling thread, one transaction per post. For single-threaded callers.
class DirectPostWriter final : public PostWriter {
public:
    explicit DirectPostWriter(ScoreStore& store) : store_(store) {}
    void Write(PlayerPost post, PostDone done) override { done(store_.Post(post)); }

private:
    ScoreStore& store_;
};

/// One writing thread with its own connection. Posts that arrive while a transaction runs wait
/// and then go together into the next one (at most kMaxBatch), so the cost of a commit is shared
/// by all posts of a busy moment while a lone post is written at once. A failed batch is written
/// again post by post, so one failing post cannot refuse the others.
class GroupCommitter final : public PostWriter {
public:
    static constexpr std::size_t kMaxBatch = 512;

    explicit GroupCommitter(std::unique_ptr<ScoreStore> store);
    /// Writes what is queued, then stops.
    ~GroupCommitter() override;

    void Write(PlayerPost post, PostDone done) override;

private:
    void Run();

    std::unique_ptr<ScoreStore> store_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<PlayerPost> posts_;
    std::vector<PostDone> dones_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace scores
