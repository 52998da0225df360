#include "engine/platform/settings_store.h"

#include <charconv>
#include <climits>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/crc32.h"

namespace engine {

namespace {

constexpr std::string_view kMagic = "settings-store";
constexpr int kFormatVersion = 1;

bool IsLowerHex(std::string_view text) {
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

bool IsPlainByte(unsigned char c) { return c >= '!' && c <= '~' && c != '%'; }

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
        if (i + 2 >= escaped.size()) return false;
        int hi = HexDigit(escaped[i + 1]);
        int lo = HexDigit(escaped[i + 2]);
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return true;
}

template <typename T>
bool ParseNumber(std::string_view text, T& value, int base = 10) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return ec == std::errc() && end == text.data() + text.size();
}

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
    std::string_view body = file.substr(headerEnd + 1);
    if (body.size() != bodyBytes) return "wrong length (truncated?)";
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
        size_t end = body.find('\n', start);
        if (end == std::string_view::npos) return "last line unterminated";
        std::vector<std::string_view> parts = SplitSpaces(body.substr(start, end - start));
        start = end + 1;
        if (parts.size() != 3 || (parts[0] != "t" && parts[0] != "i")) return "bad entry line";
        Entry e{"", parts[0] == "i", 0, ""};
        if (!Unescape(parts[1], e.key)) return "bad key escape";
        if (e.isInt) {
            if (!ParseNumber(parts[2], e.intValue)) return "bad integer";
        } else if (!Unescape(parts[2], e.text)) {
            return "bad text escape";
        }
        parsed.push_back(std::move(e));
    }
    if (parsed.size() != entries) return "wrong entry count";
    for (Entry& e : parsed) sink(std::move(e.key), e.isInt, e.intValue, std::move(e.text));
    return "";
}

}  // namespace

void SettingsStore::Open(const std::filesystem::path& file) {
    values_.clear();
    file_ = file;

    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;  // first launch: nothing saved yet

    std::ifstream in(file, std::ios::binary);
    std::string content;
    if (in) content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::string problem = !in && !in.eof() ? "cannot be read" : Parse(content, [this](std::string key, bool isInt, int intValue, std::string text) {
        values_[std::move(key)] = Value{isInt, intValue, std::move(text)};
    });
    if (!problem.empty()) {
        values_.clear();
        Log::Warning("settings store " + file.string() + " is damaged (" + problem + "); starting empty");
    }
}

void SettingsStore::Close() {
    values_.clear();
    file_.clear();
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    return it != values_.end() && !it->second.isInt ? it->second.text : defaultValue;
}

void SettingsStore::SetString(const std::string& key, const std::string& value) { values_[key] = Value{false, 0, value}; }

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second.isInt ? it->second.intValue : defaultValue;
}

void SettingsStore::SetInt(const std::string& key, int value) { values_[key] = Value{true, value, ""}; }

bool SettingsStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void SettingsStore::DeleteKey(const std::string& key) { values_.erase(key); }

bool SettingsStore::Save() {
    if (file_.empty()) return true;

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
    char crcHex[9];
    std::snprintf(crcHex, sizeof crcHex, "%08x", Crc32(body));
    std::string content = std::string(kMagic) + " " + std::to_string(kFormatVersion) + " " +
                          std::to_string(values_.size()) + " " + std::to_string(body.size()) + " " + crcHex + "\n" + body;

    auto fail = [this](const std::string& what) {
        Log::Error("settings store " + file_.string() + ": " + what);
        return false;
    };

    std::filesystem::path folder = file_.parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) return fail("cannot create folder " + folder.string() + ": " + ec.message());
    }

    std::string error;
    if (!WriteFileAtomically(file_, content, &error)) return fail(error);
    return true;
}

SettingsStore& SettingsStore::Global() {
    static SettingsStore store;
    return store;
}

}  // namespace engine
