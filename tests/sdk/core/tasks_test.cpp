/*
 * Pins down how coroutine tasks behave on a hand-driven loop: they run at once up to their first
 * wait, and then move on when the test calls Update. The small coroutines at the top serve as
 * awaited work, and the fixture's loop is the current one on which they wait. Each test picks the
 * two time steps it passes to Update, game time first and real time second, to show which clock or
 * event ends a wait.
 */
#include "sdk/core/tasks.h"
#include "sdk_test.h"

#include <thread>

namespace quellora::velkor {
namespace {

using TasksTest = SdkTest;

Task<int> AfterGameSeconds(double seconds, int value) {
    co_await Delay{seconds};
    co_return value;
}

Task<void> Throws() {
    co_await Delay{0.1};
    throw std::runtime_error("broken");
}

Task<int> CatchesWithoutAwaitingInCatch() {
    // The language forbids co_await inside a catch block, so the exception is stored and the next
    // wait comes after the handler has ended.
    std::exception_ptr failure;
    try {
        co_await Throws();
    } catch (...) {
        failure = std::current_exception();
    }
    co_await Delay{0.1};
    co_return failure ? 1 : 0;
}

TEST_F(TasksTest, StartsAtOnceAndEndsInGameTime) {
    bool started = false;
    // The flag comes in as a parameter, which is copied into the coroutine's frame. Captures would
    // stay in the lambda object and would have to outlive the task.
    auto body = [](bool* flag) -> Task<int> {
        *flag = true;
        co_await Delay{1.0};
        co_return 7;
    };
    Task<int> task = body(&started);
    // No Update has run yet, so the body must have reached its first wait within the call itself.
    EXPECT_TRUE(started);
    loop.Update(0.5, 0.5);
    EXPECT_FALSE(task.IsDone());
    // Time scale 0: the real clock moves, the game's does not.
    for (int i = 0; i < 100; ++i) loop.Update(0, 0.1);
    EXPECT_FALSE(task.IsDone());
    loop.Update(0.5, 0.5);
    ASSERT_TRUE(task.IsDone());
    EXPECT_EQ(task.Get(), 7);
}

TEST_F(TasksTest, UnscaledDelayIgnoresTheTimeScale) {
    auto body = []() -> Task<void> { co_await Delay{1.0, false}; };
    Task<void> task = body();
    // Ten steps of 0.1 add up to slightly less than 1.0 in floating point, so an eleventh is
    // allowed.
    for (int i = 0; i < 11 && !task.IsDone(); ++i) loop.Update(0, 0.1);
    EXPECT_TRUE(task.IsDone());
}

TEST_F(TasksTest, FailuresReachTheAwaiterAndSurviveACatch) {
    Task<int> task = CatchesWithoutAwaitingInCatch();
    ASSERT_TRUE(RunUntilDone(task));
    EXPECT_EQ(task.Get(), 1);
}

TEST_F(TasksTest, ACancelledDelayThrowsOnTheNextUpdate) {
    CancelToken token;
    auto body = [](CancelToken cancel) -> Task<int> {
        try {
            co_await Delay{100, true, cancel};
        } catch (const TaskCancelled&) {
            co_return 1;
        }
        co_return 0;
    };
    Task<int> task = body(token);
    // Cancelling does not resume the coroutine on the spot; it sees the exception when the loop
    // next updates. The zero step after it rules out that time ended the wait.
    token.Cancel();
    EXPECT_FALSE(task.IsDone());
    loop.Update(0, 0);
    ASSERT_TRUE(task.IsDone());
    EXPECT_EQ(task.Get(), 1);
}

TEST_F(TasksTest, WhenAnyEndsWithTheFirst) {
    // The second task ends after one second and the first after two, so the result is false: true
    // would mean that the first one won.
    Task<bool> any = WhenAny(AfterGameSeconds(2, 1), AfterGameSeconds(1, 2));
    ASSERT_TRUE(RunUntilDone(any));
    EXPECT_FALSE(any.Get());
}

TEST_F(TasksTest, CompletionCountsOnceAndPostsFromOtherThreads) {
    Completion<int> done;
    Task<int> task = done.GetTask();
    // The worker only posts; the value is set when the loop updates on the test's thread. The
    // copies of the completion share one state, so setting the copy ends the task taken from the
    // original.
    std::thread worker([this, done]() mutable { loop.Post([done]() mutable { done.Set(5); }); });
    worker.join();
    EXPECT_FALSE(task.IsDone());
    loop.Update(0, 0);
    ASSERT_TRUE(task.IsDone());
    // A second Set reports false and leaves the first value in place.
    EXPECT_FALSE(done.Set(6));
    EXPECT_EQ(task.Get(), 5);
}

TEST_F(TasksTest, CancellingTheLoopDestroysEveryWaitingFrame) {
    struct Witness {
        int* count;
        ~Witness() { ++*count; }
    };
    int destroyed = 0;
    auto body = [](int* count) -> Task<void> {
        Witness witness{count};
        co_await Delay{1000};
    };
    auto outer = [](int* count, Task<void> inner) -> Task<void> {
        Witness witness{count};
        co_await inner;
    };
    Task<void> waiting = outer(&destroyed, body(&destroyed));
    // The outer frame waits on the inner one and the inner one on its delay, so both are alive.
    EXPECT_EQ(loop.LiveFrames(), 2u);
    loop.CancelAll();
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(loop.LiveFrames(), 0u);
    // The frames were destroyed, not run to their end, so the handle that is left never reports
    // the task as done.
    EXPECT_FALSE(waiting.IsDone());
}

} // namespace
} // namespace quellora::velkor
