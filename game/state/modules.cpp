/*
 * Carries out the store's shared operations on static fields that the rest of the game reads
 * directly. Starting a run clears the run fields, re-reads the mission and challenge strings,
 * tidies the panels and then announces the reset; a revival repeats only part of that. The content
 * strings are split at ";", and their numbers go through one unchecked digit parser, where a
 * missing field ends up as 0. The sound players share the coin timing and pitch fields with the
 * run reset. The resume point is copied into the store first and then saved from there.
 */
#include "game/state/modules.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"
#include "engine/ui/font.h"
#include "engine/ui/label.h"
#include "game/state/save_load_data.h"
#include "game/state/scene_util.h"
#include "platform/services/world_services.h"

namespace {

// Content strings come from the server and the saved data; a short one reads its missing fields as "".
std::string FieldOr(const std::vector<std::string>& fields, size_t index) {
    return index < fields.size() ? fields[index] : std::string();
}

// Shared by ResetGame and RebornGame, so a flag added here is dropped both at a new run and at a
// revival. It touches the flags only; the timer panels and buy buttons are destroyed by ResetGame
// alone.
void ClearItemFlags() {
    Modules::useSkis = false;
    Modules::usePower = false;
    Modules::useMagnet = false;
    Modules::useRocket = false;
    Modules::useJumper = false;
    Modules::useXPoint = false;
    Modules::useCable = false;
    Modules::useBonus = false;
}

// Game time of the world being run; 0 before any world exists.
float GameTime() {
    engine::World* world = engine::World::Current();
    return world ? static_cast<float>(world->clock().time) : 0.0f;
}

bool IsRenderer(const engine::Component& c) {
    // Until the render layer gives renderers a common base, a renderer is known by its type name.
    constexpr std::string_view suffix = "Renderer";
    std::string_view name = c.TypeName();
    // The length test must come first: for a shorter name the subtraction would wrap around and
    // substr would throw. "MeshRenderer" has 12 characters, so the comparison starts at 4 and
    // matches.
    return name.size() >= suffix.size() && name.substr(name.size() - suffix.size()) == suffix;
}

void SetLayerRecursive(engine::Object& o, int layer) {
    o.SetLayer(layer);
    for (engine::Transform* child : o.transform().children()) SetLayerRecursive(child->object(), layer);
}

}  // namespace

void Modules::ResetStaticsForTests() {
// Expands the same field list that declares the members, so a field added there is reset here too.
// type_identity_t turns a type such as a pointer into a single name that can be followed by
// braces.
#define MODULES_FIELD(type, name, ...) name = std::type_identity_t<type>{__VA_ARGS__};
#include "game/state/modules_fields.inc"
#undef MODULES_FIELD
    // Declared in modules.h outside the field list, so the macro does not reach it.
    interstitialAd = 0;
    StateNews::gameReset.Clear();
    StateNews::allowHoverbikeChanged.Clear();
}

