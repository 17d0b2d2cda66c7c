/*
 * Turns one day into the next. ChangeDay clears away the old day's baskets and customers, puts the
 * player and the clock at morning, rolls the businesses over, raises the day count and saves; a
 * last group of systems follows after the save. GreetNewDay comes later, once the screen has faded
 * back, and shows the new day's tutorials and notices. Systems fetched with Existing are skipped
 * when absent, while those fetched with Instance are used without a test.
 */
#include "game/businesses/bakso/bakso_system.h"
#include "game/businesses/carpets/carpet_cleaning_system.h"
#include "game/businesses/delivery/delivery_laundry_system.h"
#include "game/businesses/ride/coin_operated_ride.h"
#include "game/businesses/shirts/shirt_printer_machine_script.h"
#include "game/businesses/shirts/shirt_printing_system.h"
#include "game/businesses/shoes/shoe_cleaning_machine.h"
#include "game/businesses/shoes/shoe_cleaning_manager.h"
#include "game/core/clock/day_night_manager.h"
#include "game/events/incidents/event_manager.h"
#include "game/items/inventory/inventory_manager.h"
#include "game/items/item_data.h"
#include "game/items/world/placed_object_storage.h"
#include "game/laundry/customers/customer_spawner_script.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/laundry/tables/dirty_laundry_table_script.h"
#include "game/laundry/tables/folding_table_script.h"
#include "game/laundry/tables/ironing_table_script.h"
#include "game/laundry/tables/laundry_storage_rack_script.h"
#include "game/phone/smartphone_chat_screen.h"
#include "game/phone/smartphone_phone_screen.h"
#include "game/phone/smartphone_ui_script.h"
#include "game/progression/adverts/gift_box_system.h"
#include "game/progression/bills/laundry_bills_system.h"
#include "game/progression/challenges/daily_challenge_manager.h"
#include "game/progression/records/laundry_stat_tracking_system.h"
#include "game/retail/minishop/shop_system.h"
#include "game/retail/vending/vending_machine_manager.h"
#include "game/save/offline_data_manager.h"
#include "game/staff/staff_manager.h"
#include "game/story/chapters/missing/missing_person_system.h"
#include "game/story/chapters/side/side_stories.h"
#include "game/story/chapters/story_reference_manager.h"
#include "game/story/money/money_laundry_system.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/notices/notices.h"
#include "game/ui/tutorials/one_time_pop_up_managers.h"

