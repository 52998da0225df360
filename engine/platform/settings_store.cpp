/*
 * Keeps string and integer settings in memory and saves them as one checksummed text file, with a
 * previous generation beside it to fall back on. Opening loads the first sound file of the two and
 * moves damaged ones aside. Setters change the map and mark it dirty; a save turns the whole map
 * into a numbered snapshot and submits it to a StoreWriter. The outcome is collected later, by the
 * next save, flush or close, so a failed write can mark the values dirty again. Save groups hold
 * back saves until the outermost group ends.
 */
#include "engine/platform/settings_store.h"

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <functional>
#include <system_error>
#include <utility>
#include <vector>

#include <signal.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/crc32.h"
#include "engine/platform/file_read.h"

namespace engine {

namespace {

constexpr std::string_view kMagic = "settings-store";
constexpr int kFormatVersion = 1;

// An empty text passes, so the caller checks the length itself. The test is needed because
// from_chars also accepts upper case in base 16.
bool IsLowerHex(std::string_view text) {
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Space and newline separate fields and entries, and '%' starts an escape, so none of the three
// may appear raw inside a key or a text.
bool IsPlainByte(unsigned char c) { return c >= '!' && c <= '~' && c != '%'; }

// "a b%" becomes "a%20b%25". The cast to unsigned matters for bytes from 0x80 up, which could
// otherwise be negative and index outside `hex`.
void AppendEscaped(std::string& out, std::string_view raw) {
    static const char* hex = "0123456789ABCDEF";
    for (char ch : raw) {
        auto c = static_cast<unsigned char>(ch);
        if (IsPlainByte(c)) {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;  // lower case is never written, so it counts as damage
}

bool Unescape(std::string_view escaped, std::string& out) {
    out.clear();
    for (size_t i = 0; i < escaped.size(); ++i) {
        char c = escaped[i];
        if (c != '%') {
            if (!IsPlainByte(static_cast<unsigned char>(c))) return false;
            out += c;
            continue;
        }
        // Both digits must be present: "%4" stops here, while "%41" goes on to give 4 * 16 + 1 =
        // 65, the letter A.
        if (i + 2 >= escaped.size()) return false;
        int hi = HexDigit(escaped[i + 1]);
        int lo = HexDigit(escaped[i + 2]);
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return true;
}

// Succeeds only when the whole text is one number that fits T: "12x", "+5", a leading space and an
// overflowing value all fail.
template <typename T>
bool ParseNumber(std::string_view text, T& value, int base = 10) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return ec == std::errc() && end == text.data() + text.size();
}

// Empty pieces are kept, which lets an empty text survive a round trip: "t name " gives "t",
// "name" and "". The views point into `line`, whose bytes must outlive them.
std::vector<std::string_view> SplitSpaces(std::string_view line) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t at = line.find(' ', start);
        parts.push_back(line.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

using EntrySink = std::function<void(std::string key, bool isInt, int intValue, std::string text)>;

// Checks the whole file before handing out a single entry; returns "" when it is sound, otherwise
// the reason it is not.
std::string Parse(std::string_view file, const EntrySink& sink) {
    if (file.size() > SettingsStore::kMaxFileBytes) return "larger than the file limit";
    size_t headerEnd = file.find('\n');
    if (headerEnd == std::string_view::npos) return "no header line";
    std::vector<std::string_view> header = SplitSpaces(file.substr(0, headerEnd));
    int version = 0;
    size_t entries = 0, bodyBytes = 0;
    uint32_t crc = 0;
    if (header.size() != 5 || header[0] != kMagic || !ParseNumber(header[1], version) ||
        !ParseNumber(header[2], entries) || !ParseNumber(header[3], bodyBytes) || header[4].size() != 8 ||
        !IsLowerHex(header[4]) || !ParseNumber(header[4], crc, 16))
        return "bad header line";
    if (version != kFormatVersion) return "unknown format version";
    if (entries > SettingsStore::kMaxEntries) return "more entries than the limit";
    std::string_view body = file.substr(headerEnd + 1);
    if (body.size() != bodyBytes) return "wrong length (truncated?)";
    // A matching checksum shows the body is as it was written, not that it follows the format, so
    // the lines are still checked one by one below.
    if (Crc32(body) != crc) return "checksum mismatch";

    struct Entry {
        std::string key;
        bool isInt;
        int intValue;
        std::string text;
    };
    std::vector<Entry> parsed;
    size_t start = 0;
    while (start < body.size()) {
        // Stops at the first line beyond the declared count, which also keeps `parsed` within
        // kMaxEntries.
        if (parsed.size() == entries) return "wrong entry count";
        size_t end = body.find('\n', start);
        if (end == std::string_view::npos) return "last line unterminated";
        std::vector<std::string_view> parts = SplitSpaces(body.substr(start, end - start));
        start = end + 1;
        if (parts.size() != 3 || (parts[0] != "t" && parts[0] != "i")) return "bad entry line";
        Entry e{"", parts[0] == "i", 0, ""};
        if (!Unescape(parts[1], e.key)) return "bad key escape";
        if (e.key.size() > SettingsStore::kMaxKeyBytes) return "a key longer than the limit";
        if (e.isInt) {
            if (!ParseNumber(parts[2], e.intValue)) return "bad integer";
        } else if (!Unescape(parts[2], e.text)) {
            return "bad text escape";
        } else if (e.text.size() > SettingsStore::kMaxValueBytes) {
            return "a value longer than the limit";
        }
        parsed.push_back(std::move(e));
    }
    if (parsed.size() != entries) return "wrong entry count";
    // Keys are compared after unescaping, so "A" and "%41" count as the same key. The views refer
    // to the strings in `parsed`, so this must come before the loop that moves them out.
    std::vector<std::string_view> keys;
    for (const Entry& e : parsed) keys.push_back(e.key);
    std::sort(keys.begin(), keys.end());
    if (std::adjacent_find(keys.begin(), keys.end()) != keys.end()) return "a key given twice";
    for (Entry& e : parsed) sink(std::move(e.key), e.isInt, e.intValue, std::move(e.text));
    return "";
}

// Temporary files of processes that are gone ("<file>.tmp.<pid>"): a kill during a save leaves one.
void RemoveStaleTemporaries(const std::filesystem::path& file) {
    std::error_code ec;
    // A bare file name has an empty parent path, which the directory iterator could not open.
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    const std::string prefix = file.filename().string() + ".tmp.";
    std::filesystem::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        int pid = 0;
        // Zero and negative numbers are skipped because kill would take them as process groups. A
        // suffix that is not entirely a number belongs to some other file and is left alone.
        if (!ParseNumber(std::string_view(name).substr(prefix.size()), pid) || pid <= 0 || pid == ::getpid()) continue;
        // Signal 0 delivers nothing and just probes for the process. ESRCH alone proves that it is
        // gone; EPERM, for instance, means it exists under another user.
        if (::kill(pid, 0) != 0 && errno == ESRCH) {
            std::error_code removeError;
            std::filesystem::remove(it->path(), removeError);
        }
    }
}

enum class Load { missing, good, damaged };

struct Candidate {
    Load load = Load::missing;
    std::string problem;
};

}  // namespace

// Entries are gathered in a local map and moved into the store once the whole file has proved
// sound, so a damaged file leaves the store's values as they were. With a null `store` the content
// is merely checked.
std::string SettingsStore::ParseFile(std::string_view content, SettingsStore* store) {
    std::map<std::string, Value> values;
    std::string problem = Parse(content, [&values](std::string key, bool isInt, int intValue, std::string text) {
        values[std::move(key)] = Value{isInt, intValue, std::move(text)};
    });
    if (problem.empty() && store) store->values_ = std::move(values);
    return problem;
}

// The suffix is appended to the full name, so "game.dat" gives "game.dat.prev" and the original
// extension stays.
std::filesystem::path SettingsStore::PreviousFile() const {
    std::filesystem::path previous = file_;
    previous += ".prev";
    return previous;
}

void SettingsStore::Open(const std::filesystem::path& file) {
    Close();
    file_ = file;
    RemoveStaleTemporaries(file);

    const std::filesystem::path root = file.parent_path();
    // Loads `path` straight into this store when it is sound. A missing file is kept apart from a
    // damaged one, because there is nothing to set aside and, if both generations are missing,
    // nothing to warn about.
    auto read = [this, &root](const std::filesystem::path& path) {
        FileRead in = ReadWholeFile(path, kMaxFileBytes, root);
        if (in.status == FileRead::Status::missing) return Candidate{};
        if (in.status == FileRead::Status::failed) return Candidate{Load::damaged, in.error};
        std::string problem = ParseFile(in.content, this);
        return problem.empty() ? Candidate{Load::good, ""} : Candidate{Load::damaged, problem};
    };
    // Sets a damaged file aside and says so; a file that cannot be moved blocks the saves.
    auto setAside = [this](const std::filesystem::path& path) {
        std::string error;
        std::filesystem::path aside = SetAside(path, "damaged", error);
        if (!aside.empty()) return "set aside as " + aside.string();
        blocked_.push_back(path);
        return error + " (saves wait until it can be)";
    };

    Candidate current = read(file);
    if (current.load == Load::good) {
        fileGood_ = true;
        return;
    }
    const std::filesystem::path previousFile = PreviousFile();
    std::string what = current.load == Load::missing
                           ? "settings store " + file.string() + " is missing"
                           : "settings store " + file.string() + " is damaged (" + current.problem + "), " + setAside(file);
    Candidate previous = read(previousFile);
    // Nothing is marked dirty here, yet the first Save still writes a file, because fileGood_ is
    // false and no snapshot has been submitted.
    if (previous.load == Load::missing && current.load == Load::missing) return;  // first launch
    dirty_ = true;  // the next save puts a sound file in place
    // The values are already in place, since `read` stored them. fileGood_ stays false because the
    // main file itself is still missing or damaged.
    if (previous.load == Load::good) {
        what += "; loaded the previous generation " + previousFile.string();
    } else {
        values_.clear();
        what += previous.load == Load::missing
                    ? "; there is no previous generation " + previousFile.string()
                    : "; the previous generation " + previousFile.string() + " is damaged too (" + previous.problem +
                          "), " + setAside(previousFile);
        what += "; starting empty";
    }
    loadWarning_ = what;
    Log::Warning(what);
}

// Waits for snapshots already submitted but submits none, so a change made after the last Save is
// not written.
SettingsStore::~SettingsStore() { StopWriter(); }

// The results and figures live in the writer, so both are taken after it is idle and before it is
// destroyed. The figures are added to pastFigures_, so that totals carry on when another writer
// takes over.
void SettingsStore::StopWriter() {
    if (!writer_) return;
    writer_->WaitIdle();
    TakeWriteResults();
    const StoreWriter::Figures f = writer_->figures();
    pastFigures_.written += f.written;
    pastFigures_.coalesced += f.coalesced;
    writer_.reset();
}

void SettingsStore::Close() {
    // Has to come first: collecting the last results may log with file_ and set dirty_, fileGood_
    // and lastSaveError_, all of which are reset below. openGroups_ is left alone, because groups
    // still alive will count it down.
    StopWriter();
    pastFigures_ = {};
    snapshots_ = 0;
    waitHeld_ = false;
    refused_ = false;
    values_.clear();
    file_.clear();
    dirty_ = false;
    fileGood_ = false;
    blocked_.clear();
    lastSaveError_.clear();
    loadWarning_.clear();
    causesLogged_.clear();
    saveHeld_ = false;
}

// A key holding an integer gives the default, just like an absent key; GetInt does the same for a
// text.
std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    return it != values_.end() && !it->second.isInt ? it->second.text : defaultValue;
}

// Storing a value equal to the present one leaves dirty_ alone, so repeated sets cause no write.
void SettingsStore::Put(const std::string& key, Value value) {
    auto [it, added] = values_.try_emplace(key, value);
    if (!added && it->second == value) return;
    it->second = std::move(value);
    dirty_ = true;
}

void SettingsStore::SetString(const std::string& key, const std::string& value) { Put(key, Value{false, 0, value}); }

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second.isInt ? it->second.intValue : defaultValue;
}

void SettingsStore::SetInt(const std::string& key, int value) { Put(key, Value{true, value, ""}); }

bool SettingsStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void SettingsStore::DeleteKey(const std::string& key) {
    if (values_.erase(key) != 0) dirty_ = true;
}

// The header holds the magic, format version, entry count, body length in bytes and checksum. A
// lone integer 5 under "a" gives the body "i a 5" plus a newline, 6 bytes, so its header starts
// "settings-store 1 1 6".
std::string SettingsStore::FileContent() const {
    std::string body;
    for (const auto& [key, value] : values_) {
        body += value.isInt ? "i " : "t ";
        AppendEscaped(body, key);
        body += ' ';
        if (value.isInt)
            body += std::to_string(value.intValue);
        else
            AppendEscaped(body, value.text);
        body += '\n';
    }
    // Zero-padded because Parse insists on exactly eight digits: 0x1a2b is written as 00001a2b.
    // The ninth byte is for the terminator.
    char crcHex[9];
    std::snprintf(crcHex, sizeof crcHex, "%08x", Crc32(body));
    return std::string(kMagic) + " " + std::to_string(kFormatVersion) + " " + std::to_string(values_.size()) + " " +
           std::to_string(body.size()) + " " + crcHex + "\n" + body;
}

// Marks the failure as one found before submitting, so that an older snapshot succeeding
// afterwards does not clear the error. Save lifts the mark once its checks pass.
bool SettingsStore::Refuse(const std::string& reason, const std::string& detail) {
    refused_ = true;
    return Fail(reason, detail);
}

// Each reason is logged once until Close, so a save that keeps failing does not flood the log;
// lastSaveError_ is updated every time. Returns false so that a caller can return it directly.
bool SettingsStore::Fail(const std::string& reason, const std::string& detail) const {
    lastSaveError_ = reason;
    if (causesLogged_.insert(reason).second)
        Log::Error("settings store " + file_.string() + ": " + detail +
                   "; the values are kept in memory and saved again at the next save");
    return false;
}

void SettingsStore::TakeWriteResults() const {
    if (!writer_) return;
    for (const StoreWriter::Result& result : writer_->TakeResults()) {
        if (result.ok) {
            fileGood_ = true;
            // A save refused since (over a limit, a blocked file) still stands.
            if (!refused_) lastSaveError_.clear();
            continue;
        }
        // A newer snapshot on its way holds these values too; only the newest one's failure
        // leaves the values to be written again by the next save.
        if (result.number == snapshots_) dirty_ = true;
        Fail(result.error.reason, result.error.detail);
    }
}

// True means that no failure is known so far, not that this snapshot has reached the disk; Flush
// or SaveNow waits for that.
bool SettingsStore::Save() {
    if (file_.empty()) return true;
    TakeWriteResults();
    if (openGroups_ > 0) {
        saveHeld_ = true;
        return lastSaveError_.empty();
    }
    // An unchanged store is skipped once a sound file exists or a snapshot was submitted. Blocked
    // files force another attempt even without changes.
    if (!dirty_ && (fileGood_ || snapshots_ > 0) && blocked_.empty()) return lastSaveError_.empty();

    // Files already moved leave the list, so a retry starts at the one that is stuck. Until the
    // list is empty nothing is submitted, and dirty_ keeps its value.
    for (auto it = blocked_.begin(); it != blocked_.end();) {
        std::string error;
        if (SetAside(*it, "damaged", error).empty()) return Refuse("a damaged store cannot be set aside", error);
        it = blocked_.erase(it);
    }

    // These limits mirror those in Parse, so a file that passes here is not rejected as damaged by
    // the next Open.
    if (values_.size() > kMaxEntries)
        return Refuse("too many values", std::to_string(values_.size()) + " values, more than the " +
                                           std::to_string(kMaxEntries) + " a store may hold");
    for (const auto& [key, value] : values_)
        if (key.size() > kMaxKeyBytes || value.text.size() > kMaxValueBytes)
            return Refuse("a value is too long", "the value under \"" + key.substr(0, 40) +
                                                   "\" or its key is longer than a store may hold");
    // Measured separately because escaping makes the file grow: a byte that is not plain takes
    // three, so values within their own limits can still exceed the file's.
    const std::string content = FileContent();
    if (content.size() > kMaxFileBytes)
        return Refuse("the progress is too large", std::to_string(content.size()) + " bytes, more than the " +
                                                     std::to_string(kMaxFileBytes) + " a store file may hold");

    refused_ = false;
    if (!writer_) writer_ = std::make_unique<StoreWriter>(fileGood_, replace_);
    // The number lets TakeWriteResults tell whether a failure concerns the newest snapshot. dirty_
    // is cleared right away and set again if that one fails: after 4 and 5 are submitted, a
    // failure of 4 leaves it clear and a failure of 5 sets it.
    writer_->Submit({++snapshots_, file_, PreviousFile(), content});
    dirty_ = false;
    return lastSaveError_.empty();
}

bool SettingsStore::Flush() {
    if (writer_) {
        writer_->WaitIdle();
        TakeWriteResults();
    }
    return lastSaveError_.empty();
}

// A failure found by the first Flush marks the values dirty, so the Save that follows submits them
// again. Inside an open SaveGroup that Save is merely held, and nothing new is written until the
// group ends.
bool SettingsStore::SaveNow() {
    Flush();  // earlier outcomes first, so that they cannot hide this save's
    Save();
    return Flush();
}

void SettingsStore::UseReplaceForTests(StoreWriter::Replace replace) {
    // A running writer was built with the old function, so it is finished first; the next Save
    // creates one with the new.
    StopWriter();
    replace_ = std::move(replace);
}

StoreWriter::Figures SettingsStore::WriterFigures() const {
    StoreWriter::Figures f = pastFigures_;
    if (writer_) {
        f.written += writer_->figures().written;
        f.coalesced += writer_->figures().coalesced;
    }
    return f;
}

// Groups nest by counting. One group asking for untilOnDisk is enough to make the outermost one
// wait, even if that one did not ask. The store must outlive the group.
SettingsStore::SaveGroup::SaveGroup(SettingsStore& store, Wait wait) : store_(store) {
    ++store_.openGroups_;
    if (wait == Wait::untilOnDisk) store_.waitHeld_ = true;
}

SettingsStore::SaveGroup::~SaveGroup() {
    // With two nested groups the inner one takes the count from 2 to 1 and leaves; the outer one
    // reaches 0 and makes a single Save for all those held.
    if (--store_.openGroups_ > 0) return;
    const bool save = std::exchange(store_.saveHeld_, false);
    const bool wait = std::exchange(store_.waitHeld_, false);
    if (save) store_.Save();
    // Runs even when no save was held, and then waits for snapshots submitted before the group.
    if (wait) store_.Flush();
}

// Built on the first call and destroyed at normal program exit, where the destructor waits for the
// writer.
SettingsStore& SettingsStore::Global() {
    static SettingsStore store;
    return store;
}

}  // namespace engine
