#pragma once
// Game time. Scaled time drives frame motion, physics steps, delayed calls and tasks; at a time
// scale of 0 they all stand still. Unscaled time keeps running for what must move while paused.
#include <cstdint>

namespace engine {

struct Clock {
    float deltaTime = 0;          ///< scaled seconds of this frame
    float unscaledDeltaTime = 0;  ///< real seconds of this frame
    double time = 0;              ///< scaled seconds since the world started
    double unscaledTime = 0;      ///< real seconds since the world started
    float timeScale = 1;          ///< 0 freezes game time
    float fixedDeltaTime = 0.02f; ///< length of one physics step, seconds
    double fixedTime = 0;         ///< scaled time of the last physics step
    int64_t frameCount = 0;       ///< frames completed
    int maxStepsPerFrame = 8;     ///< a slow frame never runs more steps than this
    double stepAccumulator = 0;

    /// Advances by one frame of `realSeconds` and returns how many physics steps are due.
    int BeginFrame(float realSeconds);
};

}  // namespace engine
