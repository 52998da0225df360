#pragma once
// The persistent key/value settings store: text and integer values by key, kept in one file in
// the user data folder. Changes live in memory until Save(), which hands a copy of every value (a
// snapshot) to the store's writer thread and returns at once; the writer replaces the file
// atomically (temporary file named per process, fsync, rename, fsync of the folder), so a crash
// during a save leaves either the old or the new file (see engine/platform/store_writer.h).
//
// Durability. The frame thread never waits on the disk for an ordinary Save(). Snapshots are
// written in the order they were taken, and saves that come faster than the disk are merged into
// one write of the newest snapshot. So a kill loses at most the saves of the last moments (the
// write under way and the one waiting: a fraction of a second on a sound disk), never corrupts the
// file and never mixes two generations. Code that must not lose a save even to a kill right after
// it (a purchase, before the game shows its result) uses SaveNow() or a SaveGroup that waits
// (the default): they return only once the values are on disk. Flush() waits for every save asked
// so far; Close(), Open() and the destructor flush and stop the writer, so a clean exit loses
// nothing.
//
// Generations. Each save keeps the file it replaces as `<file>.prev`, so two generations lie on
// disk and at every moment at least one of them is whole (see ReplaceFileKeepingPrevious). Open()
// loads `<file>`; when it is damaged (torn, flipped bits, garbage, over a limit, a folder or
// something else in its place) it is renamed to `<file>.damaged-<YYYYmmdd-HHMMSS>` (never deleted)
// and `<file>.prev` is loaded instead, with one warning naming both files. Only when neither is
// good does the store start empty. A damaged file is never overwritten: when it cannot be set
// aside, saves fail until it can.
//
// Failed saves. A failed write keeps every value in memory; the next Save() writes them again.
// LastSaveError() tells why the store is not on disk, so the game can tell the player; each cause
// is logged once (as an error) per store. A write's outcome reaches the store when it asks next
// (Save(), SavesFailing(), LastSaveError(), Flush()).
//
// File format (text): one header line "settings-store 1 <entries> <body bytes> <crc32 of body, 8 hex>",
// then one line per entry, "t <key> <text>" or "i <key> <decimal int>". Keys and texts are escaped:
// every byte outside '!'..'~', and '%' itself, is written as "%XX", so any bytes (";", newlines, NUL)
// survive. The checksum and the byte count catch truncation, flipped bytes and hand edits.
//
// Limits (a file over any of them loads as damaged; a store over them is not saved, the save
// fails with the reason): the file kMaxFileBytes, kMaxEntries entries, keys of kMaxKeyBytes and
// values of kMaxValueBytes (both counted unescaped).
//
// Save groups. Code that changes several values at one moment (the end of a run, the first launch)
// opens a SaveGroup around the changes: the saves made inside are held and the store is saved
// once when the outermost group closes. A group that waits (the default) puts the values on disk
// no later than the moment that code returns; a group that does not (`SaveGroup::Wait::no`, for the
// saves of a run and of start-up) only hands one snapshot to the writer.
//
// Main thread only (the writer thread touches only the snapshots it is handed). A text value and an integer value are different: GetInt of a key holding text
// (and GetString of a key holding an integer) returns the default.
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/store_writer.h"

namespace engine {

class SettingsStore {
public:
    static constexpr size_t kMaxFileBytes = 1 << 20;        ///< 1 MiB
    static constexpr size_t kMaxEntries = 4096;
    static constexpr size_t kMaxKeyBytes = 256;
    static constexpr size_t kMaxValueBytes = 128 << 10;     ///< 128 KiB

    /// Loads `file` (a missing file is an empty store, silently; see the top of this file for a
    /// damaged one). Later saves go to `file`. Temporary files left by processes that are gone are
    /// removed.
    void Open(const std::filesystem::path& file);
    /// Waits for the saves under way (Flush), then drops every value in memory and forgets the
    /// file; Save() then does nothing (and returns true).
    void Close();

