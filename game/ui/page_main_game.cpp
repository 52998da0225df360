/*
 * Sets up the main page and ties it to the rest of the game. The constructor exposes the
 * operations by name and Describe offers the fields to content; OnCreate then connects the run's
 * signals, applies the swipe sensitivity, copies the page's references into the shared Modules
 * store and sets texts and counters. OnFirstTick follows with the repeating effect, the push
 * service and ResetGame. Other code finds the page through OnMainCamera, which depends on the
 * containMainGame reference that RegisterInModules puts in the store.
 */
#include "game/ui/page_main_game.h"

#include <variant>

#include "engine/scene/object.h"
#include "game/hero/hero_controller.h"
#include "game/hero/run_news.h"
#include "game/state/scene_util.h"
#include "game/ui/effect_add_point.h"
#include "game/track/terrain_controller.h"
#include "game/ui/run_captions.h"
#include "game/ui/run_end.h"
#include "platform/services/world_services.h"
#include "game/state/modules.h"
#include "game/text/all_languages.h"
#include "game/ui/ui_settings.h"
#include "game/ui/ui_text.h"

namespace {

// An empty label reference becomes a null object; without the test, object() would be called
// through nothing.
engine::Object* ObjectOf(const engine::ComponentRef<engine::Label>& label) {
    return label ? &label->object() : nullptr;
}

}  // namespace

// Exposing in the constructor makes the names reachable before OnCreate has run.
PageMainGame::PageMainGame() { ExposeOperations(); }

// Four of the operations take an argument. They read it with std::get_if, which returns null when
// the message holds another type instead of throwing, so each of the four supplies its own
// fallback.
void PageMainGame::ExposeOperations() {
    // Content wires buttons, the input surface and animation events to these names; delayed calls
    // and other components reach them by the same names.
    Expose("ResetGame", [this] { ResetGame(); });
    // Only an explicit false turns the argument off. A message with no bool in it counts as true,
    // and so does one holding the int 0, because get_if matches the held type and converts
    // nothing.
    Expose("ClickPlayGame", [this](const engine::MessageArg& arg) {
        const bool* playAudio = std::get_if<bool>(&arg);
        ClickPlayGame(playAudio ? *playAudio : true);
    });
    Expose("StartMainGame", [this] { StartMainGame(); });
    Expose("SetupCharacterStart", [this] { SetupCharacterStart(); });
    Expose("InputButtonDown", [this] { InputButtonDown(); });
    Expose("InputButtonStay", [this] { InputButtonStay(); });
    Expose("InputButtonUp", [this] { InputButtonUp(); });
    Expose("ResetDoubleTap", [this] { ResetDoubleTap(); });
    Expose("ShowRateBox", [this] { ShowRateBox(); });
    Expose("CheckAvatarEnemy", [this] { CheckAvatarEnemy(); });
    Expose("HideCarPolice", [this] { HideCarPolice(); });
    Expose("EffectAddSkisKeys", [this] { EffectAddSkisKeys(); });
    Expose("UpdateNewTotalSkis", [this] { UpdateNewTotalSkis(); });
    Expose("UpdateNewTotalKey", [this] { UpdateNewTotalKey(); });
    Expose("AudoHideChallenge", [this] { AudoHideChallenge(); });
    Expose("ShowMissionsChallenge", [this] { ShowMissionsChallenge(); });
    Expose("ReCreateButtonItemBuys", [this] { ReCreateButtonItemBuys(); });
    Expose("UpdateKeys", [this] { UpdateKeys(); });
    // An int 3 arrives as 3; a message without an int is treated as a need of 0 keys.
    Expose("UpdateNeedKeys", [this](const engine::MessageArg& arg) {
        const int* total = std::get_if<int>(&arg);
        UpdateNeedKeys(total ? *total : 0);
    });
    Expose("ChangeAllLanguage", [this] { ChangeAllLanguage(); });
    Expose("ButtonRankingClick", [this] { ButtonRankingClick(); });
    Expose("ButtonHeroClick", [this] { ButtonHeroClick(); });
    Expose("ButtonShopClick", [this] { ButtonShopClick(); });
    Expose("ButtonOnlineClick", [this] { ButtonOnlineClick(); });
    Expose("ButtonSettingClick", [this] { ButtonSettingClick(); });
    Expose("ButtonSkisMenuClick", [this] { ButtonSkisMenuClick(); });
    Expose("ButtonKeyMenuClick", [this] { ButtonKeyMenuClick(); });
    Expose("ButtonMissionsClick", [this] { ButtonMissionsClick(); });
    Expose("ButtonChallengeClick", [this] { ButtonChallengeClick(); });
    Expose("ButtonRateClick", [this] { ButtonRateClick(); });
    Expose("ButtonShareFacebook", [this] { ButtonShareFacebook(); });
    Expose("ButtonInviteFacebook", [this] { ButtonInviteFacebook(); });
    Expose("ButtonPauseGameClick", [this] { ButtonPauseGameClick(); });
    Expose("ButtonRecord", [this] { ButtonRecord(); });
    Expose("ButtonStopRecord", [this] { ButtonStopRecord(); });
    Expose("ButtonPlayRecord", [this] { ButtonPlayRecord(); });
    // The argument is itself a pointer, so get_if yields a pointer to a pointer. The fallback to
    // butShareVideo applies only when the message holds no object pointer at all; a held null is
    // passed on as null.
    Expose("ButtonUploadVideo", [this](const engine::MessageArg& arg) {
        engine::Object* const* button = std::get_if<engine::Object*>(&arg);
        ButtonUploadVideo(button ? *button : butShareVideo.get());
    });
    Expose("ShowInter", [this] { ShowInter(); });
    Expose("HandleNotificationOpened", [this](const engine::MessageArg& arg) {
        const std::string* result = std::get_if<std::string>(&arg);
        HandleNotificationOpened(result ? *result : std::string());
    });
}

