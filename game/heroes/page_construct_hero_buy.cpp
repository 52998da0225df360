// Buying and selecting on either tab, and the error shown on its button.
#include <algorithm>

#include "engine/platform/settings_store.h"
#include "game/heroes/page_construct_hero_parts.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"
#include "game/state/scene_util.h"

// Bundles the hero tab's state with its save functions, so that one set of methods serves both
// tabs. The fields written through a const Tab are references to the page's or Modules' own
// variables, so a temporary Tab is enough to change them. The initialisers go by position and must
// keep the same order as in SkisTab.
PageConstructHero::Tab PageConstructHero::HeroTab() {
    return {textValueHero,   colorOriginButBuyHero,         valueOriginButBuyHero, showErrorHero,
            Modules::listHeroUnlock, Modules::codeHeroUse, codeHeroChoose,        &Modules::SaveListHeroUnlock,
            &Modules::SaveBodyHero,  "ResetValueOriginHero"};
}

PageConstructHero::Tab PageConstructHero::SkisTab() {
    return {textValueSkis,   colorOriginButBuySkis,         valueOriginButBuySkis, showErrorSkis,
            Modules::listSkisUnlock, Modules::codeSkisUse, codeSkisChoose,        &Modules::SaveListSkisUnlock,
            &Modules::SaveSkisHero,  "ResetValueOriginSkis"};
}

// The code in use is tested first, because it is normally owned as well and would otherwise read
// as merely unlocked. A code found in neither place shows `cost`. The result is also kept in
// valueOrigin, from which ResetValueOrigin restores the label after an error.
void PageConstructHero::SetValueLabel(const Tab& tab, const std::string& cost) {
    std::string text = cost;
    if (tab.codeChoose == tab.codeUse) text = Modules::Text(AllLanguages::heroSelected);
    else if (std::ranges::find(tab.listUnlock, tab.codeChoose) != tab.listUnlock.end())
        text = Modules::Text(AllLanguages::heroUnlocked);
    SceneUtil::SetLabel(tab.textValue.get(), text);
    tab.valueOrigin = text;
}

void PageConstructHero::ButtonCoinHeroClick() { ButtonCoinClick(HeroTab()); }
void PageConstructHero::ButtonCoinSkisClick() { ButtonCoinClick(SkisTab()); }

void PageConstructHero::ButtonCoinClick(const Tab& tab) {
    // While the error is up the label holds a message instead of a price, so nothing may be read
    // from it.
    if (tab.showError) return;
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    const bool owned = std::ranges::find(tab.listUnlock, tab.codeChoose) != tab.listUnlock.end();
    if (!owned) {
        const engine::Label* label = tab.textValue.get();
        // For a code not owned, SetValueLabel has left the price as the label's text, so "5000" is
        // charged as 5000. The stored text stands in when the label is missing.
        const int price = Modules::IntParseFast(label ? label->text : tab.valueOrigin);
        // Having exactly the price is enough: 5000 coins against 5000 leaves 0.
        if (Modules::totalCoin < price) {
            ShowMessageError(tab, Modules::Text(AllLanguages::heroNotEnough));
            return;
        }
        // The values in memory change first, because the save functions take no arguments and have
        // to find the new state there.
        Modules::totalCoin -= price;
        tab.listUnlock.push_back(tab.codeChoose);
        tab.codeUse = tab.codeChoose;
        {
            // Coins, ownership and the code in use reach the store together or not at all.
            engine::SettingsStore::SaveGroup saveOnce(SaveLoadData::Store());
            Modules::SaveCoin();
            tab.saveUnlock();
            tab.saveUse();
        }
        SceneUtil::SetLabel(textCoin.get(), std::to_string(Modules::totalCoin));
    } else {
        // An owned code costs nothing, so only the choice itself is saved.
        tab.codeUse = tab.codeChoose;
        tab.saveUse();
    }
    SceneUtil::SetLabel(tab.textValue.get(), Modules::Text(AllLanguages::heroSelected));
    Modules::statusGame = StatusGame::over;
}

void PageConstructHero::ShowMessageErrorHero(const std::string& text) { ShowMessageError(HeroTab(), text); }
void PageConstructHero::ShowMessageErrorSkis(const std::string& text) { ShowMessageError(SkisTab(), text); }

void PageConstructHero::ShowMessageError(const Tab& tab, const std::string& text) {
    tab.showError = true;
    if (engine::Label* label = tab.textValue.get()) {
        label->text = text;
        label->color = colorError;
    }
    // The call is made by name, so resetName must match one exposed in the constructor. CallStart
    // cancels it by the same name.
    Invoke(tab.resetName, 1.0f);
}

void PageConstructHero::ResetValueOriginHero() { ResetValueOrigin(HeroTab()); }
void PageConstructHero::ResetValueOriginSkis() { ResetValueOrigin(SkisTab()); }

// Reached from the delayed call and from CallStart. Clearing showError is what lets the button
// work again.
void PageConstructHero::ResetValueOrigin(const Tab& tab) {
    if (engine::Label* label = tab.textValue.get()) {
        label->text = tab.valueOrigin;
        label->color = tab.colorOrigin;
    }
    tab.showError = false;
}
