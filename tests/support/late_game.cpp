/*
 * Turns a running game into one far advanced by calling the game's own managers instead of
 * playing, and reads stored saves from the fixtures. GrowIntoALateGame raises level, rank and
 * money, buys and places things, and passes three days. GrowIntoAFinishedGame starts with all of
 * that, then opens the businesses, staffs and stocks them, tells the story and signs in to the
 * cloud. The helpers keep no state of their own: they work on the managers' shared instances, so
 * the order of the calls matters. SitThrough stands between many steps to let cut-scenes and
 * windows pass before the next one.
 */
#include "support/late_game.h"

#include "engine/physics/rigidbody.h"
#include "engine/platform/preferences.h"
#include "game/businesses/bakso/bakso_system.h"
#include "game/businesses/bakso/gerobak_bakso.h"
#include "game/businesses/shirts/shirt_printing_system.h"
#include "game/core/data_manager.h"
#include "game/core/game_input_manager.h"
#include "game/core/game_manager.h"
#include "game/events/combat/boss_fight_chain.h"
#include "game/events/incidents/event_manager.h"
#include "game/events/stains/event_chance_spawn_stains.h"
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
#include "game/retail/minishop/shelf_row.h"
#include "game/retail/minishop/shop_system.h"
#include "game/retail/minishop/shopping_shelf.h"
#include "game/retail/products/product_managers.h"
#include "game/retail/vending/vending_machine.h"
#include "game/retail/vending/vending_machine_manager.h"
#include "game/save/cloud_sync.h"
#include "game/save/offline_data_manager.h"
#include "game/save/stored_saves.h"
#include "game/staff/staff_manager.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/map/map_screen_script.h"
#include "game/ui/windows/ui_utility_manager.h"
#include "support/game_test.h"

namespace quellora {
namespace {

constexpr int kRank = 6;

std::string ReadFixture(std::string_view name) {
    return DataFolder(SourceFolder() / "tests/fixtures").Read(name).value();
}

// Never returns null: an unknown id throws StepFailed with its name, so callers use the result
// unchecked.
BuildItem* Item(std::string_view id) {
    BuildItem* item = DataManager::Instance()->GetBuildItemData(id);
    if (!item) throw StepFailed("there is no item {}", id);
    return item;
}

// The first wait gives a cut-scene time to begin; without it the condition could hold at once,
// before the scene has started. The pop-up window is closed only afterwards, so a call takes at
// least 3 + 3 + 1 = 7 seconds of play.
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
    // Five passes, for ranks 1 to 5, each add the XP and the challenge progress before asking for
    // the move up, which brings a game at rank 1 to rank 6.
    for (int rank = 1; rank < kRank; ++rank) {
        ranks.AddXP(ranks.XpRequired());
        ranks.AddAllChallengesProgress(100000);
        ranks.CheckTierUp();
    }
    // Rank 6 gets its required XP but only 7 of challenge progress and no CheckTierUp, so the next
    // climb is left under way.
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
        // Only features already unlocked are raised, by one upgrade each, and the wait comes only
        // when the upgrade reports success.
        if (feature.isUnlocked && upgrades.UpgradeFeature(feature.featureID)) SitThrough(player);
    }
    for (const SkillData* skill : AllAssets<SkillData>()) {
        if (skill->skillLevel <= 1) SkillManager::Instance()->BuySkill(skill->skillID);
    }
    ToolsManager& tools = *ToolsManager::Instance();
    for (const ToolsContainerClass& tool : tools.toolsList) {
        // This tool is neither unlocked nor upgraded here; for the others, unlocking comes before
        // the single upgrade.
        if (tool.typeEnum == ToolTypeEnum::Gunting) continue;
        if (!tool.IsOwned()) tools.UnlockTool(tool.typeEnum);
        tools.UpgradeTool(tool.typeEnum);
    }
}

// Sets an object down as if it had come from a save. The body is made kinematic so that physics
// does not move it, and the placed flag is set before the event, so that listeners find the object
// already placed. The item's template needs both a Rigidbody and a PickablesScript.
Entity& Place(std::string_view id, Vec3 position, float yaw) {
    Entity* object = Instantiate(Item(id)->TemplateObject(), position, AngleAxis(yaw, kUp),
                                 PlacedObjectStorage::Instance()->objectParent);
    object->Get<Rigidbody>()->SetKinematic(true);
    object->Get<PickablesScript>()->SetIsPlaced(true);
    object->Get<PickablesScript>()->OnLoadedAsPlacedItem.Invoke();
    return *object;
}

