/*
 * Builds small loot cases in code, draws from them and slides their strips of cards, then checks
 * which entry came up and where its card stopped. MakeCase hands each test a config to own; the
 * controller and the strip get a bare pointer, so the config has to outlive their use of it. A
 * last test, apart from loot, follows a tutorial spotlight while the window around its control
 * closes and reopens.
 */
#include "engine/ui/image.h"
#include "engine/ui/rectangle.h"
#include "game/phone/lootbox/case_opening.h"
#include "support/engine_test.h"

#include <map>

namespace quellora {
namespace {

using Gachora::CaseConfig;
using Gachora::CaseItemBase;
using Gachora::CaseOpeningVisualController;
using Gachora::Base::CaseController;

/// A case of picture rewards: one group for each weight, with that many entries.
std::unique_ptr<CaseConfig> MakeCase(const std::vector<std::pair<float, int>>& groups, int fillers = 0) {
    static const std::vector<std::string> kIcons{"home", "star", "bolt", "eco", "pets", "spa", "redeem", "cake"};
    auto config = std::make_unique<CaseConfig>();
    int made = 0;
    for (const auto& [weight, entries] : groups) {
        CaseConfig::ProbabilityGroup& group = config->probabilityGroups.emplace_back();
        group.probability = weight;
        // The counter runs on across the groups. There are eight icons, so in a case of 12 entries
        // the ninth shows the first icon again.
        for (int entry = 0; entry < entries; ++entry, ++made)
            group.items.emplace_back(RewardTypeEnum::Other, Sprite(kIcons[made % kIcons.size()]), "");
    }
    for (int filler = 0; filler < fillers; ++filler)
        config->fillerItems.emplace_back(RewardTypeEnum::Other, Sprite(kIcons[filler % kIcons.size()]), "");
    config->OnValidate();
    config->BuildItemList();
    return config;
}

class LootboxDraw : public EngineTest {
protected:
    /// How often each entry of the case's list is drawn.
    std::vector<float> Shares(CaseConfig& config, int draws = 40000) {
        auto* controller = Spawn("CaseController: {}")->Get<CaseController>();
        controller->SetCase(&config);
        std::vector<float> shares(config.ItemList().size());
        // PickItem gives -1 when nothing can be drawn, and at() throws on that, so the case must
        // have something to draw.
        for (int draw = 0; draw < draws; ++draw) shares.at(controller->PickItem()) += 1.0f / static_cast<float>(draws);
        return shares;
    }
};

TEST_F(LootboxDraw, EachEntryComesUpByItsGroupsShareSplitAmongTheGroup) {
    struct Case {
        std::vector<std::pair<float, int>> groups;
        std::vector<float> entryShares;
        std::string total;
    };
    // Weights need not sum to 100: 1 and 1 still give a half each. In the last row four entries
    // split a weight of 40, so each gets 0.1, and the two of weight 0 are listed but not drawn.
    const std::vector<Case> cases{
        {{{30, 1}, {60, 1}, {10, 1}}, {0.3f, 0.6f, 0.1f}, "100% [FULL]"},
        {{{1, 1}, {1, 1}}, {0.5f, 0.5f}, "2% [RELATIVE]"},
        {{{50, 1}, {50, 1}}, {0.5f, 0.5f}, "100% [FULL]"},
        {{{0, 2}, {40, 4}, {60, 1}}, {0, 0, 0.1f, 0.1f, 0.1f, 0.1f, 0.6f}, "100% [FULL]"},
    };
    for (const Case& test : cases) {
        const auto config = MakeCase(test.groups);
        EXPECT_EQ(config->totalProbability, test.total);
        const std::vector<float> shares = Shares(*config);
        ASSERT_EQ(shares.size(), test.entryShares.size());
        for (std::size_t entry = 0; entry < shares.size(); ++entry) {
            // With 40000 draws a share of 0.5 has a standard deviation of 0.0025, so the tolerance
            // of 0.01 is four of them.
            EXPECT_NEAR(shares[entry], test.entryShares[entry], 0.01f) << test.total << ", entry " << entry;
        }
    }
}

TEST_F(LootboxDraw, EntriesCarryTheirGroupsShare) {
    const auto config = MakeCase({{30, 2}, {10, 1}});
    // An entry carries its whole group's share, not its own part: 30 / (30 + 10) is 75, though two
    // entries split it. Index 2 is the second group's first entry.
    EXPECT_FLOAT_EQ(config->ItemList()[0]->ProbabilityInheritedFromGroup, 75);
    EXPECT_FLOAT_EQ(config->ItemList()[2]->ProbabilityInheritedFromGroup, 25);
    EXPECT_EQ(config->probabilityGroups[1].trueProbabilityDisplay, "25%");
}

TEST_F(LootboxDraw, ACaseWithNothingToDrawGivesNoEntry) {
    const auto weightless = MakeCase({{0, 2}, {0, 1}});
    EXPECT_EQ(weightless->SelectRandomGroupWithProbabilities(), -1);
    auto* controller = Spawn("CaseController: {}")->Get<CaseController>();
    controller->SetCase(weightless.get());
    EXPECT_EQ(controller->PickItem(), -1);

    const auto hollow = MakeCase({{100, 0}});
    controller->SetCase(hollow.get());
    // The group has all the weight but no entries, so it can be chosen with nothing to give.
    ExpectError("which has no entries");
    EXPECT_EQ(controller->PickItem(), -1);
}

TEST_F(LootboxDraw, EditingKeepsTheWeightsWithinAHundred) {
    const auto config = MakeCase({{50, 1}, {30, 1}});
    config->probabilityGroups[0].probability = 90;
    config->OnValidate();
    // The edited group gives way, not its neighbour: with 30 held by the other, 90 comes down to
    // 100 - 30 = 70. The two then fill the hundred, so a group added with 25 is left at 0.
    EXPECT_EQ(config->probabilityGroups[0].probability, 70);

    config->probabilityGroups.push_back({.items = {}, .probability = 25});
    config->OnValidate();
    EXPECT_EQ(config->probabilityGroups[2].probability, 0);
    EXPECT_EQ(config->totalProbability, "100% [FULL]");
}

class LootboxStrip : public EngineTest {
protected:
    void SetUp() override {
        Entity* screen = Spawn(R"(
name: Screen
Canvas: {}
children:
  - name: Outer
    Rectangle: {anchor: Center, size: [1000, 160]}
    CaseController: {}
    CaseOpeningVisualController: {outerStrip: ., innerStrip: Inner, templateCase: Card, animationDuration: 0.2}
    children:
      - {name: Inner, Rectangle: {anchor: Center, size: [0, 150]}, Grid: {cell: 150, gap: 10, justify: Start}}
  - {name: Card, active: false, Rectangle: {size: 150}, CaseItemBase: {itemIcon: Icon}, children: [{name: Icon, Icon: {}}]}
)");
        Step();
        outer = screen->FindChild("Outer");
        strip = outer->Get<CaseOpeningVisualController>();
        controller = outer->Get<CaseController>();
        controller->SetCase(config.get());
        strip->Init(config.get(), controller);
    }