// The visitor sees the strings, not the C++ names, so a member can be renamed or moved as long as
// its string stays the same. Changing a string changes the name under which content has to give
// the value.
void PageMainGame::Describe(engine::FieldVisitor& v) {
    v.Field("containMainGame", containMainGame);
    v.Field("containHeroConstruct", containHeroConstruct);
    v.Field("containAchievement", containAchievement);
    v.Field("containShopItem", containShopItem);
    v.Field("containHighScore", containHighScore);
    v.Field("containOpenBox", containOpenBox);
    v.Field("containUIMenu", containUIMenu);
    v.Field("containUIPlay", containUIPlay);
    v.Field("animatorPage", animatorPage);

    v.Field("textTotalSkis", textTotalSkis);
    v.Field("textTotalKeys", textTotalKeys);
    v.Field("textSkis", textSkis);
    v.Field("textKey", textKey);
    v.Field("textCoinPlay", textCoinPlay);
    v.Field("textScorePlay", textScorePlay);
    v.Field("textXPointPlay", textXPointPlay);
    v.Field("textHighScore", textHighScore);
    v.Field("textNeedKeys", textNeedKeys);
    v.Field("textTotalKeySave", textTotalKeySave);
    v.Field("textTapToPlay", textTapToPlay);
    v.Field("textButMission", textButMission);
    v.Field("textButChallenge", textButChallenge);
    v.Field("textButTopRun", textButTopRun);
    v.Field("textButHero", textButHero);
    v.Field("textButShop", textButShop);
    v.Field("textButOnline", textButOnline);
    v.Field("textButApply", textButApply);
    v.Field("textButCancel", textButCancel);
    v.Field("textButUpVideo", textButUpVideo);
    v.Field("textFindOpponents", textFindOpponents);
    v.Field("textTitleBonusFirst", textTitleBonusFirst);
    v.Field("textContentBonusFirst", textContentBonusFirst);
    v.Field("textButtonBonusFirst", textButtonBonusFirst);
    v.Field("textNoteGetFree", textNoteGetFree);

    v.Field("containMesItems", containMesItems);
    v.Field("containButtonBuy", containButtonBuy);
    v.Field("containEffectAddPoint", containEffectAddPoint);
    v.Field("panelEffectAddPoint", panelEffectAddPoint);
    v.Field("panelHighScoreNow", panelHighScoreNow);
    v.Field("panelViewEnemy", panelViewEnemy);
    v.Field("panelGameGuide", panelGameGuide);
    v.Field("panelMissions", panelMissions);
    v.Field("panelChallenge", panelChallenge);
    v.Field("panelBonus", panelBonus);
    v.Field("panelCrackGlass", panelCrackGlass);
    v.Field("panelFakeCity", panelFakeCity);
    v.Field("panelBGEffectBonus", panelBGEffectBonus);
    v.Field("panelTextEffectBonus", panelTextEffectBonus);
    v.Field("panelTextEffectWinLose", panelTextEffectWinLose);
    v.Field("parentResultOnline", parentResultOnline);
    v.Field("panelShowEatItemsLeft", panelShowEatItemsLeft);
    v.Field("panelShowEatItemsRight", panelShowEatItemsRight);
    v.Field("panelShowBuyItems", panelShowBuyItems);

    v.Field("mesSetting", mesSetting);
    v.Field("mesPauseGame", mesPauseGame);
    v.Field("mesSaveMeBox", mesSaveMeBox);
    v.Field("mesNotEnoughKey", mesNotEnoughKey);
    v.Field("getSkisBox", getSkisBox);
    v.Field("getKeysBox", getKeysBox);
    v.Field("missionsBox", missionsBox);
    v.Field("challengeBox", challengeBox);
    v.Field("listLanguageBox", listLanguageBox);
    v.Field("mesCountTime", mesCountTime);
    v.Field("rateBox", rateBox);
    v.Field("shareFBBox", shareFBBox);
    v.Field("inviteFBBox", inviteFBBox);
    v.Field("networkBox", networkBox);
    v.Field("roomBox", roomBox);
    v.Field("findOpponentsBox", findOpponentsBox);
    v.Field("bonusFirstBox", bonusFirstBox);
    v.Field("resultOnlineBox", resultOnlineBox);

    v.Field("itemShoeLeft", itemShoeLeft);
    v.Field("itemShoeRight", itemShoeRight);
    v.Field("itemMagnet", itemMagnet);
    v.Field("itemRocket", itemRocket);
    v.Field("itemCable", itemCable);
    v.Field("parSpeedFly", parSpeedFly);
    v.Field("effectCrash", effectCrash);
    v.Field("parReborn", parReborn);
    v.Field("parSkisCollider", parSkisCollider);
    v.Field("enemyLeft", enemyLeft);
    v.Field("policeCar", policeCar);
    v.Field("parentCam", parentCam);
    v.Field("parentSkis", parentSkis);
    v.Field("parentKey", parentKey);
    v.Field("butShareVideo", butShareVideo);
    v.Field("butPlayVideo", butPlayVideo);
    v.Field("buttonPause", buttonPause);

    v.Field("pointStartEnemyLeft", pointStartEnemyLeft);
    v.Field("pointStartEnemyRight", pointStartEnemyRight);
    v.Field("pointPoliceCar", pointPoliceCar);

    // These values live in the swipe member but are described without a prefix, so to the visitor
    // they are plain fields of the page.
    v.Field("startPos", swipe.startPos);
    v.Field("oldTap", swipe.oldTap);
    v.Field("minSwipeDistX", swipe.minSwipeDistX);
    v.Field("minSwipeDistY", swipe.minSwipeDistY);
    v.Field("originSwipeDistX", swipe.originSwipeDistX);
    v.Field("originSwipeDistY", swipe.originSwipeDistY);
    v.Field("firstSwipe", swipe.firstSwipe);
    v.Field("oldSwipe", swipe.oldSwipe);

    v.Field("oldValueSkis", oldValueSkis);
    v.Field("oldValueKeys", oldValueKeys);
    v.Field("maxTime", maxTime);
    v.Field("Runtime", Runtime);

    v.Field("mesAniStart", mesAniStart);
    v.Field("timeAniStart", timeAniStart);
    v.Field("runTimeAniStart", runTimeAniStart);
    v.Field("pointHeroTarget", pointHeroTarget);
    v.Field("pointEnemyLeftTarget", pointEnemyLeftTarget);
    v.Field("createEnemyLeft", createEnemyLeft);
    v.Field("carPolice", carPolice);

    v.Field("imgRecordIcon", imgRecordIcon);
    v.Field("colorRecordStop", colorRecordStop);
    v.Field("colorRecordStart", colorRecordStart);
    v.Field("statusRecord", statusRecord);
}

