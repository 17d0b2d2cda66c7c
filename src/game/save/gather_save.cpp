/*
 * Copies the live state of the running scene into the save record that the store holds in memory;
 * nothing reaches the disk here. In play, SaveAllData runs GatherSystems for a full save, then
 * GatherGeneral through SaveGeneral, and only afterwards turns the record into text.
 * TellOfWhatLoadingReplaced runs the same pair as a trial, compares the outcome with the loaded
 * game and puts the old record back. Apart from GameManager, the systems are looked up one by one,
 * and a missing one is skipped.
 */
#include "game/save/gather_save.h"

#include "game/businesses/bakso/bakso_system.h"
#include "game/businesses/shirts/shirt_printing_system.h"
#include "game/core/clock/day_night_manager.h"
#include "game/core/clock/light_switch_manager.h"
#include "game/core/cooldown_manager.h"
#include "game/core/game_manager.h"
#include "game/events/incidents/event_manager.h"
#include "game/events/stains/event_chance_spawn_stains.h"
#include "game/items/inventory/inventory_manager.h"
#include "game/items/paint/paintable_surface.h"
#include "game/items/storage/chest.h"
#include "game/items/storage/general_storage_rack.h"
#include "game/items/tools/tools_manager.h"
#include "game/items/trade/bag_upgrade_manager.h"
#include "game/items/world/placed_object_storage.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/phone/deliveries/delivery_system.h"
#include "game/phone/sign/customize_system.h"
#include "game/player/health/player_health_system.h"
#include "game/progression/achievements/achievement_manager.h"
#include "game/progression/bills/laundry_bills_system.h"
#include "game/progression/challenges/daily_challenge_manager.h"
#include "game/progression/codes/redeem_code_script.h"
#include "game/progression/level/level_xp_manager.h"
#include "game/progression/level/rating_manager.h"
#include "game/progression/rank/laundry_tier_system.h"
#include "game/progression/records/laundry_stat_tracking_system.h"
#include "game/progression/skills/skill_manager.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/retail/minishop/shop_system.h"
#include "game/retail/products/product_managers.h"
#include "game/retail/vending/vending_machine_manager.h"
#include "game/save/offline_data_manager.h"
#include "game/staff/staff_manager.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/screens/game_ui_screens_manager.h"
#include "game/ui/settings/control_setup_menu.h"
#include "game/ui/settings/rebinding.h"
#include "game/ui/settings/settings_script.h"

