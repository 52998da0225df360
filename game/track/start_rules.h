#pragma once
// The start tests that barriers and items share when their piece is laid (BarrierController and
// ItemInformation CallStart), and the bringing in of an alternative in their place.
#include "engine/scene/object.h"

struct StartRules {
    /// Whether the guide and the game state let an object whose near end is at `nearZ` (world z) be
    /// shown: never during the first-run guide, nor in pause, over or stop; in menu, start, flyScene and
    /// a bonusEffect without the bonus road it must lie beyond Modules::rangeTakeOff, so that the stretch
    /// in front of a standing or landing hero stays clear; in play, and in bonusEffect on the bonus road,
    /// always.
    static bool StateAllows(float nearZ);

    /// A jetpack or a hoverbike is active.
    static bool Flying();

    /// One percentage test: a draw from 0..99 below `percent`.
    static bool Chance(int percent);

    /// Shows `other` and starts it: its BarrierController's CallStart if it has one, else its
    /// ItemInformation's, else each direct child is shown and its ItemInformation started (a group of
    /// items). Nothing when `other` is null.
    static void BringIn(engine::Object* other);
};
