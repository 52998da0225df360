/*
 * Steps a world through frames of fixed length and compares what the named delayed calls,
 * repeating calls and tasks of a component did with when they were due. Handlers exposed by name
 * append to vectors on the component, stamped with game time, so a test schedules, runs frames and
 * then reads the vectors. The task tests share one global step counter, which each of them resets
 * before starting a task. The last two tests check rounding and the random generator and need no
 * world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/scene/world.h"

using namespace engine;

namespace {

class Caller : public Component {
    TRAMBOLT_COMPONENT(Caller)
public:
    std::vector<std::string> calls;
    std::vector<double> times;
    Caller() {
        Expose("Ping", [this] { Note("Ping"); });
        Expose("Pong", [this] { Note("Pong"); });
        Expose("Say", [this](const MessageArg& a) { Note(std::get<std::string>(a)); });
    }
    // Pushes to both vectors together, so times[i] is the game time of calls[i].
    void Note(std::string s) {
        calls.push_back(std::move(s));
        times.push_back(world().clock().time);
    }
};

void RunSeconds(World& w, double seconds, float frame = 0.02f) {
    int frames = static_cast<int>(seconds / frame + 0.5);
    for (int i = 0; i < frames; ++i) w.Frame(frame);
}

TEST(DelayedCalls, RunOnGameTimeAndFreezeAtTimeScaleZero) {
    World w;
    auto* c = w.CreateObject("A")->AddComponent<Caller>();
    c->Invoke("Ping", 1.0f);
    RunSeconds(w, 0.9);
    EXPECT_TRUE(c->calls.empty());
    w.clock().timeScale = 0;
    // These 5 s of frames add nothing to game time, which stays near 0.9 s, so the call due at 1.0
    // s keeps waiting.
    RunSeconds(w, 5.0);
    EXPECT_TRUE(c->calls.empty());
    EXPECT_TRUE(c->IsInvoking("Ping"));
    w.clock().timeScale = 1;
    RunSeconds(w, 0.2);
    ASSERT_EQ(c->calls.size(), 1u);
    // A call runs in the first frame that reaches its due time, so it may be late by up to one
    // 0.02 s frame; the tolerance is that frame plus a margin.
    EXPECT_NEAR(c->times[0], 1.0, 0.021);
    EXPECT_FALSE(c->IsInvoking("Ping"));
}

TEST(DelayedCalls, RepeatingAndCancelByName) {
    World w;
    auto* c = w.CreateObject("A")->AddComponent<Caller>();
    // Pings fall due at 0.5, 1.0, 1.5 and 2.0 s. The first run ends at 1.2 s, with the 0.7 s Pong
    // between two Pings; the second ends at 2.2 s and would have included the Pong due at 1.7 s.
    c->InvokeRepeating("Ping", 0.5f, 0.5f);
    c->Invoke("Pong", 0.7f);
    c->Invoke("Pong", 1.7f);
    RunSeconds(w, 1.2);
    c->CancelInvoke("Pong");  // cancels every pending Pong, leaves Ping
    RunSeconds(w, 1.0);
    EXPECT_EQ(c->calls, (std::vector<std::string>{"Ping", "Pong", "Ping", "Ping", "Ping"}));
    // The repeating Ping would stay pending without end; the call without a name clears it too.
    c->CancelInvoke();
    EXPECT_FALSE(c->IsInvoking());
}

// A chain of three 0.5 s steps played with 0.3 s frames: each call runs up to a frame late. Chained
// with InvokeAfterDue the lateness does not add up (started at 0.3 s, the last step runs at 1.8 s,
// the start plus the delays); chained with Invoke it does (2.1 s). Outside a delayed call both
// count from now.
class Chain : public Component {
    TRAMBOLT_COMPONENT(Chain)
public:
    bool afterDue = true;
    std::vector<double> times;
    Chain() {
        Expose("Step", [this] {
            times.push_back(world().clock().time);
            // Returning without scheduling again ends the chain after its third step.
            if (times.size() >= 3) return;
            if (afterDue) InvokeAfterDue("Step", 0.5f);
            else Invoke("Step", 0.5f);
        });
    }
};

TEST(DelayedCalls, InvokeAfterDueKeepsAChainOnTheSumOfItsDelays) {
    for (const bool afterDue : {true, false}) {
        World w;
        auto* c = w.CreateObject("A")->AddComponent<Chain>();
        c->afterDue = afterDue;
        w.Frame(0.3f);
        if (afterDue) c->InvokeAfterDue("Step", 0.5f);  // from now: due at 0.8 s
        else c->Invoke("Step", 0.5f);
        RunSeconds(w, 3.0, 0.3f);
        ASSERT_EQ(c->times.size(), 3u) << afterDue;
        EXPECT_NEAR(c->times[0], 0.9, 1e-6) << afterDue;
        // With InvokeAfterDue the second step is due at 0.8 + 0.5 = 1.3 s, with Invoke at 0.9 +
        // 0.5 = 1.4 s. Both run in the 1.5 s frame, so the two ways part only at the third step:
        // due at 1.8 s against 2.0 s, which waits for the 2.1 s frame.
        EXPECT_NEAR(c->times[1], 1.5, 1e-6) << afterDue;
        EXPECT_NEAR(c->times[2], afterDue ? 1.8 : 2.1, 1e-6) << afterDue;
    }
}

TEST(DelayedCalls, KeepFiringWhileObjectIsInactive) {
    World w;
    Object* o = w.CreateObject("A");
    auto* c = o->AddComponent<Caller>();
    c->Invoke("Ping", 0.1f);
    // Deactivating the owner neither cancels nor pauses its pending call, unlike destroying it.
    o->SetActive(false);
    RunSeconds(w, 0.2);
    EXPECT_EQ(c->calls.size(), 1u);
}

TEST(DelayedCalls, MessagesReachEveryComponentWithThatName) {
    World w;
    Object* o = w.CreateObject("A");
    auto* a = o->AddComponent<Caller>();
    auto* b = o->AddComponent<Caller>();
    // The result tells whether something answered; both components on the object must still get
    // the message, not just the first.
    EXPECT_TRUE(o->TrySendMessage("Say", std::string("hello")));
    EXPECT_FALSE(o->TrySendMessage("Unknown"));
    EXPECT_TRUE(o->Answers("Say"));
    EXPECT_FALSE(o->Answers("Unknown"));
    EXPECT_EQ(a->calls, std::vector<std::string>{"hello"});
    EXPECT_EQ(b->calls, std::vector<std::string>{"hello"});
}

// Reads 1 once the task has started, 2 after the timed wait and 3 after the next frame.
int gTaskSteps = 0;
Task CountingTask() {
    ++gTaskSteps;
    co_await WaitSeconds{0.5f};
    ++gTaskSteps;
    co_await NextFrame{};
    ++gTaskSteps;
}

TEST(Tasks, WaitOnGameTimeAndNextFrame) {
    World w;
    auto* c = w.CreateObject("A")->AddComponent<Caller>();
    gTaskSteps = 0;
    c->StartTask(CountingTask());
    EXPECT_EQ(gTaskSteps, 1);  // runs at once up to its first wait
    RunSeconds(w, 0.48);
    EXPECT_EQ(gTaskSteps, 1);
    w.Frame(0.02f);  // reaches 0.5 s exactly, whatever the float sum of the frames says
    EXPECT_EQ(gTaskSteps, 2);
    w.Frame(0.02f);
    EXPECT_EQ(gTaskSteps, 3);
    EXPECT_EQ(c->RunningTasks(), 0u);
}

TEST(Tasks, DestroyedOwnerNeverRunsItsCallsOrTasks) {
    World w;
    Object* o = w.CreateObject("A");
    auto* c = o->AddComponent<Caller>();
    gTaskSteps = 0;
    c->StartTask(CountingTask());
    c->Invoke("Ping", 0.1f);
    c->InvokeRepeating("Pong", 0.0f, 0.05f);
    w.Destroy(o);
    // One second is well past every due time set above, so anything still scheduled would have
    // shown itself. The counter stays at 1 from the step that ran inside StartTask.
    RunSeconds(w, 1.0);
    EXPECT_EQ(gTaskSteps, 1);
    EXPECT_EQ(w.scheduler().Count(), 0u);
}

TEST(Numbers, RoundHalfToEvenAndCeil) {
    // Halves go to the even neighbour, so 7.5 gives 8 but 2.5 gives 2; other values go to the
    // nearest integer.
    struct Case { float in; int out; };
    for (auto [in, out] : {Case{7.5f, 8}, Case{2.5f, 2}, Case{-2.5f, -2}, Case{-3.5f, -4}, Case{0.49f, 0},
                           Case{1.5f, 2}, Case{-12345.6f, -12346}}) {
        EXPECT_EQ(RoundToInt(in), out) << in;
    }
    EXPECT_EQ(CeilToInt(1.0f / 0.03f), 34);
}

TEST(Numbers, RandomBoundsAndSeed) {
    Random r(42);
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        // The integer range leaves out its upper bound, while the float range below may return it.
        int v = r.Range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);
        sawLow |= v == 3;
        float f = r.Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_TRUE(sawLow);
    // An empty integer range gives back its bound.
    EXPECT_EQ(r.Range(5, 5), 5);
    Random a(7), b(7);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.NextU64(), b.NextU64());
}

}  // namespace
