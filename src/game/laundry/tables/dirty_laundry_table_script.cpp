/*
 * Holds one customer's dirty basket until the player or a staff member takes it. The customer's
 * delivery opens the player's interaction and lets the washer staff know. The player then takes a
 * copy in one step, while a staff member goes through arriving, lifting and finishing. Both ways
 * end in HandOverBasket, which lets the customer spawner check its waiting customers and then
 * clears the table for the next one.
 */
#include "game/laundry/tables/dirty_laundry_table_script.h"

#include "game/core/audio/audio_manager.h"
#include "game/items/item_properties.h"
#include "game/items/world/pickables_script.h"
#include "game/laundry/baskets/laundry_basket_pickable_script.h"
#include "game/laundry/customers/customer_spawner_script.h"
#include "game/laundry/tables/table_items.h"
#include "game/staff/staff_manager.h"
#include "game/staff/washer_dryer_staff.h"
#include "game/story/chapters/quest_tutorial_scene_instance.h"

namespace quellora {

REGISTER_COMPONENT(DirtyLaundryTableScript);

void DirtyLaundryTableScript::Describe(Fields& fields) {
    fields.Required("customerPos", customerPos);
    fields.Required("dirtyLaundryPos", dirtyLaundryPos);
    fields.Value("isReserved", isReserved);
    fields.Required("takeLaundryInteraction", takeLaundryInteraction);
    fields.Required("staffPos", staffPos);
    fields.Operation("CustomerPutLaundry", &DirtyLaundryTableScript::CustomerPutLaundry);
    fields.Operation("TakeLaundry", &DirtyLaundryTableScript::TakeLaundry);
}

void DirtyLaundryTableScript::OnCreate() { takeLaundryInteraction->SetActive(false); }

void DirtyLaundryTableScript::CustomerPutLaundry(Entity* basket) {
    laundryBasket = basket;
    basket->SetParent(dirtyLaundryPos);
    basket->SetLocalPose(Vec3(0), Quat());
    TableItems::Bounce(*basket);
    takeLaundryInteraction->SetActive(true);
    // Comes last, so a staff member who looks at once finds the basket already in place.
    StaffManager::AskUnlocked<WasherDryerStaff>(StaffTypeEnum::WasherDryer,
                                                [](WasherDryerStaff& staff) { return staff.CheckDirtyLaundry(); });
}

void DirtyLaundryTableScript::TakeLaundry() {
    // Nothing has changed yet at this point, so a player with a full hand leaves the basket and
    // its reservation as they were.
    if (!laundryBasket || !TableItems::RequireEmptyHand() || !TableItems::AsBasket(laundryBasket)) return;
    TableItems::PutCopyInHand(*laundryBasket);
    // Kept aside because HandOverBasket clears reservedStaff, and the staff member must still be
    // told that the basket is gone.
    const Ref<WasherDryerStaff> staff = reservedStaff;
    HandOverBasket();
    if (staff) staff->CancelDirtyLaundry();
    if (auto* tutorial = QuestTutorialSceneInstance::IfStepOpen("Story0-5")) tutorial->TakeDirtyLaundryProgressQ5();
    AudioManager::Instance()->PlaySFX("Pickup");
}

// From the arrival on, the player can no longer take the basket from under the staff member.
void DirtyLaundryTableScript::StaffTakingLaundry() { takeLaundryInteraction->SetActive(false); }

void DirtyLaundryTableScript::StaffVisualTakeLaundry() {
    if (!TableItems::AsBasket(laundryBasket)) return;
    // Only hidden, not destroyed, because StaffDoneTakingLaundry still reads its definition and
    // properties.
    laundryBasket->SetActive(false);
    if (reservedStaff) reservedStaff->VisualTakeDirtyLaundry(DefinitionOfBasket(), ItemPropertiesOf(laundryBasket));
}

void DirtyLaundryTableScript::StaffDoneTakingLaundry() {
    if (!TableItems::AsBasket(laundryBasket)) return;
    // Must come before HandOverBasket, which destroys the basket and forgets who reserved it.
    if (reservedStaff) reservedStaff->DoneTakeDirtyLaundry(DefinitionOfBasket(), ItemPropertiesOf(laundryBasket));
    HandOverBasket();
}

void DirtyLaundryTableScript::HandOverBasket() {
    // This table still counts as reserved.
    CustomerSpawnerScript::Instance()->CheckCustSpawnOnHold();
    ResetState();
}

// Null when there is no basket, or when it lacks the pickable component.
BuildItem* DirtyLaundryTableScript::DefinitionOfBasket() const {
    const auto* pickable = laundryBasket ? laundryBasket->Get<PickablesScript>() : nullptr;
    return pickable ? pickable->itemToPlace.Get() : nullptr;
}

int DirtyLaundryTableScript::CustNum() const {
    const auto* basket = laundryBasket ? laundryBasket->Get<LaundryBasketPickableScript>() : nullptr;
    return basket ? basket->custNum : -1;
}

void DirtyLaundryTableScript::ResetState() {
    isReserved = false;
    // Destroys whatever still lies here, so anything needed from the basket has to be read or
    // copied before the reset.
    if (laundryBasket) laundryBasket->Destroy();
    laundryBasket = nullptr;
    takeLaundryInteraction->SetActive(false);
    reservedStaff = {};
}

} // namespace quellora
