#pragma once
// The text table: every message the player sees, in eleven languages (the column order of
// listLanguage; the short codes and the offered flags are LanguageList's). A message is a list of
// eleven texts; TextAt() picks a language's (Modules::Text the chosen one's). A nested message is a
// list of items, each of eleven texts.
//
// The texts are content (content/text/all_languages.json), read once at start by Load() before any
// page asks for one; until then every entry is empty. The keys are the fields below, declared once
// in all_languages_keys.inc, so code names a message as `AllLanguages::menuTapToPlay` and a message
// named in content or a script through Find().
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
struct Sprite;
struct Font;
}  // namespace engine

struct AllLanguages {
    using Entry = std::vector<std::string>;
    using NestedEntry = std::vector<Entry>;

    static constexpr int languageCount = 11;

    static inline const std::string gameName = "Trambolt";
    static inline const std::vector<std::string> listLanguage = {
        "English", "Русский", "Français", "Deutsche", "Español", "Português", "عربى", "日本語", "한국어", "中文", "Tiếng Việt"};
    /// Flag icon and the two font sets of each language (A: titles and buttons, B: notes); the
    /// loading scene's resources fill them.
    static inline std::vector<engine::Sprite*> listIconLang;
    static inline std::vector<engine::Font*> listFontLangA;
    static inline std::vector<engine::Font*> listFontLangB;

    // The table's texts, one field per key. Only Parse() writes them; everything else reads.
#define ALL_LANGUAGES_ENTRY(name) static inline Entry name;
#define ALL_LANGUAGES_NESTED(name, items) static inline NestedEntry name;
#include "game/text/all_languages_keys.inc"
#undef ALL_LANGUAGES_ENTRY
#undef ALL_LANGUAGES_NESTED

    /// Values that texts of the file name in braces: "{gameName}" and "{coinBonusInvite}" (coins
    /// paid per invitation). They are put in once, when the table is read; later changes of the
    /// values do not change the texts.
    struct Composition {
        int coinBonusInvite = 300;
    };

    /// Reads the table from JSON text: {"columns": listLanguage, "entries": {key: texts, ...}}. Every
    /// key of the table must be there, with exactly eleven texts (a nested key: its number of items,
    /// each of eleven texts), and no other key. On success the table holds the new texts; otherwise
    /// it is left as it was and `error` names `fileName`, the key and the index at fault.
    static bool Parse(std::string_view json, const std::string& fileName, const Composition& values,
                      std::string& error);
    /// The same from a file; an unreadable file is an error naming it.
    static bool Load(const std::filesystem::path& file, const Composition& values, std::string& error);
    /// The table's file inside a content folder.
    static std::filesystem::path FileIn(const std::filesystem::path& contentFolder);
    /// Whether a table has been read.
    static bool Loaded();

    /// The entry's text in column `language` (English when out of range; "" for an empty entry).
    static const std::string& TextAt(const Entry& entry, int language);
    /// Item `item` of a nested entry in column `language` ("" for an item it does not have).
    static const std::string& TextAt(const NestedEntry& entry, int item, int language);
    /// The entry named `key` ("playSwipeRight", ...); null for a name the table does not have.
    static const Entry* Find(std::string_view key);
    /// The nested entry named `key` ("heroInfoHero", ...); null for a name it does not have.
    static const NestedEntry* FindNested(std::string_view key);
    /// Every key, in table order (plain and nested).
    static const std::vector<std::string_view>& Keys();
};
