#pragma once

#include "engine/base/log.h"
#include "engine/base/rect.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace quellora {

/// The folder of this build, which holds bin/, assets/ and test-assets/.
std::filesystem::path BuildFolder();
/// The root of the source tree.
std::filesystem::path SourceFolder();

/// Fails the running test for every logged error that it did not ask for.
class ErrorWatch {
public:
    ErrorWatch();
    ~ErrorWatch();

    /// One error containing this text must be logged before the test ends.
    void Expect(std::string text) { expected.push_back(std::move(text)); }

private:
    std::vector<std::string> expected;
    LogListener listener;
};

/// A running engine with the game's and the tests' content, an empty scene and no window.
class EngineTest : public testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    EngineTest();

    /// Ends the run and starts another, with nothing left of the first.
    void RestartEngine();
    void Step(int frames = 1);
    /// Steps through that much real time.
    void RunFor(float seconds);
    /// Steps until the condition holds; false if it does not within the time.
    bool RunUntil(const std::function<bool()>& condition, float maxSeconds = 30);
    void ExpectError(std::string text) { errors.Expect(std::move(text)); }

    /// Builds an entity from YAML, as in a content file.
    static Entity* Spawn(std::string_view yaml, Entity* parent = nullptr);
    /// Adds a content document from YAML: "lamp" is a template, "room.scene" a scene, "prices.asset" an asset.
    static void AddContent(std::string_view name, std::string_view yaml);

private:
    ErrorWatch errors;
    std::optional<EngineRun> run;
};

testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance = 1e-3f);

/// Where an element of a screen canvas is, in pixels, laid out as it stands now.
Rect OnScreen(Entity& element);

} // namespace quellora
