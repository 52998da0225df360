#include <gtest/gtest.h>

#include "engine/time/clock.h"

using namespace engine;

namespace {

TEST(Clock, FramesAddUpToExactStepsWhateverTheirFloatNoise) {
    struct Case {
        const char* what;
        float frame;
        int frames;
        int64_t steps;
        double seconds;
    };
    const Case cases[] = {
        {"fifty frames of 0.02 s", 0.02f, 50, 50, 1.0},
        {"sixty frames of 1/60 s", 1.0f / 60.0f, 60, 50, 1.0},
        {"six frames of 1/60 s are five steps", 1.0f / 60.0f, 6, 5, 0.1},
        {"one frame of 0.08 s is four steps", 0.08f, 1, 4, 0.08},
        {"a hundred frames of 0.01 s", 0.01f, 100, 50, 1.0},
        {"ten thousand frames of 1/60 s", 1.0f / 60.0f, 10000, 8333, 10000.0 / 60.0},
    };
    for (const Case& c : cases) {
        Clock clock;
        clock.maxStepsPerFrame = 100;
        int64_t ran = 0;
        for (int i = 0; i < c.frames; ++i) ran += clock.BeginFrame(c.frame);
        EXPECT_EQ(clock.Step(), c.steps) << c.what;
        EXPECT_EQ(ran, c.steps) << c.what;
        EXPECT_DOUBLE_EQ(clock.time, c.seconds) << c.what;
    }
}

TEST(Clock, DelaysAreExactPointsAndSlowFramesKeepGameTime) {
    Clock clock;
    clock.BeginFrame(0.03f);  // one step and half of the next
    EXPECT_EQ(clock.Now(), (GameInstant{1, Clock::kTicksPerSecond / 100}));
    EXPECT_DOUBLE_EQ(clock.StepFraction(), 0.5);
    // 0.5 s on: 25 steps further, the same part of a step.
    EXPECT_EQ(clock.After(0.5), (GameInstant{26, Clock::kTicksPerSecond / 100}));
    EXPECT_EQ(clock.After(0.01f), (GameInstant{2, 0}));
    EXPECT_GT(clock.After(1e30), clock.After(1e9));  // far delays stay ordered, none overflows
    // A frame of a second runs at most eight steps, but game time and the step count take all of it.
    EXPECT_EQ(clock.BeginFrame(1.0f), 8);
    EXPECT_EQ(clock.Step(), 51);
    EXPECT_DOUBLE_EQ(clock.time, 1.03);
    // Time scale 0: nothing moves.
    clock.timeScale = 0;
    EXPECT_EQ(clock.BeginFrame(0.5f), 0);
    EXPECT_EQ(clock.Step(), 51);
}

}  // namespace
