#include "engine/time/clock.h"

#include <algorithm>

namespace engine {

int Clock::BeginFrame(float realSeconds) {
    unscaledDeltaTime = realSeconds;
    unscaledTime += realSeconds;
    deltaTime = realSeconds * timeScale;
    time += deltaTime;
    stepAccumulator += deltaTime;
    int steps = 0;
    // A tiny tolerance keeps 0.02 s frames from drifting into an extra or a missing step.
    while (stepAccumulator + 1e-7 >= fixedDeltaTime && steps < maxStepsPerFrame) {
        stepAccumulator -= fixedDeltaTime;
        ++steps;
    }
    if (steps == maxStepsPerFrame) stepAccumulator = std::min<double>(stepAccumulator, fixedDeltaTime);
    return steps;
}

}  // namespace engine
