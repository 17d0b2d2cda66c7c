/*
 * Moves items between the player's hand and a table or rack by creating new ones from the item
 * definition and copying the state over. The source is never moved, so whoever calls must remove
 * it afterwards.
 */
#include "game/laundry/tables/table_items.h"

#include "engine/physics/rigidbody.h"
#include "engine/scene/entity_tweens.h"
#include "engine/scene/templates.h"
#include "game/items/item_data.h"
#include "game/items/world/pickables_script.h"
#include "game/laundry/baskets/laundry_basket_pickable_script.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/notices/notices.h"

namespace quellora::TableItems {
namespace {

constexpr int kStoredLayer = 22;
constexpr Vec3 kSquashed{1.12f, 0.75f, 1.12f};
constexpr float kBounceSeconds = 0.3f;

} // namespace

LaundryBasketPickableScript* AsBasket(const Entity* object) {
    return object && object->Get<PickablesScript>() ? object->Get<LaundryBasketPickableScript>() : nullptr;
}

Entity* MakeDisplayCopy(const Entity& item, Entity* place) {
    // Built from the definition's template, so the item must have a pickable component with a
    // definition.
    Entity* copy = Instantiate(item.Get<PickablesScript>()->itemToPlace->TemplateObject(), place);
    copy->SetLocalPose(Vec3(0), Quat());
    copy->SetLayer(kStoredLayer);
    if (auto* body = copy->Get<Rigidbody>()) body->SetKinematic(true);
    // Disabled rather than removed, because tables and racks still read the item definition from
    // the copy.
    copy->Get<PickablesScript>()->SetEnabled(false);
    ApplyItemProperties(copy, ItemPropertiesOf(&item));
    Bounce(*copy);
    return copy;
}

void Bounce(Entity& item) {
    const Vec3 scale = item.LocalScale();
    // An item of scale 1 starts at 1.12 wide and 0.75 high, then returns to 1 within 0.3 seconds,
    // overshooting slightly.
    item.SetLocalScale(scale * kSquashed);
    TweenScale(&item, &item, scale, kBounceSeconds).Eased(Ease::OutBack);
}

bool RequireEmptyHand() {
    const PickupPlaceScript* hand = PickupPlaceScript::Existing();
    // Without a hand component nothing can be held, so this counts as empty.
    if (!hand || !hand->GetCurrHeldItem()) return true;
    ShowNotice("popup-need-empty-hand");
    return false;
}

void PutInHand(BuildItem* definition, std::string properties) {
    if (PickupPlaceScript* hand = PickupPlaceScript::Existing()) hand->PutInHand(definition, std::move(properties));
}

void PutCopyInHand(const Entity& item) { PutInHand(item.Get<PickablesScript>()->itemToPlace, ItemPropertiesOf(&item)); }

void DestroyHeldItem() {
    if (PickupPlaceScript* hand = PickupPlaceScript::Existing()) hand->DestroyCurrHeldItem();
}

bool IsTutorialBefore(std::string_view questID) {
    // Outside the tutorial this is false whatever the quest's state.
    return QuestManager::InTutorial() && !QuestManager::IsClaimed(questID);
}

} // namespace quellora::TableItems
