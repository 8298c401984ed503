/*
 * Checks that work runs on a worker thread while its completion runs on the main thread, in a
 * frame fixed by the requested delay, however slow the worker is. Tests queue calls with Run,
 * After or Background; completions then arrive as the world is stepped, while background jobs are
 * waited for with Flush. Values written on the worker are read only after the completion or Flush,
 * because before that the worker may still be writing them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "SdkTestSupport.h"
#include "platform/core/Log.h"
#include "platform/sdk/SdkDispatcher.h"

using namespace hideout;
using namespace hideout::test;

namespace {

// Frame stays -1 until the completion runs, which tells "not yet" from a real frame count.
struct Delivery {
    int64_t Frame = -1;
    std::thread::id Thread;
};

}  // namespace

TEST(SdkDispatcher, WorkRunsOnTheWorkerAndItsResultArrivesOnTheMainThreadAtTheDueFrame) {
    World world;
    SdkDispatcher dispatcher(world);
    std::thread::id workThread;
    Delivery got;
    int value = 0;
    dispatcher.Run<int>(
        0.5,
        [&workThread] {
            workThread = std::this_thread::get_id();
            return 42;
        },
        [&](int v) {
            value = v;
            got = {world.GetTime().FrameCount(), std::this_thread::get_id()};
        });

    StepFrames(world, 29);
    EXPECT_EQ(got.Frame, -1) << "0.5 s at 1/60 s is 30 frames";
    StepFrames(world, 1);
    EXPECT_EQ(got.Frame, 30);
    EXPECT_EQ(value, 42);
    EXPECT_EQ(got.Thread, std::this_thread::get_id());
    EXPECT_NE(workThread, std::this_thread::get_id());
    EXPECT_EQ(dispatcher.PendingCount(), 0u);
}

TEST(SdkDispatcher, ADelayOfZeroArrivesOnTheNextFrameNeverInsideTheCall) {
    World world;
    StepFrames(world, 3);
    SdkDispatcher dispatcher(world);
    int64_t frame = -1;
    dispatcher.After(0, [&] { frame = world.GetTime().FrameCount(); });
    EXPECT_EQ(frame, -1);
    StepFrames(world, 1);
    // Three frames had passed before the call, so the next is the fourth.
    EXPECT_EQ(frame, 4);
}

TEST(SdkDispatcher, CompletionsComeInDueOrderWithTiesInCallOrder) {
    World world;
    SdkDispatcher dispatcher(world);
    std::vector<std::string> order;
    // Called as c, a1, b, a2. By due time that is a1 and a2 at 0.1, b at 0.2 and c at 0.3, and the
    // two equal ones keep their call order.
    const std::pair<double, const char*> calls[] = {{0.3, "c"}, {0.1, "a1"}, {0.2, "b"}, {0.1, "a2"}};
    for (const auto& [delay, name] : calls)
        dispatcher.Run(
            delay, [] {}, [&order, n = std::string(name)] { order.push_back(n); });
    // One long frame makes them all due together.
    world.Step(0.1);
    world.Step(0.1);
    world.Step(0.1);
    EXPECT_EQ(order, (std::vector<std::string>{"a1", "a2", "b", "c"}));
}

TEST(SdkDispatcher, ASlowWorkerIsWaitedForSoTheFrameDoesNotDependOnThreadTiming) {
    World world;
    SdkDispatcher dispatcher(world);
    int64_t frame = -1;
    bool workDone = false;
    dispatcher.Run(
        0,
        [&workDone] {
            // Slower than a frame: the main thread must wait at the due frame, not deliver later.
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            workDone = true;
        },
        [&] {
            EXPECT_TRUE(workDone);
            frame = world.GetTime().FrameCount();
        });
    StepFrames(world, 1);
    EXPECT_EQ(frame, 1);
}

TEST(SdkDispatcher, APausedGameDoesNotHoldCompletionsBack) {
    World world;
    world.GetTime().SetTimeScale(0);
    SdkDispatcher dispatcher(world);
    int64_t frame = -1;
    dispatcher.After(0.1, [&] { frame = world.GetTime().FrameCount(); });
    // Delays follow unscaled time: with a time scale of 0, 0.1 s still ends after 6 frames of 1/60
    // s.
    StepFrames(world, 6);
    EXPECT_EQ(frame, 6);
}

TEST(SdkDispatcher, BackgroundJobsRunInQueueOrderAndFlushWaitsForThem) {
    World world;
    SdkDispatcher dispatcher(world);
    std::vector<int> seen;  // written by the worker only, read after Flush
    for (int i = 0; i < 200; ++i) dispatcher.Background([&seen, i] { seen.push_back(i); });
    dispatcher.Flush();
    // Stops the test on a wrong size, so the loop below does not read past the end.
    ASSERT_EQ(seen.size(), 200u);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(seen[static_cast<size_t>(i)], i);
}

TEST(SdkDispatcher, CallsFromAnotherThreadAreRefused) {
    World world;
    SdkDispatcher dispatcher(world);
    LogCapture log;
    bool called = false;
    // Joined before stepping, so the refused call is over by the time the frames run.
    std::thread([&] { dispatcher.After(0, [&] { called = true; }); }).join();
    StepFrames(world, 2);
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.ContainsError("called from another thread"));
}

TEST(SdkDispatcher, UndeliveredCompletionsAreDroppedWithTheDispatcher) {
    World world;
    bool called = false;
    {
        SdkDispatcher dispatcher(world);
        dispatcher.Run(
            0, [] {}, [&] { called = true; });
    }
    // The dispatcher is gone before the first frame, so stepping the world must not reach its
    // completion.
    StepFrames(world, 2);
    EXPECT_FALSE(called);
}
