#pragma once
// The slow wobble of the curved world. On the object that carries the WorldBend (`myCurved`): each
// physics step of a run, each of the four bend values (horizontal bend, vertical bend, horizontal
// bias, vertical bias, in that order) drifts by a step drawn from its speed range times
// Modules::speedGame, until it reaches one of its bounds; there it stops exactly at the bound and the
// next step draws a new rate. Outside `play` nothing moves, and the values keep what they had.
//
// With Modules::curvedWorld 0 at the first tick the object switches itself off (the world stays flat);
// the settings dialog switches it on and off afterwards.
#include "engine/core/math.h"
#include "engine/render/scene/world_bend.h"
#include "engine/scene/component.h"

class CurvedController : public engine::Component {
    TRAMBOLT_COMPONENT(CurvedController)
public:
    engine::ComponentRef<engine::WorldBend> myCurved;  ///< found on the object at the first tick when not set

    float maxXBend = 0, minXBend = 0, maxYBend = 0, minYBend = 0;  ///< 1/metre
    float maxXBias = 0, minXBias = 0, maxYBias = 0, minYBias = 0;  ///< metres
    /// Ranges (both ends included) a channel's step per physics step is drawn from.
    engine::Vec2 speedXBend{-0.01f, 0.01f}, speedYBend{-0.01f, 0.01f};
    engine::Vec2 speedXBias{-0.01f, 0.01f}, speedYBias{-0.01f, 0.01f};

    bool mesRunXBend = false, mesRunYBend = false, mesRunXBias = false, mesRunYBias = false;
    float valueXBend = 0, valueYBend = 0, valueXBias = 0, valueYBias = 0;

    void Describe(engine::FieldVisitor& v) override;
    void OnFirstTick() override;
    void OnStep() override;

private:
    // One channel: draws its step when it is not moving, else moves `current` by it within the bounds.
    static void Drift(float& current, float low, float high, engine::Vec2 speed, bool& moving, float& step);
};