    SettingsStore() = default;
    /// Flushes: every save asked for is on disk (or has failed) before the store goes.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetString(const std::string& key, const std::string& value);
    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    /// Hands a snapshot of every value to the writer, which writes it to `File()` keeping the
    /// replaced file as PreviousFile(); returns at once. Nothing is written when nothing changed
    /// since the last snapshot. False when the values cannot be saved (over a limit, a damaged file
    /// that cannot be set aside) or when the last write failed and none succeeded since: the files
    /// on disk are untouched, the values stay in memory, LastSaveError() says why, and a cause not
    /// seen before is logged once. True without writing when no file is open (a store kept in
    /// memory only).
    bool Save();
    /// Save(), then waits until the values are on disk. True when they are.
    bool SaveNow();
    /// Waits until every snapshot handed to the writer so far is on disk or has failed; true when
    /// the store's values are not known to be off disk (!SavesFailing()).
    bool Flush();
    /// Replaces the way a snapshot is put on disk (ReplaceFileKeepingPrevious): a slow or failing
    /// disk in tests and benchmarks. Takes effect from the next write; null restores the default.
    void UseReplaceForTests(StoreWriter::Replace replace);
    /// What the writer did since Open(): writes and snapshots merged into a later one.
    StoreWriter::Figures WriterFigures() const;

    /// Holds the saves made while it is open (see "Save groups" above); groups nest, and the
    /// outermost one saves when it closes if a save was held; when any of the nested groups waits,
    /// it also waits until every save is on disk. Inside a group Save() returns true unless the
    /// last real save failed.
    class SaveGroup {
    public:
        enum class Wait { untilOnDisk, no };
        explicit SaveGroup(SettingsStore& store, Wait wait = Wait::untilOnDisk);
        ~SaveGroup();
        SaveGroup(const SaveGroup&) = delete;
        SaveGroup& operator=(const SaveGroup&) = delete;

    private:
        SettingsStore& store_;
    };

    /// Why the store is not on disk: the short reason of the last failed save ("No space left on
    /// device"), empty when the last save succeeded (or none failed).
    const std::string& LastSaveError() const {
        TakeWriteResults();
        return lastSaveError_;
    }
    bool SavesFailing() const { return !LastSaveError().empty(); }
    /// The warning Open() gave for a damaged store, empty when it loaded cleanly.
    const std::string& LoadWarning() const { return loadWarning_; }

    const std::filesystem::path& File() const { return file_; }
    /// `<file>.prev`: the generation before the file.
    std::filesystem::path PreviousFile() const;
    size_t Count() const { return values_.size(); }

    /// Checks `content` as a store file: "" when it is sound, otherwise the reason it is not. With
    /// a `store`, a sound file's entries replace the store's values. The fuzz target's entry point.
    static std::string ParseFile(std::string_view content, SettingsStore* store = nullptr);
    /// The file Save() writes for the values in memory (limits not checked).
    std::string FileContent() const;

    /// The game's store; the boot code opens it in the user data folder.
    static SettingsStore& Global();

private:
    struct Value {
        bool isInt = false;
        int intValue = 0;
        std::string text;
        bool operator==(const Value&) const = default;
    };
    void Put(const std::string& key, Value value);
    bool Fail(const std::string& reason, const std::string& detail) const;
    // Fail for a save refused before any write (the values cannot be saved as they are).
    bool Refuse(const std::string& reason, const std::string& detail);
    // Takes in the outcomes of the writes finished since the last look.
    void TakeWriteResults() const;
    void StopWriter();

    std::map<std::string, Value> values_;
    std::filesystem::path file_;
    // Values changed since the last snapshot (or its write failed). Mutable with the other fields
    // a write's outcome sets, which the const queries take in.
    mutable bool dirty_ = false;
    int openGroups_ = 0;      // SaveGroups open now
    bool saveHeld_ = false;   // a Save() was asked for inside the open groups
    bool waitHeld_ = false;   // one of the open groups waits for the disk
    bool refused_ = false;    // the last Save() was refused before any write
    mutable bool fileGood_ = false;  // file_ holds a whole generation (loaded, or written by the writer)
    std::vector<std::filesystem::path> blocked_;  // damaged files that could not be set aside
    uint64_t snapshots_ = 0;  // snapshots handed to the writer since Open()
    std::unique_ptr<StoreWriter> writer_;  // started at the first snapshot
    StoreWriter::Replace replace_;
    StoreWriter::Figures pastFigures_;     // of writers stopped since Open()
    mutable std::string lastSaveError_;
    std::string loadWarning_;
    mutable std::set<std::string> causesLogged_;
};

}  // namespace engine
