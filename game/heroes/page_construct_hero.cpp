/*
 * Opens the chooser, switches its tabs, puts up the big display model and leads back out to the
 * other pages. CallStart resets the page from Modules and opens the hero tab; from then on each
 * tab or row press stores a code and reloads the display, the card and the price from it. The
 * board tab makes no display model of its own but poses the hero already shown, so a hero has to
 * be loaded first. Row building, buying and the error label work on the same members, reached
 * through the Tab and List bundles.
 */
#include "game/heroes/page_construct_hero.h"

#include <cmath>
#include <initializer_list>
#include <variant>

#include "engine/audio/source/audio_source.h"
#include "engine/platform/window/frame_input.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "game/hero/hero_controller.h"
#include "game/hero/skis_controller.h"
#include "game/heroes/page_construct_hero_parts.h"
#include "game/state/modules.h"
#include "game/state/scene_util.h"
#include "game/ui/effect_up_score.h"
#include "game/ui/page_main_game.h"
#include "game/ui/ui_text.h"

using SceneUtil::Show;

namespace {

void PlayButtonSound() { Modules::PlayAudioClipFree(Modules::audioButton, false); }

// Rounds to the nearest whole number, so 99.5 becomes "100". The text has no decimals, and
// ButtonCoinClick later reads the price back from it.
std::string CostText(float cost) { return std::to_string(std::lround(cost)); }

}  // namespace

PageConstructHero::PageConstructHero() {
    Expose("CallStart", [this] { CallStart(); });
    Expose("ButtonBuyHeroClick", [this](const engine::MessageArg& a) {
        // A message without a bool counts as a real press and plays the sound; CallStart passes
        // false directly to open the tab silently.
        const bool* sound = std::get_if<bool>(&a);
        ButtonBuyHeroClick(sound ? *sound : true);
    });
    Expose("ButtonBuySkisClick", [this](const engine::MessageArg& a) {
        const bool* sound = std::get_if<bool>(&a);
        ButtonBuySkisClick(sound ? *sound : true);
    });
    Expose("ButtonHeroClick", [this](const engine::MessageArg& a) {
        // An argument that is not a string is dropped, since there would be no code to look up.
        if (const auto* code = std::get_if<std::string>(&a)) ButtonHeroClick(*code);
    });
    Expose("ButtonSkisClick", [this](const engine::MessageArg& a) {
        if (const auto* code = std::get_if<std::string>(&a)) ButtonSkisClick(*code);
    });
    Expose("ButtonCoinHeroClick", [this] { ButtonCoinHeroClick(); });
    Expose("ButtonCoinSkisClick", [this] { ButtonCoinSkisClick(); });
    Expose("ResetValueOriginHero", [this] { ResetValueOriginHero(); });
    Expose("ResetValueOriginSkis", [this] { ResetValueOriginSkis(); });
    Expose("ButtonPlayClick", [this] { ButtonPlayClick(); });
    Expose("ButtonGoHomeClick", [this] { ButtonGoHomeClick(); });
    Expose("ButtonRankClick", [this] { ButtonRankClick(); });
    Expose("ChangeAllLanguage", [this] { ChangeAllLanguage(); });
}

