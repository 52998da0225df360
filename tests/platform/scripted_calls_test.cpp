/*
 * Three self-contained tests, run on one thread with no waiting, pin down the order in which calls
 * are answered, run and heard. The first drives a queue of scripted replies through answered,
 * pending and default states; the other two change a call list or a listener slot from inside the
 * very function it is running.
 */
#include "platform/common/scripted_calls.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/common/deferred_calls.h"
#include "platform/common/listener_slot.h"

namespace platform {
namespace {

TEST(ScriptedCalls, AnswersFromTheQueueThenTheDefaultElseLeavesCallsPendingOldestFirst) {
    ScriptedCalls<std::string, int> calls;
    calls.Script(1);
    calls.Script(2);
    // 1 goes to "a" and 2 to "b", which empties the queue; "c" and "d" find no reply and no
    // default, so both stay pending.
    auto first = calls.Answer("a");
    auto second = calls.Answer("b");
    auto third = calls.Answer("c");
    auto fourth = calls.Answer("d");
    ASSERT_TRUE(first->IsDone() && second->IsDone());
    EXPECT_EQ(first->Value(), 1);
    EXPECT_EQ(second->Value(), 2);
    EXPECT_FALSE(third->IsDone());
    EXPECT_EQ(calls.PendingCount(), 2u);

    EXPECT_TRUE(calls.CompleteNext(3));
    EXPECT_TRUE(third->IsDone());
    EXPECT_FALSE(fourth->IsDone());
    EXPECT_TRUE(calls.CompleteNext(4));
    EXPECT_EQ(fourth->Value(), 4);
    EXPECT_FALSE(calls.CompleteNext(5)) << "nothing is pending";

    calls.SetDefault(9);
    calls.Script(7);
    EXPECT_EQ(calls.Answer("e")->Value(), 7) << "the queue comes before the default";
    // The scripted 7 was used up by "e", while the default is not consumed: 9 answers both "f" and
    // "g".
    EXPECT_EQ(calls.Answer("f")->Value(), 9);
    EXPECT_EQ(calls.Answer("g")->Value(), 9);
    EXPECT_EQ(calls.Calls(), (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g"}));
}

TEST(DeferredCalls, CallsPostedWhileRunningWaitForTheNextRun) {
    DeferredCalls deferred;
    std::vector<int> ran;
    deferred.Post([&] {
        ran.push_back(1);
        deferred.Post([&] { ran.push_back(3); });
    });
    deferred.Post([&] { ran.push_back(2); });
    deferred.Run();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    deferred.Run();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST(ListenerSlot, AListenerMayClearItselfWhileItRuns) {
    ListenerSlot<int> slot;
    int heard = 0;
    std::string captured = "kept alive while it runs";
    // The text is captured by value, so it lives inside the function object that the next line
    // removes from the slot. The text has 24 characters, so the first firing sets heard to 25; the
    // second finds the slot empty and leaves it at 25.
    slot.Set([&, captured](int value) {
        slot.Set({});  // destroys the stored function, not the running copy
        heard = value + static_cast<int>(captured.size());
    });
    slot.Fire(1);
    EXPECT_EQ(heard, 1 + static_cast<int>(captured.size()));
    slot.Fire(100);
    EXPECT_EQ(heard, 1 + static_cast<int>(captured.size()));
}

}  // namespace
}  // namespace platform
