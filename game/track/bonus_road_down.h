#pragma once
// A sinking segment of the bonus road. When the hero lands on it (a contact from an object on the
// layer "KTZ-Hero", with chance `percentPlay`), the segment `parentTran` dips (`speedDownStart` units
// per second for `timeDownStart` seconds), comes back up (`speedDownEnd` for `timeDownEnd`), and after
// a random wait drawn from `timeFall` falls away (`speedDownTrap` for `timeDownTrap`): with the
// defaults a dip of 3.2 units and back in 0.6 s, then a fall of 140 units in 2 s. Moves each frame on
// game time. Enabling the component (laying its piece again) makes it idle and ready.
//
// The component sits on the object with the segment's collider; `parentTran` is the object moved.
#include "engine/core/math.h"
#include "engine/scene/component.h"

class BonusRoadDown : public engine::Component {
    TRAMBOLT_COMPONENT(BonusRoadDown)
public:
    engine::ObjectRef parentTran;     ///< the object that is moved
    engine::Vec2 timeFall{0.1f, 0.5f}; ///< range of the wait before the fall, seconds (both ends included)
    float timeDownStart = 0.2f;       ///< seconds of the dip
    float timeDownEnd = 0.4f;         ///< seconds of the rise after it
    float timeDownTrap = 2.0f;        ///< seconds of the fall
    float speedDownStart = 16;        ///< units per second
    float speedDownEnd = 8;
    float speedDownTrap = 70;
    int percentPlay = 100;            ///< chance in percent that a landing sets the segment off

    BonusRoadDown();
    void Describe(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnFrame() override;
    void OnContactEnter(const engine::Contact& contact) override;

    /// True while the segment falls away: the hero's ground test takes it for no ground.
    bool GetStatusTrap() const { return startRunTrap; }
    /// Begins the fall. Reached as the delayed call "StartTrap".
    void StartTrap();

    /// Set off by a landing and not yet idle again.
    bool running() const { return statusRun; }

private:
    void Lower(float units);

    bool statusRun = false;
    float runStart = 0;  // seconds elapsed in each phase
    float runEnd = 0;
    float runTrap = 0;
    bool startRunStart = false;
    bool startRunEnd = false;
    bool startRunTrap = false;
};