void Modules::ResetGame() {
    statusGame = StatusGame::menu;
    startBonusRoad = false;
    speedGame = 0.78f;
    speedAddMoreUse = 1.0f;

    coinPlayer = 0;
    scorePlayer = 0;
    xPointPlayer = 1;
    numberXpoint = 1;

    ClearItemFlags();
    allowUseHoverbike = true;
    distanceEnemy = 1;
    timeSaveMe = 0;
    totalMysteryBox = 0;
    pitchCoin = 0.95f;
    // Zero tells PlayAudioClipFree that no coin has sounded yet, so the first coin of the run
    // starts at minPitchCoin.
    oldTime = 0;
    showScorePlay = false;
    runGameOverEffect = false;
    getPointFirst = false;

    ResetMissions();
    ResetChallenge();

    SceneUtil::Show(panelCrackGlass, false);

    SceneUtil::Show(panelHighScoreNow, false);
    SceneUtil::Show(panelViewEnemy, false);
    SceneUtil::Show(panelBonus, false);
    SceneUtil::Show(panelBGEffectBonus, false);
    SceneUtil::Show(panelTextEffectBonus, false);
    SceneUtil::Show(panelTextEffectWinLose, false);
    SceneUtil::Show(parentResultOnline, false);

    // stepGuide returns to 0 even when no guide panel is registered; only the widgets below need
    // the panel.
    if (GuideOn()) {
        stepGuide = 0;
        if (engine::Object* guide = panelGameGuide.get()) {
            for (engine::Transform* child : guide->transform().children()) child->object().SetActive(true);
            SceneUtil::SetLabel(SceneUtil::ChildNamed(guide, "TextGuide"), "Swipe left");
            if (engine::Object* arrow = SceneUtil::ChildNamed(guide, "ArrowGuide"))
                arrow->transform().SetLocalRotation(engine::Quat::Identity());
            SceneUtil::SetImageEnabled(SceneUtil::ChildNamed(guide, "IconItemBuy"), false);
        }
    }

    SceneUtil::DestroyChildren(containButtonBuy);
    SceneUtil::DestroyChildren(containMesItems);

    SceneUtil::SetLabel(textXPointPlay, "x" + std::to_string(xPointPlayer));

    // Sent once the counters, flags, mission and challenge are in place, so receivers read the new
    // run's values.
    StateNews::gameReset.Emit();

    startViewOnline = false;
}

// Unlike ResetGame, this emits no news and does not re-read the mission or challenge, so progress
// such as runItemMissions carries on.
void Modules::RebornGame() {
    statusGame = StatusGame::play;
    speedAddMoreUse = 1.0f;
    ClearItemFlags();
    distanceEnemy = 2;
    timeSaveMe += 1;
    SceneUtil::Show(panelCrackGlass, false);
    runGameOverEffect = false;
    getPointFirst = false;
}

void Modules::TakeCoin() {
    coinPlayer += 1;
    SceneUtil::SetLabel(textCoinPlay, std::to_string(coinPlayer));
}

void Modules::ResetMissions() {
    // With no mission the previous numbers stay as they were, runItemMissions included.
    if (dataMissionsUse.empty()) return;
    // For example, "a;b;3;20;0;500" gives item kind 3, 20 required, bonus kind 0 and bonus amount
    // 500; the first two fields are not used here.
    std::vector<std::string> fields = engine::Split(dataMissionsUse, ';');
    indexItemMissions = IntParseFast(FieldOr(fields, 2));
    totalItemMissions = IntParseFast(FieldOr(fields, 3));
    indexBonusMissions = IntParseFast(FieldOr(fields, 4));
    totalBonusMissions = IntParseFast(FieldOr(fields, 5));
    runItemMissions = 0;
}

void Modules::ResetChallenge() {
    if (dataChallengeUse.empty()) return;
    listTextRequire = {};
    listTextColect = {};
    std::vector<std::string> fields = engine::Split(dataChallengeUse, ';');
    // Goes byte by byte, making a one-character string of each: "CAT" becomes "C", "A", "T".
    for (char letter : FieldOr(fields, 2)) listTextRequire.emplace_back(1, letter);
    indexBonusChallenge = IntParseFast(FieldOr(fields, 3));
    // "100,500" draws an amount from 100 to 499. The draw is repeated at each call, so the amount
    // can differ from run to run.
    std::vector<std::string> range = engine::Split(FieldOr(fields, 4), ',');
    totalBonusChallenge =
        engine::Random::Global().Range(IntParseFast(FieldOr(range, 0)), IntParseFast(FieldOr(range, 1)));
}

void Modules::SetAllowHoverbike(bool valueSet) {
    if (allowUseHoverbike == valueSet) return;
    // Stored before the signal goes out, so a receiver that reads the field agrees with the value
    // it is passed.
    allowUseHoverbike = valueSet;
    StateNews::allowHoverbikeChanged.Emit(allowUseHoverbike);
}

