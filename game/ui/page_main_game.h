#pragma once
// PageMainGame: the controller of the main scene's central page, on the main page's camera object
// ("MainCamera" under containMainGame, beside the track generator).
//
//   creation     swipe thresholds from the saved sensitivity; the page roots, in-run counters,
//                containers, panels, four dialogs, item models and particles registered in Modules;
//                captions in the current language
//   first tick   the menu gain effect every 2 s ("EffectAddSkisKeys"), the push service, ResetGame
//   ResetGame    back to the menu with a fresh run: menu overlay shown, run overlay hidden, music,
//                page animator "TriReset", main page shown, Modules::ResetGame, track laid again,
//                hero, chaser and police car built (CreateCharacters), then an automatic start or a
//                rate offer (CheckTapNow)
//   opening      ClickPlayGame fires "TriPlay" on the page animator; its play state ends with the
//                message "StartMainGame": statusGame = start, and the hero and the chaser glide to
//                their places for the length of the hero's opening clip; then statusGame = play,
//                the run overlay, item buttons, guide or mission panels, hero and chaser started
//   input        the full-screen input surface calls InputButtonDown / Stay / Up; presses become
//                swipes and double taps (swipe_input.h) sent to the hero. The keyboard's stand-ins
//                (FrameInput's swipe and double-tap flags) go the same way. The back key opens the
//                pause dialog in a run and the settings in the menu, unless a dialog is open.
//
// The pointer is read from engine::FrameInput() (window pixels, y down) and turned to y-up pixels.
//
// Dialogs and other pages are opened by sending their operation as a message to their object
// (the dialog's own component answers: "StartShowMessage", "ShowMessageBox", "CallStart"); a dialog or
// page where nothing answers that operation is left closed and hidden, so a control whose dialog is
// not in the scene does nothing visible. The hero, the chaser, the camera and the track are called
// directly; the page hears the run's news (RunNews: the run over, points gained, mission progress,
// the guide's end) and the track's banner; the outside world's services (push, adverts, the social
// network, the recorder) are those handed to the world (platform::ServicesOf).
//
// Delayed calls by name: "ResetDoubleTap", "ShowRateBox", "CheckAvatarEnemy", "HideCarPolice",
// "UpdateNewTotalSkis", "UpdateNewTotalKey", "AudoHideChallenge", and the repeating
// "EffectAddSkisKeys". Main thread only.
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/ui/swipe_input.h"
#include "platform/ads/ad_service.h"

namespace engine {
struct Sprite;
}
class HeroController;
namespace platform {
class Services;
}

class PageMainGame : public engine::Component {
    TRAMBOLT_COMPONENT(PageMainGame)
public:
    using LabelRef = engine::ComponentRef<engine::Label>;

    // ---- Page roots ----
    engine::ObjectRef containMainGame, containHeroConstruct, containAchievement, containShopItem,
        containHighScore, containOpenBox;
    engine::ObjectRef containUIMenu;  ///< the menu overlay
    engine::ObjectRef containUIPlay;  ///< the in-run overlay
    /// The page animator: "TriPlay" (its state ends with the message "StartMainGame" to its object,
    /// which must therefore be this page's object) and "TriReset".
    engine::ComponentRef<engine::Animator> animatorPage;

    // ---- Labels ----
    LabelRef textTotalSkis, textTotalKeys;  ///< menu counters, refreshed at each reset
    LabelRef textSkis, textKey;             ///< menu counters, refreshed after a gain effect
    LabelRef textCoinPlay, textScorePlay, textXPointPlay, textHighScore;  ///< in-run counters
    LabelRef textNeedKeys, textTotalKeySave;
    LabelRef textTapToPlay, textButMission, textButChallenge, textButTopRun, textButHero, textButShop,
        textButOnline, textButApply, textButCancel, textButUpVideo, textFindOpponents, textTitleBonusFirst,
        textContentBonusFirst, textButtonBonusFirst, textNoteGetFree;  ///< captions

    // ---- In-run containers, panels and templates ----
    engine::ObjectRef containMesItems, containButtonBuy, containEffectAddPoint, panelEffectAddPoint,
        panelHighScoreNow, panelViewEnemy, panelGameGuide, panelMissions, panelChallenge, panelBonus,
        panelCrackGlass, panelFakeCity, panelBGEffectBonus, panelTextEffectBonus, panelTextEffectWinLose,
        parentResultOnline, panelShowEatItemsLeft, panelShowEatItemsRight;
    engine::ObjectRef panelShowBuyItems;  ///< template of an in-run item button

