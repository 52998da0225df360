#pragma once
// Where the main page reaches components of other subsystems that it calls but does not own: the
// hero and its hoverboard, the chaser, the camera and the fog, particles, the mission and challenge
// controllers, the in-run panels, the rival view, the social network, adverts, push notifications
// and the gameplay recorder. Each of those components fills its hooks when it is created; an empty
// hook skips its step (or gives the neutral answer written beside it), so the page runs, and can be
// tested, on its own.
//
// Dialogs and pages are not reached here: the page sends their operations as messages to their scene
// objects (see page_main_game.h), and leaves a dialog or page closed when nothing there answers.
//
// Main thread only. PageMainGame::hooks is the one instance.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Object;
class Image;
}  // namespace engine

/// The four swipe commands of the hero.
enum class SwipeMove { none, left, right, up, down };

struct MainPageHooks {
    // ---- Hero (HeroController on Modules::mainCharacter and on the models of listHeroUse) ----
    /// The model's hero code (idHero). Empty: no model matches, so no hero is made.
    std::function<std::string(const engine::Object& model)> heroCode;
    /// Stores the hoverboard model to attach (the hero's mySkis).
    std::function<void(engine::Object& hero, engine::Object* skis)> setHeroSkis;
    /// CallAniMenu with the hero's clip field named `clip` ("aniActionMenu", "aniOhNoMenu"): plays it
    /// and returns its length in seconds at that speed. Empty: 0.
    std::function<float(engine::Object& hero, std::string_view clip, float speed, bool loop)> heroAniMenu;
    /// World position of the hero's display marker pointShowHero. Empty or none: the hero stays.
    std::function<std::optional<engine::Vec3>(engine::Object& hero)> heroShowPoint;
    /// The hero's listObjectHide (parts hidden during the opening). Empty: none.
    std::function<std::vector<engine::Object*>(engine::Object& hero)> heroObjectsToHide;
    /// SetupShowMenu(value): 0 makes the playing hero.
    std::function<void(engine::Object& hero, int value)> heroSetupShowMenu;
    /// ReStart: the hero starts running.
    std::function<void(engine::Object& hero)> heroReStart;
    /// MoveLeft, MoveRight, MoveUp or MoveDown with `checkMoreMove`.
    std::function<void(engine::Object& hero, SwipeMove move, bool checkMoreMove)> heroMove;
    /// UseSkis: the double tap.
    std::function<void(engine::Object& hero)> heroUseSkis;
    /// The shadow's RemoveShadow, before the hero is destroyed.
    std::function<void(engine::Object& hero)> removeShadow;

    // ---- Hoverboards and worn models ----
    /// The hoverboard model's code (idSkis). Empty: no model matches.
    std::function<std::string(const engine::Object& model)> skisCode;
    /// SetModelUseItem: puts a copy of `model` named `name` on the hero's codeBody bone.
    std::function<void(engine::Object& hero, engine::Object& model, const std::string& name)> setModelUseItem;
    /// RemoveModelUseItem: takes the model named `name` off the hero.
    std::function<void(engine::Object& hero, const std::string& name)> removeModelUseItem;

    // ---- Chaser (EnemyController on createEnemyLeft) ----
    /// CallAniMenu with the chaser's clip field named `clip` ("aniIdleStart", "aniRun"); its length.
    std::function<float(engine::Object& chaser, std::string_view clip, float speed, bool loop)> chaserAniMenu;
    /// The chaser's (pointX, pointZNear). Empty or none: it stays where it is.
    std::function<std::optional<engine::Vec2>(engine::Object& chaser)> chaserPoint;
    /// ReStart(firstStart).
    std::function<void(engine::Object& chaser, bool firstStart)> chaserReStart;

    // ---- Main camera ----
    /// CallStart of the camera controller.
    std::function<void()> cameraCallStart;
    /// ResetValue of the fog controller, then that controller disabled.
    std::function<void()> resetFog;
    /// Stops the particle system on `effect` (the speed lines parSpeedFly).
    std::function<void(engine::Object& effect)> stopParticles;

    // ---- Missions and challenges ----
    /// StartShowMessage(updateLanguages) of the mission controller, and of the challenge controller.
    std::function<void(bool updateLanguages)> startShowMissions;
    std::function<void(bool updateLanguages)> startShowChallenge;
    /// UpdateValueMissions, UpdateValueChallenge: refresh the in-run progress panels.
    std::function<void()> updateValueMissions;
    std::function<void()> updateValueChallenge;
    /// UpdateLanguage of the mission (challenge) controller. Empty: its dialog is not opened.
    std::function<void()> updateLanguageMissions;
    std::function<void()> updateLanguageChallenge;

    // ---- In-run panels ----
    /// ShowPanelEffectAddPoint: a "+pointAdd" effect under `parent` at `location`, gone after
    /// `timeDestroy` seconds.
    std::function<void(int pointAdd, engine::Vec3 location, engine::Object& parent, float timeDestroy)>
        showPanelEffectAddPoint;
    /// Sets the in-run item button's ButtonItemBuy.codeItem ("headStart" or "scoreBooster").
    std::function<void(engine::Object& button, const std::string& codeItem)> setItemButtonCode;
    /// ResetView of the rival view on panelViewEnemy (two-player race).
    std::function<void(engine::Object& panelViewEnemy)> resetRivalView;

    // ---- Social network ----
    /// CheckReceivedFB: the share reward hero is already owned. Empty: false.
    std::function<bool()> checkReceivedFB;
    /// ClickShareFB: shares the game at once.
    std::function<void()> clickShareFB;
    /// Sends an invitation request with that message and title to at most `maxRecipients` friends.
    std::function<void(const std::string& message, const std::string& title, int maxRecipients)> inviteFriends;

    // ---- Adverts ----
    /// The ads controller loads its interstitial without showing it (only when the controller exists).
    std::function<void()> loadControllerInterstitial;
    /// A new interstitial of the page's own, with that advert unit id, asked to load.
    std::function<void(const std::string& adUnitId)> requestInterstitial;
    /// Shows the page's interstitial when it has loaded; nothing otherwise.
    std::function<void()> showInterstitial;

    // ---- Push notifications ----
    /// Sets the push service up: application id, the handler of opened notifications, and whether
    /// notifications that arrive while the game is in front are shown as system notifications.
    std::function<void(const std::string& applicationId, std::function<void(const std::string& result)> onOpened,
                       bool showInFront)>
        setupPush;

    // ---- Gameplay recorder ----
    /// SetStatusButShareVideo: the look of a share-video button.
    std::function<void(engine::Object& button)> setStatusButShareVideo;
    /// Start, pause, resume, stop and share a recording: each returns whether it succeeded. Empty: false.
    std::function<bool()> recorderStart;
    std::function<bool()> recorderPause;
    std::function<bool()> recorderResume;
    std::function<bool()> recorderStop;
    std::function<bool()> recorderShare;
    /// Whether the device can record. Empty: false.
    std::function<bool()> recorderSupported;
};
