/*
 * Turns one press into at most one swipe by measuring from startPos. Down arms firstSwipe, Stay
 * disarms it once a threshold is passed, and Up clears oldSwipe for the next press.
 */
#include "game/ui/swipe_input.h"

#include <cmath>

#include "game/state/modules.h"

void SwipeInput::ApplySensitivity(int valueSensitivity) {
    // With a base of 50, sensitivity 0 gives 60 and sensitivity 100 gives 40.
    const int n = engine::RoundToInt(2.0f * (50.0f - static_cast<float>(valueSensitivity)) / 10.0f);
    minSwipeDistX = originSwipeDistX + static_cast<float>(n);
    minSwipeDistY = originSwipeDistY + static_cast<float>(n);
}

bool SwipeInput::Down(engine::Vec2 pointer, float screenWidth) {
    const float radius = 10.0f * (screenWidth / Modules::KTCScenes.x);
    const bool doubleTap = (pointer - oldTap).Length() <= radius;
    // Clearing the tap after a double keeps a third quick press from counting as another.
    oldTap = doubleTap ? kNoTap : pointer;
    startPos = pointer;
    firstSwipe = true;
    return doubleTap;
}

SwipeInput::Swipe SwipeInput::Stay(engine::Vec2 pointer, float screenWidth, float screenHeight) {
    if (!firstSwipe) return {};
    const float dx = std::fabs(pointer.x - startPos.x);
    const float dy = std::fabs(pointer.y - startPos.y);
    Swipe swipe;
    const char* name = "";
    if (dx <= dy) {
        if (dy <= minSwipeDistY * screenHeight / Modules::KTCScenes.y) return {};
        const float d = pointer.y - startPos.y;
        swipe.move = d > 0 ? SwipeMove::up : SwipeMove::down;
        name = d > 0 ? "up" : "down";
    } else {
        if (dx <= minSwipeDistX * screenWidth / Modules::KTCScenes.x) return {};
        const float d = pointer.x - startPos.x;
        swipe.move = d > 0 ? SwipeMove::right : SwipeMove::left;
        name = d > 0 ? "right" : "left";
    }
    // Read before oldSwipe is overwritten; after a swipe, a new Down without Up in between would
    // yield false here.
    swipe.checkMoreMove = oldSwipe.empty();
    oldSwipe = name;
    firstSwipe = false;
    return swipe;
}
