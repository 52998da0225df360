#include "game/ui/run_end.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "game/hero/enemy_controller.h"
#include "game/hero/hero_controller.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"
#include "game/state/scene_util.h"
#include "game/track/terrain_controller.h"
#include "game/ui/page_main_game.h"

using engine::Object;

namespace {

// With no page to show, the main page goes back to the menu.
void BackToMenu() {
    if (PageMainGame* page = PageMainGame::OnMainCamera()) page->ResetGame();
}

}  // namespace

namespace RunEnd {

void SaveResumePoint() {
    TerrainController* track = TerrainController::Registered();
    if (!track) return;
    HeroController* hero = PageMainGame::PlayingHero();
    track->SaveResumePoint(hero ? hero->GetGroundNear() : 0.0f);
}

int RevivalPrice() {
    const int n = std::max(0, Modules::timeSaveMe);
    return n >= 31 ? INT_MAX : 1 << n;
}

bool HandleReborn() {
    const int price = RevivalPrice();
    if (Modules::totalKey < price) return false;
    {
        // Keys paid are on disk before the revival shows.
        engine::SettingsStore::SaveGroup paid(SaveLoadData::Store());
        Modules::totalKey -= price;
        Modules::SaveKey();
    }
    HeroController* hero = PageMainGame::PlayingHero();
    if (hero) hero->ResetItemUse();
    Modules::RebornGame();
    if (hero) hero->ReStart();
    if (Object* burst = Modules::parReborn.get()) burst->SendMessage("Play");
    Modules::PlayAudioClipFree(Modules::audioParReborn, false);
    if (hero) hero->ClearTrackAround();
    if (PageMainGame* page = PageMainGame::OnMainCamera())
        if (Object* chaser = page->createEnemyLeft.get())
            if (auto* controller = chaser->GetComponent<EnemyController>()) controller->ReStart(false);
    if (hero) hero->statusHero = StatusHero::run;
    engine::Log::Info("revival for " + std::to_string(price) + " keys, " + std::to_string(Modules::totalKey) + " left");
    return true;
}

void EndPath() {
    if (Modules::bonusFirst < 1) ShowBonusFirst();
    else HandleGameOver();
}

void ShowBonusFirst() {
    // The bonus and the end of the run that may follow at once are saved in one write, which the
    // frame does not wait for.
    engine::SettingsStore::SaveGroup saveOnce(SaveLoadData::Store(), engine::SettingsStore::SaveGroup::Wait::no);
    Modules::totalCoin += kBonusFirstCoins;
    Modules::SaveCoin();
    auto& unlocked = Modules::listSkisUnlock;
    if (std::find(unlocked.begin(), unlocked.end(), Modules::codeSkisReward) == unlocked.end()) {
        unlocked.push_back(Modules::codeSkisReward);
        Modules::SaveListSkisUnlock();
    }
    Modules::bonusFirst = 1;
    Modules::SaveBonusWinFirst();
    Object* box = Modules::bonusFirstBox.get();
    // Without its dialog nothing would lead on: the end of the run follows at once.
    if (!box || !SceneUtil::Answers(box, "ButtonCloseBox")) {
        HandleGameOver();
        return;
    }
    box->SetActive(true);
    SceneUtil::Trigger(box, "TriOpen");
}

bool OpenPage(const engine::ObjectRef& to, const engine::ObjectRef& from) {
    Object* camera = SceneUtil::PageCamera(to);
    if (!SceneUtil::Answers(camera, "CallStart")) return false;
    SceneUtil::Show(to, true);
    SceneUtil::Show(from, false);
    camera->SendMessage("CallStart");
    return true;
}

void HandleGameOver() {
    // The resume point, the coins and the best score of the run just over: one write, which the
    // frame does not wait for.
    engine::SettingsStore::SaveGroup saveOnce(SaveLoadData::Store(), engine::SettingsStore::SaveGroup::Wait::no);
    Modules::CheckShowAds();
    SaveResumePoint();
    Modules::showScorePlay = true;
    Modules::totalCoin += Modules::coinPlayer;
    Modules::SaveCoin();
    engine::Log::Info("run over: " + std::to_string(Modules::coinPlayer) + " coins, score " +
                      std::to_string(static_cast<int>(Modules::scorePlayer)));
    // The end-of-run pages take the whole screen: the run's overlay goes.
    if (PageMainGame* page = PageMainGame::OnMainCamera()) SceneUtil::Show(page->containUIPlay, false);
    bool opened = false;
    if (Modules::scorePlayer > Modules::totalScore) {
        Modules::totalScore = Modules::scorePlayer;
        Modules::SaveScore();
        opened = OpenPage(Modules::containHighScore, Modules::containMainGame);
    } else if (Modules::totalMysteryBox >= 1) {
        Modules::nextPageOpenBox = "ShowAchievement";
        opened = OpenPage(Modules::containOpenBox, Modules::containMainGame);
    } else {
        opened = OpenPage(Modules::containAchievement, Modules::containMainGame);
    }
    if (!opened) BackToMenu();
}

}  // namespace RunEnd
