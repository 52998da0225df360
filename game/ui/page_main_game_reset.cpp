// The page's reset to the menu: ResetGame, CreateCharacters, CheckTapNow and the rate offer.
#include <string>

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "game/hero/camera_controller.h"
#include "game/hero/enemy_controller.h"
#include "game/hero/hero_controller.h"
#include "game/hero/shadow_fixed.h"
#include "game/hero/skis_controller.h"
#include "game/state/modules.h"
#include "game/track/particle_stream.h"
#include "game/track/terrain_controller.h"
#include "game/state/scene_util.h"
#include "game/ui/page_main_game.h"
#include "game/ui/share_video_button.h"
#include "game/ui/ui_settings.h"
#include "platform/services/world_services.h"

using SceneUtil::SetLabel;
using SceneUtil::Show;

void PageMainGame::ResetGame() {

    if (engine::Object* lines = parSpeedFly.get())
        if (auto* stream = lines->GetComponent<ParticleStream>()) stream->Stop();
    SetStatusButShareVideo(butShareVideo.get());
    SetStatusButShareVideo(butPlayVideo.get());
    ButtonStopRecord();

    Show(rateBox, false);
    Show(containUIMenu, true);
    Show(containUIPlay, false);
    SetLabel(textCoinPlay.get(), "0");
    // An opening that had not finished, a rival check still waiting and a challenge panel still to
    // hide belong to the run being left: the next run starts its own.
    mesAniStart = false;
    CancelInvoke("CheckAvatarEnemy");
    CancelInvoke("AudoHideChallenge");
    // Gives the next run's CheckAvatarEnemy its full number of retries, maxTime, instead of what
    // the last run left over.
    Runtime = 0;

    Modules::PlayAudioClipLoop(Modules::audioBackgrond, &transform());

    if (engine::Animator* animator = animatorPage.get()) {
        animator->SetTrigger("TriReset");
        animator->SetEnabled(true);
    }

    Show(containMainGame, true);
    // The player may come back from any of these pages, so all five are hidden without asking
    // which one was open.
    for (const engine::ObjectRef* root : {&containHeroConstruct, &containAchievement, &containShopItem,
                                          &containHighScore, &containOpenBox})
        Show(*root, false);

    // The mission and challenge dialogs bring their content up to date: a fetch when none is in use.
    Ask(missionsBox, "StartShowMessage");
    Ask(challengeBox, "StartShowMessage");

    SetLabel(textTotalSkis.get(), std::to_string(Modules::totalSkis));
    SetLabel(textTotalKeys.get(), std::to_string(Modules::totalKey));

    // The order from here on matters. The shared state is reset first, then the track is laid, and
    // the characters follow because the police car is attached to the track's first piece.
    // CheckTapNow comes after them, as an automatic start needs the new hero.
    Modules::ResetGame();

    if (engine::Object* camera = SceneUtil::PageCamera(Modules::containMainGame))
        if (auto* track = camera->GetComponent<TerrainController>()) track->ResetTerrain();
    if (CameraController* camera = CameraController::OnMainCamera()) camera->CallStart();

    CreateCharacters();
    CheckTapNow();
    RequestInterstitial();
}