// Looks the hero up in the store on each call, so the result follows a change of character. It is
// null both when there is no character and when the character has no HeroController, and callers
// have to allow for that.
HeroController* PageMainGame::PlayingHero() {
    engine::Object* hero = Modules::mainCharacter.get();
    return hero ? hero->GetComponent<HeroController>() : nullptr;
}

// The hero, state and track code announce events through these signals without calling the page
// directly. Meant to run once, from OnCreate: a second call would connect a second set of
// handlers, and one gain of points would then be shown twice.
void PageMainGame::ListenToTheRun() {
    // The hero stops a recording when the save-me offer opens or a race stops.
    RunNews::recordingShouldStop.Connect(*this, [this] { ButtonStopRecord(); });
    RunNews::runOver.Connect(*this, [] { RunEnd::HandleGameOver(); });
    // The signal brings only the points and the parent object; the other two arguments are the
    // same for every gain and are fixed here.
    RunNews::pointsGained.Connect(*this, [](int points, engine::Object& parent) {
        ShowPanelEffectAddPoint(points, {0, 0, 0}, parent, 0.3f);
    });
    RunNews::missionProgress.Connect(*this, [this] { UpdateValueMissions(); });
    RunNews::challengeProgress.Connect(*this, [this] { UpdateValueChallenge(); });
    RunNews::guideEnded.Connect(*this, [this] { ShowMissionsChallenge(); });
    RunNews::frontCrash.Connect(*this, [this](engine::Vec3 point) { ShowCrashSparks(point); });
    StateNews::runItemsRewarded.Connect(*this, [this] { ReCreateButtonItemBuys(); });
    TrackNews::bonusRoadBanner.Connect(*this, [](int typeMessage) { RunCaptions::ShowMessageBonusRoad(typeMessage); });
}

