/*
 * Extends the shop fixture with adverts, the bag, the day count and saving. SetUp first brings up
 * the shop and then waits for the publisher, so a test starts with both behind it.
 */
#pragma once

#include "engine/platform/adverts.h"
#include "game/core/data_manager.h"
#include "game/items/inventory/inventory_manager.h"
#include "game/save/offline_data_manager.h"
#include "support/shop_test.h"

namespace quellora {

class RewardsTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        WaitForThePublisher();
    }

    static LaundryStatTrackingSystem& Stats() { return *LaundryStatTrackingSystem::Instance(); }
    static PlayerData_Storage_Per_Slot& Slot() { return OfflineDataManager::Instance()->slot; }
    // Writes the stored day directly; the days between are not played.
    static void SetDay(int day) { Stats().SetTotalStat(LaundryStatTypeEnum::CurrentDay, static_cast<float>(day)); }

    static void FillBag() {
        InventoryManager& inventory = *InventoryManager::Instance();
        BuildItem* filler = DataManager::Instance()->GetBuildItemData("sofa");
        // The bound of 100 ends the loop even if the bag never reports being full.
        for (int i = 0; i < 100 && !inventory.CheckInventoryIsFull(); ++i) inventory.AddItem(filler, {.amount = 1});
    }

    void Use(std::string_view thing) {
        player.WalkTo(Find(thing));
        player.Wait(0.3f);
        player.Press(Key::E);
    }

    // The seconds are counted from when the card is seen, so a value below the reward time closes
    // the advert early.
    void CloseAdvertAfter(float seconds) {
        player.WaitUntil([] { return Service<Adverts>().IsCardShowing(); }, "an advert", 2);
        player.Wait(seconds);
        player.Click("Close Advert");
        player.Wait(0.2f);
    }

    void WatchAdvert() { CloseAdvertAfter(Adverts::kRewardSeconds); }

    // Only the scene is started again: neither the teleport nor the wait for the publisher from
    // SetUp is repeated.
    void SaveAndRestart() {
        OfflineDataManager::Instance()->SaveAllData();
        StartInMainScene();
    }
};

} // namespace quellora
