#pragma once
// The sky pool, on Modules::poolOthers (which survives scene changes). While the hero flies (a
// trampoline jump, a jetpack or a hoverbike), each physics step of the run keeps a lane of coins
// coming in at height `heighItems`, `farMaxItems` ahead of the hero and `distance` apart, hung on the
// last piece of the track's row so that they travel with it. After `totalCoinLane` coins (drawn from
// `rangeChange`) the lane changes, one coin half-way marking the change; half-way through the first
// `rangeChange.x` coins of a lane, one or two power-ups may join it in the other lanes. When the flight
// ends the pools are cleared once.
//
// It also plays the coin and item effects from its fixed pools: the pop-in of a coin and the pick-up
// bursts. When every effect of a pool is busy nothing is played.
//
// When a flight ends the log says how many coins it placed, how many coins the run gained meanwhile,
// and how many passed the hero in its lane untaken. A level flight (jetpack, hoverbike) lays coins
// only once the hero is up at their height. A flight's first coin lane is the hero's own lane, so that a hero flying straight on meets the
// coins; items the hero has passed (more than 2 units behind it, still riding the track) go back to
// the pool at once, so that none drifts past the camera.
//
// Lanes are −1, 0 and 1, 5 units apart. Resets its items whenever the store resets the run (StateNews::gameReset).
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

class HighItemsController : public engine::Component {
    TRAMBOLT_COMPONENT(HighItemsController)
public:
    /// The object sky items hang on so that they travel with the track. Empty: the last piece of the
    /// row of the registered track generator. When there is none, the items stay where they are placed.
    engine::ObjectRef carrier;

    static constexpr float kLaneWidth = 5.0f;

    float heighItems = 27;              ///< height (y) of sky coins and items
    float farMaxItems = 50;             ///< z at which they appear
    engine::Vec2 rangeChange{15, 30};   ///< a coin lane lasts from x to y − 1 coins
    int percentItems = 5;               ///< chance in percent of power-ups beside a coin lane
    std::vector<engine::ObjectRef> listCoins;        ///< sky coins, each with ItemInformation
    std::vector<engine::ObjectRef> listItems;        ///< sky power-ups, each with ItemInformation
    std::vector<engine::ObjectRef> listParCoins;     ///< pop-in effects, each with ParticleBurst
    std::vector<engine::ObjectRef> listParEatCoins;  ///< coin pick-up effects, each with PlayParticle
    std::vector<engine::ObjectRef> listParEatItems;  ///< item pick-up effects, each with PlayParticle
    float distance = 5;                 ///< spacing of sky coins along z

    bool lockAllItem = true;   ///< the pools have been cleared since the last flight
    int oldIndexCoins = 0;     ///< index of the last coin placed
    int runCoinLane = 0;       ///< coins placed in the current lane
    int totalCoinLane = 15;    ///< coins to place in the current lane
    int indexLane = 0;         ///< current lane
    int oldLane = 0;           ///< previous lane

    HighItemsController();
    void Describe(engine::FieldVisitor& v) override;
    void OnCreate() override;
    void OnStep() override;

    /// Hides every sky coin, then every sky item.
    void ResetAllItems();
    /// Hangs the first idle pop-in effect under `parent` at its origin and plays it.
    void PlayEffectCoin(engine::Object* parent);
    /// Moves the first idle coin pick-up effect to `point` and plays it (coin sound ramp).
    void PlayEffectEatCoins(engine::Vec3 point);
    /// Moves the first idle item pick-up effect to `point` and plays it.
    void PlayEffectEatItems(engine::Vec3 point);

private:
    /// Shows `item` at (x, heighItems, farMaxItems), starts it and hangs it on the row.
    void Place(engine::Object& item, float x);
    /// Place for a coin, counted for the flight's log line.
    void PlaceCoin(engine::Object& coin, float x);
    engine::Object* LastPieceOfRow() const;
    /// The lane the hero is in (or nearest to), −1 to 1; 0 without a hero.
    static int HeroLane();
    /// Hides the sky coins and items the hero has left behind.
    void ReturnPassedItems();
    void PlacePowerUps();
    void NextLane();
    void DrawLaneLength();
    int flightCoins_ = 0;        // coins placed this flight
    int flightCoinsMissed_ = 0;  // coins of this flight that passed the hero in its lane untaken
    int flightCoinsBefore_ = 0;  // the run's coins when the flight began
    static void PlayEat(const std::vector<engine::ObjectRef>& pool, engine::Vec3 point, bool isCoins);
};
