/*
 * Feeds hand-made events into an InputState and checks its flags, with no window involved. The
 * state has two kinds of fields: those for one frame, such as down, up, the actions and the size
 * change, and those that last, such as held, position, window size and quit. BeginFrame clears the
 * first kind, so it has to run before the frame's events are applied; after them it would wipe
 * them out.
 */
#include "engine/platform/window/input.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

using Type = InputEvent::Type;

InputEvent Pointer(Type type, float x, float y) { return {type, {x, y}}; }
InputEvent Action(InputAction a) { return {Type::action, {}, a}; }

TEST(InputState, PointerGoesDownHeldAndUpAcrossFrames) {
    InputState in;
    in.BeginFrame();
    in.Apply(Pointer(Type::pointerDown, 10, 20));
    EXPECT_TRUE(in.pointerDown);
    EXPECT_TRUE(in.pointerHeld);
    EXPECT_EQ(in.pointerPosition, (Vec2{10, 20}));

    in.BeginFrame();
    in.Apply(Pointer(Type::pointerMove, 15, 25));
    EXPECT_FALSE(in.pointerDown) << "down lasts one frame";
    EXPECT_TRUE(in.pointerHeld);
    EXPECT_EQ(in.pointerPosition, (Vec2{15, 25}));

    in.BeginFrame();
    in.Apply(Pointer(Type::pointerUp, 16, 26));
    EXPECT_TRUE(in.pointerUp);
    EXPECT_FALSE(in.pointerHeld);

    in.BeginFrame();
    EXPECT_FALSE(in.pointerUp);
    EXPECT_EQ(in.pointerPosition, (Vec2{16, 26})) << "the last position is kept";
}

// The up ends the hold but must leave the down flag set, or a quick tap between two frames would
// be lost.
TEST(InputState, ATapWithinOneFrameShowsBothDownAndUp) {
    InputState in;
    in.BeginFrame();
    in.Apply(Pointer(Type::pointerDown, 1, 1));
    in.Apply(Pointer(Type::pointerUp, 1, 1));
    EXPECT_TRUE(in.pointerDown);
    EXPECT_TRUE(in.pointerUp);
    EXPECT_FALSE(in.pointerHeld);
}

TEST(InputState, RepeatedDownOrStrayUpDoesNotRestartThePointer) {
    InputState in;
    in.Apply(Pointer(Type::pointerUp, 3, 3));
    EXPECT_FALSE(in.pointerUp) << "an up without a down";
    in.Apply(Pointer(Type::pointerDown, 1, 1));
    // Clears the flag left by the first down, so the check after the second one shows whether that
    // one set it again.
    in.BeginFrame();
    in.Apply(Pointer(Type::pointerDown, 2, 2));
    EXPECT_FALSE(in.pointerDown) << "a second down while held";
    EXPECT_TRUE(in.pointerHeld);
}

TEST(InputState, ActionsAndWindowEventsLastOneFrame) {
    struct Case {
        InputEvent event;
        // A pointer to member lets one loop check a different flag for each event.
        bool InputState::*flag;
    };
    const std::vector<Case> cases = {
        {Action(InputAction::swipeLeft), &InputState::swipeLeft},
        {Action(InputAction::swipeRight), &InputState::swipeRight},
        {Action(InputAction::swipeUp), &InputState::swipeUp},
        {Action(InputAction::swipeDown), &InputState::swipeDown},
        {Action(InputAction::doubleTap), &InputState::doubleTap},
        {Action(InputAction::back), &InputState::backKey},
        {{Type::focusLost}, &InputState::focusLost},
        {{Type::focusGained}, &InputState::focusGained},
    };
    for (const Case& c : cases) {
        InputState in;
        in.BeginFrame();
        in.Apply(c.event);
        EXPECT_TRUE(in.*c.flag);
        // Each bool adds 0 or 1, so a sum of 1 together with the check above means that no other
        // flag was set.
        int set = in.swipeLeft + in.swipeRight + in.swipeUp + in.swipeDown + in.doubleTap + in.backKey +
                  in.focusLost + in.focusGained;
        EXPECT_EQ(set, 1) << "one event sets one flag";
        in.BeginFrame();
        EXPECT_FALSE(in.*c.flag);
    }
}

TEST(InputState, SizeAndQuitPersist) {
    InputState in;
    // A new state already holds 480 x 800, so this reports no change. The action only fills its
    // place in the initialiser.
    in.Apply({Type::resized, {}, InputAction::back, 480, 800});
    EXPECT_FALSE(in.resized) << "the same size is no change";
    in.Apply({Type::resized, {}, InputAction::back, 600, 900});
    EXPECT_TRUE(in.resized);
    in.Apply({Type::quit});
    in.BeginFrame();
    EXPECT_FALSE(in.resized);
    EXPECT_EQ(in.windowWidth, 600);
    EXPECT_EQ(in.windowHeight, 900);
    EXPECT_TRUE(in.quitRequested);
}

}  // namespace
}  // namespace engine
