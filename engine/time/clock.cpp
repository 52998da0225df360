/*
 * Turns seconds into whole ticks and carries them into whole steps. BeginFrame moves now_ through
 * the same After that delays use, so a frame and a delay of equal length from one point end on the
 * same point.
 */
#include "engine/time/clock.h"

#include <algorithm>
#include <cmath>

#include "engine/core/check.h"

namespace engine {

namespace {

constexpr double kTickRate = static_cast<double>(Clock::kTicksPerSecond);
// Longer than any game lasts and far from overflow when steps are added: a delay of this length or
// more (infinity too) is never due.
constexpr int64_t kNeverTicks = int64_t{1} << 60;

int64_t ToTicks(double seconds) {
    // The negated test sends NaN, as well as infinity, to kNeverTicks; neither has a usable
    // llround result.
    if (!(seconds < static_cast<double>(kNeverTicks) / kTickRate)) return kNeverTicks;
    return std::llround(seconds * kTickRate);
}

}  // namespace

int64_t Clock::StepTicks() const {
    if (!Check(fixedDeltaTime > 0, "Clock: the step length is not above 0")) return ToTicks(0.02);
    // At least one tick, because After divides by this; 1e-7 s would round to 0.
    return std::max<int64_t>(1, ToTicks(fixedDeltaTime));
}

GameInstant Clock::After(GameInstant from, double seconds) const {
    if (!Check(seconds >= 0, "Clock: a time ahead by a negative or NaN span")) seconds = 0;
    const int64_t stepTicks = StepTicks();
    // With 12000-tick steps, {3, 10000} plus 0.02 s gives 22000 ticks, which is {4, 10000}.
    const int64_t ticks = from.tick + ToTicks(seconds);
    return {from.step + ticks / stepTicks, ticks % stepTicks};
}

double Clock::Seconds(GameInstant point) const {
    return static_cast<double>(point.step * StepTicks() + point.tick) / kTickRate;
}

double Clock::StepFraction() const { return static_cast<double>(now_.tick) / static_cast<double>(StepTicks()); }

int Clock::BeginFrame(float realSeconds) {
    if (!Check(timeScale >= 0, "Clock: the time scale is negative or NaN")) timeScale = 0;
    unscaledDeltaTime = realSeconds;
    unscaledTime += realSeconds;
    deltaTime = realSeconds * timeScale;
    const GameInstant before = now_;
    now_ = After(deltaTime);
    time = Seconds(now_);
    return static_cast<int>(std::min<int64_t>(now_.step - before.step, maxStepsPerFrame));
}

}  // namespace engine
