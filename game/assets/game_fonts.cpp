/*
 * Loads the font sets of a FontTable and publishes them as assets. GameFonts::Load builds
 * everything in local containers and moves them into the object only after the last set succeeds.
 * RegisterGameFonts keeps one loaded GameFonts for the process and hands its font addresses to the
 * registry on each successful call.
 */
#include "game/assets/game_fonts.h"

#include <memory>

#include "engine/scene/assets.h"
#include "game/assets/asset_names.h"

namespace {

// Adds faces in list order. On failure `out` may be partly filled; Load then discards it with its
// other locals.
bool LoadSet(engine::FontCache& cache, const FontTable& table, const std::vector<FontTable::Face>& faces,
             const std::string& setName, engine::FontSet& out, std::string& error) {
    for (const FontTable::Face& face : faces) {
        // Load accepts any FontTable, so a face name absent from `files` is reported before the
        // iterator is used.
        const auto file = table.files.find(face.file);
        if (file == table.files.end()) {
            error = "font set " + setName + ": no font file named '" + face.file + "'";
            return false;
        }
        engine::FontLoadResult loaded = cache.Get(file->second.path, face.face);
        if (!loaded) {
            error = "font set " + setName + ": " + loaded.error + "; install the Debian package " + file->second.package +
                    " (apt-get install " + file->second.package + ")";
            return false;
        }
        out.Add(loaded.face);
    }
    return true;
}

}  // namespace

bool GameFonts::Load(const FontTable& table, std::string& error) {
    engine::FontCache cache;
    std::deque<engine::FontSet> sets;
    std::deque<engine::Font> fonts;
    // emplace_back on a deque leaves earlier elements where they are, so `&set` stays valid while
    // more sets are added.
    auto add = [&](const std::string& name, const std::vector<FontTable::Face>& faces) {
        engine::FontSet& set = sets.emplace_back();
        if (!LoadSet(cache, table, faces, name, set, error)) return false;
        fonts.push_back({name, &set});
        return true;
    };
    if (!add(std::string(AssetNames::kDefaultFont), table.defaultSet)) return false;
    for (const FontTable::Language& language : table.languages)
        if (!add(language.code + "-A", language.setA) || !add(language.code + "-B", language.setB)) return false;
    // Deques keep their elements in place when moved whole, so the fonts' set pointers stay good.
    cache_ = std::move(cache);
    sets_ = std::move(sets);
    fonts_ = std::move(fonts);
    return true;
}

const engine::Font* GameFonts::Find(std::string_view name) const {
    for (const engine::Font& font : fonts_)
        if (font.name == name) return &font;
    return nullptr;
}

// Passes addresses of elements in `fonts_`; a later Load on this object would replace those
// elements.
void GameFonts::Register(engine::AssetRegistry& registry) {
    for (engine::Font& font : fonts_) registry.Add(&font, font.name);
}

namespace {
std::unique_ptr<GameFonts>& Loaded() {
    static std::unique_ptr<GameFonts> fonts;
    return fonts;
}
}  // namespace

bool RegisterGameFonts(const std::filesystem::path& contentFolder, std::string& error) {
    std::unique_ptr<GameFonts>& loaded = Loaded();
    if (!loaded) {
        FontTable table;
        if (!ReadFontTable(contentFolder / "fonts.json", table, error)) return false;
        auto fonts = std::make_unique<GameFonts>();
        if (!fonts->Load(table, error)) return false;
        // Stored only after a full load, so a failed call leaves the pointer null and the next
        // call tries again.
        loaded = std::move(fonts);
    }
    loaded->Register(engine::AssetRegistry::Global());
    return true;
}

const GameFonts* LoadedGameFonts() { return Loaded().get(); }
