#pragma once
// Modules: the one process-wide store of game state. Static members only; every component reads and
// writes the fields directly. It holds the player's saved totals and progress, the state of the
// current run, tuning constants, settings, working data of missions, challenges, the social network
// and the two-player race, the score server's addresses, and references to scene objects, sounds and
// pools that the scenes register at creation. The fields, with their types and initial values, are
// listed once in modules_fields.inc.
//
// The operations here are the small shared ones (run reset and revival, item durations, step
// conversion, digit parsing, scene-tree helpers, the sound players, the track resume point, the end-of-
// run advert) and the saved-data loader and savers. The store knows nothing of the layers above it:
// what they must hear of its operations (a run reset, the head start allowed or not) goes out as
// StateNews, and what they know (the track's resume point) comes in as arguments.
//
// Main thread only. Scene references are expected to be set before a run starts; operations that touch
// one skip it while it is empty.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/source/audio_source.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/scene/fields.h"
#include "engine/scene/object.h"
#include "game/state/game_types.h"
#include "game/state/local_time.h"
#include "game/state/resource_lists.h"
#include "game/state/state_settings.h"
#include "game/text/all_languages.h"
#include "platform/ads/ad_service.h"

/// News of the store for the layers above it.
struct StateNews {
    /// ResetGame has put the run's state back: the item pool resets its items.
    static inline engine::Signal<> gameReset;
    /// The head start became allowed (true) or forbidden (false): its buttons show or hide the padlock.
    static inline engine::Signal<bool> allowHoverbikeChanged;
    /// A reward added head starts or score boosters: the run-start item buttons are built again.
    static inline engine::Signal<> runItemsRewarded;
};

namespace engine {
class Label;
}  // namespace engine

struct Modules {
#define MODULES_FIELD(type, name, ...) static inline type name{__VA_ARGS__};
#include "game/state/modules_fields.inc"
#undef MODULES_FIELD

    /// The interstitial advert of the ads controller (0 while it has none); CheckShowAds shows it.
    static inline platform::AdId interstitialAd = 0;

    // ---- Run ----

    /// Prepares the store for a new run: menu state, run counters and item flags cleared, mission and
    /// challenge re-read, run panels hidden, the guide reset when it is on, the previous run's buttons
    /// and timer panels destroyed, the multiplier label "x1", rivals and item pool restarted.
    static void ResetGame();
    /// Revival after a paid save-me: back to play, item flags off, chaser far, one more revival
    /// counted. Coins, score and multiplier stay.
    static void RebornGame();
    /// A coin taken in the run: coinPlayer up by one and shown on textCoinPlay.
    static void TakeCoin();
    /// Reads the mission fields from `dataMissionsUse` (fields 2..5 of its ";"-list); nothing when
    /// it is empty. Missing fields read as 0.
    static void ResetMissions();
    /// Reads the challenge from `dataChallengeUse`: the letters of field 2, reward kind field 3, and
    /// an amount drawn from the range "a,b" of field 4 (a inclusive, b exclusive); nothing when empty.
    static void ResetChallenge();
    /// The in-run mission panel: the mission kind's icon and "collected/required".
    static void UpdateValueMissions();
    /// The in-run challenge panel: one label per letter of the word, yellow once collected.
    static void UpdateValueChallenge();
    /// Grants a reward of kind `indexBonus` (0 coins, 1 keys, 2 hoverboards, 3 head starts, 4 score
    /// boosters; another kind grants nothing) and shows it on `panelBonus` with `title` (hidden when
    /// empty). Coins are at least 100 and rounded to the nearest hundred (halves to the even
    /// hundred); the three items stop at their ceilings. Saved at once.
    static void BonusMissionsChallenge(int indexBonus, const std::string& title, int valueBonus);
    /// Stores whether a head start may be used now and, when that changed, tells the head-start
    /// buttons (StateNews::allowHoverbikeChanged), which show or hide their padlock.
    static void SetAllowHoverbike(bool valueSet);