void PlaceRow(std::initializer_list<std::string_view> ids, Vec3 start, Vec3 step, float yaw) {
    // The exchange hands over the old position and moves start on: from x = -3.3 with a step of 1,
    // four machines stand at -3.3, -2.3, -1.3 and -0.3.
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
    // Asks for an empty rack again, since the one found before has just been loaded.
    GeneralStorageRackManager::Instance()->GetEmptyRack()->Load("paint-mint", "mint|7");
}

void BuyASign() {
    SignItemData* sign = AllAssets<SignItemData>().at(1);
    CustomizeSystem::Instance()->UnlockSign(sign);
    CustomizeSystem::Instance()->EquipSign(sign);
}

void LeaveMarksOnTheTown() {
    // Most of these marks are written straight into the save store, as if earlier play had left
    // them there; the quest is started through its manager.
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

/// Starts, progresses and claims a quest that the content has, unless it is claimed.
void Claim(const std::string& quest) {
    QuestManager& quests = *QuestManager::Instance();
    const QuestData* data = quests.GetQuestData(quest);
    // An unknown or already claimed quest is left alone, which lets ClaimChain be given a range
    // with gaps in it.
    if (!data || QuestManager::IsClaimed(quest)) return;
    quests.StartQuest(quest);
    // Progress is at least 1, so a quest whose maximum is 0 still gets a step before it is
    // claimed.
    quests.AddQuestProgress(quest, std::max(1, static_cast<int>(quests.GetMaxProgress(*data))));
    quests.ClaimCompletedQuest(quest);
}

void ClaimChain(std::string_view prefix, int steps) {
    for (int step = 1; step <= steps; ++step) Claim(fmt::format("{}-{}", prefix, step));
}

void OpenEveryBusiness(PlayerDriver& player) {
    LaundryUpgradeManager& upgrades = *LaundryUpgradeManager::Instance();
    using Room = LaundryRoomIDEnum;
    // Written with Room:: because CarpetCleaning is both a room and a feature, and the features'
    // names are brought in unqualified below.
    for (const auto room :
         {Room::PrintingRoom, Room::AutomaticLaundryTopRoom, Room::StockStorageRoom, Room::CarpetCleaning}) {
        if (upgrades.UnlockRoom(room)) SitThrough(player);
    }
    using enum LaundryFeatureIDEnum;
    for (const auto feature : {MiniShop, PrintingBaju, Delivery, VendingMachineSoda, VendingMachineWater, GerobakBakso,
                               ShoeCleaning, CarpetCleaning, Toilet}) {
        if (upgrades.UnlockFeature(feature)) SitThrough(player);
    }
    // Their lessons, which would otherwise keep each business to its first steps.
    for (const auto& [lesson, steps] : {std::pair{"tutorial-minishop", 8},
                                        {"tutorial-vending", 6},
                                        {"tutorial-shoe", 10},
                                        {"tutorial-printing", 10},
                                        {"tutorial-carpet", 7},
                                        {"tutorial-bakso", 10},
                                        {"tutorial-delivery-laundry", 10}}) {
        ClaimChain(lesson, steps);
        SitThrough(player);
    }
}

void HireEveryone() {
    for (const char* role :
         {"washer", "folder", "cashier", "printing", "restocker", "cleaner", "bakso", "carpet", "laundry-delivery"})
        StaffManager::Instance()->UnlockStaff(role, true, true);
}

void Stock() {
    ShopSystem& shop = *ShopSystem::Instance();
    std::vector<Ref<BuildItem>> products = shop.productManager->GetProductItemList();
    // Pairs shelf and product by position and stops at the shorter list: with 4 shelves and 10
    // products, only the first 4 products are used. A shelf that is gone or has no rows is skipped
    // together with its product.
    for (size_t i = 0; i < shop.shoppingShelves.size() && i < products.size(); ++i) {
        if (ShoppingShelf* shelf = shop.shoppingShelves[i].shelf.Get(); shelf && !shelf->shelfRows.empty())
            shelf->shelfRows[0]->LoadRowContent(products[i].Get(), 12);
    }
    VendingMachineManager& vending = *VendingMachineManager::Existing();
    for (const VendingMachineProduct& product : vending.productManager->products) {
        // Asked anew for each product, as the rows filled so far may change the answer; without a
        // row the product is left out.
        const VendingTarget target = vending.GetShelfToRestock(product.product.Get(), product.type, true);
        if (target.row) target.row->LoadRowContent(product.product.Get(), 6);
    }
    GerobakBakso& cart = *BaksoSystem::Instance()->Cart();
    using enum BaksoIngredient;
    for (const auto ingredient : {Micin, KecapManis, Sambal, Kuah, Bakso}) cart.RefilStock(ingredient, 5);
    ShirtPrintingSystem::Instance()->Load(9);
}

/// The first chapter told to its end, and the money laundering half told: its next bags wait to be cleaned.
void TellTheStory(PlayerDriver& player) {
    for (int step = 1; step <= 15; ++step) {
        Claim(fmt::format("Story1-{}", step));
        SitThrough(player);
    }
    for (int step = 1; step <= 6; ++step) {
        Claim(fmt::format("money-laundering-{}", step));
        SitThrough(player);
    }
    // The friend's story, begun in the late game, is tracked again.
    MapScreenScript::Existing()->SetMapMarkerForQuest(*QuestManager::Instance()->GetQuestNPC("friend-sari-1"));
}

void MakeTrouble(PlayerDriver& player) {
    events::EventManager& incidents = *events::EventManager::Existing();
    incidents.EnablePeacefulMode(false);
    for (const events::Event& entry : incidents.events) {
        if (entry.Kind()->eventID == "event-bocah-grafiti") incidents.ExecuteEvent(entry.Kind());
    }
    LaundryManager::Instance()->spawnStainManager->SpawnAllLantaiKotor();
    player.Wait(2);
}

/// From the menu, and back into the game.
void SignInToTheCloud(PlaytestGame& game) {
    // Saved before the main scene is left for the menu; a failed save stops here instead of
    // carrying on to the sign-in.
    if (!OfflineDataManager::Instance()->SaveAllData()) throw StepFailed("the finished game did not save");
    game.LoadScene("Main Menu");
    game.player.Wait(1);
    // A new device asks for its language first.
    if (game.player.Sees("Which language would you like to play in?")) game.player.Click("Confirm Language");
    game.player.Click("Login Button");
    game.player.WaitUntil([] { return OfflineDataManager::Instance()->global.isLoggedIn; }, "the cloud's sign-in");
    game.player.Wait(2);
    game.LoadScene("Main Scene");
    game.player.Wait(2);
}

} // namespace

