/*
 * Maps item codes to the Modules fields and save functions behind them, and handles prices in both
 * directions. UpgradePrice computes the number a row displays, and PriceOn turns the displayed
 * text back into a number when a button is clicked.
 */
#include "game/shop/shop_items.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/ui/label.h"
#include "game/state/modules.h"
#include "game/text/all_languages.h"

namespace ShopItems {

// The result points at the live Modules field, so a write through `stock` changes the game state
// at once, while `save` has to be called separately.
std::optional<StockItem> StockOf(int codeItem) {
    switch (codeItem) {
        case kHoverboard: return StockItem{&Modules::totalSkis, Modules::maxHoverboard, &Modules::SaveSkis};
        case kHeadStart: return StockItem{&Modules::totalHeadStart, Modules::maxHeadstart, &Modules::SaveHeadStart};
        case kScoreBooster:
            return StockItem{&Modules::totalScoreBooster, Modules::maxScorebooster, &Modules::SaveScoreBooster};
        default: return std::nullopt;
    }
}

// These codes are numbered apart from the single-use ones: 2 is the magnet here but the hoverboard
// in StockOf, so a code must go to the lookup of its own kind of row.
std::optional<Upgrade> UpgradeOf(int codeItem) {
    switch (codeItem) {
        case 0: return Upgrade{&Modules::levelUpgradeRocket, &Modules::SaveLevelRocket};
        case 1: return Upgrade{&Modules::levelUpgradePower, &Modules::SaveLevelPower};
        case 2: return Upgrade{&Modules::levelUpgradeMagnet, &Modules::SaveLevelMagnet};
        case 3: return Upgrade{&Modules::levelUpgradeXPoint, &Modules::SaveLevelXPoint};
        case 4: return Upgrade{&Modules::levelUpgradeCable, &Modules::SaveLevelCable};
        case 5: return Upgrade{&Modules::levelUpgradeSkis, &Modules::SaveLevelSkis};
        default: return std::nullopt;
    }
}

int UpgradePrice(int level, float maxCost) {
    // Doubling stops once past the cap (2^30 × 250 would overflow an int long before).
    const int64_t cap = maxCost <= 0 ? 0 : static_cast<int64_t>(std::min(maxCost, 2.0e9f));
    // Level 0 costs 500 and level 3 costs 4000. With a cap of 256000 the doubling reaches it at
    // level 9 and stays there.
    int64_t price = 500;
    for (int l = 0; l < level && price < cap; ++l) price *= 2;
    // The last doubling may overshoot, so the cap is applied here: level 3 with a cap of 3000 runs
    // to 4000 and returns 3000. A cap of zero or less gives 0, which PriceOn refuses.
    return static_cast<int>(std::min(price, cap));
}

std::optional<int> PriceOn(const engine::Label* label) {
    // An absent label is refused silently; only a label with unusable text is logged.
    if (!label) return std::nullopt;
    const std::string& text = label->text;
    // Ten digits could pass the int range; a price that long is a mistake anyway.
    const bool digits = !text.empty() && text.size() <= 9 &&
                        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    // Unusable text becomes 0 and so shares the refusal below with a label that really reads 0.
    const int price = digits ? Modules::IntParseFast(text) : 0;
    if (price <= 0) {
        engine::Log::Error("shop: the price label " + label->object().Path() + " shows no price: '" + text + "'");
        return std::nullopt;
    }
    return price;
}

std::string StockNote(int codeItem) {
    if (auto item = StockOf(codeItem)) return Modules::Text(AllLanguages::shopTotal) + " " + std::to_string(*item->stock);
    return Modules::Text(AllLanguages::shopUseRight);
}

}  // namespace ShopItems