    /// Duration range (min, max seconds) of a timed item at its upgrade level: the item's range plus
    /// `timeAddPerLevel` × level on both ends. Kinds without a range of their own use the hoverboard's.
    static engine::Vec2 GetTimeItemUse(TypeItems codeItem);
    /// Whole physics steps covering `seconds`: seconds ÷ the current world's step length, rounded up.
    static int SecondsToTimePerFrame(int seconds);
    /// Digits to a number, without checks: each character c gives result × 10 + (c − '0'). "" is 0;
    /// a sign or any other character is taken as a digit of its own value ("-5" gives −25).
    static int IntParseFast(std::string_view value);

    /// The entry's text in the chosen language (indexLanguage; English when out of range).
    static const std::string& Text(const AllLanguages::Entry& entry);
    /// Gives the label the chosen language's font of set A (captions) or B (running text), when
    /// the resources registered one. Nothing for a null label.
    static void ApplyFont(engine::Label* label, bool setB = false);

    // ---- Scene helpers ----

    /// The first-run guide is on (gameGuide "YES").
    static bool GuideOn();
    /// First descendant of `obj` named `name`, depth first in child order; null when none (or no obj).
    static engine::Object* GetChildObject(engine::Object* obj, std::string_view name);
    /// Puts `parent` (and, with `includeChildren`, every descendant) on the layer named `layerName`.
    static void SetLayer(engine::Object* parent, std::string_view layerName, bool includeChildren);
    /// Enables or disables the renderers of `tran` and of its subtree, leaving untouched every child
    /// named in `nameStop` together with its own subtree. A renderer is any component whose type name
    /// ends in "Renderer".
    static void SetAllRenderer(engine::Transform* tran, const std::vector<std::string>& nameStop, bool status);

    // ---- Worn models (modules_items.cpp) ----

    /// Dresses the hero `tran` with a copy of `itemAdd` named `nameItem`: the first ItemAddHero row of
    /// `codeBody` names the bone (the descendant found by GetChildObject) that receives the copy, at
    /// the row's local point and Euler angles; with `autoScale` the copy's local scale is multiplied
    /// axis by axis by the row's localScale. An earlier copy of that name stays. Null, attaching
    /// nothing, when `tran` or `itemAdd` is null, the model has no ItemAddHero, no row fits the body
    /// or the bone is missing.
    static engine::Object* SetModelUseItem(engine::Transform* tran, const std::string& codeBody, engine::Object* itemAdd,
                                           const std::string& nameItem, bool autoScale);
    /// Destroys the descendant of `tran` named `nameItem`, if there is one.
    static void RemoveModelUseItem(engine::Transform* tran, const std::string& nameItem);
    /// Switches off the descendant of `tran` named `nameItem` and returns it; null when there is none.
    static engine::Object* HideModelUseItem(engine::Transform* tran, const std::string& nameItem);

    // ---- Sound ----

    /// Plays a one-shot sound on the pool `audioSource`: the first idle source, or the first source
    /// when all are busy. Nothing while `volumeAction` is below 1 or without a clip. Coin sounds
    /// (`typeCoin`) less than 0.1 s of game time after the last one are dropped; otherwise they ramp
    /// their pitch from `minPitchCoin` by `numChangePith` up to `maxPitchCoin` while they come less
    /// than 0.5 s apart.
    static void PlayAudioClipFree(engine::SoundClip* audio, bool typeCoin);
    /// Loops `audio` on `tran`'s audio source (added when missing) at volume `volumeBackground`.
    /// The source joins the mixer's music group.
    static void PlayAudioClipLoop(engine::SoundClip* audio, engine::Transform* tran);
    /// Mutes the mixer's music group while `volumeBackground` is below 1 and its sounds group while
    /// `volumeAction` is below 1, at once for what is playing. Run after the saved settings are read
    /// and whenever the player switches either.
    static void ApplySoundSwitches();

    // ---- End of run ----

    /// Saves the track generator's resume point (scene index, piece index, track position, ground
    /// height under the hero) and its piece codes, when the piece index rounds to 0 or more; a
    /// negative index leaves everything as it was.
    static void UpdateIndexRunTerrain(const std::array<float, 4>& point, const std::string& listCode);
    /// Shows the ads controller's interstitial (interstitialAd) when it has loaded, then forgets it:
    /// the controller asks for a new one.
    static void CheckShowAds();

