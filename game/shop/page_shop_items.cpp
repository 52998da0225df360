/*
 * Drives the shop page: its captions, its totals, its two tabs and the ways out of it. CallStart
 * prepares the page by writing the captions first and then the figures, which it reads from
 * Modules. Play and home share LeaveToMainPage and differ in the sound and in the autoTapPlay
 * flag, which play sets beforehand. Pages are exchanged by showing one container of Modules and
 * hiding another. Label and panel references may be unset, and the code that uses a label directly
 * tests it first.
 */
#include "game/shop/page_shop_items.h"

#include <string>

#include "engine/platform/window/frame_input.h"
#include "engine/scene/fields.h"
#include "engine/scene/object.h"
#include "game/shop/buy_item_controller.h"
#include "game/state/modules.h"
#include "game/state/scene_util.h"
#include "game/ui/effect_up_score.h"
#include "game/ui/page_main_game.h"
#include "game/ui/ui_text.h"

using SceneUtil::Show;
using UiText::SetCaption;
using UiText::SetCaptionB;

// Makes the page's actions callable by name. CallStart is also the name this page itself sends to
// the achievement page, so pages start each other through that one string.
PageShopItems::PageShopItems() {
    Expose("CallStart", [this] { CallStart(); });
    Expose("UpdateCoins", [this] { UpdateCoins(); });
    Expose("UpdateKeys", [this] { UpdateKeys(); });
    Expose("ButtonBuyItemClick", [this] { ButtonBuyItemClick(); });
    Expose("ButtonUpgradesClick", [this] { ButtonUpgradesClick(); });
    Expose("ButtonPlayClick", [this] { ButtonPlayClick(); });
    Expose("ButtonGoHomeClick", [this] { ButtonGoHomeClick(); });
    Expose("ButtonRankClick", [this] { ButtonRankClick(); });
    Expose("ChangeAllLanguage", [this] { ChangeAllLanguage(); });
}

void PageShopItems::Describe(engine::FieldVisitor& v) {
    v.Field("textKey", textKey);
    v.Field("textCoin", textCoin);
    v.Field("textHighScore", textHighScore);
    v.Field("panelBuyItem", panelBuyItem);
    v.Field("panelUpgrades", panelUpgrades);
    v.Field("textBuyItemA", textBuyItemA);
    v.Field("textBuyItemB", textBuyItemB);
    v.Field("textUpgradeA", textUpgradeA);
    v.Field("textUpgradeB", textUpgradeB);
    v.Field("textSingleUse", textSingleUse);
    v.Field("textPlay", textPlay);
    v.Field("textBuy", textBuy);
    v.Field("textHoverboard", textHoverboard);
    v.Field("textHoverboardNote", textHoverboardNote);
    v.Field("textChestBox", textChestBox);
    v.Field("textChestBoxNote", textChestBoxNote);
    v.Field("textHeadStart", textHeadStart);
    v.Field("textHeadStartNote", textHeadStartNote);
    v.Field("textScoreBooster", textScoreBooster);
    v.Field("textScoreBoosterNote", textScoreBoosterNote);
    v.Field("textJetpack", textJetpack);
    v.Field("textJetpackNote", textJetpackNote);
    v.Field("textSuperSneaker", textSuperSneaker);
    v.Field("textSuperSneakerNote", textSuperSneakerNote);
    v.Field("textMagnet", textMagnet);
    v.Field("textMagnetNote", textMagnetNote);
    v.Field("textMultiplier", textMultiplier);
    v.Field("textMultiplierNote", textMultiplierNote);
    v.Field("textHoverbike", textHoverbike);
    v.Field("textHoverbikeNote", textHoverbikeNote);
    v.Field("textHoverboardU", textHoverboardU);
    v.Field("textHoverboardUNote", textHoverboardUNote);
    v.Field("listSingleItems", listSingleItems);
}

// Brings the whole page up to date, so it can be called again each time the shop opens. The best
// score is handed to the label's EffectUpScore instead of being written here; without the label or
// that component this step is skipped.
void PageShopItems::CallStart() {
    ChangeAllLanguage();
    UpdateCoins();
    UpdateKeys();
    if (engine::Label* label = textHighScore.get())
        if (auto* effect = label->object().GetComponent<EffectUpScore>()) effect->StartEffect(Modules::totalScore);
}

// Reads the total afresh from Modules. ButtonUpgradesItem does not come through here after a
// purchase but writes the new total to its own textCoin reference.
void PageShopItems::UpdateCoins() { SceneUtil::SetLabel(textCoin.get(), std::to_string(Modules::totalCoin)); }

void PageShopItems::UpdateKeys() { SceneUtil::SetLabel(textKey.get(), std::to_string(Modules::totalKey)); }

// Sets both panels whatever their state, so clicking the tab that is already open changes nothing
// on screen. ButtonUpgradesClick is the mirror image.
void PageShopItems::ButtonBuyItemClick() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    Show(panelBuyItem, true);
    Show(panelUpgrades, false);
}

void PageShopItems::ButtonUpgradesClick() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    Show(panelBuyItem, false);
    Show(panelUpgrades, true);
}

void PageShopItems::ButtonPlayClick() {
    Modules::PlayAudioClipFree(Modules::audioTapPlay, false);
    // Must be set before leaving, because the main page is told to reset or to check for a start
    // inside LeaveToMainPage.
    Modules::autoTapPlay = true;
    LeaveToMainPage();
}

