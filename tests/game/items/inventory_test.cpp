/*
 * Covers prices and the slots of the player's bags: adding, removing, moving, loading and sorting
 * items. Most tests change the bags through the manager and then compare the filled slots, written
 * out as one line of text. A few made-up goods are added as content, each with one trait that a
 * rule depends on.
 */
#include "game/core/data_manager.h"
#include "game/items/inventory/inventory_manager.h"
#include "game/items/item_data.h"
#include "game/items/item_properties.h"
#include "game/save/records/item_records.h"
#include "support/engine_test.h"

namespace quellora {
namespace {

using enum InventoryTypeEnum;

// Stands for an object in the world whose state differs from what its slot has stored.
class HalfUsedCan final : public Component, public IItemProperties {
public:
    std::string GetItemProperties() override { return "half"; }
    void SetItemProperties(const std::string&) override {}
};

class Inventory : public EngineTest {
protected:
    Inventory() {
        AddContent("test_goods.asset", R"(
            type: BuildItem
            assets: {peg: {}, gem: {itemRarity: Epic}, jar: {itemBagType: Jar}, puddle: {dontSaveObject: true}})");
    }

    static BuildItem* Item(std::string_view id) { return DataManager::Instance()->GetBuildItemData(id); }

    /// "0:peg 3:jar=b", for the filled slots.
    std::string Contents(InventoryTypeEnum type) const {
        std::string text;
        for (const ItemDataRuntime& slot : inventory->GetListInventory(type)) {
            if (slot.IsEmpty()) continue;
            text += fmt::format("{}{}:{}{}{}", text.empty() ? "" : " ", slot.ItemSlot, slot.ItemData->ItemID(),
                                slot.ItemProperties.empty() ? "" : "=", slot.ItemProperties);
        }
        return text;
    }

    // Member initialisers run before the constructor's body, so the manager is there before the
    // goods are added. Items are looked up only later, inside the tests.
    InventoryManager* inventory = Spawn("InventoryManager: {_maxGlobalBagItemAmount: 4}")->Get<InventoryManager>();
};

TEST(ItemPrices, TheFirstFailingGateDecides) {
    const ItemPrice plain{.buyPriceProtected = 100};
    const ItemPrice crystal{.moneyType = MoneyType::Crystal, .buyPriceProtected = 100};
    const ItemPrice gated{.buyPriceProtected = 100, .levelRequiredToBuy = 3, .businessRankReqToBuy = 2};
    EXPECT_EQ(plain.CheckPurchase({100, 1}), PurchaseCode::Allowed);
    EXPECT_EQ(plain.CheckPurchase({50, 1, 50}), PurchaseCode::Allowed);
    EXPECT_EQ(crystal.CheckPurchase({50, 1, 50}), PurchaseCode::NotEnoughMoney);
    // With no money and level 2 of 3, the level is reported, as it comes before the price.
    EXPECT_EQ(gated.CheckPurchase({0, 2}), PurchaseCode::LevelTooLow);
    // Level 3 and the full price pass, so the missing business rank is what remains to stop the
    // purchase.
    EXPECT_EQ(gated.CheckPurchase({100, 3}), PurchaseCode::ArgumentMissing);
    EXPECT_EQ(gated.CheckPurchase({99, 3, 50}), PurchaseCode::NotEnoughMoney);
}

TEST_F(Inventory, TakesWhatFitsAndGivesWhatThereIs) {
    inventory->AddItem(Item("gem"), {.amount = 2});
    // The bag has four slots and two hold gems, so two pegs fit and the one left over is returned.
    EXPECT_EQ(inventory->AddItem(Item("peg"), {.amount = 3}), 1);
    EXPECT_EQ(inventory->CheckAllInventoryAnyAvailable(), Hand);
    // Asking for three when two are there returns false, but the two are still taken, as the
    // contents below show.
    EXPECT_FALSE(inventory->DestroyItem("gem", GlobalBag, ItemSourceChangeEnum::System, 3));
    EXPECT_FALSE(inventory->AddItemToSlot(Item("gem"), -1, "", GlobalBag));
    EXPECT_EQ(Contents(GlobalBag), "2:peg 3:peg");
}

TEST_F(Inventory, AnUntouchedBagGrowsOnlyOnce) {
    inventory->AddSlotAmount(2);
    EXPECT_EQ(inventory->SaveListItemSlotAmount(GlobalBag), 6);
    // The added slots must know their own index: 4 slots plus 2 makes 5 the last.
    EXPECT_EQ(inventory->GetItemRuntime(5)->ItemSlot, 5);
}

TEST_F(Inventory, AMovedItemKeepsItsLiveState) {
    Entity* can = Entity::Create("can");
    can->Add<HalfUsedCan>();
    inventory->AddItemToSlot(Item("peg"), 1, "full", Hand, ItemSourceChangeEnum::Pickables, can);
    inventory->AddItem(Item("gem"));
    // The gem went to slot 0 of the bag, so the move swaps the two items. The peg's state is asked
    // from its live object on the way, which is why "half" replaces the stored "full".
    inventory->MoveItem(1, Hand, 0, GlobalBag);
    EXPECT_EQ(Contents(Hand), "1:gem");
    EXPECT_EQ(Contents(GlobalBag), "0:peg=half");
}

TEST_F(Inventory, LoadingSkipsBadRecordsAndHappensOnce) {
    inventory->LoadListItemSlotAmount(GlobalBag, 5);
    // Only the jar survives: -1 and 12 are not usable slots, "gone" is no known item, and the
    // puddle is marked as not to be saved. The second load is ignored because the bag has already
    // been loaded.
    inventory->LoadListItem(GlobalBag, {{"peg", -1}, {"peg", 12}, {"gone", 0}, {"puddle", 1}, {"jar", 11, "a"}});
    inventory->LoadListItem(GlobalBag, {{"gem", 0}});
    EXPECT_EQ(Contents(GlobalBag), "11:jar=a");
    inventory->AddItem(Item("puddle"));
    // The puddle can be carried like other items but is left out when saving, so only the jar is
    // written.
    EXPECT_EQ(inventory->SaveListItem(GlobalBag).size(), 1u);
    inventory->LoadListItemSlotAmount(GlobalBag, 2'000'000'000);
    // A huge amount from a save is capped instead of being allocated.
    EXPECT_LE(inventory->MaxItemAmount(GlobalBag), 200);
}

TEST_F(Inventory, SortsTheHighestFirstAndEmptySlotsLast) {
    inventory->LoadListItem(QuestBag, {{"jar", 1, "a|z"}, {"jar", 3}, {"gem", 4}, {"jar", 9, "b|a"}});
    inventory->SortItem(QuestBag, ItemSortTypeEnum::ItemType);
    // Sorting also closes the gaps between slots. The jars are ordered among themselves by their
    // properties, highest first, so "b|a" stands before "a|z" and the jar without any comes last.
    EXPECT_EQ(Contents(QuestBag), "0:gem 1:jar=b|a 2:jar=a|z 3:jar");
    inventory->SortItem(QuestBag, ItemSortTypeEnum::ItemRarity, false);
    // Passing false turns the order round: the Epic gem moves from first place to the last of the
    // four filled slots.
    EXPECT_TRUE(inventory->GetItemRuntime(3, QuestBag)->Holds("gem"));
}

} // namespace
} // namespace quellora
