/*
 * Moves score posts from the threads that receive them to one or more writing threads. A caller's
 * Write queues the post with its callback and wakes the writer; Run takes a batch, stores it and
 * reports the outcome through the callbacks. The two queues are parallel: a post and its callback
 * sit at the same index and are added and removed under one lock. Store calls and callbacks run
 * with the lock released, so new posts can queue up meanwhile. A partitioned writer sits in front
 * and picks a committer by hash.
 */
#include "servers/scores/post_writer.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <string_view>

#include "servers/scores/thread_turns.h"

namespace scores {

GroupCommitter::GroupCommitter(std::unique_ptr<ScoreStore> store) : store_(std::move(store)) {
    // Called before the thread starts, so the store is already set up as a writer when Run makes
    // its first call.
    store_->BecomeWriter();
    thread_ = std::thread([this] {
        AskShortTurns(kRequestTurn);
        Run();
    });
}

GroupCommitter::~GroupCommitter() {
    {
        // Set under the mutex so that the change cannot fall between Run's check of the condition
        // and its sleep, which would lose the wake-up and leave join waiting.
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void GroupCommitter::Write(PlayerPost post, PostDone done) {
    {
        const std::lock_guard lock(mutex_);
        posts_.push_back(std::move(post));
        dones_.push_back(std::move(done));
    }
    wake_.notify_one();
}

void GroupCommitter::Run() {
    std::vector<PlayerPost> posts;
    std::vector<PostDone> dones;
    std::vector<PlayerPost> ordered;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !posts_.empty(); });
            if (posts_.empty()) return;  // stopping, and everything queued is written
            // With 1300 posts queued, successive rounds take 512, 512 and 276; the rest stay at
            // the front in arrival order.
            const std::size_t take = std::min(posts_.size(), kMaxBatch);
            posts.assign(std::make_move_iterator(posts_.begin()), std::make_move_iterator(posts_.begin() + static_cast<std::ptrdiff_t>(take)));
            dones.assign(std::make_move_iterator(dones_.begin()), std::make_move_iterator(dones_.begin() + static_cast<std::ptrdiff_t>(take)));
            posts_.erase(posts_.begin(), posts_.begin() + static_cast<std::ptrdiff_t>(take));
            dones_.erase(dones_.begin(), dones_.begin() + static_cast<std::ptrdiff_t>(take));
        }
        // Rows are written in key order, so that writers of several processes sharing one
        // database lock them in the same order and never wait on each other in a cycle. Posts of
        // one player keep their order (the sort is stable).
        ordered = posts;
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const PlayerPost& a, const PlayerPost& b) { return a.idUser < b.idUser; });
        // A lone post skips PostBatch and goes straight to Post. The counter rises once for a
        // whole batch, and also after a failed Post.
        if (ordered.size() == 1 || store_->PostBatch(ordered).empty()) {
            const std::string error = ordered.size() == 1 ? store_->Post(ordered[0]) : "";
            writes_.fetch_add(1, std::memory_order_release);
            for (const PostDone& done : dones) done(error);
        } else {
            // Uses posts, not ordered: sorting broke the index pairing with dones.
            for (std::size_t i = 0; i < posts.size(); ++i) {
                std::string error = store_->Post(posts[i]);
                writes_.fetch_add(1, std::memory_order_release);
                dones[i](error);
            }
        }
        store_->AfterWrites();
    }
}

PartitionedWriter::PartitionedWriter(std::vector<std::unique_ptr<PostWriter>> writers) : writers_(std::move(writers)) {}

void PartitionedWriter::Write(PlayerPost post, PostDone done) {
    // Computed before post is moved from. The list must not be empty, as the hash is reduced
    // modulo its size.
    const std::size_t hash = std::hash<std::string_view>{}(post.idUser) ^ std::hash<std::string_view>{}(post.table);
    writers_[hash % writers_.size()]->Write(std::move(post), std::move(done));
}

// The counters are read one after another, so the sum is no snapshot, but it grows whenever one of
// them does.
std::uint64_t PartitionedWriter::Writes() const {
    std::uint64_t total = 0;
    for (const auto& writer : writers_) total += writer->Writes();
    return total;
}

}  // namespace scores
