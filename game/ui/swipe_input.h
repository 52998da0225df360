#pragma once
// Touches to swipes and double taps, as the main page reads them. Pure state and arithmetic: the page
// feeds it the pointer and the screen size and carries out what it answers.
//
// Positions are screen pixels with the origin at the bottom-left and y up (a pointer moving up the
// screen has a growing y). Thresholds are in pixels of the reference screen 480 × 800
// (Modules::KTCScenes) and scale with the real screen: a horizontal swipe must cover more than
// minSwipeDistX × width ÷ 480 pixels, a vertical one more than minSwipeDistY × height ÷ 800, and a
// second press within 10 × width ÷ 480 pixels (straight-line distance) of the pending tap is a
// double tap. Forgetting the pending tap after 0.25 s is the page's delayed call (ResetDoubleTap).
#include <string>

#include "engine/core/math.h"

/// The four swipe commands of the hero.
enum class SwipeMove { none, left, right, up, down };

struct SwipeInput {
    /// Where no tap is pending.
    static constexpr engine::Vec2 kNoTap{-1000, -1000};

    engine::Vec2 startPos;          ///< where the press began
    engine::Vec2 oldTap = kNoTap;   ///< where the last press began while a double tap may follow
    float minSwipeDistX = 50;       ///< working thresholds, reference pixels
    float minSwipeDistY = 50;
    float originSwipeDistX = 50;    ///< their base values (before the sensitivity)
    float originSwipeDistY = 50;
    bool firstSwipe = false;        ///< a swipe may still be recognised in this press
    std::string oldSwipe;           ///< "", "up", "down", "left" or "right": the swipe of this press

    /// A swipe recognised by Stay.
    struct Swipe {
        SwipeMove move = SwipeMove::none;
        bool checkMoreMove = false;  ///< true exactly when no swipe came before it in this press
    };

    /// Keeps the content's thresholds as the base values.
    void KeepOrigin() {
        originSwipeDistX = minSwipeDistX;
        originSwipeDistY = minSwipeDistY;
    }
    /// Working thresholds from a sensitivity of 0..100: the base values plus
    /// round(2 × (50 − sensitivity) ÷ 10) (halves to even), so 60 gives 2 below the base.
    void ApplySensitivity(int valueSensitivity);

    /// A press. Returns true for a double tap (the pending tap is then forgotten); otherwise the
    /// press becomes the pending tap. Either way the press starts a swipe.
    bool Down(engine::Vec2 pointer, float screenWidth);
    /// The pointer held or moved: at most one swipe per press, once the move along its main axis
    /// passes that axis's threshold (equal moves count as vertical).
    Swipe Stay(engine::Vec2 pointer, float screenWidth, float screenHeight);
    /// The release (also a paused frame): no swipe until the next press.
    void Up() {
        oldSwipe.clear();
        firstSwipe = false;
    }
    void ResetDoubleTap() { oldTap = kNoTap; }
};