engine::Vec2 Modules::GetTimeItemUse(TypeItems codeItem) {
    engine::Vec2 range = timeUseSkis;
    int level = levelUpgradeSkis;
    switch (codeItem) {
        case TypeItems::sneaker: range = timeUsePower; level = levelUpgradePower; break;
        case TypeItems::magnet: range = timeUseMagnet; level = levelUpgradeMagnet; break;
        case TypeItems::jetpack: range = timeUseRocket; level = levelUpgradeRocket; break;
        case TypeItems::xpoint: range = timeUseXPoint; level = levelUpgradeXPoint; break;
        case TypeItems::hoverbike: range = timeUseCable; level = levelUpgradeCable; break;
        default: break;
    }
    // Both ends move by the same amount, so the width of the range stays: (10, 15) with 2 seconds
    // per level at level 3 becomes (16, 21).
    float added = timeAddPerLevel * static_cast<float>(level);
    return {range.x + added, range.y + added};
}

int Modules::SecondsToTimePerFrame(int seconds) {
    engine::World* world = engine::World::Current();
    // Before a world exists, the step of a default-constructed Clock stands in.
    float step = world ? world->clock().fixedDeltaTime : engine::Clock{}.fixedDeltaTime;
    // Divided in single precision: 1 / 0.02f must stay exactly 50 steps.
    return engine::CeilToInt(static_cast<float>(seconds) / step);
}

int Modules::IntParseFast(std::string_view value) {
    // Unsigned arithmetic wraps instead of overflowing on long or garbled text; the result is the
    // same as two's-complement int arithmetic.
    uint32_t result = 0;
    // "42" runs 0, 4, 42. The cast through unsigned char keeps bytes above 127 from turning
    // negative where char is signed.
    for (char c : value)
        result = result * 10u + static_cast<uint32_t>(static_cast<int>(static_cast<unsigned char>(c)) - '0');
    return static_cast<int>(result);
}

bool Modules::GuideOn() { return gameGuide == "YES"; }

const std::string& Modules::Text(const AllLanguages::Entry& entry) { return AllLanguages::TextAt(entry, indexLanguage); }

void Modules::ApplyFont(engine::Label* label, bool setB) {
    const std::vector<engine::Font*>& fonts = setB ? AllLanguages::listFontLangB : AllLanguages::listFontLangA;
    // The index is checked against the font list's own size rather than the number of languages. A
    // null entry leaves the label's font alone.
    if (!label || indexLanguage < 0 || indexLanguage >= static_cast<int>(fonts.size())) return;
    if (engine::Font* font = fonts[indexLanguage]) label->font.Set(font->name, font);
}

engine::Object* Modules::GetChildObject(engine::Object* obj, std::string_view name) {
    return obj ? obj->FindDescendant(name) : nullptr;
}

void Modules::SetLayer(engine::Object* parent, std::string_view layerName, bool includeChildren) {
    if (!parent) return;
    int layer = engine::Layers::NameToLayer(layerName);
    // A negative number means the name is unknown; returning here keeps it from being set on the
    // objects.
    if (layer < 0) {
        engine::Log::Warning("SetLayer: no layer named \"" + std::string(layerName) + "\"");
        return;
    }
    if (includeChildren)
        SetLayerRecursive(*parent, layer);
    else
        parent->SetLayer(layer);
}

// nameStop is compared with children only, so the renderers of the starting object are switched
// even if its own name is listed.
void Modules::SetAllRenderer(engine::Transform* tran, const std::vector<std::string>& nameStop, bool status) {
    if (!tran) return;
    for (const auto& c : tran->object().components())
        if (IsRenderer(*c)) c->SetEnabled(status);
    for (engine::Transform* child : tran->children()) {
        const std::string& name = child->object().name();
        if (std::find(nameStop.begin(), nameStop.end(), name) != nameStop.end()) continue;
        SetAllRenderer(child, nameStop, status);
    }
}

