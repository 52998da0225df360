#pragma once
// Obstacle data on each collider part of a barrier. The hero's contact handling reads it to classify
// a touch (how the barrier treats the hero, which crash it causes, side walls, hoverboard rides), and a
// revival clears the barrier group named by `parentBarrier` unless the part is `neverDestroy`.
// An object without this component is plain track or scenery.
#include "engine/scene/component.h"
#include "game/state/game_types.h"

class BarrierInformation : public engine::Component {
    TRAMBOLT_COMPONENT(BarrierInformation)
public:
    bool supportSkis = false;                 ///< a side touch on a hoverboard is a hoverboard ride
    TypeBarrier typeBarrier = TypeBarrier::normal;
    TypeFalling typeFalling = TypeFalling::back;
    bool isWallLeft = false;                  ///< a side touch counts as a wall on the left
    bool isWallRight = false;                 ///< ... on the right
    bool neverDestroy = false;                ///< kept when a revival clears the track around the hero
    /// The barrier group cleared with this part (the object carrying the BarrierController). Unset
    /// when first ticked: the part's own object.
    engine::ObjectRef parentBarrier;

    void Describe(engine::FieldVisitor& v) override;
    void OnFirstTick() override;
};
