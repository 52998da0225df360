#pragma once
// Game time. Scaled time drives frame motion, physics steps, delayed calls and tasks; at a time
// scale of 0 they all stand still. Unscaled time keeps running for what must move while paused.
//
// Game time is counted exactly, in physics steps: a whole number of steps (Step()) plus the part of
// the next step that has gone by, in whole ticks of 1/600000 s (the step accumulator). Game seconds
// are derived from them. A frame adds its scaled seconds rounded to the nearest tick; a delay in
// seconds is rounded the same way and added to now, carrying whole steps, which gives the exact point
// (step, tick) at which it is due. Points are compared exactly, without tolerances.
//
// Why that tick: 1/60 s frames (10000 ticks), 0.02 s steps (12000) and every multiple of 10 us are
// whole ticks, and half a tick is more than the rounding noise of a float below about 13 s, so the
// noise goes in the rounding: four frames of 0.02f are 0.08f, fifty of them one second, and a call
// delayed by 0.5 s is due on the frame that reaches 0.5 s.
#include <compare>
#include <cstdint>

namespace engine {

/// A point of game time: whole physics steps, then ticks into the next step.
struct GameInstant {
    int64_t step = 0;
    int64_t tick = 0;  ///< 0 <= tick < the step length in ticks
    auto operator<=>(const GameInstant&) const = default;
};

struct Clock {
    float deltaTime = 0;          ///< scaled seconds of this frame
    float unscaledDeltaTime = 0;  ///< real seconds of this frame
    double time = 0;              ///< scaled seconds since the world started (derived; read only)
    double unscaledTime = 0;      ///< real seconds since the world started
    float timeScale = 1;          ///< >= 0; 0 freezes game time
    /// Length of one physics step, seconds, used as whole ticks. Set it before the first frame:
    /// points already made keep their step when it changes.
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0;         ///< scaled time of the last physics step
    int64_t frameCount = 0;       ///< frames completed
    /// A slow frame never runs more steps than this. Game time still advances in full: the steps
    /// over the limit count in Step() but are not run (physics falls behind game time).
    int maxStepsPerFrame = 8;

    /// Advances by one frame of `realSeconds` and returns how many physics steps are due.
    int BeginFrame(float realSeconds);

    /// Whole physics steps of game time since the world started.
    int64_t Step() const { return now_.step; }
    GameInstant Now() const { return now_; }
    /// The point `seconds` (>= 0; infinity is never) of game time after `from`.
    GameInstant After(GameInstant from, double seconds) const;
    GameInstant After(double seconds) const { return After(now_, seconds); }
    /// How far game time is into the current step, 0 to below 1 (for drawing between steps).
    double StepFraction() const;
    /// `point` in game seconds.
    double Seconds(GameInstant point) const;

    static constexpr int64_t kTicksPerSecond = 600000;

private:
    int64_t StepTicks() const;
    GameInstant now_;
};

}  // namespace engine
