/*
 * Checks how a basket reads, shows and writes back its state, a text of up to six fields parted by
 * bars. Each test builds a basket from the large suit template, changes it by text or through its
 * fur methods, and then looks at the text it returns or at which of its child objects are active.
 */
#include "engine/scene/templates.h"
#include "engine/ui/label.h"
#include "game/laundry/baskets/laundry_basket_pickable_script.h"
#include "game/ui/widgets/obstacle_health_indicator.h"
#include "support/engine_test.h"

namespace quellora {
namespace {

class Basket : public EngineTest {
protected:
    static LaundryBasketPickableScript& Make(const std::string& properties) {
        auto* basket = Instantiate(FindTemplate("laundry/baskets/suit/large"))->Get<LaundryBasketPickableScript>();
        basket->SetItemProperties(properties);
        return *basket;
    }
    static bool Shows(const Component& basket, std::string_view path) {
        return basket.GetEntity()->FindDescendant(path)->IsActive();
    }
};

TEST_F(Basket, ReadsShortAndMalformedTexts) {
    // Each case starts from this state, so a refused text is recognised by its return. Texts with
    // one field or an unreadable first one are refused whole; later bad fields are replaced
    // singly, as x becomes 0.
    const std::string before = "2|7|1|3|5|true";
    const std::pair<std::string, std::string> cases[] = {
        {"0|12|1|0|0|false", "0|12|1|0|0|false"},
        {"3|-1|2", "3|-1|2|0|0|true"},
        {"1|4|0|x|y|TRUE", "1|4|0|0|5|false"},
        {"", before},
        {"5", before},
        {"x|3", before},
    };
    for (const auto& [text, expected] : cases) {
        auto& basket = Make(before);
        basket.SetItemProperties(text);
        EXPECT_EQ(basket.GetItemProperties(), expected) << text;
    }
    // A pile of -1 leaves the choice to the basket, so the test asks which one it took.
    const auto& anyPile = Make("0|12|-1|0|0");
    EXPECT_TRUE(Shows(anyPile, fmt::format("Pile {}", anyPile.currPileIdx)));
}

TEST_F(Basket, ShowsOnePileInItsStateAndItsLabel) {
    const auto& basket = Make("4|12|1");
    EXPECT_TRUE(Shows(basket, "Pile 1/Ironed"));
    EXPECT_FALSE(Shows(basket, "Pile 1/Dirty"));
    EXPECT_FALSE(Shows(basket, "Pile 0"));

    const auto label = [](const char* properties) { return Make(properties).GetInChildren<Label>()->Text(); };
    EXPECT_EQ(label("0|12"), "12");
    EXPECT_EQ(label("1|91|0|0|0|false"), "Police");
    EXPECT_TRUE(label("1|91|0|0|0|true").starts_with("<sprite"));
    // The second field is -1 here, and without a number there is no tag to show.
    EXPECT_FALSE(Shows(Make("3|-1|2"), "Front Tag"));
}

TEST_F(Basket, LosesItsFurStrokeByStroke) {
    auto& basket = Make("0|1|0");
    // 5 shows Fur 3; 5 - 3 = 2 shows Fur 1; 2 - 2 = 0 hides the fur and the roller's target.
    basket.SpawnSetBulu(5);
    EXPECT_TRUE(Shows(basket, "Fur 3"));
    basket.ReduceBuluHealth(3);
    EXPECT_TRUE(Shows(basket, "Fur 1"));
    EXPECT_FALSE(Shows(basket, "Fur 2"));
    basket.ReduceBuluHealth(2);
    EXPECT_FALSE(Shows(basket, "Fur 1"));
    EXPECT_FALSE(Shows(basket, "Roller Target"));
    EXPECT_EQ(basket.GetItemProperties(), "0|1|0|0|5|false");
}

TEST_F(Basket, SwitchesItsFurBarOnlyForItsThreeLengths) {
    using enum HealthIndicatorType;
    const std::pair<int, HealthIndicatorType> cases[] = {{7, BarOf7}, {3, BarOf3}, {5, BarOf5}, {6, BarOf5},
                                                         {4, BarOf5}, {2, BarOf5}, {0, BarOf5}};
    auto& basket = Make("0|1|0");
    const auto* furBar = basket.GetInChildren<ObstacleHealthIndicator>(true);
    ASSERT_TRUE(furBar);
    basket.SpawnSetBulu(5);
    // Only 3, 5 and 7 have a bar of their own. Other values keep the bar in use, which is why each
    // case goes back to 5 at its end.
    for (const auto& [health, bar] : cases) {
        basket.SetBuluHealth(health);
        EXPECT_EQ(furBar->indicatorType, bar) << health;
        basket.SetBuluHealth(5);
    }
}

} // namespace
} // namespace quellora
