/*
 * Checks that work handed to BackgroundThread runs to its end, that its handle tells whether it is
 * still running, and that an exception becomes one log line. The threaded tests call JoinAll
 * before reading results, since that wait is what makes the outcome certain. The mode without
 * threads and the wait at program exit are covered at the end. The thread setting and the log
 * sinks are shared by the whole process, so tests that touch them put them back.
 */
#include "match/BackgroundThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"

namespace {

using draughts::BackgroundThread;

TEST(BackgroundThread, RunsTheWorkAndReportsItsEnd) {
    // The flags are held by shared pointers copied into the work, so they stay alive however long
    // the thread needs them.
    auto release = std::make_shared<std::atomic<bool>>(false);
    auto ran = std::make_shared<std::atomic<bool>>(false);
    const BackgroundThread thread = BackgroundThread::Start([release, ran] {
        // The work waits at this gate, which makes the IsRunning check below certain instead of a
        // race with a short task.
        while (!release->load()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ran->store(true);
    });
    EXPECT_TRUE(thread.IsRunning());
    // The gate must open before JoinAll, or the join would wait for work that can never end.
    release->store(true);
    BackgroundThread::JoinAll();
    EXPECT_TRUE(ran->load());
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_FALSE(BackgroundThread().IsRunning());
}

TEST(BackgroundThread, AFailingWorkIsLoggedAndEnds) {
    auto lines = std::make_shared<std::vector<std::string>>();
    const int sink = engine::Log::AddSink(
        [lines](engine::LogLevel, std::string_view line) { lines->emplace_back(line); });
    const BackgroundThread thread =
        BackgroundThread::Start([] { throw std::runtime_error("out of luck"); });
    // Joining before the sink is removed ensures that the failure line has reached the sink, and
    // that no thread is still adding to the vector when it is read.
    BackgroundThread::JoinAll();
    engine::Log::RemoveSink(sink);
    EXPECT_FALSE(thread.IsRunning());
    ASSERT_EQ(lines->size(), 1U);
    EXPECT_NE(lines->front().find("out of luck"), std::string::npos);
}

TEST(BackgroundThread, ManyThreadsStartedAndDroppedAllFinish) {
    auto count = std::make_shared<std::atomic<int>>(0);
    for (int i = 0; i < 50; ++i) {
        // The returned handle is dropped at once; the work must still run, and JoinAll must still
        // know of it.
        BackgroundThread::Start([count] { count->fetch_add(1); });
    }
    BackgroundThread::JoinAll();
    EXPECT_EQ(count->load(), 50);
}

// The build without threads (the browser's): the work runs before Start returns, on the caller's
// thread, and a failure is logged as it is on a thread of its own.
TEST(BackgroundThread, WithoutThreadsTheWorkRunsAtOnceOnTheCallingThread) {
    struct ThreadsOff {
        // The destructor turns threads back on even when an ASSERT leaves the test early, so later
        // tests keep their threads.
        ThreadsOff() { BackgroundThread::SetUsesThreads(false); }
        ~ThreadsOff() { BackgroundThread::SetUsesThreads(true); }
    } off;
    EXPECT_FALSE(BackgroundThread::UsesThreads());
    auto lines = std::make_shared<std::vector<std::string>>();
    const int sink = engine::Log::AddSink(
        [lines](engine::LogLevel, std::string_view line) { lines->emplace_back(line); });
    // Capturing this local by reference is possible because the work has ended by the time Start
    // returns.
    std::thread::id ranOn;
    const BackgroundThread ran =
        BackgroundThread::Start([&ranOn] { ranOn = std::this_thread::get_id(); });
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_FALSE(ran.IsRunning());
    const BackgroundThread failed =
        BackgroundThread::Start([] { throw std::runtime_error("out of luck inline"); });
    engine::Log::RemoveSink(sink);
    EXPECT_FALSE(failed.IsRunning());
    ASSERT_EQ(lines->size(), 1U);
    EXPECT_NE(lines->front().find("out of luck inline"), std::string::npos);
}

// A thread still working when the program exits is waited for: its last words are written.
TEST(BackgroundThreadDeathTest, ExitWaitsForAThreadStillRunning) {
    // The threadsafe style starts the test program anew for the death test instead of running the
    // statement straight after a fork, which matters in a process that may have had other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            BackgroundThread::Start([] {
                // The delay lets the main thread reach exit while the work is still going; without
                // it the line could be written before there was anything to wait for.
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                std::fputs("search finished\n", stderr);
            });
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "search finished");
}

}  // namespace