// Safe to call with or without earlier characters. Heights are measured from
// Modules::pointHeroTerrain, which must already hold the value for the new run. A missing template
// or an unmatched code leaves that character out, and the opening's methods test for this.
void PageMainGame::CreateCharacters() {
    engine::World& w = world();
    const float ground = Modules::pointHeroTerrain;
    if (engine::Object* rig = parentCam.get()) rig->transform().SetPosition({0, ground, 0});
    const engine::Vec3 heroPlace{0, ground + 0.3f, 0};

    if (engine::Object* old = Modules::mainCharacter.get()) {
        // Asked of the old hero while it still exists, because its own component takes the shadow
        // away.
        if (auto* shadow = old->GetComponent<ShadowFixed>()) shadow->RemoveShadow();
        w.Destroy(old);
    }
    // Cleared before the search, so that when no model matches codeHeroUse, PlayingHero gives null
    // and not the hero just destroyed.
    Modules::mainCharacter = nullptr;
    engine::Object* parent = containMainGame.get();
    engine::Transform* parentTransform = parent ? &parent->transform() : nullptr;
    for (const engine::ObjectRef& model : Modules::listHeroUse) {
        const HeroController* code = model ? model->GetComponent<HeroController>() : nullptr;
        // The first model with the chosen id wins; empty entries and models without a
        // HeroController are passed over.
        if (!code || code->idHero != Modules::codeHeroUse) continue;
        engine::Object* copy = w.Instantiate(*model, parentTransform);
        copy->SetActive(true);
        // With the ground at 2 the hero stands at (0, 2.3, 0). SetupCharacterStart later takes
        // this place as the end of the opening glide.
        copy->transform().SetPosition(heroPlace);
        Modules::mainCharacter = copy;
        if (auto* hero = copy->GetComponent<HeroController>()) hero->CallAniMenu(hero->aniActionMenu.get(), 1.0f, true);
        break;
    }
    HeroController* hero = PlayingHero();

    engine::Object* skis = nullptr;
    for (const engine::ObjectRef& model : Modules::listSkisUse) {
        const SkisController* board = model ? model->GetComponent<SkisController>() : nullptr;
        if (board && board->idSkis == Modules::codeSkisUse) {
            skis = model.get();
            break;
        }
    }
    // The hero keeps a reference to the board's model in the list, not to a copy. It is null when
    // no board has the id codeSkisUse, and then no board is put on the hero below either.
    if (hero) hero->mySkis = skis;

    // The last opening may still have its 5 s call waiting, which would hide the new car too
    // early.
    CancelInvoke("HideCarPolice");
    if (engine::Object* car = policeCar.get()) {
        if (engine::Object* old = carPolice.get()) w.Destroy(old);
        // The car stands on the track's first piece so that it moves away with the track.
        engine::Transform* piece = parentTransform;
        if (engine::Object* camera = SceneUtil::PageCamera(Modules::containMainGame))
            if (auto* track = camera->GetComponent<TerrainController>())
                if (!track->listShowTerrain.empty() && track->listShowTerrain.front())
                    piece = &track->listShowTerrain.front()->transform();
        engine::Object* copy = w.Instantiate(*car, piece);
        copy->SetActive(true);
        // Set after the parent is given, as a place in the world, so the position of the track
        // piece does not shift the car. Without a laid piece the car hangs under containMainGame.
        copy->transform().SetPosition(pointPoliceCar + engine::Vec3{0, ground, 0});
        carPolice = copy;
    }

    if (hero && skis) hero->SetModelUseItem(*skis, "Skis");

    if (engine::Object* old = createEnemyLeft.get()) w.Destroy(old);
    // Cleared so that without a template the opening, the glide and SetupCharacterPlay all skip
    // the chaser.
    createEnemyLeft = nullptr;
    if (engine::Object* chaserTemplate = enemyLeft.get()) {
        engine::Object* chaser = w.Instantiate(*chaserTemplate, pointStartEnemyLeft + engine::Vec3{0, ground, 0},
                                               engine::Quat::Identity(), parentTransform);
        chaser->SetActive(true);
        createEnemyLeft = chaser;
        if (auto* controller = chaser->GetComponent<EnemyController>())
            controller->CallAniMenu(controller->aniIdleStart.get(), 1.0f, false);
    }
}

void PageMainGame::CheckTapNow() {
    if (Modules::autoTapPlay) {
        // Used up at once, so the next reset stops at the menu again. The rest does what
        // ClickPlayGame does without the tap sound.
        Modules::autoTapPlay = false;
        Modules::PlayAudioClipFree(Modules::audioPoStart, false);
        if (engine::Animator* animator = animatorPage.get()) animator->SetTrigger("TriPlay");
        Show(rateBox, false);
        Show(containUIMenu, false);
    } else if (Modules::totalUseGame >= 3 && Modules::clickRate == 0) {
        // At totalUseGame 2 nothing is offered; at 3 or more, with clickRate still 0, the offer
        // comes a second later, if ShowRateBox still finds the menu free.
        Invoke("ShowRateBox", 1.0f);
    }
}

void PageMainGame::ShowRateBox() {
    // The second of delay leaves time for a tap on play, another page or a dialog, so everything
    // is tested again. The status alone is not enough: after a tap it is still menu until
    // "StartMainGame" arrives, but the menu overlay is already hidden.
    if (Modules::statusGame != StatusGame::menu) return;
    if (!SceneUtil::IsShown(containMainGame) || !SceneUtil::IsShown(containUIMenu)) return;
    // The dialog is tested here as well as in OpenDialog so that no button sound plays when
    // nothing can open.
    if (!CheckNoMessageShow() || !SceneUtil::Answers(rateBox.get(), "StartShowMessage")) return;
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    OpenDialog(rateBox, "StartShowMessage", true);
}

void PageMainGame::RequestInterstitial() {
    platform::AdService& ads = Services().Ads();
    // The page holds one advert at a time. The old one is destroyed before its id is overwritten,
    // since afterwards nothing here could reach it.
    if (interstitial_ != 0) ads.Destroy(interstitial_);
    interstitial_ = ads.Create(platform::AdFormat::interstitial, std::string(UiSettings::mainPageAdUnitId), {});
    ads.Load(interstitial_);
}

void PageMainGame::ShowInter() {
    platform::AdService& ads = Services().Ads();
    // An advert that is still loading is skipped without waiting, and the player goes on
    // undisturbed. The next one is requested at the next ResetGame, not here.
    if (interstitial_ != 0 && ads.IsLoaded(interstitial_)) ads.Show(interstitial_);
}
