#pragma once
// How accepted score posts reach the store. The serving threads never write themselves: they hand
// each post to a writer and answer when it reports back, so a thread goes on serving other
// connections while a post waits for its transaction.
#include <atomic>
#include <condition_variable>
#include <cstdint>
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
    /// How many times this writer has changed the store; it moves before a post's done is
    /// called, so a reply kept from before the post can be told apart from one kept after it.
    virtual std::uint64_t Writes() const = 0;
};

/// Writes on the calling thread, one transaction per post. For single-threaded callers.
class DirectPostWriter final : public PostWriter {
public:
    explicit DirectPostWriter(ScoreStore& store) : store_(store) {}
    void Write(PlayerPost post, PostDone done) override {
        std::string error = store_.Post(post);
        writes_.fetch_add(1, std::memory_order_release);
        done(error);
    }
    std::uint64_t Writes() const override { return writes_.load(std::memory_order_acquire); }

private:
    ScoreStore& store_;
    std::atomic<std::uint64_t> writes_{0};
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
    std::uint64_t Writes() const override { return writes_.load(std::memory_order_acquire); }

private:
    void Run();

    std::unique_ptr<ScoreStore> store_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<PlayerPost> posts_;
    std::vector<PostDone> dones_;
    bool stopping_ = false;
    std::atomic<std::uint64_t> writes_{0};
    std::thread thread_;
};

/// Several group committers, each on its own connection, for a database that runs the
/// transactions of several connections at once (PostgreSQL: a batch is then no longer limited to
/// what one database process writes). A player's posts always go to the same committer, so they
/// are stored in the order they came, and no two committers ever write the same row.
class PartitionedWriter final : public PostWriter {
public:
    explicit PartitionedWriter(std::vector<std::unique_ptr<PostWriter>> writers);

    void Write(PlayerPost post, PostDone done) override;
    std::uint64_t Writes() const override;

private:
    std::vector<std::unique_ptr<PostWriter>> writers_;
};

}  // namespace scores
