/*
 * Takes one dirty money bag from the player, lets the cleaning minigame run on it and returns it
 * cleaned. The display copy on the table marks it as occupied and also carries the colour that the
 * cleaned bag must keep. The give and minigame interactions follow that copy: giving is open
 * without a bag, playing with one.
 */
#include "game/laundry/tables/money_laundry_table.h"

#include "game/items/item_data.h"
#include "game/items/world/pickables_script.h"
#include "game/laundry/minigames/money/money_laundry_minigame.h"
#include "game/laundry/minigames/table/table_minigame_manager.h"
#include "game/laundry/tables/table_items.h"
#include "game/progression/level/level_xp_manager.h"
#include "game/story/chapters/side/quest_money_laundering_scene_instance.h"
#include "game/story/money/money_bag.h"
#include "game/ui/notices/notices.h"

namespace quellora {

REGISTER_COMPONENT(MoneyLaundryTable);

void MoneyLaundryTable::Describe(Fields& fields) {
    MinigameTable::Describe(fields);
    fields.Required("bagPos", bagPos);
    fields.Operation("GiveMoneyBag", &MoneyLaundryTable::GiveMoneyBag);
    fields.Operation("InteractMinigame", &MoneyLaundryTable::InteractMinigame);
    fields.Operation("ResetTable", &MoneyLaundryTable::ResetTable);
}

void MoneyLaundryTable::GiveMoneyBag(Entity* item) {
    // The pickable component is required too, since making the copy and returning the bag both
    // read its item definition.
    const MoneyBag* bag = item && item->Get<PickablesScript>() ? item->Get<MoneyBag>() : nullptr;
    if (!bag || spawnedMoneyBag) return;
    if (bag->State() != MoneyBagState::Dirty) return ShowNotice("top-popup-cant-clean-money-bag");
    // Copied before the held bag is destroyed, because the copy takes its state from it.
    spawnedMoneyBag = TableItems::MakeDisplayCopy(*item, bagPos);
    TableItems::DestroyHeldItem();
    giveItemInteraction->SetActive(false);
    minigameInteraction->SetActive(true);
}

void MoneyLaundryTable::InteractMinigame() {
    if (!spawnedMoneyBag || !TableItems::RequireEmptyHand()) return;
    auto* minigame = MinigameManager::FindFree<MoneyLaundryMinigame>();
    if (!minigame) return;
    // Hidden only once a free minigame is found, so a failed attempt can be repeated.
    // CancelMinigame shows it again.
    minigameInteraction->SetActive(false);
    minigame->SetTargetMoneyLaundryTable(this);
    minigame->StartMinigame();
}

void MoneyLaundryTable::CleanMoneyFinished() {
    if (!spawnedMoneyBag) return;
    // Reads definition and colour from the bag on the table, so it has to run before ResetTable
    // destroys that bag.
    TableItems::PutInHand(
        spawnedMoneyBag->Get<PickablesScript>()->itemToPlace,
        MoneyBag::PropertiesOf(MoneyBagState::Cleaned, spawnedMoneyBag->Get<MoneyBag>()->ColorCode()));
    ResetTable();
    // Uses the ironing XP amount, so a change to that value affects both tables.
    if (auto* level = LevelXPManager::Existing()) level->AddXP(float(level->xp_IroningUsed));
    if (auto* story = QuestMoneyLaunderingSceneInstance::IfBetween(7)) story->CleanMoneyOnDeskQ8();
}

void MoneyLaundryTable::ResetTable() {
    if (spawnedMoneyBag) spawnedMoneyBag->Destroy();
    spawnedMoneyBag = nullptr;
    giveItemInteraction->SetActive(true);
    minigameInteraction->SetActive(false);
}

} // namespace quellora
