/*
 * Steps an animation state machine through world frames of fixed length and checks the scale, the
 * current state and the messages it sends to its own object. The fixture puts a message recorder
 * and an animator on one object, with two states started by triggers and one reached by chaining.
 * Time passes only through the frames, so their summed lengths decide which state is current.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/scene/world.h"

using namespace engine;

namespace {

// Records the messages its object receives.
class Inbox : public Component {
    TRAMBOLT_COMPONENT(Inbox)
public:
    std::vector<std::string> got;
    Inbox() {
        // Each handler copies the `name` pointer, and string literals outlive the component, so
        // later messages can still read it.
        for (const char* name : {"Opened", "Shown", "Closed"})
            Expose(name, [this, name] { got.push_back(name); });
    }
};

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        dialog = world.CreateObject("Dialog");
        inbox = dialog->AddComponent<Inbox>();
        animator = dialog->AddComponent<Animator>();
        // This state has no name, so it is found by its trigger; `next` refers to the name of the
        // state below.
        AnimatorState open{.trigger = "TriOpen", .length = 0.4f, .endEvent = "Opened", .next = "Show",
                           .animateScale = true, .fromScale = {0, 0, 0}, .toScale = {1, 1, 1}};
        AnimatorState show{.name = "Show", .length = 0.2f, .endEvent = "Shown", .hold = true};
        AnimatorState close{.trigger = "TriClose", .length = 0.2f, .endEvent = "Closed"};
        animator->states = {open, show, close};
    }
    World world;
    Object* dialog;
    Inbox* inbox;
    Animator* animator;
};

TEST_F(AnimatorTest, TriggersTweenChainHoldAndEnd) {
    animator->SetTrigger("TriOpen");
    EXPECT_EQ(dialog->transform().localScale(), (Vec3{0, 0, 0}));
    world.Frame(0.2f);
    // 0.2 s of 0.4 s is half-way, so the scale from 0 to 1 stands at 0.5.
    EXPECT_NEAR(dialog->transform().localScale().x, 0.5f, 1e-5f);
    EXPECT_TRUE(animator->IsInState("TriOpen"));
    world.Frame(0.2f);  // the opening ends: its event, and the held state follows
    EXPECT_EQ(inbox->got, (std::vector<std::string>{"Opened"}));
    EXPECT_TRUE(animator->IsInState("Show"));
    for (int i = 0; i < 5; ++i) world.Frame(0.2f);
    EXPECT_TRUE(animator->IsInState("Show"));  // held; its end event once
    EXPECT_EQ(inbox->got, (std::vector<std::string>{"Opened", "Shown"}));

    animator->SetTrigger("TriClose");
    world.Frame(0.2f);
    EXPECT_EQ(inbox->got.back(), "Closed");
    EXPECT_EQ(animator->currentState(), "");
    EXPECT_FALSE(animator->IsInState("TriClose"));

    animator->SetTrigger("NoSuchTrigger");  // remembered, nothing starts
    EXPECT_EQ(animator->lastTrigger(), "NoSuchTrigger");
    EXPECT_EQ(animator->currentState(), "");
    animator->Play("Show");
    EXPECT_TRUE(animator->IsInState("Show"));
}

TEST_F(AnimatorTest, UnscaledRunsWhilePausedAndScaledWaits) {
    world.clock().timeScale = 0;
    animator->SetTrigger("TriClose");
    world.Frame(0.3f);
    EXPECT_TRUE(animator->IsInState("TriClose"));
    animator->unscaled = true;
    // This frame is longer than the 0.2 s state, as was the one before, so the first would have
    // ended it had its time counted.
    world.Frame(0.3f);
    EXPECT_EQ(inbox->got, (std::vector<std::string>{"Closed"}));
}

}  // namespace
