#include "support/late_game.h"

#include "engine/physics/rigidbody.h"
#include "engine/platform/preferences.h"
#include "game/core/data_manager.h"
#include "game/core/game_input_manager.h"
#include "game/core/game_manager.h"
#include "game/events/combat/boss_fight_chain.h"
#include "game/items/inventory/inventory_manager.h"
#include "game/items/item_data.h"
#include "game/items/paint/paintable_surface.h"
#include "game/items/storage/chest.h"
#include "game/items/storage/general_storage_rack.h"
#include "game/items/tools/tools_manager.h"
#include "game/items/trade/bag_upgrade_manager.h"
#include "game/items/world/pickables_script.h"
#include "game/items/world/placed_object_storage.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/laundry/machines/laundry_machine.h"
#include "game/phone/deliveries/delivery_system.h"
#include "game/phone/sign/customize_system.h"
#include "game/phone/sign/shop_sign.h"
#include "game/player/health/player_health_system.h"
#include "game/progression/bills/laundry_bills_system.h"
#include "game/progression/challenges/daily_challenge_manager.h"
#include "game/progression/level/level_xp_manager.h"
#include "game/progression/level/rating_manager.h"
#include "game/progression/rank/laundry_tier_system.h"
#include "game/progression/records/laundry_stat_tracking_system.h"
#include "game/progression/skills/skill_manager.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/save/offline_data_manager.h"
#include "game/save/stored_saves.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/windows/ui_utility_manager.h"
#include "support/game_test.h"

