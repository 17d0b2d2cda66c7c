/*
 * Passes the loaded slot to the scene's systems in one straight run, wallets first and shop signs
 * last. Each system is looked up through a call that may give null, so every step stands behind
 * its own check. Where WasReadWhole reports a list as incomplete, the missing entries are worked
 * out from other records on a local copy, and the slot itself stays as it was loaded. Raising
 * isFinishLoading near the end marks the hand-over as done for the rest of the game; only the area
 * music and the signs follow it.
 */
#include "game/core/hand_over_save.h"

#include "game/businesses/bakso/bakso_system.h"
#include "game/core/clock/day_night_manager.h"
#include "game/core/clock/light_switch_manager.h"
#include "game/core/collections.h"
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
#include "game/player/hands/pickup_place_script.h"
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
#include "game/save/offline_data_manager.h"
#include "game/save/stored_saves.h"
#include "game/staff/staff_manager.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/hud/hygiene_bar.h"
#include "game/ui/hud/money_hud_display_script.h"
#include "game/ui/map/map_screen_script.h"
#include "game/ui/screens/game_ui_screens_manager.h"
#include "game/ui/settings/control_setup_menu.h"
#include "game/ui/settings/settings_script.h"

namespace quellora {

void HandOverSave(const OfflineDataManager& store, GameManager& game) {
    const PlayerData_Storage_Per_Slot& slot = store.slot;

    game.SetCurrency(MoneyType::Lp, slot.money);
    // A saved debt ends as an empty wallet: -250 is set and then replaced with 0. SetCurrency
    // raises the wallet's event each time, so a listener hears both values, the 0 last.
    if (slot.money < 0) game.SetCurrency(MoneyType::Lp, 0);
    game.SetCurrency(MoneyType::Crystal, slot.moneyMp);
    game.SetCurrency(MoneyType::Ticket, slot.moneyTicket);
    game.SetCurrency(MoneyType::Coin, slot.moneyCoin);
    game.boostTip = slot.currBoostTip;

    if (auto* level = LevelXPManager::Existing()) level->LoadLevel(slot.totalLevelXP);

    // The slot keeps the day as a plain value, and the cast does not check that it names a DayID.
    if (auto* clock = DayNightManager::Existing()) clock->Load(slot.currTime, static_cast<DayID>(slot.currDay));

    if (auto* rating = RatingManager::Existing()) rating->LoadLevel(slot.totalRatingXP);

    // A log that was not read whole is completed further down, once the upgrades know which rooms
    // and businesses are open.
    if (auto* quests = QuestManager::Existing()) quests->LoadQuestData(slot.questDataList);

    if (auto* skills = SkillManager::Existing()) skills->LoadUnlockedSkills(slot.unlockedSkillList);

    if (auto* inventory = InventoryManager::Existing()) {
        // The bag's slot count goes in ahead of the item lists, so the saved size is in place when
        // the items arrive.
        inventory->LoadListItemSlotAmount(InventoryTypeEnum::GlobalBag, slot.maxBagSlot);
        inventory->LoadListItem(InventoryTypeEnum::Hand, slot.handItemsList);
        inventory->LoadListItem(InventoryTypeEnum::GlobalBag, slot.globalBagItemsList);
        inventory->LoadListItem(InventoryTypeEnum::QuestBag, slot.questBagItemsList);
    }

    if (auto* bag = BagUpgradeManager::Existing()) bag->Load(slot.bagUpgradeTier);

    if (auto* achievements = AchievementManager::Existing()) achievements->Load(slot.achievementDataList);

    if (auto* settings = SettingsScript::Existing()) settings->LoadSetting();

    // The wallets were filled at the top, so both displays are set up when the balances are
    // already the saved ones.
    if (const auto* screens = GameUIScreensManager::Existing()) {
        if (screens->moneyDisplayHUD) screens->moneyDisplayHUD->Init();
        if (screens->hudCurrencyDisplay) screens->hudCurrencyDisplay->Init();
    }

    // The control layout comes from the global part of the store, not from the slot, so it does
    // not depend on which slot is played.
    if (auto* editor = GameUIScreensManager::Find<ControlSetupMenu>())
        editor->LoadControl(store.global.controlBtnSaveDataList);

    // This gets no records of its own. The list of items in the hand has gone to the inventory by
    // now, so keep this step after that one.
    if (auto* hand = PickupPlaceScript::Existing()) hand->LoadObjectsInHand();

    if (auto* health = PlayerHealthSystem::Existing()) {
        // The maximum goes first, so the saved limit is known by the time the current health
        // arrives.
        health->LoadMaxHealth(slot.currMaxHealth);
        health->LoadHealth(slot.currHealth);
    }

    if (auto* codes = RedeemCodeScript::Existing()) codes->Load(slot.randomizedRedeemCodesList);

    if (auto* cooldowns = CooldownManager::Existing()) cooldowns->LoadCooldowns(slot.cooldownsList);

    if (auto* chests = ChestSceneInstance::Existing()) chests->LoadListChest(slot.chestDataList);

    if (auto* surfaces = PaintableSurfaceManager::Existing()) surfaces->Load(slot.paintableSurfaceDataList);

    if (auto* incidents = events::EventManager::Existing()) {
        incidents->LoadActiveEvents(slot.activeEventsList);
        incidents->LoadStandbyTimers(slot.eventTimerList);
    }

    if (auto* ranks = LaundryTierSystem::Existing()) {
        ranks->Load(slot.laundryCurrTierIdx, slot.laundryTierCurrXp, slot.laundryTierChallengeProgress);
    }

    if (auto* deliveries = DeliverySystem::Existing()) deliveries->LoadItemOnDelivery(slot.deliveryOrderDataList);

    // After the deliveries, since an item that lies in a tool's slot may have to leave in a crate.
    if (auto* tools = ToolsManager::Existing()) tools->Load(slot.toolsDataList);

    if (auto* racks = GeneralStorageRackManager::Existing()) racks->Load(slot.generalStorageRackDataList);

    if (auto* lightSwitch = LightSwitchManager::Existing())
        lightSwitch->Load(static_cast<LightSwitchStateEnum>(slot.lightSwitchState));

    if (auto* stats = LaundryStatTrackingSystem::Existing()) {
        stats->LoadTotalStat(slot.laundryStatsDataList);
        stats->LoadDailyStat(slot.laundryStatsDailyDataList);
    }

    if (auto* upgrades = LaundryUpgradeManager::Existing()) {
        upgrades->LoadFeatures(slot.laundryFeatureUnlockedList);
        // A copy, because the slot is const and rooms may be added below.
        std::vector<std::string> rooms = slot.laundryUpgradeUnlockedList;
        // Lost, the list still holds the rooms that the other records show in use.
        if (!WasReadWhole("laundryUpgradeUnlockedList")) {
            // The saved stain list is asked rather than the scene, since the stains themselves are
            // loaded only after the upgrades.
            if (auto* laundry = LaundryManager::Existing(); laundry && laundry->spawnStainManager) {
                for (const LaundryRoomIDEnum room : laundry->spawnStainManager->RoomsWithStains(slot.spawnedStainList))
                    AddOnce(rooms, EnumName(room));
            }
            // So do the furniture and machines placed in a room, and the staff hired to work there.
            std::vector<Vec3> places;
            // Placed objects are kept per scene, so the storage's own scene name selects the list.
            // They yield positions, not room names; the upgrade manager is left to match them to
            // rooms.
            if (const auto* storage = PlacedObjectStorage::Existing())
                places = storage->PlacesOf(store.GetListItemGroundThisScene(storage->GetEntity()->GetScene()->Name()));
            if (auto* staff = StaffManager::Existing()) {
                // The staff are loaded further down, so the places of the hired come from their
                // records too.
                const std::vector<Vec3> hired = staff->PlacesOfHired(slot.staffDataList);
                places.insert(places.end(), hired.begin(), hired.end());
            }
            upgrades->AddRoomsInUse(rooms, places);
        }
        // Must follow the repair above, or the rooms found through stains, objects and staff would
        // not be part of what is loaded.
        upgrades->Load(rooms);
        // A quest log that was not read whole begins again no lesson of a room or a business that is open.
        if (auto* quests = QuestManager::Existing(); quests && !WasReadWhole("questDataList")) {
            // Needs both sides loaded: the quest log from the start of the run, and the rooms from
            // the line above, which decide what counts as open.
            for (const std::string_view lesson : upgrades->LessonsOfWhatIsOpen()) quests->ClaimWhatTheLogLost(lesson);
        }
    }

    if (auto* laundry = LaundryManager::Existing(); laundry && laundry->spawnStainManager) {
        // Kept after the upgrades, whose repair reads the same saved list.
        laundry->spawnStainManager->Load(slot.spawnedStainList);
        // The HUD's bar was set up before the stains came back.
        if (auto* hygiene = FindComponent<HUDHygiene>()) hygiene->InitializeHUD();
    }

    if (auto* bills = LaundryBillsSystem::Existing()) bills->Load(slot.laundryWaterBillList, slot.laundryElecBillList);

    if (auto* loan = LaundryLoanSystem::Existing()) loan->Load(slot.laundryCurrentLoanPaidAmt);

    if (auto* staff = StaffManager::Existing()) staff->LoadStaff(slot.staffDataList);

    if (auto* bakso = BaksoSystem::Existing()) bakso->Load(slot.baksoIngredientData);

    if (auto* challenges = DailyChallengeManager::Existing()) {
        // The last argument is true when the timestamp was not read whole, which tells the manager
        // that the value beside it may not be the saved one. The counters go in before the
        // challenges themselves.
        challenges->LoadResetCounter(slot.dailyChallengePcDayCounter, slot.dailyChallengeMobileLastResetTimestamp,
                                     !WasReadWhole("dailyChallengeMobileLastResetTimestamp"));
        challenges->Load(slot.dailyChallengeData);
    }

    if (auto* map = MapScreenScript::Existing()) map->Init();

    // From here IsSettingUp() depends on the waiting count alone: with two systems still waiting
    // it is true, and it turns false when the count reaches 0. A new step that others wait for
    // belongs above this line.
    game.isFinishLoading = true;

    // The clock already holds the saved time, so the music starts in the phase the player left.
    if (auto* clock = DayNightManager::Existing()) game.StartSceneBGM(*clock);

    if (auto* signs = CustomizeSystem::Existing()) {
        std::vector<std::string> owned = slot.unlockedSignId;
        // Lost, the list still owns the sign that hangs.
        if (!WasReadWhole("unlockedSignId")) AddOnce(owned, slot.equippedSignId);
        // Ownership goes in before the equipped sign, so the sign to hang is already among the
        // owned ones even when the list was lost.
        signs->LoadListOwnedStudioSign(owned);
        signs->LoadEquipedSign(slot.equippedSignId);
    }
}

} // namespace quellora
