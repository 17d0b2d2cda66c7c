/*
 * Runs the round trip of a story's laundry basket and the one-time return of a reward item. A
 * basket is spawned dirty with the story's number written into its item properties, and a
 * hand-over is judged by reading those properties back. Whether a basket is due again follows from
 * the completion of two quests, so no separate state is kept for it. The reward check remembers
 * its outcome as a string in the save slot.
 */
#include "game/story/chapters/side/side_story_scene_instance.h"

#include "game/core/collections.h"
#include "game/items/inventory/inventory_manager.h"
#include "game/items/item_data.h"
#include "game/items/item_properties.h"
#include "game/items/world/placed_object_storage.h"
#include "game/laundry/baskets/basket_properties.h"
#include "game/laundry/baskets/laundry_basket_pickable_script.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/save/offline_data_manager.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/notices/notices.h"

namespace quellora {

void BasketStorySceneInstance::Describe(Fields& fields) {
    using Self = BasketStorySceneInstance;
    SideStorySceneInstance::Describe(fields);
    fields.Required("basketSpawnPos", basketSpawnPos);
    fields.Required("basketToSpawn", basketToSpawn);
    fields.Operation("OnSpawnLaundryBasket", &Self::OnSpawnLaundryBasket);
    fields.Operation("RespawnLaundryBasketNextDay", &Self::RespawnLaundryBasketNextDay);
    fields.Operation("OnCheckingLaundryState", [this](Entity* given) { OnCheckingLaundryState(given); });
}

void BasketStorySceneInstance::OnSpawnLaundryBasket() {
    const Entity* original = basketToSpawn ? basketToSpawn->TemplateObject() : nullptr;
    if (!original || !basketSpawnPos) return;
    Entity* spawned = Instantiate(original, basketSpawnPos.Get());
    spawned->SetLocalPose({}, Quat(1, 0, 0, 0));
    // The number set here is what OnCheckingLaundryState compares later; a basket spawned with
    // another one would be refused at the hand-over.
    const BasketProperties properties{.state = LaundryBasketStateEnum::Dirty, .custNum = basket.number, .pileIdx = 0};
    ApplyItemProperties(spawned, properties.ToString());
}

void BasketStorySceneInstance::RespawnLaundryBasketNextDay() {
    const QuestManager& quests = *QuestManager::Instance();
    // For the story with basket 90, this holds once "djdovrin-7" is complete and until
    // "djdovrin-8" is.
    if (quests.IsQuestComplete(basket.givingQuestID) && !quests.IsQuestComplete(basket.handBackQuestID))
        OnSpawnLaundryBasket();
}

void BasketStorySceneInstance::OnCheckingLaundryState(Entity* given) {
    const auto* pickable = given ? given->Get<LaundryBasketPickableScript>() : nullptr;
    if (!pickable) return;
    const std::optional<BasketProperties> properties = BasketProperties::Parse(ItemPropertiesOf(given));
    // Unreadable properties count as a wrong number. The number is tested before the folding, so
    // an unfolded basket 91 brought to story 90 gets this notice and not the one about cleaning.
    if (!properties || properties->custNum != basket.number) return ShowNotice("popup-notif-dovrin-wrong-number");
    if (!properties->IsFolded()) return ShowNotice("popup-notif-dovrin-not-cleaned");
    StartAndAutoCompleteQuest(std::string(basket.handBackQuestID));
    // The held item is compared with the given one so that something else in the hand is not
    // destroyed.
    if (auto* hand = PickupPlaceScript::Existing(); hand && hand->GetCurrHeldItem() == given)
        hand->DestroyCurrHeldItem();
}

void SideStorySceneInstance::CheckRewardOnce(const Ref<BuildItem>& questRewardToCheck, std::string flag) {
    // The item and the flag are captured by value because the callback may run after this call has
    // returned.
    PlacedObjectStorage::WaitUntilInitialize(this, [item = questRewardToCheck, flag = std::move(flag)] {
        std::vector<std::string>& flags = OfflineDataManager::Instance()->slot.genericSavedStringList;
        if (Contains(flags, flag) || !item) return;
        InventoryManager& inventory = *InventoryManager::Instance();
        const bool isKept = inventory.HasItem(item->ItemID(), InventoryTypeEnum::GlobalBag) ||
                            inventory.HasItem(item->ItemID(), InventoryTypeEnum::Hand) ||
                            PlacedObjectStorage::Instance()->IsItemExists(item.Get());
        if (!isKept) {
            // Returning before the flag is stored is what lets a later call try again.
            if (inventory.CheckInventoryIsFull(InventoryTypeEnum::GlobalBag, 1)) return;
            inventory.AddItem(item.Get(), {.type = InventoryTypeEnum::GlobalBag});
        }
        // Also reached when the item was found, so one that is lost afterwards is not replaced.
        AddOnce(flags, flag);
    });
}

} // namespace quellora
