/*
 * Tests the playtest scripts and the player's clicking. Run feeds a script to a ScriptRunner and
 * joins what it printed with its failure, so a test can compare success and failure as one string.
 * The last test builds its own canvas and drives the player directly.
 */
#include "bake/yaml/yaml_reader.h"
#include "playtest/script_runner.h"
#include "support/game_test.h"

#include <gmock/gmock.h>

#include <sstream>

namespace quellora {
namespace {

using testing::HasSubstr;

class Playtest : public GameTest {
protected:
    /// What the script printed, followed by its failure.
    std::string Run(const std::string& script, const std::string& scene = "Studio") {
        std::istringstream in(script);
        std::ostringstream out;
        const std::optional<std::string> failure = ScriptRunner(game, scene, out).Run(in);
        return out.str() + failure.value_or("");
    }
};

TEST_F(Playtest, FieldsAndOperationsCanBeReached) {
    // The field is set through its entity and read back by component alone, so both ways of naming
    // it are covered. The call switches the entity off, which the tree then shows as [off].
    EXPECT_EQ(Run("set Studio Camera:Camera.fieldOfView 42\nget Camera.fieldOfView\n"
                  "set Sun:color.g 0.5\nget Sun:color.g\n"
                  "call Studio Camera:SetActive(false)\ntree Studio Camera"),
              "42.0\n0.5\nStudio Camera [off] (0.00, 1.60, 4.00) Camera\n");
}

TEST_F(Playtest, AFailedStepOrALoggedErrorNamesItsLine) {
    for (const char* step : {"dance", "press Nokey", "wait soon", "click Nothing", "get Sun:nothing", "type hello"}) {
        EXPECT_THAT(Run(fmt::format("# a comment\n{}\nget Sun:range", step)), testing::StartsWith("line 2")) << step;
    }
    // This step logs an error, which has to be announced before the script runs.
    ExpectError("far");
    EXPECT_THAT(Run("set Sun:range far"), HasSubstr("line 1 (set Sun:range far): an error was logged"));
}

TEST_F(Playtest, ACoveredButtonCannotBeClicked) {
    game.StartInScene("Studio");
    Entity* canvas = BuildEntity(ReadYaml(R"yaml(
        Canvas: {}
        children:
          - {name: Go, use: ui/widgets/button, with: {literal: Let us go, size: [200, 52], onClick: "Go:SetActive(false)"}}
          - {name: Cover, use: ui/widgets/backdrop}
    )yaml",
                                          "test"));
    // The backdrop is listed after the button and covers it, so the click must throw. Once it is
    // off, part of the label is enough to find the button, and its onClick switches Go off.
    EXPECT_THROW(player.Click("Let us go"), StepFailed);
    canvas->FindChild("Cover")->SetActive(false);
    player.Click("us go");
    EXPECT_FALSE(player.Sees("Let us go"));
}

} // namespace
} // namespace quellora