// A name such as "late" stands for two files, late_settings.json and late_slot.json; if either
// cannot be read, value() throws and no half save is returned.
LateSave LateSave::Read(std::string_view name) {
    return {ReadFixture(fmt::format("{}_settings.json", name)), ReadFixture(fmt::format("{}_slot.json", name))};
}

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
    // Each day takes two calls, the end of the shift and the move to the next day, with time after
    // both for a scene. The pockets, storage and orders are filled below, after the three days, so
    // that these day changes do not act on them.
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

void GrowIntoAFinishedGame(PlaytestGame& game) {
    PlayerDriver& player = game.player;
    GrowIntoALateGame(game);
    GameManager::Instance()->AddCurrency(MoneyType::Lp, 200000);
    OpenEveryBusiness(player);
    HireEveryone();
    // Follows OpenEveryBusiness, as it works on the shelves, the vending machines and the cart
    // that belong to those businesses.
    Stock();
    TellTheStory(player);
    // Two more days pass with the staff hired and the shelves stocked, five in all with those of
    // GrowIntoALateGame.
    for (int day = 0; day < 2; ++day) {
        LaundryManager::Instance()->ManualEndShift();
        SitThrough(player);
        LaundryManager::Instance()->GoToNextDay();
        SitThrough(player);
    }
    SignInToTheCloud(game);
    // Comes last because the sign-in leaves the main scene and loads it again, which could clear
    // away fresh stains and a running incident.
    MakeTrouble(player);
}

} // namespace quellora
