/*
 * Posts small tasks to a worker and checks their order, that queued ones still run at the end, and
 * the nice value they run at. Tasks write to the test's locals by reference. Each test therefore
 * calls Drain or lets the worker go out of scope before reading them.
 */
#include "engine/core/serial_worker.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using engine::SerialWorker;

namespace {

// Linux keeps a nice value per thread, so passing the thread id reports the calling thread alone.
int OwnNice() { return getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())); }

// The nice value a program started from the calling thread reports for itself.
int ChildNice() {
    FILE* pipe = popen("nice", "r");
    if (!pipe) return -100;
    // -100 lies outside the nice range of -20 to 19, so a failed start or parse cannot match an
    // expected value.
    int value = -100;
    if (std::fscanf(pipe, "%d", &value) != 1) value = -100;
    pclose(pipe);
    return value;
}

}  // namespace

TEST(SerialWorker, RunsTasksInOrderAndDrainWaitsForThem) {
    std::vector<int> seen;
    SerialWorker worker;
    for (int i = 0; i < 50; ++i) worker.Post([&seen, i] { seen.push_back(i); });
    worker.Drain();
    ASSERT_EQ(seen.size(), 50u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

TEST(SerialWorker, TasksQueuedAtTheEndStillRun) {
    int ran = 0;
    {
        SerialWorker worker;
        for (int i = 0; i < 10; ++i) worker.Post([&ran] { ++ran; });
    }
    EXPECT_EQ(ran, 10);
}

TEST(SerialWorker, ABackgroundWorkerAndTheProgramsItStartsRunNicer) {
    const int callerNice = OwnNice();
    // Nice values stop at 19: a caller at 0 expects 10, one at 12 expects 19 and not 22.
    const int expected = std::min(callerNice + 10, 19);
    int normalThread = -100, backgroundThread = -100, backgroundChild = -100;
    {
        SerialWorker normal;
        normal.Post([&] { normalThread = OwnNice(); });
    }
    {
        SerialWorker background(SerialWorker::Priority::background);
        background.Post([&] {
            backgroundThread = OwnNice();
            backgroundChild = ChildNice();
        });
    }
    EXPECT_EQ(normalThread, callerNice);
    EXPECT_EQ(backgroundThread, expected);
    EXPECT_EQ(backgroundChild, expected);
    EXPECT_EQ(OwnNice(), callerNice) << "the caller's own priority is left alone";
}
