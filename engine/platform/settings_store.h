#pragma once
// The persistent key/value settings store: text and integer values by key, kept in one file in
// the user data folder. Changes live in memory until Save(), which writes the whole store
// atomically (temporary file named per process, flush, rename), so a crash during a save leaves
// either the old or the new file.
//
// Generations. Each save keeps the file it replaces as `<file>.prev`, so two generations lie on
// disk and at every moment at least one of them is whole (see ReplaceFileKeepingPrevious). Open()
// loads `<file>`; when it is damaged (torn, flipped bits, garbage, over a limit, a folder or
// something else in its place) it is renamed to `<file>.damaged-<YYYYmmdd-HHMMSS>` (never deleted)
// and `<file>.prev` is loaded instead, with one warning naming both files. Only when neither is
// good does the store start empty. A damaged file is never overwritten: when it cannot be set
// aside, saves fail until it can.
//
// Failed saves. A failed Save() keeps every value in memory; the next Save() writes them again.
// LastSaveError() tells why the store is not on disk, so the game can tell the player; each cause
// is logged once (as an error) per store.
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
// opens a SaveGroup around the changes: the saves made inside are held and the store is written
// once, atomically and synced like any save, when the outermost group closes. The values are on
// disk no later than the moment that code returns, with one write in place of one for each value.
//
// Main thread only. A text value and an integer value are different: GetInt of a key holding text
// (and GetString of a key holding an integer) returns the default.
#include <cstddef>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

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
    /// Drops every value in memory and forgets the file; Save() then does nothing (and returns true).
    void Close();

    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetString(const std::string& key, const std::string& value);
    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    /// Writes every value to `File()`, keeping the replaced file as PreviousFile(); missing parent
    /// folders are created. Nothing is written when nothing changed since the last good save. False
    /// when it could not: the files on disk are untouched, the values stay in memory, LastSaveError()
    /// says why, and a cause not seen before is logged once. True without writing when no file is
    /// open (a store kept in memory only).
    bool Save();

    /// Holds the saves made while it is open (see "Save groups" above); groups nest, and the
    /// outermost one saves when it closes if a save was held. Inside a group Save() returns true
    /// unless the last real save failed.
    class SaveGroup {
    public:
        explicit SaveGroup(SettingsStore& store);
        ~SaveGroup();
        SaveGroup(const SaveGroup&) = delete;
        SaveGroup& operator=(const SaveGroup&) = delete;

    private:
        SettingsStore& store_;
    };

    /// Why the store is not on disk: the short reason of the last failed save ("No space left on
    /// device"), empty when the last save succeeded (or none failed).
    const std::string& LastSaveError() const { return lastSaveError_; }
    bool SavesFailing() const { return !lastSaveError_.empty(); }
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
    bool Fail(const std::string& reason, const std::string& detail);

    std::map<std::string, Value> values_;
    std::filesystem::path file_;
    bool dirty_ = false;      // values changed since the last good save
    int openGroups_ = 0;      // SaveGroups open now
    bool saveHeld_ = false;   // a Save() was asked for inside the open groups
    bool fileGood_ = false;   // file_ holds a whole generation (loaded or written by us)
    std::vector<std::filesystem::path> blocked_;  // damaged files that could not be set aside
    std::string lastSaveError_;
    std::string loadWarning_;
    std::set<std::string> causesLogged_;
};

}  // namespace engine