void PageConstructHero::Describe(engine::FieldVisitor& v) {
    v.Field("textKey", textKey);
    v.Field("textCoin", textCoin);
    v.Field("textHighScore", textHighScore);
    v.Field("panelBuyHero", panelBuyHero);
    v.Field("panelBuySkis", panelBuySkis);
    v.Field("textValueHero", textValueHero);
    v.Field("textValueSkis", textValueSkis);
    v.Field("textNoteHero", textNoteHero);
    v.Field("textNoteSkis", textNoteSkis);
    v.Field("contentHero", contentHero);
    v.Field("contentSkis", contentSkis);
    v.Field("itemTempHero", itemTempHero);
    v.Field("itemTempSkis", itemTempSkis);
    v.Field("pointShowHero", pointShowHero);
    v.Field("pointShowSkis", pointShowSkis);
    v.Field("pointShowThumHero", pointShowThumHero);
    v.Field("pointShowThumSkis", pointShowThumSkis);
    v.Field("scaleShowHero", scaleShowHero);
    v.Field("scaleShowSkis", scaleShowSkis);
    v.Field("scaleShowThumHero", scaleShowThumHero);
    v.Field("scaleShowThumSkis", scaleShowThumSkis);
    v.Field("colorError", colorError);
    v.Field("valueScrollHero", valueScrollHero);
    v.Field("valueScrollSkis", valueScrollSkis);
    v.Field("audioHero", audioHero);
    v.Field("iconHeroSale", iconHeroSale);
    v.Field("iconSkisSale", iconSkisSale);
    v.Field("textCharactersA", textCharactersA);
    v.Field("textCharactersB", textCharactersB);
    v.Field("textHoverboardA", textHoverboardA);
    v.Field("textHoverboardB", textHoverboardB);
    v.Field("textPlay", textPlay);
}

// The value and note labels only get their font here. Their words depend on the hero or board
// being looked at, so LoadHeroChoose and LoadSkisChoose write them; CallStart runs this first and
// then loads the hero tab, which brings the texts into line with the language.
void PageConstructHero::ChangeAllLanguage() {
    UiText::SetCaption(textPlay.get(), AllLanguages::menuPlay);
    UiText::SetCaption(textCharactersA.get(), AllLanguages::heroCharacters);
    UiText::SetCaption(textCharactersB.get(), AllLanguages::heroCharacters);
    UiText::SetCaption(textHoverboardA.get(), AllLanguages::heroHoverboard);
    UiText::SetCaption(textHoverboardB.get(), AllLanguages::heroHoverboard);
    UiText::ApplyFontA(textValueHero.get());
    UiText::ApplyFontA(textValueSkis.get());
    UiText::ApplyFontB(textNoteHero.get());
    UiText::ApplyFontB(textNoteSkis.get());
}

void PageConstructHero::CallStart() {
    // The main page's menu overlay lives on a canvas of its own, drawn over every camera.
    if (PageMainGame* page = PageMainGame::OnMainCamera()) Show(page->containUIMenu, false);
    ChangeAllLanguage();
    // An error still on a button (the page left within its second) ends now, so that its colour is
    // not taken for the button's own.
    for (const Tab& tab : {HeroTab(), SkisTab()})
        if (tab.showError) {
            CancelInvoke(tab.resetName);
            ResetValueOrigin(tab);
        }
    // These colours are what ResetValueOrigin puts back after an error, so they are read only once
    // no error colour is left on the labels.
    if (const engine::Label* label = textValueHero.get()) colorOriginButBuyHero = label->color;
    if (const engine::Label* label = textValueSkis.get()) colorOriginButBuySkis = label->color;
    SceneUtil::SetLabel(textKey.get(), std::to_string(Modules::totalKey));
    SceneUtil::SetLabel(textCoin.get(), std::to_string(Modules::totalCoin));
    // Each opening starts from the codes in use, so a row that was only looked at on an earlier
    // visit is forgotten.
    codeHeroChoose = Modules::codeHeroUse;
    codeSkisChoose = Modules::codeSkisUse;
    if (engine::Label* label = textHighScore.get())
        if (auto* effect = label->object().GetComponent<EffectUpScore>()) effect->StartEffect(Modules::totalScore);
    // Loads the hero tab only; the board list is not built until its own tab is pressed. This
    // comes last because the load relies on the codes set above.
    ButtonBuyHeroClick(false);
}

// LoadListHero only clears the list and marks it for building, and the rows follow in OnStep. The
// display model, card and price are ready when this returns.
void PageConstructHero::ButtonBuyHeroClick(bool playAudio) {
    if (playAudio) PlayButtonSound();
    Show(panelBuyHero, true);
    Show(panelBuySkis, false);
    LoadListHero();
    LoadHeroChoose();
}

