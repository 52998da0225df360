#pragma once
// A small 2D body for UI panels that fall into place: each physics step it adds gravity and the
// forces given since the last step to its velocity and moves its widget (the UiRect's
// anchoredPosition, or the transform's local position without one), in the parent's units.
//
// With `collide`, a falling body comes to rest on the bottom edge of its parent's rectangle or on the
// top of a sibling body below it that it overlaps sideways, so panels in a column stack up and drop
// into a gap when one goes. Only falls are stopped; rising and sideways motion is free. Positions of
// the other bodies are as of their last move.
#include "engine/scene/component.h"

namespace engine {

class Body2D final : public Component {
    TRAMBOLT_COMPONENT(Body2D)
public:
    float mass = 1;
    /// Parent units (canvas units at scale 1) per second squared.
    Vec2 gravity{0, -1000};
    /// Parent units per second.
    Vec2 velocity;
    /// Fraction of the speed lost per second (0: none).
    float drag = 0;
    /// False: the body does not move (it still holds up the bodies resting on it).
    bool simulated = true;
    bool collide = true;

    void Describe(FieldVisitor& v) override;
    void OnStep() override;

    /// A force (mass x parent units per second squared) acting through the next step.
    void AddForce(Vec2 force) { force_ = force_ + force; }
    /// A change of momentum now.
    void AddImpulse(Vec2 impulse);
    /// Came to rest on something in its last step.
    bool resting() const { return resting_; }

    /// Moves by `seconds` of simulation (OnStep calls it with the physics step).
    void Step(float seconds);

private:
    Vec2 force_;
    bool resting_ = false;
};

}  // namespace engine
