#include <gtest/gtest.h>

#include <string>

#include "game/ui/swipe_input.h"

namespace {

using engine::Vec2;

SwipeInput WithSensitivity(int sensitivity) {
    SwipeInput s;
    s.minSwipeDistX = s.minSwipeDistY = 50;
    s.KeepOrigin();
    s.ApplySensitivity(sensitivity);
    return s;
}

struct ThresholdCase {
    int sensitivity;
    float width, height;
    Vec2 move;  // from the press, y up
    SwipeMove expected;
};

class SwipeThresholds : public ::testing::TestWithParam<ThresholdCase> {};

TEST_P(SwipeThresholds, AMoveBecomesASwipeOnlyPastTheScaledThreshold) {
    const ThresholdCase& c = GetParam();
    SwipeInput s = WithSensitivity(c.sensitivity);
    const Vec2 start{c.width / 2, c.height / 2};
    EXPECT_FALSE(s.Down(start, c.width));
    const SwipeInput::Swipe swipe = s.Stay(start + c.move, c.width, c.height);
    EXPECT_EQ(swipe.move, c.expected);
    EXPECT_EQ(s.firstSwipe, c.expected == SwipeMove::none);  // still waiting, or used up by the swipe
}

// At sensitivity 60 the thresholds are 48 reference pixels: 108 px across a 1080-wide screen and
// 115.2 px along a 1920-high one. 50 leaves the base 50, 100 takes 10 off, 0 adds 10.
INSTANTIATE_TEST_SUITE_P(
    SensitivityAndScreen, SwipeThresholds,
    ::testing::Values(ThresholdCase{60, 1080, 1920, {108, 0}, SwipeMove::none},
                      ThresholdCase{60, 1080, 1920, {108.5f, 0}, SwipeMove::right},
                      ThresholdCase{60, 1080, 1920, {-108.5f, 0}, SwipeMove::left},
                      ThresholdCase{60, 1080, 1920, {0, 115.2f}, SwipeMove::none},
                      ThresholdCase{60, 1080, 1920, {0, 115.5f}, SwipeMove::up},
                      ThresholdCase{60, 1080, 1920, {0, -115.5f}, SwipeMove::down},
                      ThresholdCase{50, 480, 800, {50, 0}, SwipeMove::none},
                      ThresholdCase{50, 480, 800, {50.5f, 0}, SwipeMove::right},
                      ThresholdCase{100, 480, 800, {40.5f, 0}, SwipeMove::right},
                      ThresholdCase{100, 480, 800, {0, 39.5f}, SwipeMove::none},
                      ThresholdCase{0, 480, 800, {59.5f, 0}, SwipeMove::none},
                      ThresholdCase{0, 480, 800, {0, -60.5f}, SwipeMove::down},
                      // Equal distances count as vertical, whatever the horizontal threshold.
                      ThresholdCase{60, 480, 800, {100, 100}, SwipeMove::up},
                      ThresholdCase{60, 480, 800, {-100, -100}, SwipeMove::down}),
    [](const ::testing::TestParamInfo<ThresholdCase>& info) {
        const ThresholdCase& c = info.param;
        auto n = [](float v) { return std::to_string(static_cast<int>(v < 0 ? -v * 10 : v * 10)) + (v < 0 ? "neg" : ""); };
        return "s" + std::to_string(c.sensitivity) + "_" + std::to_string(static_cast<int>(c.width)) + "x" +
               std::to_string(static_cast<int>(c.height)) + "_dx" + n(c.move.x) + "_dy" + n(c.move.y);
    });

TEST(SwipeInput, OnePressGivesOneSwipeUntilTheNextPress) {
    SwipeInput s = WithSensitivity(60);
    s.Down({100, 400}, 480);
    EXPECT_EQ(s.Stay({130, 400}, 480, 800).move, SwipeMove::none);  // not far enough yet
    const SwipeInput::Swipe first = s.Stay({300, 400}, 480, 800);
    EXPECT_EQ(first.move, SwipeMove::right);
    EXPECT_TRUE(first.checkMoreMove);
    EXPECT_EQ(s.oldSwipe, "right");
    // Back left, and far up, in the same press: nothing more.
    EXPECT_EQ(s.Stay({100, 400}, 480, 800).move, SwipeMove::none);
    EXPECT_EQ(s.Stay({-100, 400}, 480, 800).move, SwipeMove::none);
    EXPECT_EQ(s.Stay({300, 700}, 480, 800).move, SwipeMove::none);

    s.Up();
    EXPECT_EQ(s.Stay({300, 700}, 480, 800).move, SwipeMove::none);  // released: no press to read
    s.Down({300, 100}, 480);
    const SwipeInput::Swipe next = s.Stay({300, 300}, 480, 800);
    EXPECT_EQ(next.move, SwipeMove::up);
    EXPECT_TRUE(next.checkMoreMove);
}

TEST(SwipeInput, ASecondPressWithinTheScaledRadiusIsADoubleTapAndStartsAFreshPair) {
    SwipeInput s = WithSensitivity(60);
    // 10 × 1080 ÷ 480 = 22.5 px around the first press.
    EXPECT_FALSE(s.Down({500, 900}, 1080));
    EXPECT_TRUE(s.Down({500 + 22.5f, 900}, 1080));
    EXPECT_FALSE(s.Down({500, 900}, 1080));  // the pair is used up: this one starts the next
    EXPECT_FALSE(s.Down({500 + 16, 900 + 16}, 1080));  // 22.6 px away: too far, and pending now
    EXPECT_TRUE(s.Down({500 + 16, 900 + 16}, 1080));
    s.Down({10, 10}, 1080);
    s.ResetDoubleTap();
    EXPECT_FALSE(s.Down({10, 10}, 1080));
}

}  // namespace
