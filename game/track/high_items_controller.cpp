/*
 * Feeds coins and power-ups into the sky during a flight by reusing fixed pools of objects. OnStep
 * drives it: it detects the start and end of a flight, takes back passed items, then lays at most
 * one coin, measured from the last one laid. The lane fields carry the pattern from step to step,
 * and lockAllItem tells a flight's first step from its later ones. The effect methods work apart
 * from this, on pools of their own.
 */
#include "game/track/high_items_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/object.h"
#include "game/state/modules.h"
#include "game/track/item_information.h"
#include "game/track/particle_burst.h"
#include "game/track/play_particle.h"
#include "game/track/terrain_controller.h"

namespace {

// Tests the whole hierarchy, so an item whose carrier has been switched off counts as free too.
bool Idle(const engine::ObjectRef& o) { return o && !o->activeInHierarchy(); }

bool EitherLane() { return engine::Random::Global().Range(0, 2) == 0; }

// Metres behind the hero past which a sky item can no longer be taken.
constexpr float kPassedBehind = 2.0f;
// Metres below the coins' height from which a flying hero counts as up there.
constexpr float kClimbMargin = 2.0f;

}  // namespace

HighItemsController::HighItemsController() { Expose("ResetAllItems", [this] { ResetAllItems(); }); }

void HighItemsController::Describe(engine::FieldVisitor& v) {
    v.Field("heighItems", heighItems);
    v.Field("farMaxItems", farMaxItems);
    v.Field("rangeChange", rangeChange);
    v.Field("percentItems", percentItems);
    v.Field("listCoins", listCoins);
    v.Field("listItems", listItems);
    v.Field("listParCoins", listParCoins);
    v.Field("listParEatCoins", listParEatCoins);
    v.Field("listParEatItems", listParEatItems);
    v.Field("distance", distance);
}

void HighItemsController::OnCreate() {
    // lockAllItem is left alone here, so a reset during a flight does not end it: the last coin is
    // then inactive and OnStep begins a lane anew with it.
    StateNews::gameReset.Connect(*this, [this] { ResetAllItems(); });
}

void HighItemsController::ResetAllItems() {
    for (auto* list : {&listCoins, &listItems})
        for (const engine::ObjectRef& o : *list)
            if (o) o->SetActive(false);
}

// The position is set before the item is hung on the row, and a reused item may still have its
// former piece as parent until then. Without a piece to hang on, it keeps the parent it had.
void HighItemsController::Place(engine::Object& item, float x) {
    item.SetActive(true);
    item.transform().SetPosition({x, heighItems, farMaxItems});
    if (auto* info = item.GetComponent<ItemInformation>()) info->CallStart();
    if (engine::Object* piece = LastPieceOfRow()) item.transform().SetParent(&piece->transform(), true);
}

void HighItemsController::PlaceCoin(engine::Object& coin, float x) {
    Place(coin, x);
    ++flightCoins_;
}

engine::Object* HighItemsController::LastPieceOfRow() const {
    if (engine::Object* own = carrier.get()) return own;
    TerrainController* track = TerrainController::Registered();
    if (!track || track->listShowTerrain.empty()) return nullptr;
    return track->listShowTerrain.back().get();
}

