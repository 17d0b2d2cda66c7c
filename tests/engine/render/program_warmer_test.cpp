#include "engine/render/gl/program_warmer.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/platform/data_folder.h"
#include "engine/platform/window.h"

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

TEST(ProgramWarmerTest, ItsCopyDrawsForTheTownOnlyOnceResumed) {
    // In an empty cache the copy builds the first picture's draws, and then the town's once told to go on.
    const DataFolder cache;
    setenv("MESA_SHADER_CACHE_DIR", cache.Path().c_str(), 1);
    std::unique_ptr<ProgramWarmer> warmer = ProgramWarmer::Start({});
    ASSERT_NE(warmer, nullptr);
    Window window{{.size = {8, 8}, .offscreen = true}};
    warmer->Begin();
    warmer->WaitUntilStored();
    // Far longer than the town's draws take.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    EXPECT_FALSE(warmer->HasEnded()) << "it waits for the first picture to be drawn";

    warmer->Resume();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!warmer->HasEnded() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(warmer->HasEnded());
    warmer.reset();
    EXPECT_FALSE(HasChildren());
    unsetenv("MESA_SHADER_CACHE_DIR");
}

} // namespace
} // namespace quellora
