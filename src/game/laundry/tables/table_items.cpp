#include "game/laundry/tables/table_items.h"

#include "engine/physics/rigidbody.h"
#include "engine/scene/entity_tweens.h"
#include "engine/scene/templates.h"
#include "game/items/inventory/inventory_manager.h"
#include "game/items/item_data.h"
#include "game/laundry/baskets/laundry_basket_pickable_script.h"

namespace quellora::TableItems {
namespace {

constexpr int kStoredLayer = 22;
constexpr Vec3 kSquashed{1.12f, 0.75f, 1.12f};
constexpr float kBounceSeconds = 0.3f;

} // namespace

LaundryBasketPickableScript* AsBasket(const Entity* object) {
    return object ? object->Get<LaundryBasketPickableScript>() : nullptr;
}

Entity* MakeDisplayCopy(const Entity& item, Entity* place) {
    Entity* copy = Instantiate(&item, place);
    copy->SetLocalPose(Vec3(0), Quat());
    copy->SetLayer(kStoredLayer);
    if (auto* body = copy->Get<Rigidbody>()) body->SetKinematic(true);
    ApplyItemProperties(copy, ItemPropertiesOf(&item));
    Bounce(*copy);
    return copy;
}

void Bounce(Entity& item) {
    const Vec3 scale = item.LocalScale();
    item.SetLocalScale(scale * kSquashed);
    TweenScale(&item, &item, scale, kBounceSeconds).Eased(Ease::OutBack);
}

// TODO(PickupPlaceScript): the four calls on the hand, and the copy from the item's definition.
bool RequireEmptyHand() { return true; }
void PutInHand(BuildItem*, std::string) {}
void PutCopyInHand(const Entity&) {}
void DestroyHeldItem() {}

void ShowNotice([[maybe_unused]] std::string_view textID) {
    // TODO(TopPopupNotifier): show textID for 3 seconds.
}

bool IsTutorialBefore([[maybe_unused]] std::string_view questID) {
    // TODO(QuestManager): true in the tutorial while that quest is not claimed.
    return false;
}

} // namespace quellora::TableItems
