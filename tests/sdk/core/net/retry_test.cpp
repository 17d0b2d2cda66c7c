/*
 * Runs RetryAsyncTask over an operation that fails on a script, and measures in the test loop's
 * game time how often and how far apart it was tried. Run installs a fresh record and starts the
 * retry, Attempt writes its start into that record at each call, and Waits turns the starts into
 * gaps. The record belongs to the fixture, so one run has to end and be examined before the next
 * Run replaces it. The last test stands apart and pins the text that an exception builds from its
 * code.
 */
#include "../sdk_test.h"
#include "sdk/core/net/retry.h"

namespace quellora::velkor {
namespace {

/// Counts attempts and the game time at which each began; fails with the codes given, then answers 42.
struct Attempts {
    std::vector<std::int32_t> failures;
    std::vector<double> startedAt;
    TaskLoop* loop;
};

Task<int> Attempt(Attempts* attempts) {
    // The index is read before the push, so the first attempt takes failures[0]. With two failures
    // listed, the third attempt has index 2, finds nothing to throw and answers 42.
    const std::size_t index = attempts->startedAt.size();
    attempts->startedAt.push_back(attempts->loop->ScaledNow());
    co_await Delay{0};
    if (index < attempts->failures.size()) throw VelkorException(attempts->failures[index], "attempt failed");
    co_return 42;
}

class RetryTest : public SdkTest {
protected:
    // A list longer than the number of attempts stands for a lasting failure. The draw replaces
    // the random source with a constant, which makes the waits predictable.
    Task<int> Run(std::vector<std::int32_t> failures, int maxRetries = 3, double maxDelay = -1, double draw = 0.5) {
        // Replacing the whole record also clears the start times of an earlier run. The operation
        // reaches the record through the fixture, so the fixture has to outlive the task.
        attempts = {std::move(failures), {}, &loop};
        return RetryAsyncTask<int>([this] { return Attempt(&attempts); }, maxRetries, 0.5, 2.0, maxDelay,
                                   [draw] { return draw; });
    }
    std::vector<double> Waits() const {
        std::vector<double> waits;
        // Starts at the second attempt: four attempts give three waits, and a single attempt gives
        // an empty list.
        for (std::size_t i = 1; i < attempts.startedAt.size(); ++i) {
            waits.push_back(attempts.startedAt[i] - attempts.startedAt[i - 1]);
        }
        return waits;
    }

    Attempts attempts;
};

TEST_F(RetryTest, NetworkingFailuresAreTriedFourTimesWithGrowingWaits) {
    // Three retries after the first try make four attempts, so the fifth failure is never reached
    // and the fourth one is what the task throws.
    Task<int> task = Run({3001, 3001, 3001, 3001, 3001});
    ASSERT_TRUE(RunUntilDone(task));
    EXPECT_EQ(attempts.startedAt.size(), 4u);
    const std::vector<double> waits = Waits();
    ASSERT_EQ(waits.size(), 3u);
    // The draw of 0.5 gives the delay itself; a frame's length of slack each.
    EXPECT_NEAR(waits[0], 0.5, 0.04);
    EXPECT_NEAR(waits[1], 1.0, 0.04);
    EXPECT_NEAR(waits[2], 2.0, 0.04);
    try {
        task.Get();
        FAIL();
    } catch (const VelkorException& error) {
        EXPECT_EQ(error.ErrorCode, 3001);
    }
}

TEST_F(RetryTest, TheRandomFactorStaysWithinAQuarter) {
    for (double draw : {0.0, 0.999}) {
        Task<int> task = Run({3001, 3001}, 3, -1, draw);
        ASSERT_TRUE(RunUntilDone(task));
        EXPECT_EQ(task.Get(), 42);
        const std::vector<double> waits = Waits();
        // A draw of 0 scales the waits by 0.75, to 0.375 and 0.75 s; a draw of 0.999 scales them
        // by 1.2495, to about 0.625 and 1.25 s.
        EXPECT_NEAR(waits[0], 0.5 * (0.75 + 0.5 * draw), 0.04);
        EXPECT_NEAR(waits[1], 1.0 * (0.75 + 0.5 * draw), 0.04);
    }
}

TEST_F(RetryTest, AGivenCapHoldsTheDelay) {
    // Uncapped, the waits would be 0.5, 1 and 2 s. The cap leaves the first alone and cuts the
    // other two to 0.75.
    Task<int> task = Run({3001, 3001, 3001}, 3, 0.75);
    ASSERT_TRUE(RunUntilDone(task));
    const std::vector<double> waits = Waits();
    ASSERT_EQ(waits.size(), 3u);
    EXPECT_NEAR(waits[0], 0.5, 0.04);
    EXPECT_NEAR(waits[1], 0.75, 0.04);
    EXPECT_NEAR(waits[2], 0.75, 0.04);
}

TEST_F(RetryTest, OtherCodesAndZeroRetriesEndAtTheFirstFailure) {
    struct Case {
        std::vector<std::int32_t> failures;
        int maxRetries;
        std::int32_t expected;
    };
    // The first two cases have retries left but a code that is not retried; the third has the
    // retried code but no retries. A second attempt would succeed, so a wrong retry would show
    // both in the count and in the result.
    for (const Case& test : {Case{{3002}, 3, 3002}, Case{{2202}, 3, 2202}, Case{{3001}, 0, 3001}}) {
        Task<int> task = Run(test.failures, test.maxRetries);
        ASSERT_TRUE(RunUntilDone(task));
        EXPECT_EQ(attempts.startedAt.size(), 1u);
        try {
            task.Get();
            FAIL();
        } catch (const VelkorException& error) {
            EXPECT_EQ(error.ErrorCode, test.expected);
        }
    }
}

TEST(VelkorExceptionTest, MessageNamesTheCodeOrGivesItsDigits) {
    EXPECT_STREQ(VelkorException(3001, "x").what(), "ErrorCode: Networking, Message: \"x\"");
    EXPECT_STREQ(VelkorException(2202, "banned").what(), "ErrorCode: UserBanned, Message: \"banned\"");
    const VelkorException unknown(1234, "odd");
    EXPECT_STREQ(unknown.what(), "ErrorCode: 1234, Message: \"odd\"");
    // ToString puts the code in front of what(), which already carries it, so the code appears
    // twice. An empty payload leaves the trailing space.
    EXPECT_EQ(unknown.ToString(), "ErrorCode: 1234, Message: ErrorCode: 1234, Message: \"odd\", Payload: ");
    EXPECT_EQ(errors::RequestConnectionError().ErrorCode, 3001);
    EXPECT_EQ(errors::RequestUnreplacedParam().ErrorCode, 3002);
}

} // namespace
} // namespace quellora::velkor
