// Buying single-use items in the real shop: the price read from the row, the stock limits, the
// one-second messages, the saves, and the mystery box that opens its page and comes back.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/label.h"
#include "game/state/modules.h"
#include "game/text/all_languages.h"
#include "tests/game/shop/shop_fixture.h"

namespace {

using test::ShopTest;

// Buys the shop's single-use items by pressing their real buttons, then checks coins, stock,
// labels and what a relaunch loads. Each stock row is described by a StockCase, whose pointer
// leads to the live counter in Modules, so a test can set the stock and read it back after the
// press. Prices come from the row's own label and not from constants here, which keeps the tests
// valid when the content's prices change.
struct StockCase {
    const char* row;
    const char* button;
    int* stock;
    int limit;
};

// The rows' buy buttons and the store fields they fill.
std::vector<StockCase> StockCases() {
    // The three limits differ, so a row that used another's limit would fail at its last place:
    // score boosters at 6 would go past 7 under a limit of 10.
    return {{"RowHoverboard", "ButBuyHoverboard", &Modules::totalSkis, 9999},
            {"RowHeadStart", "ButBuyHeadStart", &Modules::totalHeadStart, 10},
            {"RowScoreBooster", "ButBuyScoreBooster", &Modules::totalScoreBooster, 7}};
}

class ShopBuy : public ShopTest {
protected:
    std::string Button(const StockCase& c) const { return Row(c.row) + "/AllElements/" + c.button; }
    std::string Note(const StockCase& c) const { return Row(c.row) + "/AllElements/TextTotal"; }
    int Price(const StockCase& c) const { return Modules::IntParseFast(Text(Button(c) + "/TextCost")); }
    static std::string Have(int n) { return Modules::Text(AllLanguages::shopTotal) + " " + std::to_string(n); }
};

TEST_F(ShopBuy, ExactlyThePriceBuysOneAndLeavesNoCoinsAndTheRelaunchHasIt) {
    OpenShop(0);
    for (const StockCase& c : StockCases()) {
        SCOPED_TRACE(c.row);
        *c.stock = 0;
        const int price = Price(c);
        ASSERT_GT(price, 0);
        Modules::totalCoin = price;
        Press(Button(c));
        EXPECT_EQ(Modules::totalCoin, 0);
        EXPECT_EQ(*c.stock, 1);
        EXPECT_EQ(Text(test::kCoinLabel), "0");
        EXPECT_EQ(Text(Note(c)), Have(1));
    }
    // The relaunch reads the store again, so the totals below can only come from what the
    // purchases saved.
    Launch();  // what was saved
    EXPECT_EQ(Modules::totalCoin, 0);
    for (const StockCase& c : StockCases()) EXPECT_EQ(*c.stock, 1) << c.row;
}

TEST_F(ShopBuy, TooFewCoinsOrAFullStockChangeNothingAndShowTheMessageForASecond) {
    OpenShop(0);
    for (const StockCase& c : StockCases()) {
        for (const bool full : {false, true}) {
            SCOPED_TRACE(std::string(c.row) + (full ? " full" : " short of coins"));
            *c.stock = full ? c.limit : 0;
            const int price = Price(c);
            // Each refusal has one cause: a full stock comes with three times the price, and a
            // short purse is one coin short with an empty stock.
            const int coins = full ? price * 3 : price - 1;
            Modules::totalCoin = coins;
            engine::Label* note = LabelAt(Note(c));
            ASSERT_NE(note, nullptr);
            const engine::Color normal = note->color;

            Press(Button(c));
            EXPECT_EQ(Modules::totalCoin, coins);
            EXPECT_EQ(*c.stock, full ? c.limit : 0);
            EXPECT_EQ(note->text, Modules::Text(full ? AllLanguages::shopMaxNumber : AllLanguages::shopNotEnough));
            EXPECT_NE(note->color, normal);
            // 0.9 s and then 1.1 s after the press bracket the message's one second; by then the
            // note is back to normal, which the next round's reading of its colour needs.
            Seconds(0.9f);
            EXPECT_NE(note->text, Have(*c.stock));  // still the message
            Seconds(0.2f);
            EXPECT_EQ(note->text, Have(*c.stock));
            EXPECT_EQ(note->color, normal);
        }
    }
    Launch();
    EXPECT_EQ(Modules::totalCoin, 0);  // nothing was saved: those coins were never the game's own
}

TEST_F(ShopBuy, TheLastPlaceBelowTheLimitCanBeBoughtAndTheNextIsRefused) {
    OpenShop(0);
    for (const StockCase& c : StockCases()) {
        SCOPED_TRACE(c.row);
        *c.stock = c.limit - 1;
        const int price = Price(c);
        // Coins for two, so that the second press is refused by the limit and not by the purse.
        Modules::totalCoin = price * 2;
        Press(Button(c));
        EXPECT_EQ(*c.stock, c.limit);
        EXPECT_EQ(Modules::totalCoin, price);
        Press(Button(c));
        EXPECT_EQ(*c.stock, c.limit);
        EXPECT_EQ(Modules::totalCoin, price);
        EXPECT_EQ(Text(Note(c)), Modules::Text(AllLanguages::shopMaxNumber));
    }
}

TEST_F(ShopBuy, AMysteryBoxOpensTheBoxPageWhichComesBackToTheShop) {
    OpenShop(0);
    const std::string button = Row("RowChestBox") + "/AllElements/ButBuyChestBox";
    const int price = Modules::IntParseFast(Text(button + "/TextCost"));
    ASSERT_GT(price, 0);
    EXPECT_EQ(Text(Row("RowChestBox") + "/AllElements/TextTotal"), Modules::Text(AllLanguages::shopUseRight));
    // The 7 left over shows that the price was subtracted, not the purse emptied.
    Modules::totalCoin = price + 7;
    Press(button);
    Frames(2);
    EXPECT_EQ(Modules::totalCoin, 7);
    EXPECT_EQ(Modules::nextPageOpenBox, "ShopItems");
    EXPECT_TRUE(At(test::kShop)->activeSelf());  // back from the box page
    EXPECT_FALSE(At("/containOpenBox")->activeSelf());
    EXPECT_EQ(Text(test::kCoinLabel), "7");

    Launch();
    EXPECT_EQ(Modules::totalCoin, 7);
}

TEST_F(ShopBuy, APriceLabelWithoutANumberSellsNothing) {
    OpenShop(5000);
    const StockCase c = StockCases()[1];
    // The purse holds 5000, so it is not what stops the sale. Taken at face value, "-100" would
    // add coins, "0" would give the item away and "12a" could pass for 12.
    for (const char* bad : {"", "-100", "12a", "0"}) {
        SCOPED_TRACE(bad);
        LabelAt(Button(c) + "/TextCost")->SetText(bad);
        const int before = *c.stock;
        Press(Button(c));
        EXPECT_EQ(Modules::totalCoin, 5000);
        EXPECT_EQ(*c.stock, before);
    }
}

}  // namespace
