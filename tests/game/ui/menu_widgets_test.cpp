/*
 * Covers small menu and scene helpers that have little to do with one another: version comparison,
 * a stepper, a toggle group, a looping motion, a boundary area and a highlight. Each test spawns
 * the one object it needs, from inline YAML or a template, and calls it directly. The version
 * check is static and needs no object.
 */
#include "engine/render/outline.h"
#include "game/core/utility/generic_area_boundary_script.h"
#include "game/core/utility/hightlight_object.h"
#include "game/ui/effects/ping_pong_loop.h"
#include "game/ui/menu/version_checker.h"
#include "game/ui/widgets/button_toggle.h"
#include "game/ui/widgets/ui_selection_option.h"
#include "support/engine_test.h"

namespace quellora {

namespace {

using MenuWidgets = EngineTest;

TEST_F(MenuWidgets, VersionsAreComparedPartByPart) {
    // Parts compare as numbers, so 10 is above 9, and the first difference decides whatever the
    // lengths. "1.2.0" and "1.2" count as equal in both directions.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"1.2.10", "1.2.9", true}, {"1.10.0", "1.9.20", true}, {"1.2.5", "1.3", false}, {"1.3", "1.2.5", true},
        {"1.2.0", "1.2", false},   {"1.2", "1.2.0", false},    {"", "0.1", false},      {"0", "0.1.0", false},
    };
    for (const auto& [saved, running, isNewer] : cases) {
        EXPECT_EQ(VersionChecker::IsSaveNewer(saved, running), isNewer) << saved << " under " << running;
    }
    ExpectError("LAST VERSION NUMBER");
    // The part "beta" is not a number, so an error is reported and the answer is false, although 9
    // alone would be above 1.
    EXPECT_FALSE(VersionChecker::IsSaveNewer("9.beta", "1.0"));
}

TEST_F(MenuWidgets, AStepperKeepsToItsList) {
    auto* option = Spawn("use: ui/widgets/selection_option", Spawn("Canvas: {}"))->Get<UISelectionOption>();
    std::vector<std::pair<int, bool>> raised;
    option->OnValueChanged.Add(option, [&](int index, bool byPlayer) { raised.emplace_back(index, byPlayer); });

    // Index 7 is past the end and settles on 1 without raising the event. Stepping forward from
    // there does not wrap, yet it still raises {1, true}. The -3 is held at 0 and is reported as
    // not made by the player.
    option->Setup({"a", "b"}, 7);
    EXPECT_EQ(option->Selected(), 1);
    option->ChangeOption(true);
    option->SetCustomValue(-3);
    EXPECT_EQ(raised, (std::vector<std::pair<int, bool>>{{1, true}, {0, false}}));
}

TEST_F(MenuWidgets, AGroupKeepsOneToggleOn) {
    // Each toggle calls the group when it goes on, and the group switches off the other one. As A
    // has alwaysToggle, pressing it again leaves it on.
    Entity* group = Spawn(R"(
name: Group
SelectionToggleHandler: {toggleButtons: [A, B]}
children:
  - {name: A, ButtonToggle: {alwaysToggle: true, onToggleON: {call: "Group:UntoggleOtherButton", with: A}}}
  - {name: B, ButtonToggle: {onToggleON: {call: "Group:UntoggleOtherButton", with: B}}}
)");
    auto* a = group->Child(0)->Get<ButtonToggle>();
    auto* b = group->Child(1)->Get<ButtonToggle>();
    b->OnToggle();
    a->OnToggle();
    a->OnToggle();
    EXPECT_TRUE(a->IsToggle());
    EXPECT_FALSE(b->IsToggle());

    group->Get<SelectionToggleHandler>()->UntoggleAll();
    // UntoggleAll respects alwaysToggle, while Initialize resets even that toggle.
    EXPECT_TRUE(a->IsToggle());
    group->Get<SelectionToggleHandler>()->Initialize();
    EXPECT_FALSE(a->IsToggle());
}

TEST_F(MenuWidgets, ALoopSwitchedOffInMidSwingKeepsItsWholeRange) {
    Entity* bob = Spawn("{position: [0, 1, 0], PingPongLoop: {_valueTo: [0, 0.5, 0, 0]}}");
    RunFor(0.5f);
    // Switching off halfway must not make the current height the new base. The swing begins again
    // from 1 and reaches 1.5 after a second; a base taken in mid-swing would carry it above that.
    bob->SetActive(false);
    bob->SetActive(true);
    RunFor(1);
    EXPECT_NEAR(bob->Position().y, 1.5f, 0.03f);
    RunFor(1);
    EXPECT_NEAR(bob->Position().y, 1, 0.03f);
}

TEST_F(MenuWidgets, AnAreaCountsHeightOnlyWhenAsked) {
    auto* area = Spawn("{use: town/area, with: {topLeft: [0, 5, 10], bottomRight: [10, 0, 0]}}")
                     ->Get<GenericAreaBoundaryScript>();
    EXPECT_TRUE(area->IsWithinBoundary({5, 100, 5}));
    EXPECT_FALSE(area->IsWithinBoundary({5, 1, 11}));
    // The corners span heights 0 to 5, so 100 is outside once height counts. The random point has
    // to respect that range as well.
    area->includeYAxis = true;
    EXPECT_FALSE(area->IsWithinBoundary({5, 100, 5}));
    EXPECT_TRUE(area->IsWithinBoundary(area->GetRandomPosWithinBoundary()));
}

TEST_F(MenuWidgets, AHighlightStartsOffAndEndsWhenItsObjectIsHidden) {
    Entity* object = Spawn("{model: box, HightlightObject: {}}");
    // The outline may not exist before the first highlight, so a missing one counts as off.
    const auto isOutlined = [&] { return object->Get<Outline>() && object->Get<Outline>()->IsEnabled(); };
    EXPECT_FALSE(isOutlined());
    object->Get<HightlightObject>()->Highlight(true);
    EXPECT_TRUE(isOutlined());
    object->SetActive(false);
    // Showing the object again must not bring the highlight back.
    object->SetActive(true);
    EXPECT_FALSE(isOutlined());
}

} // namespace

} // namespace quellora
