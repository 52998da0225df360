#pragma once
// Turns the flight's speed lines to suit the screen's shape. Each frame, with r the screen's width
// divided by its height in whole numbers (0 for any screen taller than wide), the object's Euler
// angles become (0, a, 0) with a = (-120 - numChange) + numChange * r * 1.6666666, held within -135
// and -110. The screen is the one the world's render system draws (480 x 800 without one).
#include "engine/scene/component.h"

class RotateParticleSpeed : public engine::Component {
    TRAMBOLT_COMPONENT(RotateParticleSpeed)
public:
    float numChange = 15;

    void Describe(engine::FieldVisitor& v) override { v.Field("numChange", numChange); }
    void OnFrame() override;

    /// The turn about y for a screen of that size in pixels.
    static float AngleFor(float numChange, int screenWidth, int screenHeight);
};
