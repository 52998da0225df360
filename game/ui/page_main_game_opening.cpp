// The start of a run: the tap on play, the opening sequence, each frame's guard and back key, and the
// moment the run begins.
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/platform/window/frame_input.h"
#include "game/state/modules.h"
#include "game/text/all_languages.h"
#include "game/ui/button_status.h"
#include "game/ui/scene_util.h"
#include "game/ui/page_main_game.h"

using SceneUtil::Show;

namespace {

// How fast the hero and the chaser glide to their places during the opening, units per second.
constexpr float kOpeningGlideSpeed = 7.5f;

}  // namespace

void PageMainGame::ClickPlayGame(bool playAudio) {
    if (playAudio) Modules::PlayAudioClipFree(Modules::audioTapPlay, false);
    Modules::PlayAudioClipFree(Modules::audioPoStart, false);
    if (engine::Animator* animator = animatorPage.get()) animator->SetTrigger("TriPlay");
    Show(rateBox, false);
    Show(containUIMenu, false);
}

void PageMainGame::StartMainGame() {
    Modules::statusGame = StatusGame::start;
    SetupCharacterStart();
}

void PageMainGame::SetupCharacterStart() {
    Modules::PlayAudioClipFree(Modules::audioSurprise, false);
    timeAniStart = 0;
    if (engine::Object* hero = Modules::mainCharacter.get()) {
        if (hooks.removeModelUseItem) hooks.removeModelUseItem(*hero, "Skis");
        pointHeroTarget = hero->transform().position();
        if (hooks.heroShowPoint)
            if (auto marker = hooks.heroShowPoint(*hero))
                hero->transform().SetPosition({marker->x, Modules::pointHeroTerrain, marker->z});
        if (hooks.heroObjectsToHide)
            for (engine::Object* part : hooks.heroObjectsToHide(*hero))
                if (part) part->SetActive(false);
        if (hooks.heroAniMenu) timeAniStart = hooks.heroAniMenu(*hero, "aniOhNoMenu", 1.0f, false);
    }
    runTimeAniStart = 0;
    mesAniStart = true;

    if (engine::Object* chaser = createEnemyLeft.get()) {
        if (hooks.chaserAniMenu) hooks.chaserAniMenu(*chaser, "aniRun", 1.0f, false);
        const engine::Vec3 at = chaser->transform().position();
        pointEnemyLeftTarget = at;
        if (hooks.chaserPoint)
            if (auto point = hooks.chaserPoint(*chaser)) pointEnemyLeftTarget = {point->x, at.y, point->y};
    }
    Invoke("HideCarPolice", 5.0f);
}

void PageMainGame::SetupCharacterPlay() {
    if (engine::Object* hero = Modules::mainCharacter.get()) {
        if (hooks.heroSetupShowMenu) hooks.heroSetupShowMenu(*hero, 0);
        if (hooks.heroReStart) hooks.heroReStart(*hero);
    }
    if (engine::Object* chaser = createEnemyLeft.get())
        if (hooks.chaserReStart) hooks.chaserReStart(*chaser, true);
}

void PageMainGame::HideCarPolice() { Show(carPolice, false); }

void PageMainGame::OnFrame() {
    engine::Clock& clock = world().clock();
    if (clock.timeScale == 0) {
        swipe.Up();
        return;
    }
    if (engine::FrameInput().backKey) {
        if (!CheckNoMessageShow()) return;  // the open dialog takes the key
        if (Modules::statusGame == StatusGame::play) ButtonPauseGameClick();
        else if (Modules::statusGame == StatusGame::menu) ButtonSettingClick();
    }
    ReadKeyboard();
    if (mesAniStart) {
        if (runTimeAniStart < timeAniStart) {
            MoveCharactersTowardTargets(clock.deltaTime);
            runTimeAniStart += clock.deltaTime;
        } else {
            StartRun();
        }
    }
}

void PageMainGame::MoveCharactersTowardTargets(float deltaTime) {
    const float step = kOpeningGlideSpeed * deltaTime;
    if (engine::Object* hero = Modules::mainCharacter.get()) {
        engine::Transform& t = hero->transform();
        t.SetPosition(engine::MoveTowards(t.position(), pointHeroTarget, step));
    }
    if (engine::Object* chaser = createEnemyLeft.get()) {
        engine::Transform& t = chaser->transform();
        t.SetPosition(engine::MoveTowards(t.position(), pointEnemyLeftTarget, step));
    }
}

void PageMainGame::StartRun() {
    mesAniStart = false;
    if (engine::Object* hero = Modules::mainCharacter.get()) hero->transform().SetPosition(pointHeroTarget);
    Modules::statusGame = StatusGame::play;
    Show(containUIPlay, true);
    if (engine::Object* pause = buttonPause.get())
        if (auto* status = pause->GetComponent<ButtonStatus>()) {
            if (Modules::startViewOnline) status->Disable();
            else status->Enable();
        }
    CreateButtonItemBuys();
    SetupCharacterPlay();
    Invoke("CheckAvatarEnemy", 1.0f);
    Show(panelMissions, false);
    Show(panelChallenge, false);

    if (Modules::gameGuide == "YES") {
        if (Modules::startViewOnline) {
            Modules::gameGuide = "NO";  // in memory only: the guide comes back in a single-player run
            return;
        }
        Modules::SetAllowHoverbike(false);
        Show(panelGameGuide, true);
        if (engine::Object* guide = panelGameGuide.get())
            if (engine::Object* text = guide->FindDescendant("TextGuide"))
                if (auto* label = text->GetComponent<engine::Label>()) label->SetText(AllLanguages::Text(AllLanguages::playSwipeLeft));
        Modules::distanceEnemy = 2;
        return;
    }
    ShowMissionsChallenge();
}