// The hero last loaded stays as the display model and is put on the board, so the hero picked on
// the other tab carries over. Going back to the hero tab replaces it with a fresh copy in the
// standing pose.
void PageConstructHero::ButtonBuySkisClick(bool playAudio) {
    if (playAudio) PlayButtonSound();
    Show(panelBuySkis, true);
    Show(panelBuyHero, false);
    LoadListSkis();
    LoadSkisChoose();
}

HeroController* PageConstructHero::ShownHero() const {
    engine::Object* shown = heroChooseShow.get();
    return shown ? shown->GetComponent<HeroController>() : nullptr;
}

// Replaces the display model with a new copy of the hero for codeHeroChoose, then fills the badge,
// card, button and voice from that copy's HeroController. A copy without that component is still
// shown, but the labels keep their former contents.
void PageConstructHero::LoadHeroChoose() {
    int row = 0;
    engine::Object* model = HeroPageModels::Find(Modules::listHeroUse, codeHeroChoose, false, &row);
    if (!model) return;
    // The old model is destroyed only after the new one has been found, so an unknown code leaves
    // the display in place.
    if (engine::Object* old = heroChooseShow.get()) world().Destroy(old);
    engine::Object* copy = world().Instantiate(*model, pointShowHero, engine::Quat::Identity());
    copy->SetActive(true);
    heroChooseShow = copy;
    Modules::SetLayer(copy, "KTZ-Hero", true);
    if (engine::Object* root = Modules::containHeroConstruct.get()) copy->transform().SetParent(&root->transform(), true);
    // Scale and angles are set after the parenting, so they hold whatever the change of parent did
    // to them.
    copy->transform().SetLocalScale(scaleShowHero);
    copy->transform().SetEulerAngles({0, 180, 0});

    HeroController* hero = copy->GetComponent<HeroController>();
    if (!hero) return;
    hero->SetupShowMenu(2);
    hero->CallAniMenu(hero->aniIdleMenu.get(), 1.0f, true);
    HeroPageModels::ShowBadge(iconHeroSale.get(), hero->iconSale.get());
    SceneUtil::SetLabel(textNoteHero.get(),
                        AllLanguages::TextAt(AllLanguages::heroInfoHero, hero->noteHero, Modules::indexLanguage));
    SetValueLabel(HeroTab(), CostText(hero->costHero));
    // The voice goes by position in listHeroUse, not by code: the hero at index 2 plays
    // audioHero[2]. An index past the end of the vector, or an empty clip, plays nothing.
    if (row < static_cast<int>(audioHero.size())) PlayAudioHero(audioHero[static_cast<size_t>(row)].get());
}

// Changes the shown hero in place instead of making a new model. When no hero is shown the pose is
// skipped, yet the badge, card and price of the board are still updated.
void PageConstructHero::LoadSkisChoose() {
    engine::Object* board = HeroPageModels::Find(Modules::listSkisUse, codeSkisChoose, true, nullptr);
    if (!board) return;
    const SkisController* skis = board->GetComponent<SkisController>();
    if (engine::Object* shown = heroChooseShow.get()) {
        if (engine::Object* root = Modules::containHeroConstruct.get())
            shown->transform().SetParent(&root->transform(), true);
        // The board pose has its own point, scale and a 20 degree tilt. It is set on each call
        // because the shown hero may have come straight from the hero tab.
        shown->transform().SetPosition(pointShowSkis);
        shown->transform().SetLocalScale(scaleShowSkis);
        shown->transform().SetEulerAngles({20, 180, 0});
        if (HeroController* hero = shown->GetComponent<HeroController>()) {
            hero->mySkis = board;
            hero->SetupShowMenu(2);
            hero->CallAniMenu(hero->aniRunSkis.get(), 1.0f, true);
            // The previous board goes before the new one is put on under the same "Skis" key, so
            // trying several boards in turn does not pile them up.
            hero->RemoveModelUseItem("Skis");
            hero->SetModelUseItem(*board, "Skis");
            // Set again here because the board has joined the hero since LoadHeroChoose last set
            // the layer.
            Modules::SetLayer(shown, "KTZ-Hero", true);
            for (const engine::ObjectRef& part : hero->listObjectHide) Show(part, false);
        }
    }
    HeroPageModels::ShowBadge(iconSkisSale.get(), skis->iconSale.get());
    SceneUtil::SetLabel(textNoteSkis.get(),
                        AllLanguages::TextAt(AllLanguages::heroInfoHoverboard, skis->noteSkis, Modules::indexLanguage));
    SetValueLabel(SkisTab(), CostText(skis->costSkis));
}