// Looked up through the world on each call and not kept, so it can be used only while the
// component belongs to a world.
platform::Services& PageMainGame::Services() const { return platform::ServicesOf(&world()); }

// The page owns the interstitial it holds and gives it back to the ad service here. An id of 0
// means that it holds none, and then the service isn't asked for at all.
void PageMainGame::OnDestroyed() {
    if (interstitial_ != 0) Services().Ads().Destroy(interstitial_);
}

// True only if the object exists and accepted the message. With an empty reference the && stops
// early, so nothing is sent and the answer is false.
bool PageMainGame::Ask(const engine::ObjectRef& object, std::string_view operation) {
    engine::Object* o = object.get();
    return o && o->TrySendMessage(operation);
}

// The answer from Ask is dropped here and in UpdateValueChallenge, so progress reported while the
// box is missing simply has no display to update.
void PageMainGame::UpdateValueMissions() { Ask(missionsBox, "UpdateValueMissions"); }

void PageMainGame::UpdateValueChallenge() { Ask(challengeBox, "UpdateValueChallenge"); }

// Goes from the stored root to its child named "MainCamera" and on to the component there. Any
// step can fail, for instance before the page has registered or if content renames the child, and
// the result is then null; MessageSetting and PageHighScore both test it before use.
PageMainGame* PageMainGame::OnMainCamera() {
    engine::Object* root = Modules::containMainGame.get();
    engine::Object* camera = root ? root->FindChild("MainCamera") : nullptr;
    return camera ? camera->GetComponent<PageMainGame>() : nullptr;
}

void PageMainGame::OnCreate() {
    ListenToTheRun();
    // KeepOrigin has to come before UpdateValueSensitivity, so that it sees the swipe values
    // before this method applies a sensitivity to them.
    swipe.KeepOrigin();
    UpdateValueSensitivity();
    RegisterInModules();
    ChangeAllLanguage();
    // The menu's counters read the saved totals from the first frame, not their content's text until
    // the first gain effect sets them.
    UpdateNewTotalSkis();
    UpdateNewTotalKey();
}

// Gives code that doesn't hold the page a way to its objects; PageHighScore, for one, reads
// containHighScore, containOpenBox and containAchievement from the store. A field left unset
// overwrites its store entry with an empty reference, and a field changed later doesn't reach the
// store until this runs again. Fields such as missionsBox stay out, as the page messages that box
// itself.
void PageMainGame::RegisterInModules() {
    Modules::containMainGame = containMainGame;
    Modules::containHeroConstruct = containHeroConstruct;
    Modules::containAchievement = containAchievement;
    Modules::containShopItem = containShopItem;
    Modules::containHighScore = containHighScore;
    Modules::containOpenBox = containOpenBox;

    // For these four labels the store takes the object that carries the label, not the label
    // reference, hence the conversion.
    Modules::textCoinPlay = ObjectOf(textCoinPlay);
    Modules::textScorePlay = ObjectOf(textScorePlay);
    Modules::textXPointPlay = ObjectOf(textXPointPlay);
    Modules::textHighScore = ObjectOf(textHighScore);

    Modules::containMesItems = containMesItems;
    Modules::containButtonBuy = containButtonBuy;
    Modules::containEffectAddPoint = containEffectAddPoint;
    Modules::panelEffectAddPoint = panelEffectAddPoint;
    Modules::panelShowEatItemsLeft = panelShowEatItemsLeft;
    Modules::panelShowEatItemsRight = panelShowEatItemsRight;
    Modules::panelHighScoreNow = panelHighScoreNow;
    Modules::panelViewEnemy = panelViewEnemy;
    Modules::panelGameGuide = panelGameGuide;
    Modules::panelMissions = panelMissions;
    Modules::panelChallenge = panelChallenge;
    Modules::panelBonus = panelBonus;
    Modules::panelCrackGlass = panelCrackGlass;
    Modules::panelFakeCity = panelFakeCity;
    Modules::panelBGEffectBonus = panelBGEffectBonus;
    Modules::panelTextEffectBonus = panelTextEffectBonus;
    Modules::panelTextEffectWinLose = panelTextEffectWinLose;
    Modules::parentResultOnline = parentResultOnline;

    Modules::mesSaveMeBox = mesSaveMeBox;
    Modules::mesNotEnoughKey = mesNotEnoughKey;
    Modules::bonusFirstBox = bonusFirstBox;
    Modules::resultOnlineBox = resultOnlineBox;

    Modules::itemShoeLeft = itemShoeLeft;
    Modules::itemShoeRight = itemShoeRight;
    Modules::itemMagnet = itemMagnet;
    Modules::itemRocket = itemRocket;
    Modules::itemCable = itemCable;

    Modules::parReborn = parReborn;
    Modules::parSkisCollider = parSkisCollider;
    Modules::parSpeedFly = parSpeedFly;
}

