#pragma once
// ButtonBuyItem: the buy button of a single-use row of the shop. A click spends the price shown on
// `textCost` for one of the row's item (`codeItem`, see shop_items.h): a hoverboard, head start or
// score booster goes into stock, a mystery box is opened at once on the box page, which comes back
// to the shop. Too few coins or a full stock change nothing and put the message on `textNote` in
// `colorNotCoin` for one second (the delayed call "ReturnValueTotal" puts the stock back). The coins
// and the item are saved in one write before anything is shown.
//
// Main thread only.
#include "engine/scene/component.h"
#include "engine/ui/label.h"
#include "game/text/all_languages.h"

class ButtonBuyItem : public engine::Component {
    TRAMBOLT_COMPONENT(ButtonBuyItem)
public:
    int codeItem = 0;
    engine::ComponentRef<engine::Label> textCost;  ///< the price, read back at each click
    engine::ComponentRef<engine::Label> textNote;  ///< the stock, or a message for a second
    engine::ComponentRef<engine::Label> textCoin;  ///< the coin total
    engine::Color colorNotCoin{1, 0, 0, 1};
    engine::Color originColorNote{1, 1, 1, 1};     ///< taken from textNote at the first tick

    ButtonBuyItem();
    void Describe(engine::FieldVisitor& v) override;
    void OnFirstTick() override;

    void ButtonClick();
    /// The note shows the row's normal text again, in its own colour.
    void ReturnValueTotal();

private:
    void ShowMessage(const AllLanguages::Entry& text);
    void BuyStock(int price);
    void BuyMysteryBox(int price);
};