void Modules::PlayAudioClipFree(engine::SoundClip* audio, bool typeCoin) {
    // Tested before the coin timing, so coins taken while sounds are off do not advance the pitch.
    if (!audio || volumeAction < 1) return;
    const float now = GameTime();
    if (typeCoin) {
        // A dropped coin leaves both times untouched, so the gap is measured from the last coin
        // that was played.
        if (now - oldTimePlayCoin < 0.1f) return;
        // With a minimum of 0.9 and a step of 0.05, coins 0.2 s apart sound at 0.9, 0.95, 1.0 and
        // so on up to the maximum; a gap of 0.5 s or more starts again at 0.9.
        if (oldTime == 0)
            pitchCoin = minPitchCoin;
        else if (now - oldTime < 0.5f)
            pitchCoin = std::min(pitchCoin + numChangePith, maxPitchCoin);
        else
            pitchCoin = minPitchCoin;
        oldTime = now;
    }
    if (audioSource.empty()) return;
    // The fallback when no source is idle: the first one is taken over and its clip replaced.
    engine::AudioSource* player = audioSource.front();
    for (engine::AudioSource* source : audioSource) {
        if (source && !source->isPlaying()) {
            player = source;
            break;
        }
    }
    if (!player) return;
    player->SetClip(audio);
    if (typeCoin) {
        player->pitch = pitchCoin;
        oldTimePlayCoin = now;
    } else {
        // The source may have played a coin before, so its raised pitch has to be undone.
        player->pitch = 1.0f;
    }
    player->Play();
}

void Modules::PlayAudioClipLoop(engine::SoundClip* audio, engine::Transform* tran) {
    if (!tran) return;
    engine::Object& holder = tran->object();
    engine::AudioSource* source = holder.GetComponent<engine::AudioSource>();
    // An existing source is reused, so a second call on the same object changes its clip instead
    // of layering another loop.
    if (!source) source = holder.AddComponent<engine::AudioSource>();
    source->SetClip(audio);
    source->volume = static_cast<float>(volumeBackground);
    source->loop = true;
    source->group = engine::AudioGroup::music;
    source->Play();
}

void Modules::ApplySoundSwitches() {
    engine::AudioSource::SetGroupMuted(engine::AudioGroup::music, volumeBackground < 1);
    engine::AudioSource::SetGroupMuted(engine::AudioGroup::sounds, volumeAction < 1);
}

void Modules::UpdateIndexRunTerrain(const std::array<float, 4>& point, const std::string& listCode) {
    const int pieceIndex = engine::RoundToInt(point[1]);
    // Checked before the first write, so a rejected point changes nothing. The test is on the
    // rounded value: -0.4 rounds to 0 and is accepted.
    if (pieceIndex < 0) return;
    indexTypeTerrain = engine::RoundToInt(point[0]);
    indexRunTerrain = pieceIndex;
    pointRunTerrain = point[2];
    pointHeroTerrain = point[3];
    listCodeTerrain = listCode;
    // The five values make one resume point: they reach the disk together, in one snapshot the
    // frame does not wait for.
    engine::SettingsStore::SaveGroup saveOnce(SaveLoadData::Store(), engine::SettingsStore::SaveGroup::Wait::no);
    // The savers read the fields just assigned, so they must follow the assignments, and they must
    // stay within the lifetime of saveOnce to belong to its group.
    SaveIndexTypeTerrain();
    SaveIndexRunTerrain();
    SavePointRunTerrain();
    SavePointHeroTerrain();
    SaveCodeRunTerrain();
}

void Modules::CheckShowAds() {
    platform::AdService& ads = platform::ServicesOf(nullptr).Ads();
    // An advert still loading keeps its id, so a later call can show it.
    if (interstitialAd == 0 || !ads.IsLoaded(interstitialAd)) return;
    ads.Show(interstitialAd);
    // Forgetting the id keeps the same advert from being shown twice.
    interstitialAd = 0;
}
