#pragma once
// The persistent key/value settings store: text and integer values by key, kept in one file in
// the user data folder. Changes live in memory until Save(), which writes the whole store
// atomically (temporary file, flush, rename), so a crash during a save leaves either the old
// or the new file. A damaged or truncated file loads as an empty store with one warning line.
//
// File format (text): one header line "settings-store 1 <entries> <body bytes> <crc32 of body, 8 hex>",
// then one line per entry, "t <key> <text>" or "i <key> <decimal int>". Keys and texts are escaped:
// every byte outside '!'..'~', and '%' itself, is written as "%XX", so any bytes (";", newlines, NUL)
// survive. The checksum and the byte count catch truncation, flipped bytes and hand edits.
//
// Main thread only. A text value and an integer value are different: GetInt of a key holding text
// (and GetString of a key holding an integer) returns the default.
#include <filesystem>
#include <map>
#include <string>

namespace engine {

class SettingsStore {
public:
    /// Loads `file` (a missing file is an empty store, silently). Later saves go to `file`.
    void Open(const std::filesystem::path& file);
    /// Drops every value in memory and forgets the file; Save() then does nothing (and returns true).
    void Close();

    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetString(const std::string& key, const std::string& value);
    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    /// Writes every value to `File()`: `<file>.tmp` is written, flushed to disk and renamed over the
    /// file, then the folder is flushed; missing parent folders are created. False (and one error line
    /// in the log) when it could not, in which case the old file is untouched. True without writing
    /// when no file is open (a store kept in memory only).
    bool Save();

    const std::filesystem::path& File() const { return file_; }
    size_t Count() const { return values_.size(); }

    /// The game's store; the boot code opens it in the user data folder.
    static SettingsStore& Global();

private:
    struct Value {
        bool isInt = false;
        int intValue = 0;
        std::string text;
    };
    std::map<std::string, Value> values_;
    std::filesystem::path file_;
};

}  // namespace engine
