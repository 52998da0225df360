/*
 * Turns the JSON text of a font table into a FontTable, stopping at the first entry that breaks a
 * rule. ReadFontTable loads the text and hands it to ParseFontTable, which clears the table,
 * parses without exceptions and lets Parse walk the tree. Parse fills the font files first,
 * because ReadFaces checks face names against them, then the default set, then the languages.
 * Messages gain their context on the way out: the inner functions name the entry, ParseFontTable
 * puts the file name in front.
 */
#include "game/assets/font_table.h"

#include "engine/core/text_file.h"

#include <nlohmann/json.hpp>

#include "game/assets/asset_names.h"

namespace {

using Json = nlohmann::json;

// Appends to `out` as it goes, so a failure at entry 2 leaves entries 0 and 1 there;
// ParseFontTable drops them by resetting the table. `table.files` must already be filled.
bool ReadFaces(const Json& list, const std::string& where, const FontTable& table, std::vector<FontTable::Face>& out,
               std::string& error) {
    if (!list.is_array() || list.empty()) {
        error = where + ": expects a non-empty list of faces";
        return false;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        const std::string at = where + "[" + std::to_string(i) + "]";
        // The order matters: operator[] on a const Json needs an existing key, so contains() has
        // to come first.
        if (!entry.is_object() || !entry.contains("file") || !entry["file"].is_string()) {
            error = at + ": expects { \"file\": name, \"face\": index }";
            return false;
        }
        FontTable::Face face;
        face.file = entry["file"].get<std::string>();
        if (!table.files.count(face.file)) {
            error = at + ": no font file named '" + face.file + "' in \"files\"";
            return false;
        }
        if (entry.contains("face")) {
            // A JSON 1.0 is stored as a float and is refused here, as is -1; without the key the
            // index stays 0.
            if (!entry["face"].is_number_integer() || entry["face"].get<int>() < 0) {
                error = at + ": \"face\" expects a whole number from 0";
                return false;
            }
            face.face = entry["face"].get<int>();
        }
        out.push_back(face);
    }
    return true;
}

bool Parse(const Json& root, FontTable& table, std::string& error) {
    if (!root.is_object()) {
        error = "expects an object with \"files\", \"default\" and \"languages\"";
        return false;
    }
    const Json* files = root.contains("files") ? &root["files"] : nullptr;
    if (!files || !files->is_object() || files->empty()) {
        error = "\"files\" expects an object naming the font files";
        return false;
    }
    // Must run before any ReadFaces call, which looks faces up in `table.files`.
    for (const auto& [name, entry] : files->items()) {
        if (!entry.is_object() || !entry.contains("path") || !entry["path"].is_string() || !entry.contains("package") ||
            !entry["package"].is_string()) {
            error = "files." + name + ": expects { \"path\": text, \"package\": text }";
            return false;
        }
        table.files[name] = {entry["path"].get<std::string>(), entry["package"].get<std::string>()};
    }
    if (!root.contains("default")) {
        error = "\"default\" is missing";
        return false;
    }
    if (!ReadFaces(root["default"], "default", table, table.defaultSet, error)) return false;

    const Json* languages = root.contains("languages") ? &root["languages"] : nullptr;
    if (!languages || !languages->is_array()) {
        error = "\"languages\" expects a list";
        return false;
    }
    const auto& codes = AssetNames::kLanguageCodes;
    // Equal sizes let the loop below index both lists with the same i.
    if (languages->size() != codes.size()) {
        error = "\"languages\" lists " + std::to_string(languages->size()) + " languages; the game has " +
                std::to_string(codes.size());
        return false;
    }
    for (size_t i = 0; i < codes.size(); ++i) {
        const Json& entry = (*languages)[i];
        const std::string where = "languages[" + std::to_string(i) + "]";
        FontTable::Language language;
        if (!entry.is_object() || !entry.contains("code") || !entry["code"].is_string()) {
            error = where + ": expects { \"code\": text, \"A\": faces, \"B\": faces }";
            return false;
        }
        language.code = entry["code"].get<std::string>();
        // Position counts as well as presence: a known code in another language's place is
        // refused, which also rules out duplicates as long as the codes differ.
        if (language.code != codes[i]) {
            error = where + ": code '" + language.code + "' where the language order needs '" + std::string(codes[i]) + "'";
            return false;
        }
        if (!entry.contains("A") || !entry.contains("B")) {
            error = where + " (" + language.code + "): needs both sets \"A\" and \"B\"";
            return false;
        }
        // With || a failure in A skips B, so the error text is the one for A, such as "EN.A[0]:
        // ..." for its first face.
        if (!ReadFaces(entry["A"], language.code + ".A", table, language.setA, error) ||
            !ReadFaces(entry["B"], language.code + ".B", table, language.setB, error))
            return false;
        table.languages.push_back(std::move(language));
    }
    return true;
}

}  // namespace

bool ParseFontTable(std::string_view json, const std::string& fileName, FontTable& table, std::string& error) {
    // ReadFaces only appends, so a table used before would otherwise keep its old faces.
    table = {};
    // The last argument turns exceptions off; bad text comes back as a discarded value instead.
    const Json root = Json::parse(json.begin(), json.end(), nullptr, false);
    if (root.is_discarded()) {
        error = fileName + ": not valid JSON";
        return false;
    }
    if (!Parse(root, table, error)) {
        error = fileName + ": " + error;
        table = {};
        return false;
    }
    return true;
}

// An unreadable file leaves `table` as it was, whereas a parse failure empties it.
bool ReadFontTable(const std::filesystem::path& file, FontTable& table, std::string& error) {
    std::string text;
    if (!engine::ReadWholeFile(file, text)) {
        error = file.string() + ": cannot be read";
        return false;
    }
    return ParseFontTable(text, file.string(), table, error);
}