namespace quellora {

// What a system returns here right after loading should match what it was given.
// TellOfWhatLoadingReplaced weighs the two against each other and reports a key that is no longer
// held whole to the player as replaced, with exceptions only for a few values such as the clock,
// the floor items and the daily challenges.
void GatherSystems(OfflineDataManager& store) {
    PlayerData_Storage_Per_Slot& slot = store.slot;

    // Nothing is assigned from this call or the next two: these systems are only told to save, and
    // whatever they hand over has to get there within the call.
    if (auto* quests = QuestManager::Existing()) quests->SaveQuestData();

    if (auto* achievements = AchievementManager::Existing()) achievements->Save();

    if (auto* settings = SettingsScript::Existing()) settings->rebindSaveLoadScript->OnSaveBindings();

    // The items on the floor come between the bag and the quest bag, and are kept also in a scene without a bag.
    InventoryManager* inventory = InventoryManager::Existing();
    if (inventory) {
        slot.handItemsList = inventory->SaveListItem(InventoryTypeEnum::Hand);
        slot.globalBagItemsList = inventory->SaveListItem(InventoryTypeEnum::GlobalBag);
    }
    if (auto* storage = PlacedObjectStorage::Existing()) {
        // An empty result leaves the stored floor items as they are, rather than clearing them.
        // The scene's name goes along because the slot keeps these items by scene.
        if (auto placed = storage->SaveListGroundedItem())
            store.SaveListItemGround(placed->sceneName, std::move(placed->groundItemList));
    }
    if (inventory) {
        slot.questBagItemsList = inventory->SaveListItem(InventoryTypeEnum::QuestBag);
        slot.maxBagSlot = inventory->SaveListItemSlotAmount(InventoryTypeEnum::GlobalBag);
    }

    if (auto* bag = BagUpgradeManager::Existing()) slot.bagUpgradeTier = bag->Save();

    if (auto* chests = ChestSceneInstance::Existing()) store.SaveChest(chests->SaveListChest());

    if (auto* cooldowns = CooldownManager::Existing()) slot.cooldownsList = cooldowns->SaveCooldowns();

    // This list belongs to the global settings, not to the slot. The trial run in
    // TellOfWhatLoadingReplaced restores the slot as a whole but this list by name, so another
    // global field gathered here would have to be restored there too.
    if (auto* editor = GameUIScreensManager::Find<ControlSetupMenu>())
        store.global.controlBtnSaveDataList = editor->SaveControl();

    if (auto* surfaces = PaintableSurfaceManager::Existing()) store.SavePaintableSurfaceData(surfaces->Save());

    if (auto* tools = ToolsManager::Existing()) slot.toolsDataList = tools->Save();

    if (auto* skills = SkillManager::Existing()) slot.unlockedSkillList = skills->SaveUnlockedSkills();

    if (const auto* incidents = events::EventManager::Existing()) {
        slot.eventTimerList = incidents->SaveStandbyTimers();
        slot.activeEventsList = incidents->SaveActiveEvents();
    }

    if (const auto* laundry = LaundryManager::Existing(); laundry && laundry->spawnStainManager)
        slot.spawnedStainList = laundry->spawnStainManager->SaveObjActiveAmount(0);

    if (auto* bills = LaundryBillsSystem::Existing()) {
        slot.laundryWaterBillList = bills->SaveWaterBill();
        slot.laundryElecBillList = bills->SaveElectricityBill();
    }

    if (auto* loan = LaundryLoanSystem::Existing()) slot.laundryCurrentLoanPaidAmt = loan->Save();

    if (auto* ranks = LaundryTierSystem::Existing()) {
        slot.laundryCurrTierIdx = ranks->SaveCurrTierIdx();
        slot.laundryTierCurrXp = ranks->SaveCurrTierXP();
        slot.laundryTierChallengeProgress = ranks->SaveChallengeProgress();
    }

    if (auto* staff = StaffManager::Existing()) slot.staffDataList = staff->SaveStaff();

    if (auto* deliveries = DeliverySystem::Existing()) slot.deliveryOrderDataList = deliveries->SaveItemOnDelivery();

    if (auto* racks = GeneralStorageRackManager::Existing()) slot.generalStorageRackDataList = racks->Save();

    // The state is stored as a bare number, so renumbering what Save returns would change the
    // meaning of games already stored.
    if (auto* lightSwitch = LightSwitchManager::Existing())
        slot.lightSwitchState = static_cast<int>(lightSwitch->Save());

    // GetPlayerData takes a slot's day count from the total statistics, from the entry of type 0,
    // and not from currDay. An entry with the value 12 is shown as 12 days; without one it shows
    // 0.
    if (auto* stats = LaundryStatTrackingSystem::Existing()) {
        slot.laundryStatsDataList = stats->SaveTotalStat();
        slot.laundryStatsDailyDataList = stats->SaveDailyStat();
    }

    if (auto* upgrades = LaundryUpgradeManager::Existing()) {
        slot.laundryUpgradeUnlockedList = upgrades->Save();
        slot.laundryFeatureUnlockedList = upgrades->SaveFeatures();
    }

    if (auto* printing = ShirtPrintingSystem::Existing()) slot.shirtPrinterInkCartridgeAmt = printing->Save();

    if (const auto* shop = ShopSystem::Existing()) {
        slot.minishopShelfContentData = shop->Save();
        // Shelves and products are gathered separately: without a product manager the shelves are
        // refreshed while the products keep their earlier value.
        if (shop->productManager) slot.minishopProductData = shop->productManager->Save();
    }

    if (const auto* vending = VendingMachineManager::Existing()) {
        slot.vendingMachineContentData = vending->Save();
        if (vending->productManager) slot.vendingProductData = vending->productManager->Save();
    }

    // The day counter and the reset timestamp outlive the game they are gathered into, as
    // ResetAllData carries both over into the new one.
    if (auto* challenges = DailyChallengeManager::Existing()) {
        slot.dailyChallengeData = challenges->Save();
        slot.dailyChallengePcDayCounter = challenges->SavePcDayCounter();
        slot.dailyChallengeMobileLastResetTimestamp = challenges->SaveMobileLastResetTimestamp();
    }

    if (const auto* bakso = BaksoSystem::Existing()) slot.baksoIngredientData = bakso->Save();

    if (auto* codes = RedeemCodeScript::Existing()) slot.randomizedRedeemCodesList = codes->Save();

    if (const auto* signs = CustomizeSystem::Existing()) {
        slot.equippedSignId = signs->SaveEquipedSign();
        slot.unlockedSignId = signs->SaveListOwnedSign();
    }
}

// Also runs for a save that does not gather the systems, so such a save pairs current money with,
// say, the staff list of the last full gathering. GameManager is used without a check: callers
// must have made sure that it exists, as SaveGeneral does by asking IsInPlay.
void GatherGeneral(PlayerData_Storage_Per_Slot& slot) {
    const GameManager& game = *GameManager::Instance();
    slot.money = game.GetCurrency(MoneyType::Lp);
    slot.moneyMp = game.GetCurrency(MoneyType::Crystal);
    slot.moneyTicket = game.GetCurrency(MoneyType::Ticket);
    slot.moneyCoin = game.GetCurrency(MoneyType::Coin);

    if (auto* level = LevelXPManager::Existing()) slot.totalLevelXP = level->totalXP;

    if (auto* rating = RatingManager::Existing()) slot.totalRatingXP = rating->totalXP;

    slot.currBoostTip = game.boostTip;

    if (auto* clock = DayNightManager::Existing()) {
        slot.currTime = clock->timeOfDay;
        // After a save without GatherSystems this day can be ahead of the day count in the
        // statistics, which are not refreshed here.
        slot.currDay = static_cast<int>(clock->GetDayID());
    }

    if (auto* health = PlayerHealthSystem::Existing()) {
        slot.currHealth = health->SaveHealth();
        slot.currMaxHealth = health->SaveMaxHealth();
    }
}

} // namespace quellora
