#include "engine/render/gl/program_warmer.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>

namespace quellora {
namespace {

/// Whether this process has a child left, ended or not.
bool HasChildren() { return waitpid(-1, nullptr, WNOHANG) != -1 || errno != ECHILD; }

TEST(ProgramWarmerTest, ItsCopyIsEndedAndCollectedWhetherOrNotItWasToldWhatToDraw) {
    // Without a current context the copy is told nothing: it answers once what it drew is stored, and is then ended.
    // Unasked, it is ended at once.
    for (const bool begins : {false, true}) {
        SCOPED_TRACE(begins ? "told" : "not told");
        std::unique_ptr<ProgramWarmer> warmer = ProgramWarmer::Start({});
        ASSERT_NE(warmer, nullptr);
        ASSERT_TRUE(HasChildren());
        const auto start = std::chrono::steady_clock::now();
        if (begins) {
            warmer->Begin();
            warmer->WaitUntilStored();
        }
        warmer.reset();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
        EXPECT_FALSE(HasChildren());
    }
}

} // namespace
} // namespace quellora
