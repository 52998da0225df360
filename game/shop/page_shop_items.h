#pragma once
// PageShopItems: the shop page, on containShopItem's "MainCamera". CallStart (from the main page)
// fills every caption in the current language, shows the coin and key totals and counts the best
// score up on `textHighScore` (its EffectUpScore). Two tabs: the single-use items (`panelBuyItem`)
// and the upgrades (`panelUpgrades`). Play goes back to the main page and starts a run there, home
// (or the back key) goes back to the menu, ranking opens the achievement page. The rows do the
// buying (button_buy_item.h, button_upgrades_item.h).
//
// Main thread only.
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/label.h"

class PageShopItems : public engine::Component {
    TRAMBOLT_COMPONENT(PageShopItems)
public:
    using LabelRef = engine::ComponentRef<engine::Label>;

    LabelRef textKey, textCoin;
    LabelRef textHighScore;  ///< carries EffectUpScore
    engine::ObjectRef panelBuyItem, panelUpgrades;
    LabelRef textBuyItemA, textBuyItemB, textUpgradeA, textUpgradeB;
    LabelRef textSingleUse, textPlay;
    std::vector<LabelRef> textBuy;
    LabelRef textHoverboard, textHoverboardNote, textChestBox, textChestBoxNote, textHeadStart, textHeadStartNote,
        textScoreBooster, textScoreBoosterNote;
    LabelRef textJetpack, textJetpackNote, textSuperSneaker, textSuperSneakerNote, textMagnet, textMagnetNote,
        textMultiplier, textMultiplierNote, textHoverbike, textHoverbikeNote, textHoverboardU, textHoverboardUNote;
    std::vector<engine::ObjectRef> listSingleItems;  ///< rows carrying BuyItemController

    PageShopItems();
    void Describe(engine::FieldVisitor& v) override;
    void OnFrame() override;

    void CallStart();
    void UpdateCoins();
    void UpdateKeys();
    void ButtonBuyItemClick();
    void ButtonUpgradesClick();
    void ButtonPlayClick();
    void ButtonGoHomeClick();
    void ButtonRankClick();
    void ChangeAllLanguage();

private:
    /// Back to the main page, which resets to the menu when a run has just ended.
    void LeaveToMainPage();
};