    // ---- Dialogs (each with an animator that knows "TriOpen" and "TriClose") ----
    engine::ObjectRef mesSetting, mesPauseGame, mesSaveMeBox, mesNotEnoughKey, getSkisBox, getKeysBox, missionsBox,
        challengeBox, listLanguageBox, mesCountTime, rateBox, shareFBBox, inviteFBBox, networkBox, roomBox,
        findOpponentsBox, bonusFirstBox, resultOnlineBox;

    // ---- Models and effects ----
    engine::ObjectRef itemShoeLeft, itemShoeRight, itemMagnet, itemRocket, itemCable;
    engine::ObjectRef parSpeedFly, parReborn, parSkisCollider;
    /// Template of the sparks of a crash into a barrier's front (it plays and removes itself).
    engine::ObjectRef effectCrash;
    engine::ObjectRef enemyLeft;  ///< template of the chaser
    engine::ObjectRef policeCar;  ///< template of the police car
    engine::ObjectRef parentCam;  ///< camera rig, placed at the hero's ground height
    engine::ObjectRef parentSkis, parentKey;  ///< anchors of the menu gain effects
    engine::ObjectRef butShareVideo, butPlayVideo, buttonPause;  ///< carry ButtonStatus

    // ---- Positions (world units; raised by Modules::pointHeroTerrain when used) ----
    engine::Vec3 pointStartEnemyLeft, pointStartEnemyRight, pointPoliceCar;

    // ---- Touch input (thresholds minSwipeDistX, minSwipeDistY from content) ----
    SwipeInput swipe;

    // ---- Menu gain effect ----
    int oldValueSkis = 0, oldValueKeys = 0;

    // ---- Rival check ----
    int maxTime = 5;  ///< retries of CheckAvatarEnemy while no rival list has arrived
    int Runtime = 0;  ///< retries done

    // ---- Opening sequence ----
    bool mesAniStart = false;
    float timeAniStart = 1.0f;     ///< seconds: the hero's opening clip
    float runTimeAniStart = 0;     ///< seconds of it played
    engine::Vec3 pointHeroTarget, pointEnemyLeftTarget;
    engine::ObjectRef createEnemyLeft;  ///< the chaser in the scene
    engine::ObjectRef carPolice;        ///< the police car in the scene

    // ---- Recording ----
    engine::ComponentRef<engine::Image> imgRecordIcon;
    engine::Color colorRecordStop{1, 1, 1, 1};
    engine::Color colorRecordStart{1, 0.25f, 0.25f, 1};
    int statusRecord = 0;  ///< 0 stopped, 1 recording, 2 paused

    PageMainGame();
    void Describe(engine::FieldVisitor& v) override;
    void OnCreate() override;
    void OnFirstTick() override;
    /// Destroys the page's own interstitial advert.
    void OnDestroyed() override;
    /// The window lost the focus (the phone's app pause): a run in play pauses as the pause button does.
    void OnApplicationPause(bool paused) override;
    void OnFrame() override;

    /// The page on the main page root's "MainCamera" (Modules::containMainGame); null when none.
    static PageMainGame* OnMainCamera();
    /// The HeroController of Modules::mainCharacter; null when there is none.
    static HeroController* PlayingHero();

    // ---- Run flow ----
    /// Back to the menu with a fresh run (see the top of this file). The left run's pending rival
    /// check ("CheckAvatarEnemy") and challenge auto-hide ("AudoHideChallenge") are cancelled.
    void ResetGame();
    /// Destroys the previous hero, chaser and police car and builds them again for the menu.
    void CreateCharacters();
    /// An automatic start when Modules::autoTapPlay is set (cleared), otherwise a rate offer after 1 s
    /// from the third launch until the player has rated.
    void CheckTapNow();
    /// The rate dialog, only in the menu with the main page and menu shown and no dialog open.
    void ShowRateBox();
    /// The tap-to-play control (`playAudio`: its tap sound) and the two-player start (without).
    void ClickPlayGame(bool playAudio);
    /// statusGame = start, then SetupCharacterStart. Called by the page animator's play state.
    void StartMainGame();
    /// The opening: the hero to its marker, its opening clip timed, the chaser running, the police
    /// car hidden after 5 s.
    void SetupCharacterStart();
    /// The hero (SetupShowMenu(0), ReStart) and the chaser (ReStart) switch to running.
    void SetupCharacterPlay();
    void HideCarPolice();