void PageConstructHero::PlayAudioHero(engine::SoundClip* clip) {
    auto* source = object().GetComponent<engine::AudioSource>();
    if (!source || !clip) return;
    source->SetClip(clip);
    source->Play();
}

// The code is stored only after a model is found for it, and the display is loaded before the rows
// are updated. ResetButtonListHero only closes the other rows; opening the pressed one is the
// row's own work.
void PageConstructHero::ButtonHeroClick(const std::string& code) {
    PlayButtonSound();
    // A code no model has would leave the button priced for the hero still shown.
    if (!HeroPageModels::Find(Modules::listHeroUse, code, false, nullptr)) return;
    codeHeroChoose = code;
    LoadHeroChoose();
    ResetButtonListHero(code);
}

void PageConstructHero::ButtonSkisClick(const std::string& code) {
    PlayButtonSound();
    if (!HeroPageModels::Find(Modules::listSkisUse, code, true, nullptr)) return;
    // The code must be stored before LoadSkisChoose, which takes it from the member rather than as
    // an argument.
    codeSkisChoose = code;
    LoadSkisChoose();
    ResetButtonListSkis(code);
}

void PageConstructHero::OnFrame() {
    // The back key takes the same path as the home button, sound included.
    if (engine::FrameInput().backKey) ButtonGoHomeClick();
}

// The display model hangs under containHeroConstruct, so hiding that root hides it too. The
// callers go on working after this returns, now on the page they have just shown.
void PageConstructHero::LeaveTo(const engine::ObjectRef& root) {
    Show(root, true);
    Show(Modules::containHeroConstruct, false);
}

void PageConstructHero::ButtonPlayClick() {
    PlayButtonSound();
    // Set before the main page is called, so that both ResetGame and CheckTapNow run with the flag
    // already up.
    Modules::autoTapPlay = true;
    LeaveTo(Modules::containMainGame);
    PageMainGame* page = PageMainGame::OnMainCamera();
    if (!page) return;
    // The state is `over` after a purchase or selection, among other cases, and then the game is
    // reset. Otherwise the current one goes on with CheckTapNow.
    if (Modules::statusGame == StatusGame::over) page->ResetGame();
    else page->CheckTapNow();
}

void PageConstructHero::ButtonGoHomeClick() {
    PlayButtonSound();
    LeaveTo(Modules::containMainGame);
    PageMainGame* page = PageMainGame::OnMainCamera();
    if (!page) return;
    if (Modules::statusGame == StatusGame::over) page->ResetGame();
    else Show(page->containUIMenu, true);
}

// The main page's menu is left hidden, since this leads to the achievement page. CallStart is sent
// only if that page's camera object answers it.
void PageConstructHero::ButtonRankClick() {
    PlayButtonSound();
    LeaveTo(Modules::containAchievement);
    engine::Object* camera = SceneUtil::PageCamera(Modules::containAchievement);
    if (SceneUtil::Answers(camera, "CallStart")) camera->SendMessage("CallStart");
}
