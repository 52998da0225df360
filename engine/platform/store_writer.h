#pragma once
// The settings store's writer thread: it puts whole snapshots of the store on disk, one after the
// other, so that the thread that asked never waits on the disk.
//
// Order and coalescing. Snapshots are numbered by the store as it hands them over. A snapshot
// waiting while an earlier one is being written is replaced by a newer one (the newer holds every
// value of the older), so saves that come faster than the disk become one write, and a write is
// never followed by one of an older snapshot.
//
// Each write is atomic and synced (ReplaceFileKeepingPrevious by default): a kill at any moment
// leaves the previous generation or the new one on disk, never a mix. Missing parent folders are
// created first. The outcome of every write is kept until the store takes it (TakeResults).
//
// The destructor finishes the write under way and the one waiting, then joins the thread: nothing
// handed over is lost on a clean exit.
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/platform/atomic_file.h"

namespace engine {

class StoreWriter {
public:
    /// Puts `content` in place of `file`, keeping the replaced file as `previous` when
    /// `keepPrevious`; the shape of ReplaceFileKeepingPrevious, which is the default.
    using Replace = std::function<bool(const std::filesystem::path& file, const std::filesystem::path& previous,
                                       bool keepPrevious, std::string_view content, FileError& error)>;

    struct Snapshot {
        uint64_t number = 0;  ///< increasing with every snapshot handed over
        std::filesystem::path file;
        std::filesystem::path previous;
        std::string content;
    };
    struct Result {
        uint64_t number = 0;
        bool ok = false;
        FileError error;
    };
    struct Figures {
        uint64_t written = 0;    ///< writes attempted
        uint64_t coalesced = 0;  ///< snapshots replaced by a newer one before their write began
    };

    /// `fileGood`: the file on disk holds a whole generation now, so the first write keeps it as
    /// the previous one. A null `replace` uses ReplaceFileKeepingPrevious.
    StoreWriter(bool fileGood, Replace replace = nullptr);
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    /// Hands `snapshot` over and returns at once; a snapshot still waiting is dropped for it.
    void Submit(Snapshot snapshot);
    /// Waits until every snapshot handed over so far has been written (or has failed).
    void WaitIdle();
    /// True while a snapshot waits or is being written.
    bool Busy() const;
    /// The outcomes of the writes finished since the last call, oldest first.
    std::vector<Result> TakeResults();
    Figures figures() const;

private:
    void Run();
    Result Write(const Snapshot& snapshot);

    Replace replace_;
    bool fileGood_;  // writer thread only: the file holds a whole generation
    mutable std::mutex mutex_;
    std::condition_variable wake_;   // a snapshot arrived or the writer is stopping
    std::condition_variable idle_;   // a write finished
    std::optional<Snapshot> waiting_;
    bool writing_ = false;
    bool stopping_ = false;
    std::vector<Result> results_;
    Figures figures_;
    std::thread thread_;
};

}  // namespace engine