void PageShopItems::ButtonGoHomeClick() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    LeaveToMainPage();
}

// Swaps the containers before looking for the main page's component, so the shop closes even when
// that component is not found; then no reset or start follows. Home takes this path too and leaves
// autoTapPlay as it is.
void PageShopItems::LeaveToMainPage() {
    Show(Modules::containMainGame, true);
    Show(Modules::containShopItem, false);
    PageMainGame* page = PageMainGame::OnMainCamera();
    if (!page) return;
    // After a run the menu is built afresh (and starts the next run when asked); from the menu the
    // page is still set up, and only the start asked for by play remains.
    if (Modules::statusGame == StatusGame::over) page->ResetGame();
    else page->CheckTapNow();
}

void PageShopItems::ButtonRankClick() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    engine::Object* camera = SceneUtil::PageCamera(Modules::containAchievement);
    // Tested before any container is switched: if the achievement page cannot take the call, the
    // click only plays its sound and the shop stays open, instead of giving way to a page that was
    // never filled.
    if (!SceneUtil::Answers(camera, "CallStart")) return;
    Show(Modules::containAchievement, true);
    Show(Modules::containShopItem, false);
    // Sent last, once the achievement container is shown and the shop hidden.
    camera->SendMessage("CallStart");
}

void PageShopItems::OnFrame() {
    // The key counts only while this object is active in the hierarchy, so a hidden shop does not
    // react to a press meant for another page.
    if (engine::FrameInput().backKey && object().activeInHierarchy()) ButtonGoHomeClick();
}

// Rewrites the texts that depend on the language and leaves the coin, key and score figures alone.
// It can be called on its own after a language change, as well as from CallStart.
void PageShopItems::ChangeAllLanguage() {
    SetCaption(textBuyItemA.get(), AllLanguages::shopBuyItem);
    SetCaption(textBuyItemB.get(), AllLanguages::shopBuyItem);
    SetCaption(textUpgradeA.get(), AllLanguages::shopUpgrades);
    SetCaption(textUpgradeB.get(), AllLanguages::shopUpgrades);
    SetCaption(textSingleUse.get(), AllLanguages::shopSingleUse);
    SetCaption(textPlay.get(), AllLanguages::menuPlay);
    // The list may have any length, including none; the labels in it get the same caption.
    for (const LabelRef& label : textBuy) SetCaption(label.get(), AllLanguages::shopButtonBuy);

    // The table holds addresses of this page's own members, so it is built on each call and not
    // shared between instances. The hoverboard title occurs twice because the item is sold both as
    // a single-use row and as an upgrade.
    const std::pair<LabelRef*, const AllLanguages::Entry*> titles[] = {
        {&textHoverboard, &AllLanguages::shopHoverboard}, {&textChestBox, &AllLanguages::shopChestBox},
        {&textHeadStart, &AllLanguages::shopHeadStart},   {&textScoreBooster, &AllLanguages::shopScoreBooster},
        {&textJetpack, &AllLanguages::shopJetpack},       {&textSuperSneaker, &AllLanguages::shopSneaker},
        {&textMagnet, &AllLanguages::shopCoinMagnet},     {&textMultiplier, &AllLanguages::shop2xMultiplier},
        {&textHoverbike, &AllLanguages::shopHoverbike},   {&textHoverboardU, &AllLanguages::shopHoverboard}};
    for (const auto& [label, entry] : titles) SetCaption(label->get(), *entry);

    // The single-use rows have a description of their own each, unlike the upgrade notes below,
    // which are put together from two texts.
    SetCaptionB(textHoverboardNote.get(), AllLanguages::shopDetailHoverboard);
    SetCaptionB(textChestBoxNote.get(), AllLanguages::shopDetailChestbox);
    SetCaptionB(textHeadStartNote.get(), AllLanguages::shopDetailHeadstart);
    SetCaptionB(textScoreBoosterNote.get(), AllLanguages::shopDetailScoreBooster);
    // An upgrade's note names the power-up after the common line.
    const std::pair<LabelRef*, const AllLanguages::Entry*> upgradeNotes[] = {
        {&textJetpackNote, &AllLanguages::shopJetpack},          {&textSuperSneakerNote, &AllLanguages::shopSneaker},
        {&textMagnetNote, &AllLanguages::shopCoinMagnet},        {&textMultiplierNote, &AllLanguages::shop2xMultiplier},
        {&textHoverbikeNote, &AllLanguages::shopHoverbike},      {&textHoverboardUNote, &AllLanguages::shopHoverboard}};
    for (const auto& [label, entry] : upgradeNotes) {
        engine::Label* note = label->get();
        // A label that is not set loses only its own note; the remaining ones are still written.
        if (!note) continue;
        UiText::ApplyFontB(note);
        // Both halves are looked up in the current language and joined by one space, so the
        // jetpack note reads as the text of shopDetailUpgrades, a space, then the text of
        // shopJetpack.
        note->SetText(Modules::Text(AllLanguages::shopDetailUpgrades) + " " + Modules::Text(*entry));
    }

    // Stock notes contain translated words as well, so the rows have to write them again. Empty
    // references and rows without the controller are passed over. The upgrade rows need no such
    // call, since their controllers write only a number and a bar length.
    for (const engine::ObjectRef& row : listSingleItems)
        if (engine::Object* o = row.get())
            if (auto* controller = o->GetComponent<BuyItemController>()) controller->LoadDataNow();
}