namespace quellora {
namespace {

constexpr int kRank = 6;

std::string ReadFixture(std::string_view name) {
    return DataFolder(SourceFolder() / "tests/fixtures").Read(name).value();
}

BuildItem* Item(std::string_view id) {
    BuildItem* item = DataManager::Instance()->GetBuildItemData(id);
    if (!item) throw StepFailed("there is no item {}", id);
    return item;
}

void SitThrough(PlayerDriver& player) {
    player.Wait(3);
    player.WaitUntil([] { return !GameInputManager::Instance()->IsInTimelineCutscene(); }, "the cut-scene to end");
    player.Wait(3);
    UIUtilityManager::Instance()->ClosePopUpWindow();
    player.Wait(1);
}

void RiseInTheWorld() {
    GameManager& game = *GameManager::Instance();
    game.AddCurrency(MoneyType::Lp, 90000);
    game.AddCurrency(MoneyType::Crystal, 40);
    game.boostTip = 3;
    while (!LevelXPManager::Instance()->IsRequiredLevelMet(15)) LevelXPManager::Instance()->AddXP(100);
    while (!RatingManager::Instance()->IsRequiredLevelMet(4)) RatingManager::Instance()->AddXP(100);

    LaundryTierSystem& ranks = *LaundryTierSystem::Instance();
    for (int rank = 1; rank < kRank; ++rank) {
        ranks.AddXP(ranks.XpRequired());
        ranks.AddAllChallengesProgress(100000);
        ranks.CheckTierUp();
    }
    ranks.AddXP(ranks.XpRequired());
    ranks.AddAllChallengesProgress(7);

    LaundryStatTrackingSystem& stats = *LaundryStatTrackingSystem::Instance();
    stats.AddTotalStat(LaundryStatTypeEnum::CurrentDay, 50);
    stats.AddTotalAndDailyStat(LaundryStatTypeEnum::ClothesCustomersServed, 480);
    stats.AddTotalAndDailyStat(LaundryStatTypeEnum::MoneyGained, 21430.5f);
    LaundryLoanSystem::Instance()->PayLoan(1500);
}

/// Leaves something of each kind still to be bought.
void BuyUpgrades(PlayerDriver& player) {
    LaundryUpgradeManager& upgrades = *LaundryUpgradeManager::Instance();
    using enum LaundryRoomIDEnum;
    for (const auto room : {SmallLeftRoom, AutomaticLaundryBottomRoom, SmallBottomRoom, BigRoom}) {
        upgrades.UnlockRoom(room);
        SitThrough(player);
    }
    for (const LaundryUpgradeFeatureContainer& feature : upgrades.unlockableFeatures) {
        if (feature.isUnlocked && upgrades.UpgradeFeature(feature.featureID)) SitThrough(player);
    }
    for (const SkillData* skill : AllAssets<SkillData>()) {
        if (skill->skillLevel <= 1) SkillManager::Instance()->BuySkill(skill->skillID);
    }
    ToolsManager& tools = *ToolsManager::Instance();
    for (const ToolsContainerClass& tool : tools.toolsList) {
        if (tool.typeEnum == ToolTypeEnum::Gunting) continue;
        if (!tool.IsOwned()) tools.UnlockTool(tool.typeEnum);
        tools.UpgradeTool(tool.typeEnum);
    }
}

Entity& Place(std::string_view id, Vec3 position, float yaw) {
    Entity* object = Instantiate(Item(id)->TemplateObject(), position, AngleAxis(yaw, kUp),
                                 PlacedObjectStorage::Instance()->objectParent);
    object->Get<Rigidbody>()->SetKinematic(true);
    object->Get<PickablesScript>()->SetIsPlaced(true);
    object->Get<PickablesScript>()->OnLoadedAsPlacedItem.Invoke();
    return *object;
}

void PlaceRow(std::initializer_list<std::string_view> ids, Vec3 start, Vec3 step, float yaw) {
    for (const std::string_view id : ids) Place(id, std::exchange(start, start + step), yaw);
}

void Furnish() {
    PlaceRow({"washer-3", "washer-2", "dryer-3", "dryer-2"}, {-3.3f, 0, 8.4f}, {1, 0, 0}, 180);
    PlaceRow({"washer-suit", "washer-sheet", "washer-costume", "dryer-1"}, {5, 0, 8.4f}, {1.1f, 0, 0}, 180);
    PlaceRow({"coin-washer-1", "coin-washer-2", "coin-washer-3"}, {-14.3f, 0, 1}, {0, 0, 1.1f}, 90);
    PlaceRow({"plastic-stool", "side-table", "potted-plant"}, {-8.3f, 0, 0.8f}, {0, 0, 1}, 90);
    for (PaintableSurfaceScript* wall : FindComponents<PaintableSurfaceScript>()) wall->ApplyPaint("mint");
}

void FillPockets() {
    InventoryManager& inventory = *InventoryManager::Instance();
    for (const char* id : {"plastic-stool", "washer-1", "paint-sky"})
        inventory.AddItem(Item(id), {.type = InventoryTypeEnum::Hand});
    for (const char* id : {"potted-plant", "side-table", "dryer-1", "coin-washer-1", "paint-sky"})
        inventory.AddItem(Item(id));
}

void FillStorage() {
    BagUpgradeManager::Instance()->UpgradeTier();
    Chest& chest = *Inspector::Find("House Chest").Get<Chest>();
    for (const char* id : {"cactus", "vase", "paint-rose", "washer-2"}) chest.AddItem(Item(id));
    GeneralStorageRackManager::Instance()->GetEmptyRack()->Load("tea-set", "");
    GeneralStorageRackManager::Instance()->GetEmptyRack()->Load("paint-mint", "mint|7");
}

void BuyASign() {
    SignItemData* sign = AllAssets<SignItemData>().at(1);
    CustomizeSystem::Instance()->UnlockSign(sign);
    CustomizeSystem::Instance()->EquipSign(sign);
}

void LeaveMarksOnTheTown() {
    OfflineDataManager& store = *OfflineDataManager::Instance();
    store.SaveDemolishObject("guard-post-crate", 3);
    store.SaveDemolishObject("park-old-wall", 2);
    store.SaveGenericThrowableSystem("park-clean-up", {2, 1});
    store.slot.easterEggList.push_back("guard-post-fabric-softener");
    store.slot.buyableUnlockedList.push_back("office-chest");
    QuestManager::Instance()->StartQuest("friend-sari-1");
    store.SaveGenericFloatWithId(BossFightChain::WON_FIGHTS_ID, 2);
}

void Order() {
    DeliverySystem& deliveries = *DeliverySystem::Instance();
    deliveries.AddItemOnDelivery(Item("dryer-2"), 4);
    deliveries.AddItemOnDelivery(Item("jukebox"), 3);
    deliveries.AddItemOnDelivery(Item("washer-2"), 0);
    deliveries.AddItemOnDelivery(Item("side-table"), 0);
}

} // namespace

LateSave LateSave::Read() { return {ReadFixture("late_settings.json"), ReadFixture("late_slot.json")}; }

void LateSave::Launch(PlaytestGame& game) const {
    game.Launch();
    SaveDataLocally(settings, slot, 0);
}

void GrowIntoALateGame(PlaytestGame& game) {
    PlayerDriver& player = game.player;
    RiseInTheWorld();
    SitThrough(player);
    BuyUpgrades(player);
    Furnish();
    for (int day = 0; day < 3; ++day) {
        LaundryManager::Instance()->ManualEndShift();
        SitThrough(player);
        LaundryManager::Instance()->GoToNextDay();
        SitThrough(player);
    }
    Place("washer-1", {-7, 0, 8.4f}, 180).Get<LaundryMachine>()->InitRusak();
    FillPockets();
    DailyChallengeManager::Instance()->ResetChallenges(true);
    FillStorage();
    BuyASign();
    Order();
    LeaveMarksOnTheTown();
    PlayerHealthSystem::Existing()->ReduceHealth(15, false);
    player.Wait(3);
}

} // namespace quellora
