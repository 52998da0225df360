/*
 * Builds the names of sprites and fonts from the item enum's names and the language codes, so that
 * the spelling rules stand in one place. ItemTimerIcons and FlagIcons call the single-name
 * functions, and an index out of range gives an empty name instead of a failed lookup.
 */
#include "game/assets/asset_names.h"

#include <cctype>

#include "engine/scene/component.h"  // fields.h (EnumNames in game_types.h) needs Component complete
#include "game/state/game_types.h"

namespace AssetNames {

namespace {
bool IsLanguage(int language) { return language >= 0 && language < static_cast<int>(kLanguageCodes.size()); }
}  // namespace

std::string ItemIcon(TypeItems item) {
    const auto& names = engine::EnumNames<TypeItems>::names;
    const auto index = static_cast<size_t>(item);
    // A negative item turns into a huge size_t, so this one test covers both ends.
    if (index >= std::size(names)) return {};
    std::string name(names[index]);
    // toupper is undefined for negative char values, hence the cast to unsigned char.
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return "Item" + name;
}

std::string Flag(int language) { return IsLanguage(language) ? "Flag" + std::string(kLanguageCodes[language]) : ""; }

std::string FontA(int language) { return IsLanguage(language) ? std::string(kLanguageCodes[language]) + "-A" : ""; }

std::string FontB(int language) { return IsLanguage(language) ? std::string(kLanguageCodes[language]) + "-B" : ""; }

std::vector<std::string> ItemTimerIcons() {
    std::vector<std::string> out;
    // Position is the timer icon index: magnet must stay at 2.
    for (TypeItems item : {TypeItems::hoverboard, TypeItems::sneaker, TypeItems::magnet, TypeItems::jetpack,
                           TypeItems::xpoint, TypeItems::hoverbike})
        out.push_back(ItemIcon(item));
    return out;
}

std::vector<std::string> BonusIcons() {
    return {"BonusCoins", "BonusKeys", "BonusHoverboards", "BonusHeadStarts", "BonusScoreBoosters"};
}

std::vector<std::string> FlagIcons() {
    std::vector<std::string> out;
    for (int i = 0; i < static_cast<int>(kLanguageCodes.size()); ++i) out.push_back(Flag(i));
    return out;
}

}  // namespace AssetNames
