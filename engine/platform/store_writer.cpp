/*
 * Runs a background thread that puts store snapshots on disk one at a time. Submit places a
 * snapshot in a single waiting slot and wakes Run, which takes it out, calls Write with the mutex
 * released and queues the Result for TakeResults. The mutex guards the slot, the flags, the
 * results and the figures, so callers never hold it across disk work.
 */
#include "engine/platform/store_writer.h"

#include <system_error>
#include <utility>

namespace engine {

StoreWriter::StoreWriter(bool fileGood, Replace replace)
    : replace_(replace ? std::move(replace) : Replace(&ReplaceFileKeepingPrevious)), fileGood_(fileGood) {
    thread_ = std::thread([this] { Run(); });
}

StoreWriter::~StoreWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void StoreWriter::Submit(Snapshot snapshot) {
    {
        std::lock_guard lock(mutex_);
        // With snapshot 1 being written and 2 waiting, submitting 3 drops 2: coalesced becomes 1
        // and two writes happen in all.
        if (waiting_) ++figures_.coalesced;
        waiting_ = std::move(snapshot);
    }
    wake_.notify_all();
}

void StoreWriter::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !waiting_ && !writing_; });
}

bool StoreWriter::Busy() const {
    std::lock_guard lock(mutex_);
    return waiting_ || writing_;
}

std::vector<StoreWriter::Result> StoreWriter::TakeResults() {
    std::lock_guard lock(mutex_);
    return std::exchange(results_, {});
}

StoreWriter::Figures StoreWriter::figures() const {
    std::lock_guard lock(mutex_);
    return figures_;
}

void StoreWriter::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return waiting_ || stopping_; });
        // Stopping still writes what waits: a clean exit loses nothing.
        if (!waiting_) return;
        Snapshot snapshot = std::move(*waiting_);
        waiting_.reset();
        writing_ = true;
        ++figures_.written;
        lock.unlock();
        Result result = Write(snapshot);
        lock.lock();
        writing_ = false;
        // Stored under the same lock that clears writing_, so a thread woken from WaitIdle finds
        // this result in TakeResults.
        results_.push_back(std::move(result));
        idle_.notify_all();
    }
}

StoreWriter::Result StoreWriter::Write(const Snapshot& snapshot) {
    Result result{snapshot.number, false, {}};
    const std::filesystem::path folder = snapshot.file.parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            result.error = {ec.message(), "cannot create folder " + folder.string() + ": " + ec.message()};
            return result;
        }
    }
    result.ok = replace_(snapshot.file, snapshot.previous, fileGood_, snapshot.content, result.error);
    // A failed write leaves the flag as it was; after one success every later write asks to keep
    // the file it replaces.
    if (result.ok) fileGood_ = true;
    return result;
}

}  // namespace engine