    // ---- Touch input ----
    void InputButtonDown();
    void InputButtonStay();
    void InputButtonUp();
    void ResetDoubleTap();
    /// The working swipe thresholds from Modules::valueSensitivity (the settings call it too).
    void UpdateValueSensitivity();

    // ---- In-run buttons and panels ----
    void CreateButtonItemBuys();
    void ReCreateButtonItemBuys();
    /// A copy of panelShowBuyItems under containButtonBuy at local (pointX, pointY, 0) with its item
    /// code, icon and count, opened with "TriOpen". Its padlock ("IconLock") shows only on a head
    /// start while Modules::allowUseHoverbike is false. Returns the copy (null without the template).
    engine::Object* CallButtonItemBuy(float pointX, float pointY, engine::Sprite* iconButton, int totalTime,
                                      const std::string& codeItem);
    void CheckAvatarEnemy();
    void UpdateAvatarEnemy();
    void ShowMissionsChallenge();
    /// The in-run mission (challenge) panel shows the new values: UpdateValueMissions
    /// (UpdateValueChallenge) asked of the mission (challenge) controller on its dialog, when one
    /// answers.
    void UpdateValueMissions();
    void UpdateValueChallenge();
    void AudoHideChallenge();

    // ---- Menu counters ----
    void EffectAddSkisKeys();
    void UpdateNewTotalSkis();
    void UpdateNewTotalKey();
    void UpdateKeys();
    void UpdateNeedKeys(int total);

    /// True exactly when none of the eighteen dialogs is shown.
    bool CheckNoMessageShow() const;
    /// The eighteen dialogs with their field names, in the order of the fields.
    std::vector<std::pair<const char*, const engine::ObjectRef*>> Dialogs() const;

    // ---- Menu buttons (each plays the button sound first) ----
    void ButtonRankingClick();
    void ButtonHeroClick();
    void ButtonShopClick();
    void ButtonOnlineClick();
    void ButtonSettingClick();
    void ButtonSkisMenuClick();
    void ButtonKeyMenuClick();
    void ButtonMissionsClick();
    void ButtonChallengeClick();
    void ButtonRateClick();
    void ButtonShareFacebook();
    void ButtonInviteFacebook();
    /// Nothing in a two-player race; otherwise the pause dialog opens and the time scale becomes 0.
    void ButtonPauseGameClick();

    // ---- Recording ----
    void ButtonRecord();
    void ButtonStopRecord();
    /// Shares the recording, or disables `myButton` (its ButtonStatus) where the device cannot record.
    void ButtonUploadVideo(engine::Object* myButton);
    /// Plays the button sound and replays the last recording on screen (the recorder's PlayRecord).
    void ButtonPlayRecord();

    // ---- Effects ----
    /// A copy of `effectCrash` at `point` under containMainGame, which plays and goes by itself.
    void ShowCrashSparks(engine::Vec3 point);

    // ---- Adverts, captions, notifications ----
    void RequestInterstitial();
    void ShowInter();
    void ChangeAllLanguage();
    /// The push service's handler of opened notifications: does nothing.
    void HandleNotificationOpened(const std::string& result);

private:
    void RegisterInModules();
    platform::Services& Services() const;
    /// Connects the page to the run's news (run_news.h).
    void ListenToTheRun();
    /// Sends `operation` to the referenced object when something there answers it; whether it did.
    static bool Ask(const engine::ObjectRef& object, std::string_view operation);
    void ExposeOperations();
    /// Shows `root` in place of the main page and calls CallStart on its "MainCamera"; nothing when
    /// no page component there answers CallStart.
    void OpenPage(const engine::ObjectRef& root);
    /// Shows a dialog and sends it "TriOpen", sending `prepare` (when not empty) to it before
    /// (`prepareFirst`) or after showing it. Nothing when nothing on the dialog answers `prepare`.
    bool OpenDialog(const engine::ObjectRef& box, const char* prepare, bool prepareFirst = false);
    void StartRun();
    void MoveCharactersTowardTargets(float deltaTime);
    void ReadKeyboard();
    void SendMove(SwipeMove move, bool checkMoreMove);
    /// The pointer in y-up screen pixels, and the screen size.
    engine::Vec2 Pointer() const;
    engine::Vec2 ScreenSize() const;
    void ForgetEndedRecording();
    void SetRecordIcon(engine::Color color);

    platform::AdId interstitial_ = 0;  ///< the page's own interstitial advert (0: none yet)
};
