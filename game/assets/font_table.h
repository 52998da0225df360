#pragma once
// The game's font table as content/fonts.json writes it: the font files the game uses (with the
// Debian package that installs each), and for every language two ordered lists of faces, set A for
// captions and buttons and set B for body text, plus the "Default" set for labels that name no
// language. Each code point is drawn from the first face of its set that covers it.
//
//   { "files": { "DejaVuSans": { "path": "/usr/share/fonts/.../DejaVuSans.ttf", "package": "fonts-dejavu-core" }, ... },
//     "default": [ { "file": "DejaVuSans" }, { "file": "NotoSansCJK", "face": 0 } ],
//     "languages": [ { "code": "EN", "A": [ ... ], "B": [ ... ] }, ... ] }
//
// "face" (default 0) picks a face inside a font collection.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct FontTable {
    struct File {
        std::string path;
        /// The Debian package that installs the file, named when the file is missing.
        std::string package;
    };
    struct Face {
        /// A key of `files`.
        std::string file;
        int face = 0;
    };
    struct Language {
        std::string code;
        std::vector<Face> setA, setB;
    };
    std::map<std::string, File> files;
    std::vector<Face> defaultSet;
    /// One entry per language, in the text table's column order.
    std::vector<Language> languages;
};

/// Reads a font table from JSON text. Every language of AssetNames::kLanguageCodes must appear once,
/// in that order, with non-empty sets naming known files; otherwise false and an error naming
/// `fileName` and the entry at fault.
bool ParseFontTable(std::string_view json, const std::string& fileName, FontTable& table, std::string& error);
/// The same from a file; an unreadable file is an error naming it.
bool ReadFontTable(const std::filesystem::path& file, FontTable& table, std::string& error);
