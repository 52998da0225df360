#pragma once
// The game's fonts: the sets of the font table (font_table.h) loaded from the system's font files
// and registered as "font" assets: "EN-A", "EN-B", ... "VN-B" and "Default" (asset_names.h).
// Font files come from Debian packages; a missing one stops the game at start with a message that
// names the file and the package to install. Loading only checks the files: each face opens when
// text first needs it (font_face.h), so faces cost nothing until text that needs them is drawn.
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/text/font_set.h"
#include "engine/ui/font.h"
#include "game/assets/font_table.h"

namespace engine {
class AssetRegistry;
}

class GameFonts {
public:
    GameFonts() = default;
    // The fonts point at the sets held here.
    GameFonts(const GameFonts&) = delete;
    GameFonts& operator=(const GameFonts&) = delete;

    /// Loads every set of the table, each file's face once. The first face that cannot be loaded
    /// gives false and an error naming the set, the file and the package that installs it; nothing
    /// is kept then.
    bool Load(const FontTable& table, std::string& error);

    /// The font of an asset name ("JP-B", "Default"); null when there is none.
    const engine::Font* Find(std::string_view name) const;
    /// Every loaded font: "Default" first, then each language's A and B.
    const std::deque<engine::Font>& Fonts() const { return fonts_; }

    /// Registers every font under its name. The registry then points into this object, which must
    /// outlive its use.
    void Register(engine::AssetRegistry& registry);

private:
    engine::FontCache cache_;
    std::deque<engine::FontSet> sets_;
    std::deque<engine::Font> fonts_;
};

/// Reads fonts.json from the content folder, loads it and registers its fonts in the global
/// AssetRegistry. Loads once per process: after a success, later calls only register the same
/// fonts again. False with an error (see GameFonts::Load and ReadFontTable) when the table or a font
/// file is missing or broken; the game refuses to start then.
bool RegisterGameFonts(const std::filesystem::path& contentFolder, std::string& error);

/// The fonts RegisterGameFonts loaded; null before its first success.
const GameFonts* LoadedGameFonts();
