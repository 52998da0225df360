#pragma once
// PageConstructHero: the hero and hoverboard chooser, on Modules::containHeroConstruct's
// "MainCamera". Two tabs: the heroes (panelBuyHero) and the boards (panelBuySkis), exactly one shown.
// Each tab has a scrolling list of rows, one per model of Modules::listHeroUse / listSkisUse in that
// order, each row with a live 3D thumbnail; a big display model (heroChooseShow) shows the hero
// being looked at, or on the board tab that same hero riding the board being looked at; the card
// (textNote*) and the buy/select button (textValue*) describe it.
//
// The button shows the price, or heroSelected for the code in use, or heroUnlocked for one owned.
// Pressing it buys (coins taken, the code owned and put in use) or selects an owned code; both set
// Modules::statusGame = over so that the main page rebuilds its hero when it is shown again. A
// purchase is written as one save group (coins, unlock list, code in use) before any label changes,
// so a kill never keeps one without the others. Too few coins: the label shows heroNotEnough in
// colorError for 1 s (delayed calls "ResetValueOriginHero" / "ResetValueOriginSkis"), during which
// the button does nothing; nothing is bought or saved.
//
// Lists are built one row per physics step (mesLoadList*, runLoadList*), the hero list before the
// board list in a step; a new LoadList* call while one is being built starts it again from row 0.
// Rows stand side by side, each as wide as its template; the finished list scrolls to
// valueScroll*[the chosen row].
//
// A code that matches no model leaves that tab as it was: display, labels and the code looked at
// (so the buy button never charges for a model that is not shown). Missing scroll positions or
// voices for a row are skipped.
//
// While the page is shown the main page's menu overlay is hidden; going home shows it again (or the
// main page's reset does, after a purchase or selection).
//
// Main thread only: buttons, the back key (checked each frame while the page is shown), the list
// steps and the delayed calls.
#include <string>
#include <vector>

#include "engine/audio/source/sound_clip.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

class HeroController;

class PageConstructHero : public engine::Component {
    TRAMBOLT_COMPONENT(PageConstructHero)
public:
    // ---- Set in content ----
    engine::ComponentRef<engine::Label> textKey, textCoin, textHighScore;
    engine::ObjectRef panelBuyHero, panelBuySkis;
    engine::ComponentRef<engine::Label> textValueHero, textValueSkis, textNoteHero, textNoteSkis;
    engine::ObjectRef contentHero, contentSkis;
    engine::ObjectRef itemTempHero, itemTempSkis;  ///< row templates (see ChangeImageClick)
    engine::Vec3 pointShowHero, pointShowSkis;           ///< world position of the display model
    engine::Vec3 pointShowThumHero, pointShowThumSkis;   ///< world position thumbnails are made at
    engine::Vec3 scaleShowHero{1, 1, 1}, scaleShowSkis{1, 1, 1}, scaleShowThumHero{1, 1, 1}, scaleShowThumSkis{1, 1, 1};
    engine::Color colorError{1, 0, 0, 1};
    std::vector<float> valueScrollHero, valueScrollSkis;  ///< per row: the content's anchored x
    std::vector<engine::AssetRef<engine::SoundClip>> audioHero;  ///< per hero row: its voice
    engine::ComponentRef<engine::Image> iconHeroSale, iconSkisSale;
    engine::ComponentRef<engine::Label> textCharactersA, textCharactersB, textHoverboardA, textHoverboardB, textPlay;

    // ---- Working state ----
    engine::Color colorOriginButBuyHero{1, 1, 1, 1}, colorOriginButBuySkis{1, 1, 1, 1};
    std::string valueOriginButBuyHero = "10000", valueOriginButBuySkis = "10000";
    engine::ObjectRef heroChooseShow;
    std::string codeHeroChoose = "001", codeSkisChoose = "001";
    int indexChooseHero = 0, indexChooseSkis = 0;
    bool mesLoadListHero = false, mesLoadListSkis = false;
    int runLoadListHero = 0, runLoadListSkis = 0;
    bool showErrorHero = false, showErrorSkis = false;

    PageConstructHero();
    void Describe(engine::FieldVisitor& v) override;
    void OnStep() override;
    void OnFrame() override;

    void CallStart();
    void ButtonBuyHeroClick(bool playAudio);
    void ButtonBuySkisClick(bool playAudio);
    void LoadHeroChoose();
    void LoadSkisChoose();
    void LoadListHero();
    void LoadListSkis();
    void ButtonHeroClick(const std::string& code);
    void ButtonSkisClick(const std::string& code);
    /// Closes every row of that list whose code differs from `codeActive`.
    void ResetButtonListHero(const std::string& codeActive);
    void ResetButtonListSkis(const std::string& codeActive);
    void ButtonCoinHeroClick();
    void ButtonCoinSkisClick();
    void ShowMessageErrorHero(const std::string& text);
    void ShowMessageErrorSkis(const std::string& text);
    void ResetValueOriginHero();
    void ResetValueOriginSkis();
    void ButtonPlayClick();
    void ButtonGoHomeClick();
    void ButtonRankClick();
    void PlayAudioHero(engine::SoundClip* clip);
    void ChangeAllLanguage();

    /// The hero component of the display model; null when none is shown.
    HeroController* ShownHero() const;

private:
    struct Tab;
    Tab HeroTab();
    Tab SkisTab();
    void ButtonCoinClick(const Tab& tab);
    void ShowMessageError(const Tab& tab, const std::string& text);
    void ResetValueOrigin(const Tab& tab);
    void SetValueLabel(const Tab& tab, const std::string& cost);

    struct List;
    List HeroList();
    List SkisList();
    void StartList(const List& list);
    void StepList(const List& list);
    void ResetButtonList(const engine::ObjectRef& content, const std::string& codeActive);
    void LeaveTo(const engine::ObjectRef& root);
};