namespace quellora {
namespace {

/// The clock notices on its next update, and starts the new weekday then.
void StopClockAtMorning() {
    DayNightManager* clock = DayNightManager::Instance();
    // Exactly the limit that GoToNextDay tests with <=, so a second call is refused until the
    // clock has moved on, and no day is skipped by asking twice.
    clock->timeOfDay = clock->dayStartsNightEnds;
    clock->SetTimingDay(0);
}

} // namespace

void LaundryManager::ChangeDay() {
    // Baskets are cleared in three places: tables, machines and racks here, the player's bag and
    // hand next, and those standing in the world with EndShiftClearLaundryBaskets below.
    EndShiftResetAllMachines();
    EndShiftRemoveBasketFromInventory();
    CustomerSpawnerScript::Instance()->DespawnAllCustomers();
    if (auto* bakso = BaksoSystem::Existing()) bakso->OnDayChange();
    if (auto* staff = StaffManager::Existing()) staff->EndShiftAllStaff();
    // Its customer has gone with the others, once the staff has finished what it was cleaning.
    if (auto* carpets = CarpetCleaningSystem::Existing()) carpets->DespawnCarpet();
    PlacedObjectStorage::Instance()->EndShiftClearLaundryBaskets(laundryBasketBuildItemList);
    // GoToNextDay calls this method between its two fades, so the jump of player and clock falls
    // in between as well.
    TeleportPlayer(*playerMorningTeleportPos);
    // The other half of EndShiftAllStaff above. It waits until the old baskets are cleared, so
    // that the staff does not start the new day among them.
    if (auto* staff = StaffManager::Existing()) staff->StartShiftAllStaff();
    StopClockAtMorning();
    if (auto* bills = LaundryBillsSystem::Existing()) bills->DailyCheckAndAddBill();
    if (auto* shop = ShopSystem::Existing()) shop->OnDayChange();
    // The list of printers may hold empty references, which the loop passes over.
    if (auto* printing = ShirtPrintingSystem::Existing()) {
        printing->ClearTempTextureList();
        // A staff member's errand ends with the day, so its mark must not keep the player from the printer.
        for (const Ref<ShirtPrinterMachineScript>& printer : printing->printerMachine)
            if (printer) printer->OnDayChange();
    }
    if (auto* vending = VendingMachineManager::Existing()) vending->OnDayChange();
    if (auto* incidents = events::EventManager::Existing()) incidents->OnDayChange();
    if (auto* money = MoneyLaundrySystem::Existing()) money->OnDayChange();
    if (auto* ride = CoinOperatedRide::Existing(); ride && ride->IsUnlocked()) {
        ride->ResetQueue();
        ride->OnDayChange();
    }
    // Being unlocked does not settle that there is a machine, so Machine() is tested before it is
    // used.
    if (auto* shoes = ShoeCleaningManager::Existing(); shoes && shoes->IsUnlocked() && shoes->Machine()) {
        shoes->Machine()->OnDayChange();
    }
    // Listeners hear of NotStarted before the day count goes up on the next line, so one that asks
    // for CurrentDay at this point still gets the old number.
    SetShiftState(LaundryShiftStateEnum::NotStarted);
    LaundryStatTrackingSystem::Instance()->AddTotalStat(LaundryStatTypeEnum::CurrentDay, 1);
    // The new day number and the reset daily figures both have to be in place before SaveAllData,
    // or a loaded game would go on with those of the day before.
    LaundryStatTrackingSystem::Instance()->ResetDailyStat();
    OfflineDataManager::Instance()->SaveAllData();

    // What follows reaches storage with the next save.
    if (auto* missing = MissingPersonSystem::Existing()) missing->NextDay();
    if (auto* challenges = DailyChallengeManager::Existing()) challenges->NextDay();
    if (auto* phone = SmartphoneUIScript::Existing()) phone->phonePanel->NextDayResetState();
    if (auto* delivery = DeliveryLaundrySystem::Existing()) delivery->ResetNextDay();
    if (auto* giftBox = GiftBoxSystem::Existing()) giftBox->OnDayChange();
    if (auto* quests = QuestManager::Existing()) quests->CompleteCurrentSleepQuests();
    if (auto* dj = StoryReferenceManager::GetStoryInstance<QuestDJDovrinSceneInstance>())
        dj->RespawnLaundryBasketNextDay();
    // A boost covers one day. With the flag off, the next StartShift outside the tutorial shows
    // its opening advert again.
    SetBoostTipOn(false);
}

// Called by the last callback of GoToNextDay's fade, after ChangeDay, so CurrentDay already gives
// the new day everywhere below.
void LaundryManager::GreetNewDay() {
    if (QuestManager::InTutorial()) ShowTutorial(OneTimePopUpTypeEnum::Ch0PhoneRedeemReward, {}, {}, true);
    if (LaundryStatTrackingSystem::Instance()->CurrentDay() == DailyChallengeManager::kFirstDay) {
        // Looks the manager up when it runs, not now, since the tutorial may stay open for a
        // while.
        const auto draw = [] {
            if (auto* challenges = DailyChallengeManager::Existing()) challenges->ResetChallenges(true);
        };
        // The same function fills both callback places, so whichever of the two is called draws
        // the challenges.
        ShowTutorial(OneTimePopUpTypeEnum::TasksAvailable, draw, draw);
    }
    if (auto* phone = SmartphoneUIScript::Existing()) {
        // Separates the chat messages of the old day from those that arrive from now on.
        phone->appChatPanel->CreateDayDivider(true, LaundryStatTrackingSystem::Instance()->CurrentDay());
    }
    ShowNotice("popup-new-bills", {}, PopUpType::Warning);
    if (const auto* shop = ShopSystem::Existing(); shop && shop->IsUnlock())
        ShowNotice("top-popup-minishop-item-trending-info", {}, PopUpType::Warning);
}

void LaundryManager::EndShiftResetAllMachines() {
    // No entry of these lists is tested, so the lists must not hold an empty one.
    for (DirtyLaundryTableScript* table : dirtyTableList) table->ResetState();
    for (FoldingTableScript* table : foldingTableList) table->ResetState();
    for (IroningTableScript* table : ironingTableList) table->ResetState();
    ResetMachines();
    for (LaundryStorageRackScript* rack : storageRackList) rack->ResetState();
}

void LaundryManager::EndShiftRemoveBasketFromInventory() {
    InventoryManager* inventory = InventoryManager::Instance();
    // Goes by the list of basket items, which ChangeDay also uses for the baskets in the world. A
    // new kind of basket that is not in it would outlast the night in both places.
    for (const BuildItem* basket : laundryBasketBuildItemList) {
        inventory->DestroyItemTypeAll(*basket, InventoryTypeEnum::GlobalBag);
        inventory->DestroyItemTypeAll(*basket, InventoryTypeEnum::Hand);
    }
}

} // namespace quellora