    /// In the window's own space, where the marker stands at the window's centre.
    float CentreX(Entity* entity) const { return entity->Get<Rectangle>()->BoundsIn(outer).Center().x; }

    std::unique_ptr<CaseConfig> config = MakeCase({{40, 5}, {60, 7}}, 6);
    Entity* outer = nullptr;
    CaseOpeningVisualController* strip = nullptr;
    CaseController* controller = nullptr;
};

TEST_F(LootboxStrip, StopsTheDrawnCardUnderTheMarker) {
    strip->PopulateTheCaseWithNewItems();
    Step();
    EXPECT_EQ(strip->PrecursorCount(), 5);
    // Six fillers, five precursors, the 12 entries and five more cards make 28; at 160 each the
    // strip is 4480 wide.
    EXPECT_EQ(strip->AllItemsInStrip().size(), 28u);
    EXPECT_EQ(outer->FindChild("Inner")->Get<Rectangle>()->GivenSize().x, 4480);
    // Centred, the strip begins 2240 left of the marker; moved by 1365 it begins 875 left, which
    // is 5 * 160 + 75, the middle of the card at index 5.
    EXPECT_EQ(strip->StripStartingPosition(), 1365);
    // The argument counts from 1, so 15 is the card at index 14. Its left edge lies 14 * 160 =
    // 2240 along, half the strip's width, and moving by -75 brings its middle to the marker.
    EXPECT_EQ(strip->CalculateLandingPointForSelectedItem(3 + 5 + 6 + 1), -75);
    for (int draw = 0; draw < 40; ++draw) {
        const float target = strip->GetRangeWithinItem(-75);
        // From 0 to -150 the marker crosses the card; the target keeps 1 clear of either edge.
        EXPECT_GE(target, -149);
        EXPECT_LE(target, -1);
    }

    int completions = 0;
    strip->OnAnimationComplete.Add(outer, [&completions] { ++completions; });
    for (int entry = 0; entry < std::ssize(config->ItemList()); ++entry) {
        strip->PlayCaseOpening(entry);
        // Twice the animation's 0.2 seconds, so the slide is over before the card is measured.
        RunFor(0.4f);
        Entity* card = strip->AllItemsInStrip().at(6 + 5 + strip->ShuffledPositionOf(entry));
        EXPECT_EQ(card->Get<CaseItemBase>()->itemIcon->GetSprite(), config->ItemList()[entry]->spriteImg());
        // Half a cell with its gap, less half the gap and the landing padding: the marker stays on the card.
        EXPECT_NEAR(CentreX(card), CentreX(outer), 80 - 5 - 1) << entry;
    }
    EXPECT_EQ(completions, std::ssize(config->ItemList()));
}

TEST_F(LootboxStrip, OpeningWithoutRandomizingSlidesTheSameStrip) {
    controller->SetUpCase();
    // Held as a copy, so that a strip rebuilt later can be told from this one.
    const std::vector<Ref<Entity>> cards = strip->AllItemsInStrip();
    controller->OpenCase(true);
    EXPECT_EQ(strip->AllItemsInStrip(), cards);
    controller->OpenCase(false);
    EXPECT_NE(strip->AllItemsInStrip(), cards);
    RunFor(0.4f);
    EXPECT_EQ(controller->SelectedItem(), config->ItemList()[controller->SelectedItemIndex()]);
}

TEST_F(LootboxStrip, AStaticStripShowsTheFillersInOrder) {
    controller->SetUpStaticCase();
    ASSERT_EQ(strip->AllItemsInStrip().size(), config->fillerItems.size());
    for (std::size_t card = 0; card < config->fillerItems.size(); ++card) {
        EXPECT_EQ(strip->AllItemsInStrip()[card]->Get<CaseItemBase>()->itemIcon->GetSprite(),
                  config->fillerItems[card].spriteImg());
    }
}

using LessonSpotlight = EngineTest;

TEST_F(LessonSpotlight, CoversNothingWhileTheWindowOfItsControlIsClosedAndComesBackWithIt) {
    Entity* screen = Spawn(R"(
Canvas: {}
children:
  - name: Store
    Rectangle: {}
    children:
      - {name: Buy, Rectangle: {anchor: Center, size: 80}}
  - {name: Guide, use: phone/spotlight, TutorialSpotlight: {within: Store, targetName: Buy}}
)");
    Step();
    Entity* store = screen->FindChild("Store");
    const Entity& opening = *screen->FindChild("Guide")->FindChild("Opening");
    // Checked first, so that the inactive state below can be put down to the window closing.
    ASSERT_TRUE(opening.IsActive());
    // Closed, the window keeps its control switched on; there is still nothing there to press.
    store->SetActive(false);
    Step();
    EXPECT_FALSE(opening.IsActive());
    store->SetActive(true);
    Step();
    EXPECT_TRUE(opening.IsActive());
}

} // namespace
} // namespace quellora
