/*
 * Reads the text table from JSON and answers lookups in it. Load reads the file and hands it to
 * Parse, which checks the document through ParseRoot, ReadKey and ReadTexts into a temporary table
 * and moves the result into the AllLanguages fields only when nothing failed. kKeys ties each key
 * name to its field, and its order is also the order of the temporary table. The lookups do not
 * consult `loaded`; an index out of range gets a fallback text.
 */
#include "game/text/all_languages.h"

#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/core/text_file.h"

namespace {

using Json = nlohmann::json;

// One key of the table: its name and where its texts live (a plain entry, or a nested one with a
// fixed number of items).
struct KeyInfo {
    std::string_view name;
    // Each row of kKeys sets either this or `nested`, never both; the code tells the two kinds of
    // key apart by which pointer is set.
    AllLanguages::Entry* plain = nullptr;
    AllLanguages::NestedEntry* nested = nullptr;
    int items = 0;
};

constexpr KeyInfo kKeys[] = {
#define ALL_LANGUAGES_ENTRY(name) {#name, &AllLanguages::name, nullptr, 0},
#define ALL_LANGUAGES_NESTED(name, itemCount) {#name, nullptr, &AllLanguages::name, itemCount},
#include "game/text/all_languages_keys.inc"
#undef ALL_LANGUAGES_ENTRY
#undef ALL_LANGUAGES_NESTED
};

// Set by the first successful Parse and not cleared afterwards: if a later Parse fails, the
// earlier texts stay in place and this stays true.
bool loaded = false;

std::string Kind(const Json& value) {
    if (value.is_string()) return "a text";
    if (value.is_number()) return "a number";
    if (value.is_boolean()) return "a boolean";
    if (value.is_null()) return "null";
    if (value.is_array()) return "a list";
    return "an object";
}

// The search goes on after the inserted text, so a replacement that contains `what` is not
// expanded again and cannot loop. `what` must not be empty.
void ReplaceAll(std::string& text, std::string_view what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

// Eleven non-empty texts, one per language column, with the composed values put in.
bool ReadTexts(const Json& list, const std::string& where, const AllLanguages::Composition& values,
               AllLanguages::Entry& out, std::string& error) {
    if (!list.is_array()) {
        error = where + ": expects a list of " + std::to_string(AllLanguages::languageCount) + " texts, found " + Kind(list);
        return false;
    }
    if (list.size() != static_cast<size_t>(AllLanguages::languageCount)) {
        error = where + ": has " + std::to_string(list.size()) + " texts; expects " +
                std::to_string(AllLanguages::languageCount) + ", one per language";
        return false;
    }
    const std::string coins = std::to_string(values.coinBonusInvite);
    out.clear();
    for (size_t i = 0; i < list.size(); ++i) {
        // Names the exact spot for the error messages, for example "key 'k' item 2 index 3
        // (Deutsche)" for the fourth text of a nested key's third item.
        const std::string at = where + " index " + std::to_string(i) + " (" + AllLanguages::listLanguage[i] + ")";
        if (!list[i].is_string()) {
            error = at + ": expects a text, found " + Kind(list[i]);
            return false;
        }
        std::string text = list[i].get<std::string>();
        // Tested before the placeholders are filled in, so only a text that is empty in the file
        // itself is refused.
        if (text.empty()) {
            error = at + ": is empty";
            return false;
        }
        ReplaceAll(text, "{gameName}", AllLanguages::gameName);
        ReplaceAll(text, "{coinBonusInvite}", coins);
        out.push_back(std::move(text));
    }
    return true;
}

// What Parse() reads before it replaces the table: one nested list per key, in key order (a plain
// entry as its single item).
using ReadTable = std::vector<AllLanguages::NestedEntry>;

bool ReadKey(const KeyInfo& key, const Json& value, const AllLanguages::Composition& values,
             AllLanguages::NestedEntry& items, std::string& error) {
    const std::string where = "key '" + std::string(key.name) + "'";
    if (key.plain) {
        // A plain entry becomes a single item, which gives both kinds of key the same shape in the
        // table; Parse takes it back out as item 0.
        items.assign(1, {});
        return ReadTexts(value, where, values, items[0], error);
    }
    if (!value.is_array() || value.size() != static_cast<size_t>(key.items)) {
        error = where + ": expects a list of " + std::to_string(key.items) + " items, each of " +
                std::to_string(AllLanguages::languageCount) + " texts; found " +
                (value.is_array() ? std::to_string(value.size()) + " items" : Kind(value));
        return false;
    }
    items.assign(value.size(), {});
    for (size_t i = 0; i < value.size(); ++i)
        if (!ReadTexts(value[i], where + " item " + std::to_string(i), values, items[i], error)) return false;
    return true;
}

bool ParseRoot(const Json& root, const AllLanguages::Composition& values, ReadTable& table, std::string& error) {
    if (!root.is_object() || !root.contains("columns") || !root.contains("entries")) {
        error = "expects an object with \"columns\" and \"entries\"";
        return false;
    }
    const Json& columns = root["columns"];
    // Compares names and order together. Texts are found by position alone, so a file with two
    // columns swapped would otherwise load and show the wrong language.
    if (columns != Json(AllLanguages::listLanguage)) {
        error = "\"columns\" must list the eleven languages in table order (English, Русский, ..., Tiếng Việt)";
        return false;
    }
    const Json& entries = root["entries"];
    if (!entries.is_object()) {
        error = "\"entries\" expects an object of keys";
        return false;
    }
    table.assign(std::size(kKeys), {});
    // Goes through the known keys first. A misspelt key is therefore reported as missing under its
    // right name; the second loop reports extra keys once every known one has been read.
    for (size_t i = 0; i < std::size(kKeys); ++i) {
        const KeyInfo& key = kKeys[i];
        auto found = entries.find(std::string(key.name));
        if (found == entries.end()) {
            error = "key '" + std::string(key.name) + "' is missing";
            return false;
        }
        if (!ReadKey(key, *found, values, table[i], error)) return false;
    }
    for (const auto& [name, value] : entries.items()) {
        bool known = false;
        for (const KeyInfo& key : kKeys) known = known || key.name == name;
        if (!known) {
            error = "key '" + name + "' is not a key of the table";
            return false;
        }
    }
    return true;
}

}  // namespace

bool AllLanguages::Parse(std::string_view json, const std::string& fileName, const Composition& values,
                         std::string& error) {
    // The last argument turns exceptions off: bad input gives a discarded value, which is tested
    // next.
    const Json root = Json::parse(json.begin(), json.end(), nullptr, false);
    if (root.is_discarded()) {
        error = fileName + ": not valid JSON";
        return false;
    }
    ReadTable table;
    if (!ParseRoot(root, values, table, error)) {
        error = fileName + ": " + error;
        return false;
    }
    // Row i of the table belongs to kKeys[i], as ParseRoot filled it. The moves replace the old
    // lists, so references obtained earlier from TextAt must not be kept across a second Parse.
    for (size_t i = 0; i < std::size(kKeys); ++i) {
        if (kKeys[i].plain) *kKeys[i].plain = std::move(table[i][0]);
        else *kKeys[i].nested = std::move(table[i]);
    }
    loaded = true;
    return true;
}

bool AllLanguages::Load(const std::filesystem::path& file, const Composition& values, std::string& error) {
    std::string text;
    if (!engine::ReadWholeFile(file, text)) {
        error = file.string() + ": cannot be read";
        return false;
    }
    return Parse(text, file.string(), values, error);
}

std::filesystem::path AllLanguages::FileIn(const std::filesystem::path& contentFolder) {
    return contentFolder / "text" / "all_languages.json";
}

bool AllLanguages::Loaded() { return loaded; }

// A language out of range gets the first text: with eleven texts, both -1 and 11 give index 0,
// English. The static empty string keeps the returned reference valid when there is no text at
// all.
const std::string& AllLanguages::TextAt(const Entry& entry, int language) {
    static const std::string empty;
    if (entry.empty()) return empty;
    return language >= 0 && language < static_cast<int>(entry.size()) ? entry[language] : entry[0];
}

// Unlike a wrong language, a wrong item has no fallback text and gives an empty string.
const std::string& AllLanguages::TextAt(const NestedEntry& entry, int item, int language) {
    static const std::string empty;
    if (item < 0 || item >= static_cast<int>(entry.size())) return empty;
    return TextAt(entry[static_cast<size_t>(item)], language);
}

// A nested key gives null here even though the table has it; FindNested is its counterpart and
// refuses plain keys in the same way.
const AllLanguages::Entry* AllLanguages::Find(std::string_view key) {
    for (const KeyInfo& k : kKeys)
        if (k.plain && k.name == key) return k.plain;
    return nullptr;
}

const AllLanguages::NestedEntry* AllLanguages::FindNested(std::string_view key) {
    for (const KeyInfo& k : kKeys)
        if (k.nested && k.name == key) return k.nested;
    return nullptr;
}

const std::vector<std::string_view>& AllLanguages::Keys() {
    // Built once, at the first call. The views point at the string literals in kKeys, so they stay
    // valid for the whole run.
    static const std::vector<std::string_view> keys = [] {
        std::vector<std::string_view> out;
        for (const KeyInfo& k : kKeys) out.push_back(k.name);
        return out;
    }();
    return keys;
}
