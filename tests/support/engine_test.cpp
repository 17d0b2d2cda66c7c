/*
 * Runs a bare engine for each test and turns unexpected logged errors into test failures. The
 * fixture's constructor calls RestartEngine, which mounts the content folders and supplies a tile
 * cache, and the stepping methods then drive the frame loop by hand in fixed frames of 1/60 s.
 * ErrorWatch listens to the log while the test lives and reports the expectations still on its
 * list when it is destroyed.
 */
#include "support/engine_test.h"

#include "bake/yaml/yaml_reader.h"
#include "engine/base/content.h"
#include "engine/navigation/tile_cache.h"
#include "engine/ui/rectangle.h"

namespace quellora {

std::filesystem::path BuildFolder() { return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path(); }

std::filesystem::path SourceFolder() { return BuildFolder().parent_path().parent_path(); }

ErrorWatch::ErrorWatch()
    : listener([this](LogLevel level, std::string_view message) {
          if (level != LogLevel::Error) return;
          const auto match = std::find_if(expected.begin(), expected.end(), [&](const std::string& text) {
              return message.find(text) != std::string_view::npos;
          });
          if (match != expected.end()) {
              // One expectation covers one error: a second error with the same text fails the test
              // unless it was expected twice.
              expected.erase(match);
          } else {
              ADD_FAILURE() << "logged error: " << message;
          }
      }) {}

// EngineTest declares its watch before the run, so the run is destroyed first and errors logged
// during its shutdown have been counted by now.
ErrorWatch::~ErrorWatch() {
    for (const std::string& text : expected) ADD_FAILURE() << "no error was logged that contains: " << text;
}

EngineTest::EngineTest() { RestartEngine(); }

void EngineTest::RestartEngine() {
    run.reset();
    run.emplace();
    Content().Mount(BuildFolder() / "assets");
    Content().Mount(BuildFolder() / "test-assets");
    Provide<TileCache>(std::make_unique<TileCache>(BuildFolder() / "navigation.cache"));
}

void EngineTest::Step(int frames) {
    while (frames-- > 0) Loop().Step(kFrame);
}

void EngineTest::RunFor(float seconds) { Step(RoundToInt(seconds / kFrame)); }

bool EngineTest::RunUntil(const std::function<bool()>& condition, float maxSeconds) {
    // The condition is tested before the first step and after the last: 30 s allow 30 * 60 = 1800
    // steps and 1801 tests.
    for (int left = RoundToInt(maxSeconds / kFrame); !condition(); --left) {
        if (left == 0) return false;
        Step();
    }
    return true;
}

Entity* EngineTest::Spawn(std::string_view yaml, Entity* parent) { return BuildEntity(ReadYaml(yaml, "test"), parent); }

void EngineTest::AddContent(std::string_view name, std::string_view yaml) {
    Content().AddDocument(name, ReadYaml(yaml, name));
}

Rect OnScreen(Entity& element) {
    Rectangle& rectangle = Rectangle::Of(&element);
    rectangle.Relayout();
    const Rect local = rectangle.LocalRect();
    const Vec2 a = rectangle.LocalToScreen(local.min).value_or(Vec2{-1});
    const Vec2 b = rectangle.LocalToScreen(local.max).value_or(Vec2{-1});
    // The conversion may turn an axis round, so the corners are sorted again.
    return {glm::min(a, b), glm::max(a, b)};
}

testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance) {
    if (glm::distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << fmt::format("({}, {}, {}) is not within {} of ({}, {}, {})", actual.x,
                                                      actual.y, actual.z, tolerance, expected.x, expected.y,
                                                      expected.z);
}

} // namespace quellora
