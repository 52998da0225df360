// What the page shows during a run (item buttons, rival panel, mission and challenge panels) and the
// menu counters with their gain effects.
#include <string>

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/sprite.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"
#include "game/text/all_languages.h"
#include "game/track/terrain_controller.h"
#include "game/state/scene_util.h"
#include "game/ui/button_item_buy.h"
#include "game/ui/effect_add_point.h"
#include "game/ui/page_main_game.h"
#include "game/ui/ui_text.h"

using SceneUtil::SetLabel;
using SceneUtil::ChildComponent;
using SceneUtil::Show;

namespace {

// Heights of the two in-run item buttons, canvas units.
constexpr float kFirstButtonY = 0;
constexpr float kSecondButtonY = 120;
// Seconds the menu gain effect is shown before its counter takes the new total.
constexpr float kGainEffectSeconds = 0.3f;

// The padlock over an item button, shown as Modules::SetAllowHoverbike shows it. A new button takes
// the look of the moment itself, because SetAllowHoverbike only redraws the locks when the value
// changes: only a head start is ever locked.
}  // namespace

void PageMainGame::CreateButtonItemBuys() {
    const float headStartY = kFirstButtonY;
    const float boosterY = Modules::totalHeadStart <= 0 && Modules::totalScoreBooster > 0 ? kFirstButtonY : kSecondButtonY;
    if (Modules::totalHeadStart > 0)
        CallButtonItemBuy(0, headStartY, Modules::iconHeadStart, Modules::totalHeadStart, "headStart");
    if (Modules::totalScoreBooster > 0)
        CallButtonItemBuy(0, boosterY, Modules::iconScoreBooster, Modules::totalScoreBooster, "scoreBooster");
    Modules::SetAllowHoverbike(false);
}

void PageMainGame::ReCreateButtonItemBuys() {
    SceneUtil::DestroyChildren(containButtonBuy);
    CreateButtonItemBuys();
}

engine::Object* PageMainGame::CallButtonItemBuy(float pointX, float pointY, engine::Sprite* iconButton,
                                                int totalTime, const std::string& codeItem) {
    engine::Object* tpl = panelShowBuyItems.get();
    engine::Object* parent = containButtonBuy.get();
    if (!tpl || !parent) return nullptr;
    engine::Object* button = world().Instantiate(*tpl, &parent->transform());
    button->SetActive(true);
    button->transform().SetLocalPosition({pointX, pointY, 0});
    button->transform().SetLocalRotation(engine::Quat::Identity());
    ButtonItemBuy::SetUp(*button, codeItem);
    if (auto* icon = ChildComponent<engine::Image>(*button, "Icon")) icon->SetSprite(iconButton);
    SetLabel(ChildComponent<engine::Label>(*button, "Number"), std::to_string(totalTime));
    ButtonItemBuy::ShowLock(*button, codeItem == "headStart" && !Modules::allowUseHoverbike);
    SceneUtil::Trigger(button, "TriOpen");
    return button;
}

void PageMainGame::CheckAvatarEnemy() {
    if (Modules::fbHighScore.empty() && Runtime + 1 <= maxTime) {
        Runtime += 1;
        Invoke("CheckAvatarEnemy", 1.0f);
        return;
    }
    UpdateAvatarEnemy();
}

void PageMainGame::UpdateAvatarEnemy() {
    Runtime = 0;
    if (Modules::startViewOnline) {
        Show(panelViewEnemy, true);
        Ask(panelViewEnemy, "ResetView");
    } else {
        Show(panelHighScoreNow, true);
    }
    Modules::totalScoreNow = Modules::totalScore;

    engine::Object* panel = panelHighScoreNow.get();
    if (!panel) return;
    auto* avatar = ChildComponent<engine::Image>(*panel, "Avatar");
    auto* label = ChildComponent<engine::Label>(*panel, "TextHighScore");
    const bool withRivals = !Modules::fbHighScore.empty() && !Modules::fbNameEnemy.empty() &&
                            !Modules::fbAvatarEnemy.empty();
    if (withRivals) {
        // The empty avatar until the rival's picture arrives: the last run's picture must not stand
        // beside this rival's name when the download fails or is refused.
        if (avatar) avatar->SetSprite(Modules::iconAvatarNull);
        if (engine::Object* camera = SceneUtil::PageCamera(Modules::containMainGame))
            if (auto* track = camera->GetComponent<TerrainController>()) track->LoadImage(Modules::fbAvatarEnemy.back());
        SetLabel(label, UiText::ToUpper(Modules::fbNameEnemy.back()));
        Modules::totalScoreNow = Modules::fbHighScore.back();
    } else if (Modules::fbMyAvatar) {
        if (avatar) avatar->SetSprite(Modules::fbMyAvatar);
        SetLabel(label, UiText::ToUpper(Modules::fbName));
    } else {
        if (avatar) avatar->SetSprite(Modules::iconAvatarNull);
        SetLabel(label, Modules::Text(AllLanguages::playHighScore));
        // Until a best of the player's own is saved, the score to beat is only the starting target:
        // the panel stays hidden rather than show that target as a high score.
        if (SaveLoadData::LoadData("SaveScore", true).empty()) Show(panelHighScoreNow, false);
    }
}

void PageMainGame::ShowMissionsChallenge() {
    if (!Modules::dataMissionsUse.empty()) {
        UpdateValueMissions();
        Show(panelMissions, true);
    }
    if (!Modules::dataChallengeUse.empty()) {
        UpdateValueChallenge();
        Show(panelChallenge, true);
        Invoke("AudoHideChallenge", 2.0f);
    }
}

void PageMainGame::AudoHideChallenge() { Show(panelChallenge, false); }

void PageMainGame::EffectAddSkisKeys() {
    if (Modules::statusGame != StatusGame::menu) return;
    if (Modules::totalSkis != oldValueSkis) {
        if (engine::Object* anchor = parentSkis.get())
            ShowPanelEffectAddPoint(Modules::totalSkis - oldValueSkis, {}, *anchor, kGainEffectSeconds);
        Invoke("UpdateNewTotalSkis", kGainEffectSeconds);
        oldValueSkis = Modules::totalSkis;
    }
    if (Modules::totalKey != oldValueKeys) {
        if (engine::Object* anchor = parentKey.get())
            ShowPanelEffectAddPoint(Modules::totalKey - oldValueKeys, {}, *anchor, kGainEffectSeconds);
        Invoke("UpdateNewTotalKey", kGainEffectSeconds);
        oldValueKeys = Modules::totalKey;
    }
}

void PageMainGame::UpdateNewTotalSkis() { SetLabel(textSkis.get(), std::to_string(Modules::totalSkis)); }

void PageMainGame::UpdateNewTotalKey() { SetLabel(textKey.get(), std::to_string(Modules::totalKey)); }

void PageMainGame::UpdateKeys() { SetLabel(textTotalKeySave.get(), std::to_string(Modules::totalKey)); }

void PageMainGame::UpdateNeedKeys(int total) {
    SetLabel(textNeedKeys.get(), Modules::Text(AllLanguages::playKeyNeed) + " " + std::to_string(total));
}
