#pragma once
// MoveToMagnet: the mover a MagnetController puts on a coin it pulls (added at run time, never in
// content).
//
// When first ticked it takes the coin off its parent (so it no longer travels with the track; the
// parent is kept in `oldParent`) and disables the coin's colliders, so that the hero's trigger never
// sees a pulled coin. Each physics step it turns the coin to face `myMagnet` and moves it `speedMove`
// forward (never past the target). Within `radiusEnd` of the target the coin is collected: the coin
// pick-up effect of the sky pool (Modules::poolOthers) plays at its place, Modules::coinPlayer grows
// by one and the label Modules::textCoinPlay shows it. When the target is gone or the run is over
// (statusGame over) the coin goes back uncounted.
//
// Either way DestroyMe puts the coin back into its pool state: under `oldParent` again (keeping its
// world place) with its own rotation, its colliders enabled, its item data reset (ResetItem), hidden,
// and this mover removed. A coin that someone else hides in flight (a revival clearing the track)
// goes back the same way, as the delayed call "DestroyMe" in that frame.
//
// Main thread only.
#include "engine/core/math.h"
#include "engine/scene/component.h"

class MoveToMagnet : public engine::Component {
    TRAMBOLT_COMPONENT(MoveToMagnet)
public:
    MoveToMagnet();
    engine::ObjectRef myMagnet;  ///< the target: the magnet model or the hero
    float speedMove = 0.1f;      ///< units per physics step
    float radiusEnd = 0.1f;      ///< units
    engine::ObjectRef oldParent; ///< the coin's parent before it was pulled

    void Describe(engine::FieldVisitor& v) override;
    void OnFirstTick() override;
    void OnStep() override;
    void OnDisable() override;

    /// Puts the coin back into its pool state and removes this mover (see above). Once only.
    void DestroyMe();

private:
    void SetCollidersEnabled(bool value);
    /// Collects the coin at its place: effect, count, label.
    void EatCoin();
    engine::Quat oldRotation_;  // the coin's local rotation before it turned to face its target
    bool detached_ = false;
    bool done_ = false;
};
