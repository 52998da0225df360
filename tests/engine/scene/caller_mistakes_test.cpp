// A caller's mistakes in the scene, the delayed calls and the tasks: they abort in debug builds with
// what was wrong, and are logged once (per name, for names) with a neutral result in release.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/check.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "tests/support/release_mistakes.h"

using namespace engine;

namespace {

// Answers only to "Ping" and counts the calls. The tests use the misspelt "Pnig" as a name that
// nothing exposes.
class Named : public Component {
    TRAMBOLT_COMPONENT(Named)
public:
    int pings = 0;
    Named() { Expose("Ping", [this] { ++pings; }); }
};

// Runs a frame from within a frame: its own world's by default, which is the mistake, or that of
// `other` when set, which is allowed.
class Refrain : public Component {
    TRAMBOLT_COMPONENT(Refrain)
public:
    World* other = nullptr;
    void OnFrame() override { other ? other->Frame(0.02f) : world().Frame(0.02f); }
};

// NaN makes every ordered comparison false, so a check such as `wait < 0` alone would let it
// through.
Task WaitNaN() { co_await WaitSeconds{std::numeric_limits<float>::quiet_NaN()}; }

#ifndef NDEBUG
class CallerMistakesDeathTest : public testing::Test {
protected:
    // In this style the child process starts the test binary afresh and runs the test up to the
    // death statement, so the setup lines before it must be repeatable.
    void SetUp() override { testing::FLAGS_gtest_death_test_style = "threadsafe"; }
};

TEST_F(CallerMistakesDeathTest, TheWorldAndItsObjects) {
    World w, other;
    Object* foreign = other.CreateObject("Foreign");
    Object* gone = w.CreateObject("Gone");
    // `gone` is used after this on purpose, with no frame run in between in this process. The
    // checks need the destroyed object to be still readable.
    w.Destroy(gone);
    EXPECT_DEATH(w.Destroy(static_cast<Object*>(nullptr)), "Destroy: no object");
    EXPECT_DEATH(w.Destroy(foreign), "Destroy: the object belongs to another world");
    // The statement runs in the child process, so the "A" created here never exists in this
    // process's world.
    EXPECT_DEATH(w.Destroy(w.CreateObject("A"), -1), "Destroy: the delay is negative or NaN");
    EXPECT_DEATH(gone->AddComponent<Named>(), "AddComponent: the object is destroyed");
    EXPECT_DEATH(w.CreateObject("Child", &gone->transform()), "CreateObject: the parent is destroyed");
    EXPECT_DEATH(w.Instantiate(*gone), "Instantiate: the original is destroyed");
    Object* root = w.CreateObject("Root");
    Object* child = w.CreateObject("Child", &root->transform());
    EXPECT_DEATH(root->transform().SetParent(&child->transform()), "SetParent: the new parent is the transform itself");
    // The message names `SetLocalPosition` because the world position is checked only once it gets
    // there.
    EXPECT_DEATH(root->transform().SetPosition({0, std::nanf(""), 0}), "SetLocalPosition: not a finite position");
    w.CreateObject("Loop")->AddComponent<Refrain>();
    EXPECT_DEATH(w.Frame(0.02f), "Frame: called from inside a frame");
}

TEST_F(CallerMistakesDeathTest, DelayedCallsMessagesAndTasks) {
    World w;
    Object* o = w.CreateObject("A");
    auto* c = o->AddComponent<Named>();
    EXPECT_DEATH(c->Invoke("Pnig", 1), "Invoke: Named on 'A' exposes no operation 'Pnig'");
    EXPECT_DEATH(c->InvokeRepeating("Pnig", 1, 1), "exposes no operation 'Pnig'");
    EXPECT_DEATH(c->Invoke("Ping", std::nanf("")), "'Ping': the delay is negative or NaN");
    EXPECT_DEATH(c->Invoke("Ping", -0.5f), "'Ping': the delay is negative or NaN");
    EXPECT_DEATH(c->InvokeRepeating("Ping", 0, 0), "'Ping': the period is not above 0");
    EXPECT_DEATH(o->SendMessage("Pnig"), "nothing on 'A' answers 'Pnig'");
    EXPECT_DEATH(c->StartTask(WaitNaN()), "WaitSeconds: the wait is negative or NaN");
}
#endif

// What a release build does with the same mistakes, seen from any build.
class ReleaseMistakes : public testing::Test {
protected:
    ::test::ReleaseMistakes release;
    // Bound to a member of `release`, so `release` has to stay declared above it.
    std::vector<std::string>& errors = release.errors;
};

// Repeats of one mistake are logged once, but the operation counts as well as the name: "Pnig" is
// logged for `Invoke` and again for `SendMessage`.
TEST_F(ReleaseMistakes, AnUnknownNameIsLoggedOncePerNameAndNothingRuns) {
    World w;
    Object* o = w.CreateObject("A");
    auto* c = o->AddComponent<Named>();
    c->Invoke("Pnig", 0);
    c->Invoke("Pnig", 0);
    c->InvokeRepeating("Pong", 0, 1);
    EXPECT_FALSE(c->IsInvoking());
    o->SendMessage("Pnig");
    o->SendMessage("Pnig");
    // Asking, trying and cancelling are no mistakes.
    EXPECT_FALSE(o->Answers("Pnig"));
    EXPECT_FALSE(o->TrySendMessage("Pnig"));
    EXPECT_FALSE(c->IsInvoking("Pnig"));
    c->CancelInvoke("Pnig");
    ASSERT_EQ(errors.size(), 3u);  // Invoke 'Pnig', InvokeRepeating 'Pong', SendMessage 'Pnig'
    EXPECT_NE(errors[0].find("'Pnig'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("'Pong'"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("SendMessage"), std::string::npos) << errors[2];
    // The calls above had a delay of 0, so anything wrongly queued would get its chance to run in
    // this frame.
    w.Frame(0.02f);
    EXPECT_EQ(c->pings, 0);
}

TEST_F(ReleaseMistakes, NeutralResults) {
    World w, other;
    Object* gone = w.CreateObject("Gone");
    w.Destroy(gone);
    EXPECT_EQ(gone->AddComponent<Named>(), nullptr);
    EXPECT_EQ(w.CreateObject("Child", &gone->transform()), nullptr);
    EXPECT_EQ(w.Instantiate(*gone), nullptr);
    Object* foreign = other.CreateObject("Foreign");
    w.Destroy(foreign);
    // The refused call must leave the other world's object alive.
    EXPECT_FALSE(foreign->isDestroyed());
    // A frame run from inside a frame is left out; the outer frame goes on.
    auto* loop = w.CreateObject("Loop")->AddComponent<Refrain>();
    w.Frame(0.02f);
    // Only the outer frame is counted; the one attempted by the component leaves the clock alone.
    EXPECT_EQ(w.clock().frameCount, 1);
    loop->other = &other;  // another world's frame is no re-entry
    w.Frame(0.02f);
    EXPECT_EQ(other.clock().frameCount, 1);
    // One each for `AddComponent`, `CreateObject`, `Instantiate`, `Destroy` and the nested
    // `Frame`. The frame of the other world adds none.
    EXPECT_EQ(errors.size(), 5u);
}

}  // namespace