    // ---- Saved data ----

    /// Reads every saved value into the store (once per launch, before the main scene is built).
    /// Missing or failed values take their defaults; see save_load_data.h for the checked read.
    static void LoadDataSave();

    static void SaveScore();          ///< "SaveScore": totalScore rounded to the nearest integer
    static void SaveCoin();           ///< "SaveCoin"
    static void SaveKey();            ///< "SaveKey"
    static void SaveSkis();           ///< "SaveSkis"
    static void SaveHeadStart();      ///< "SaveHeadStart"
    static void SaveScoreBooster();   ///< "SaveScoreBooster"
    static void SaveBodyHero();       ///< "SaveBodyHero": codeHeroUse
    static void SaveSkisHero();       ///< "SaveSkisHero": codeSkisUse
    static void SaveLevelRocket();    ///< "SaveLevelRocket"
    static void SaveLevelPower();     ///< "SaveLevelPower"
    static void SaveLevelMagnet();    ///< "SaveLevelMagnet"
    static void SaveLevelXPoint();    ///< "SaveLevelXPoint"
    static void SaveLevelCable();     ///< "SaveLevelCable"
    static void SaveLevelSkis();      ///< "SaveLevelSkis"
    static void SaveListHeroUnlock(); ///< "SaveHeroUnlock": the codes joined with ";"
    static void SaveListSkisUnlock(); ///< "SaveSkisUnlock": the codes joined with ";"
    static void SaveGameGuide();      ///< "SaveGameGuide"
    static void SaveDataMissions();   ///< "SaveDataMissions": dataMissionsUse
    static void SaveDataChallenge();  ///< "SaveDataChallenge": dataChallengeUse
    static void SaveDataMissionsOld();   ///< "SaveDataMissionsOld": dataMissionsOld
    static void SaveDataChallengeOld();  ///< "SaveDataChallengeOld": dataChallengeOld
    static void SaveRateGame();       ///< "SaveRateGame": clickRate
    static void SaveCheckLanguage();  ///< "SaveCheckLanguage": autoCheckLang
    static void SaveCheckInviteFB();  ///< "SaveCheckInviteFB": coinMaxInvite
    static void SaveIndexTypeTerrain();  ///< "SaveIndexTypeTerrain"
    static void SaveIndexRunTerrain();   ///< "SaveIndexRunTerrain"
    static void SavePointRunTerrain();   ///< "SavePointRunTerrain": round(pointRunTerrain × 1000)
    static void SavePointHeroTerrain();  ///< "SavePointHeroTerrain": round(pointHeroTerrain × 1000)
    static void SaveCodeRunTerrain();    ///< "SaveCodeRunTerrain": listCodeTerrain
    static void SaveNetworkNamePlay();   ///< "NetworkNamePlay": namePlayOnline
    static void SaveNetworkNameRoom();   ///< "NetworkNameRoom": nameRoomOnline
    static void SaveBonusWinFirst();     ///< "SaveBonusWinFirst": bonusFirst;bonusWin;totalWin
    static void SaveBonusFacebook();     ///< "SaveBonusFacebook"
    /// The eight settings: "SaveSetLanguage" (the language's short code), "SaveSetVolumeBG",
    /// "SaveSetVolumeAT", "SaveReducedEffect", "SaveSkyEffect", "SaveSensitivity",
    /// "SaveCountryEnemy", "SaveCurvedWorld", in that order.
    static void SaveSettingValue();

    /// Writes now (local time) to the plain integer keys firstSave + "Year", "Month", "Day", "Hour",
    /// "Minute", "Second", then saves the store.
    static void SaveNewDateTime(const std::string& firstSave);
    /// Reads those six keys back; a missing part reads as the same part of now.
    static LocalDateTime LoadOldDateTime(const std::string& firstSave);
    /// Now, in local time: the clock service of the world being run.
    static LocalDateTime LocalNow();

    /// Restores every field to its initial value and drops StateNews' receivers.
    static void ResetStaticsForTests();
};
