#include "game/ui/run_end.h"

#include <array>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "game/hero/hero_controller.h"
#include "game/state/modules.h"
#include "game/track/terrain_controller.h"
#include "game/ui/page_main_game.h"

using engine::Object;

namespace {

// The track's resume point, with the ground under the hero, kept for the menu and the next run.
void SaveResumePoint() {
    TerrainController* track = TerrainController::Registered();
    if (!track) return;
    Object* heroObject = Modules::mainCharacter.get();
    HeroController* hero = heroObject ? heroObject->GetComponent<HeroController>() : nullptr;
    track->SaveResumePoint(hero ? hero->GetGroundNear() : 0.0f);
}

}  // namespace

namespace RunEnd {

void HandleGameOver() {
    Modules::totalCoin += Modules::coinPlayer;
    Modules::SaveCoin();
    if (Modules::scorePlayer > Modules::totalScore) {
        Modules::totalScore = Modules::scorePlayer;
        Modules::SaveScore();
    }
    SaveResumePoint();
    engine::Log::Info("run over: " + std::to_string(Modules::coinPlayer) + " coins, score " +
                      std::to_string(static_cast<int>(Modules::scorePlayer)));
    PageMainGame* page = PageMainGame::OnMainCamera();
    if (!page) return;
    // Back to the menu after the pause, unless a run is under way again by then (a revival).
    engine::World& world = page->world();
    world.scheduler().Add(page, page->Life().Watch(), "RunEndToMenu", world.clock(), kPauseToMenu, 0,
                          [page] {
                              if (Modules::statusGame == StatusGame::over) page->ResetGame();
                          });
}

void Revive(HeroController& hero) {
    if (Object* box = Modules::mesSaveMeBox.get()) box->SetActive(false);
    hero.ResetItemUse();
    Modules::RebornGame();
    hero.ReStart();
    if (Object* burst = Modules::parReborn.get()) burst->SendMessage("Play");
    Modules::PlayAudioClipFree(Modules::audioParReborn, false);
}

}  // namespace RunEnd