void PageMainGame::OnFirstTick() {
    // The string has to match the name given to Expose, as the call is made by name. It first
    // comes after 2 seconds and then every 2 seconds: at 2, 4, 6 and so on.
    InvokeRepeating("EffectAddSkisKeys", 2.0f, 2.0f);
    // The service may keep the handler longer than the page lives.
    engine::Ref<engine::Component> self(this);
    // The handler captures the reference and not the page's bare pointer: once the page is gone,
    // get() gives null and a late notification is dropped.
    Services().Push().Setup(std::string(UiSettings::pushApplicationId),
                            [self](const std::string& result) {
                                // The reference is typed as the base Component, but it was built
                                // from this page, so the downcast needs no type check.
                                if (auto* page = static_cast<PageMainGame*>(self.get())) page->HandleNotificationOpened(result);
                            },
                            true);
    // Comes last, when OnCreate has already filled the store and the captions. PageHighScore falls
    // back on the same call when no next page opens.
    ResetGame();
}

// Takes no argument and reads the store, so a caller has to write Modules::valueSensitivity first,
// as the settings slider does: a handle at 0.34 of its range is stored as 34, and 34 is what the
// swipe gets.
void PageMainGame::UpdateValueSensitivity() { swipe.ApplySensitivity(Modules::valueSensitivity); }

// Can be run again at any time, since it sets each caption afresh from the current language; being
// exposed by name, it can also be called by message after a language change. The labels for score,
// coins and totals aren't touched here.
void PageMainGame::ChangeAllLanguage() {
    UiText::SetCaption(textTapToPlay.get(), AllLanguages::menuTapToPlay);
    UiText::SetCaption(textButMission.get(), AllLanguages::menuMissions);
    UiText::SetCaption(textButChallenge.get(), AllLanguages::menuChallenge);
    UiText::SetCaption(textButUpVideo.get(), AllLanguages::menuUpVideo);
    UiText::SetCaption(textButTopRun.get(), AllLanguages::menuTopRun);
    UiText::SetCaption(textButHero.get(), AllLanguages::menuHero);
    UiText::SetCaption(textButShop.get(), AllLanguages::menuShop);
    UiText::SetCaption(textButOnline.get(), AllLanguages::menuOnline);
    UiText::SetCaption(textButApply.get(), AllLanguages::menuApply);
    UiText::SetCaption(textButCancel.get(), AllLanguages::menuCancel);
    UiText::SetCaption(textFindOpponents.get(), AllLanguages::menuFindOpponents);
    UiText::SetCaption(textTitleBonusFirst.get(), AllLanguages::playBonusTitle);
    UiText::SetCaption(textContentBonusFirst.get(), AllLanguages::playBonusContent);
    UiText::SetCaption(textButtonBonusFirst.get(), AllLanguages::playBonusButton);
    UiText::SetCaption(textNoteGetFree.get(), AllLanguages::menuGetFree);
    // Gets the font only, as no fixed caption is set for this label here.
    UiText::ApplyFontA(textNeedKeys.get());
    // The guide's text has no field of its own and is found by the name "TextGuide"; if the panel
    // or that child is missing, the step is skipped.
    if (engine::Object* guide = panelGameGuide.get())
        if (engine::Object* text = guide->FindDescendant("TextGuide"))
            UiText::ApplyFontA(text->GetComponent<engine::Label>());
}

void PageMainGame::HandleNotificationOpened(const std::string&) {}