void HighItemsController::OnStep() {
    if (Modules::statusGame != StatusGame::play) return;
    if (!(Modules::useJumper || Modules::useRocket || Modules::useCable)) {
        // True only until the first step after a flight, so the clearing and the log line happen
        // once. It starts out true, so nothing is logged before the first flight.
        if (!lockAllItem) {
            ResetAllItems();
            lockAllItem = true;
            engine::Log::Info("sky coins: " + std::to_string(flightCoins_) + " placed, " +
                              std::to_string(Modules::coinPlayer - flightCoinsBefore_) + " taken, " +
                              std::to_string(flightCoinsMissed_) + " passed by on the hero's line");
        }
        return;
    }
    if (lockAllItem) {
        // A flight begins: its coin lane starts on the hero's own line.
        indexLane = HeroLane();
        oldLane = indexLane;
        flightCoins_ = flightCoinsMissed_ = 0;
        // A snapshot, because coinPlayer keeps counting through the run; the log line reports the
        // difference.
        flightCoinsBefore_ = Modules::coinPlayer;
    }
    lockAllItem = false;
    ReturnPassedItems();
    // A level flight lays its coins once the hero is up at their height: laid earlier they would pass
    // high over a hero still climbing.
    const engine::Object* hero = Modules::mainCharacter.get();
    // With coins at 27 the hero has to reach 25 first. A trampoline jump skips this wait.
    if (!Modules::useJumper && hero && hero->transform().position().y < heighItems - kClimbMargin) return;
    if (oldIndexCoins < 0 || oldIndexCoins >= static_cast<int>(listCoins.size())) return;
    engine::Object* last = listCoins[oldIndexCoins].get();
    if (!last) return;
    if (!last->activeInHierarchy()) {
        // Taken, or cleared: a new lane starts in the current lane.
        PlaceCoin(*last, indexLane * kLaneWidth);
        return DrawLaneLength();
    }
    // The row carries coins towards lower z. With farMaxItems 50 and distance 5 the next coin
    // waits until the last is at 45 or less; if that step finds it at 44.8, the gap becomes 5.2.
    if (last->transform().position().z > farMaxItems - distance) return;
    int next = -1;
    for (size_t i = 0; i < listCoins.size() && next < 0; ++i)
        if (Idle(listCoins[i])) next = static_cast<int>(i);
    // With every coin in use the lane counters stay as they are, and the next step tries again.
    if (next < 0) return;
    float x = indexLane * kLaneWidth;
    if (oldLane != indexLane) {
        // One of the two lanes is the middle one, so half of the other is the midpoint: 0 to 1
        // gives x = 2.5, and -1 to 0 gives -2.5.
        x = 0.5f * kLaneWidth * static_cast<float>(indexLane != 0 ? indexLane : oldLane);
        oldLane = indexLane;
    }
    PlaceCoin(*listCoins[next], x);
    oldIndexCoins = next;
    runCoinLane += 1;
    // The count passes this value once in a lane, so power-ups get one chance there: with
    // rangeChange.x at 16, at the eighth coin. A trampoline jump gets them whatever the draw.
    if (runCoinLane == engine::RoundToInt(rangeChange.x * 0.5f)) {
        const bool drawn = engine::Random::Global().Range(0, 100) < percentItems;
        if (drawn || Modules::useJumper) PlacePowerUps();
    }
    if (runCoinLane < totalCoinLane) return;
    NextLane();
    DrawLaneLength();
}

int HighItemsController::HeroLane() {
    const engine::Object* hero = Modules::mainCharacter.get();
    if (!hero) return 0;
    // Rounds to the nearest lane and holds the result within the three: x = 6 gives 1.2 and so
    // lane 1, x = 12 gives 2.4 and is cut to 1.
    return std::clamp(engine::RoundToInt(hero->transform().position().x / kLaneWidth), -1, 1);
}

void HighItemsController::ReturnPassedItems() {
    const engine::Object* hero = Modules::mainCharacter.get();
    if (!hero) return;
    const float behind = hero->transform().position().z - kPassedBehind;
    auto sweep = [&](const std::vector<engine::ObjectRef>& pool) {
        for (const engine::ObjectRef& o : pool) {
            // Only items still riding the track: one a magnet pulls has left it and ends on its own.
            const engine::Object* carrierObject = o ? o->parentObject() : nullptr;
            if (!o || !o->activeSelf() || !carrierObject || carrierObject->transform().IsChildOf(&transform())) continue;
            if (o->transform().position().z >= behind) continue;
            // The pool's address tells coins from power-ups. Only coins within half a unit of the
            // hero's x count as missed, so those of other lanes do not.
            if (&pool == &listCoins && std::fabs(o->transform().position().x - hero->transform().position().x) < 0.5f)
                ++flightCoinsMissed_;
            // Hiding is enough to free the item; it stays under its piece until Place hangs it
            // elsewhere.
            o->SetActive(false);
        }
    };
    sweep(listCoins);
    sweep(listItems);
}

