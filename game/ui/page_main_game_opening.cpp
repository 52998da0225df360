// The start of a run: the tap on play, the opening sequence, each frame's guard and back key, and the
// moment the run begins.
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/platform/window/frame_input.h"
#include "game/hero/enemy_controller.h"
#include "game/hero/hero_controller.h"
#include "game/state/modules.h"
#include "game/text/all_languages.h"
#include "game/ui/button_status.h"
#include "game/state/scene_util.h"
#include "game/ui/page_main_game.h"
#include "game/ui/save_notice.h"

using SceneUtil::Show;

namespace {

// How fast the hero and the chaser glide to their places during the opening, units per second.
constexpr float kOpeningGlideSpeed = 7.5f;

}  // namespace

// The run does not begin here: statusGame stays as it was until the animator's play state sends
// "StartMainGame". The menu is hidden at once, which also keeps a waiting ShowRateBox from opening
// its dialog in between.
void PageMainGame::ClickPlayGame(bool playAudio) {
    if (playAudio) Modules::PlayAudioClipFree(Modules::audioTapPlay, false);
    Modules::PlayAudioClipFree(Modules::audioPoStart, false);
    if (engine::Animator* animator = animatorPage.get()) animator->SetTrigger("TriPlay");
    Show(rateBox, false);
    Show(containUIMenu, false);
}

void PageMainGame::StartMainGame() {
    // This status is neither menu nor play, so during the opening the back key opens neither the
    // settings nor the pause dialog, and losing the focus does not pause.
    Modules::statusGame = StatusGame::start;
    SetupCharacterStart();
}

void PageMainGame::SetupCharacterStart() {
    Modules::PlayAudioClipFree(Modules::audioSurprise, false);
    // Stays 0 when there is no hero, and OnFrame then goes to StartRun without any glide.
    timeAniStart = 0;
    if (HeroController* hero = PlayingHero()) {
        hero->RemoveModelUseItem("Skis");
        // Read before the jump to the marker: the glide leads from the marker back to this place.
        // Read afterwards, start and target would be the same and the hero would stand still.
        pointHeroTarget = hero->transform().position();
        if (engine::Object* marker = hero->pointShowHero.get()) {
            const engine::Vec3 at = marker->transform().position();
            hero->transform().SetPosition({at.x, Modules::pointHeroTerrain, at.z});
        }
        for (const engine::ObjectRef& part : hero->listObjectHide)
            if (part) part->SetActive(false);
        // The value returned for the clip is the length of the whole opening; OnFrame counts
        // runTimeAniStart up to it.
        timeAniStart = hero->CallAniMenu(hero->aniOhNoMenu.get(), 1.0f, false);
    }
    runTimeAniStart = 0;
    mesAniStart = true;

    // By default the target is where the chaser already stands, so one without an EnemyController
    // does not move. With a controller it keeps its height and takes x and z from the controller.
    if (engine::Object* chaserObject = createEnemyLeft.get()) {
        const engine::Vec3 at = chaserObject->transform().position();
        pointEnemyLeftTarget = at;
        if (EnemyController* chaser = chaserObject->GetComponent<EnemyController>()) {
            chaser->CallAniMenu(chaser->aniRun.get(), 1.0f, false);
            pointEnemyLeftTarget = {chaser->pointX, at.y, chaser->pointZNear};
        }
    }
    Invoke("HideCarPolice", 5.0f);
}

void PageMainGame::SetupCharacterPlay() {
    if (HeroController* hero = PlayingHero()) {
        hero->SetupShowMenu(0);
        hero->ReStart();
    }
    if (engine::Object* chaser = createEnemyLeft.get())
        if (auto* controller = chaser->GetComponent<EnemyController>()) controller->ReStart(true);
}

void PageMainGame::HideCarPolice() { Show(carPolice, false); }

void PageMainGame::OnFrame() {
    SaveNotice::ShowIfSavesFailing(containUIMenu.get());
    engine::Clock& clock = world().clock();
    if (clock.timeScale == 0) {
        // Ends the gesture in progress, so that a finger held down when time stopped does not go
        // on as a swipe after the pause.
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
        // With a clip of 1 s and frames of 0.25 s, four frames glide and the fifth calls StartRun.
        // A length of 0 starts the run in the first frame.
        if (runTimeAniStart < timeAniStart) {
            MoveCharactersTowardTargets(clock.deltaTime);
            runTimeAniStart += clock.deltaTime;
        } else {
            StartRun();
        }
    }
}

void PageMainGame::MoveCharactersTowardTargets(float deltaTime) {
    // Scaled by the frame time so that the speed does not depend on the frame rate: at 0.02 s a
    // frame the step is 0.15 units. MoveTowards stops at the target and does not overshoot.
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
    // Cleared first: while it is set, OnFrame would call StartRun again in each running frame.
    mesAniStart = false;
    // The glide is bound by the clip's time and not by distance. A clip of 1 s covers about 7.5
    // units, so a hero with farther to go is put on its place here.
    if (engine::Object* hero = Modules::mainCharacter.get()) hero->transform().SetPosition(pointHeroTarget);
    Modules::statusGame = StatusGame::play;
    Show(containUIPlay, true);
    if (engine::Object* pause = buttonPause.get())
        if (auto* status = pause->GetComponent<ButtonStatus>()) {
            // Set both ways, since the button may still be disabled from an earlier two-player
            // race.
            if (Modules::startViewOnline) status->Disable();
            else status->Enable();
        }
    CreateButtonItemBuys();
    SetupCharacterPlay();
    Invoke("CheckAvatarEnemy", 1.0f);
    // Hidden before the guide is looked at, so a guided run shows neither panel. Without the
    // guide, ShowMissionsChallenge at the end decides what appears.
    Show(panelMissions, false);
    Show(panelChallenge, false);

    if (Modules::GuideOn()) {
        if (Modules::startViewOnline) {
            Modules::gameGuide = "NO";  // in memory only: the guide comes back in a single-player run
            return;
        }
        Modules::SetAllowHoverbike(false);
        Show(panelGameGuide, true);
        if (engine::Object* guide = panelGameGuide.get())
            if (engine::Object* text = guide->FindDescendant("TextGuide"))
                if (auto* label = text->GetComponent<engine::Label>()) label->SetText(Modules::Text(AllLanguages::playSwipeLeft));
        Modules::distanceEnemy = 2;
        return;
    }
    ShowMissionsChallenge();
}
