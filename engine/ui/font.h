#pragma once
// Fonts as named assets ("font"). The game loads its font sets from the system's font files at start
// and registers each under a name; labels refer to them by that name. The registry does not own them:
// a font, and the set it points at, must outlive every label that uses it.
#include <string>
#include <string_view>

namespace engine {

class FontSet;

/// A font set under a name, as labels refer to it ("font" assets): the game registers one per font
/// set it loads (two per language).
struct Font {
    static constexpr std::string_view kAssetKind = "font";
    std::string name;
    const FontSet* fonts = nullptr;
};

}  // namespace engine
