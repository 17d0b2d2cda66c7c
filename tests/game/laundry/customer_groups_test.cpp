/*
 * Checks three things around the customers: which group may come, whether everything they can say
 * has a text, and what the price boards write. The group tests start from a group that passes
 * every gate and spoil one condition at a time, so a refusal has one possible cause.
 */
#include "engine/ui/label.h"
#include "game/core/clock/day_night_manager.h"
#include "game/laundry/customers/rating_based_customer.h"
#include "game/laundry/customers/speech_lines.h"
#include "game/laundry/prices/laundry_prices.h"
#include "game/save/offline_data_manager.h"
#include "game/ui/localization/language_library_manager.h"
#include "support/engine_test.h"

namespace quellora {
namespace {

class CustomerGroups : public EngineTest {
protected:
    static RatingBasedCustomer Anybody() {
        RatingBasedCustomer group;
        group.canSpawnWhenNPCComplexityLow = true;
        group.templates = {LoadTemplate("laundry/customers/customer")};
        return group;
    }
};

TEST_F(CustomerGroups, EachGateKeepsAGroupAway) {
    using Group = RatingBasedCustomer;
    // A name, the change made to a fresh group, and whether it may still come. With 2 customers
    // out of 2 the group is full, but a limit of 0 means no limit.
    const std::tuple<const char*, std::function<void(Group&)>, bool> cases[] = {
        {"ungated", [](Group&) {}, true},
        {"no templates", [](Group& group) { group.templates.clear(); }, false},
        {"complexity", [](Group& group) { group.canSpawnWhenNPCComplexityLow = false; }, false},
        {"day", [](Group& group) { group.spawnTime = QuestAvailableTime::DaytimeOnly; }, true},
        {"night", [](Group& group) { group.spawnTime = QuestAvailableTime::NighttimeOnly; }, false},
        {"quest", [](Group& group) { group.onlySpawnWhenQuestComplete = "unclaimed"; }, false},
        {"rating", [](Group& group) { group.requiredRatingLevel = 2; }, false},
        {"at its limit", [](Group& group) { group.limitSpawnInThisGroup = group.currSpawnThisGroup = 2; }, false},
        {"limit of 0", [](Group& group) { group.limitSpawnInThisGroup = 0; }, true},
    };
    // The complexity must be low, or the group's flag for low complexity would not matter.
    OfflineDataManager::Instance()->global.npcComplexity = 0;
    for (const auto& [name, gate, comes] : cases) {
        Group group = Anybody();
        gate(group);
        EXPECT_EQ(group.CanCustomerGroupSpawn(ClothesType::Cloth), comes) << name;
    }
    // None asks for no particular clothes and so accepts this group, whose template serves Cloth
    // but not Suit.
    EXPECT_TRUE(Anybody().CanCustomerGroupSpawn(ClothesType::None));
    EXPECT_FALSE(Anybody().CanCustomerGroupSpawn(ClothesType::Suit));
}

TEST_F(CustomerGroups, TheSpecialPoolAlsoWinsTheDrawThatEqualsItsChance) {
    std::vector groups{Anybody(), Anybody()};
    groups[1].isSpecialGroup = true;
    int special = 0;
    for (int draw = 0; draw < 5000; ++draw) special += ChooseCustomerGroup(groups, ClothesType::None, 0) == &groups[1];
    // Even a chance of 0 wins when the draw is 0, about one time in 100, so 5000 draws give about
    // 50. The spread is about 7, which makes a miss by 30 very unlikely.
    EXPECT_NEAR(special, 50, 30);
    // With nobody to serve the clothes the result is null, which callers must expect.
    EXPECT_EQ(ChooseCustomerGroup(groups, ClothesType::Sheet, 0), nullptr);
}

using CustomerSpeech = EngineTest;

TEST_F(CustomerSpeech, EveryLineHasAText) {
    std::vector tables{SpeechLines::ForRide(), SpeechLines::ForComplaint(Complaint::ItemUnavailable),
                       SpeechLines::ForComplaint(Complaint::ItemExpensive)};
    for (int type = 0; type <= 15; ++type) tables.push_back(SpeechLines::ForPay(static_cast<PayRemark>(type)));
    for (int type = 1; type <= 3; ++type) tables.push_back(SpeechLines::ForShirtRequest(type));
    for (const SpeechLines::Table& table : tables) {
        // An empty table would pass the loop below without a single check.
        EXPECT_FALSE(table.empty());
        std::string text;
        for (const std::string& id : table) EXPECT_TRUE(LanguageLibraryManager::GetText(id, text)) << id;
    }
}

// Gives the boards a fixed price of 12, so the texts can be worked out by hand. The boards find it
// through "customer: .", the entity itself.
class PricedAtTwelve final : public Component, public IHasListPrice {
public:
    float ListPrice() const override { return 12; }
};
REGISTER_COMPONENT(PricedAtTwelve);

using SidePriceBoards = EngineTest;

TEST_F(SidePriceBoards, OnlyBaksoIsNotDoubled) {
    const Entity* stall = Spawn(R"(
PricedAtTwelve: {}
BaksoPriceBoard: {baksoPrice: {customer: ., text: Bowl}}
PrintingPriceBoard: {SCustomer: {customer: ., text: Shirt}, MCustomer: {customer: .}}
children: [{name: Bowl, Label: {}}, {name: Shirt, Label: {}}]
)");
    // The boards need a step before their labels are written. MCustomer has no label at all and
    // must not disturb the others.
    Step();
    EXPECT_EQ(stall->FindChild("Bowl")->Get<Label>()->Text(), "$12.00");
    // 12 doubled.
    EXPECT_EQ(stall->FindChild("Shirt")->Get<Label>()->Text(), "$24.00");
}

} // namespace
} // namespace quellora