void HighItemsController::PlacePowerUps() {
    std::vector<int> candidates;
    for (size_t i = 0; i < listItems.size(); ++i) {
        if (!Idle(listItems[i])) continue;
        if (!Modules::useJumper) {
            // The flying items are only offered to a hero that is not flying with one already.
            auto* info = listItems[i]->GetComponent<ItemInformation>();
            if (info && (info->typeItem == TypeItems::jetpack || info->typeItem == TypeItems::hoverbike)) continue;
        }
        candidates.push_back(static_cast<int>(i));
    }
    // 1 asks for two items and 0 for one. If two are asked for and fewer than two are free, none
    // is placed.
    int two = engine::Random::Global().Range(0, 2);
    if (Modules::useJumper) two = 1;
    std::vector<int> lanes;
    if (two == 1 && candidates.size() >= 2) {
        // The lanes chosen leave out the coins' own: coins in lane 1 put the items in 0 and -1.
        if (indexLane == -1) lanes = {0, 1};
        else if (indexLane == 1) lanes = {0, -1};
        else lanes = {-1, 1};
    } else if (two == 0 && !candidates.empty()) {
        lanes = {indexLane == 0 ? (EitherLane() ? -1 : 1) : 0};
    }
    for (int lane : lanes) {
        const int pick = engine::Random::Global().Range(0, static_cast<int>(candidates.size()));
        Place(*listItems[candidates[pick]], lane * kLaneWidth);
        // Removing the pick keeps one object from being placed in both lanes.
        candidates.erase(candidates.begin() + pick);
    }
}

void HighItemsController::NextLane() {
    oldLane = indexLane;
    // A side lane leads back to the middle, never straight across; the half-way coin in OnStep
    // relies on this.
    indexLane = indexLane == 0 ? (EitherLane() ? -1 : 1) : 0;
}

void HighItemsController::DrawLaneLength() {
    totalCoinLane = engine::Random::Global().Range(engine::RoundToInt(rangeChange.x), engine::RoundToInt(rangeChange.y));
    // Both callers have just laid a coin, so the count starts at 1 and not 0.
    runCoinLane = 1;
}

void HighItemsController::PlayEffectCoin(engine::Object* parent) {
    if (!parent) return;
    for (const engine::ObjectRef& o : listParCoins) {
        auto* burst = o ? o->GetComponent<ParticleBurst>() : nullptr;
        if (!burst || burst->isPlaying()) continue;
        o->transform().SetParent(&parent->transform(), false);
        // Set after the new parent, so that zero means the parent's own origin.
        o->transform().SetLocalPosition({0, 0, 0});
        o->SetActive(true);
        burst->Play();
        return;
    }
}

void HighItemsController::PlayEat(const std::vector<engine::ObjectRef>& pool, engine::Vec3 point, bool isCoins) {
    for (const engine::ObjectRef& o : pool) {
        auto* effect = o ? o->GetComponent<PlayParticle>() : nullptr;
        // Busy effects are passed over, not restarted, so pick-ups in quick succession use
        // different entries.
        if (!effect || effect->IsPlay()) continue;
        o->transform().SetPosition(point);
        o->SetActive(true);
        effect->Play(isCoins);
        return;
    }
}

void HighItemsController::PlayEffectEatCoins(engine::Vec3 point) { PlayEat(listParEatCoins, point, true); }

void HighItemsController::PlayEffectEatItems(engine::Vec3 point) { PlayEat(listParEatItems, point, false); }
