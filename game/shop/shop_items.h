#pragma once
// What the shop sells: the single-use items kept in stock (and the mystery box, opened at once) and
// the six upgradable power-ups, each by the code its rows carry, with the store field it changes,
// the ceiling of that field and the save that writes it. Also the price of an upgrade level.
#include <optional>
#include <string>

namespace engine {
class Label;
}

namespace ShopItems {

/// Codes of the single-use rows (ButtonBuyItem.codeItem, BuyItemController.codeItem).
constexpr int kHoverboard = 2;
constexpr int kMysteryBox = 3;
constexpr int kHeadStart = 4;
constexpr int kScoreBooster = 5;

/// A single-use item kept in stock.
struct StockItem {
    int* stock;      ///< the Modules field holding it
    int limit;       ///< no purchase takes the stock past this
    void (*save)();  ///< the Modules save that writes the stock
};
/// The stocked item of a code (2, 4, 5); none for the mystery box and unknown codes.
std::optional<StockItem> StockOf(int codeItem);

/// An upgradable power-up (ButtonUpgradesItem.codeItem, UpgradesController.codeItem 0..5).
struct Upgrade {
    int* level;      ///< the Modules field holding its level, 0..Modules::maxLevelItem
    void (*save)();  ///< the Modules save that writes the level
};
/// The power-up of a code (0 jetpack, 1 super sneakers, 2 coin magnet, 3 score multiplier,
/// 4 hoverbike, 5 hoverboard); none for any other code.
std::optional<Upgrade> UpgradeOf(int codeItem);

/// The price of the next level from `level`: 250 × 2^(level + 1), never above `maxCost`. Negative
/// levels count as 0; large levels give the cap.
int UpgradePrice(int level, float maxCost);

/// The price a row's price label shows: its text as a whole positive number of coins; none for an
/// empty, signed, garbled or zero price (a content mistake: such a row sells nothing).
std::optional<int> PriceOn(const engine::Label* label);

/// The normal note of a single-use row in the current language: "<shopTotal> <stock>" for a stocked
/// item, shopUseRight for the mystery box (and unknown codes).
std::string StockNote(int codeItem);

}  // namespace ShopItems
