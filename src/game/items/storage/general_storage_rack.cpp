/*
 * Racks each keep one item as an inert copy made from its definition, with its state carried over
 * as property text. The player's route is PutItem and TakeItem; staff reserve a rack and finish
 * with StaffDoneTakingItem or StaffDonePutItem, which call the reserved staff member back. Both
 * routes meet in Store and Empty, the only places where the stored copy changes, and these also
 * switch the two interactions. The manager searches the racks in list order for stock and saves
 * them by position.
 */
#include "game/items/storage/general_storage_rack.h"

#include "engine/physics/rigidbody.h"
#include "engine/scene/templates.h"
#include "game/businesses/bakso/bakso_stock_box.h"
#include "game/businesses/shirts/shirt_printing_pickable_script.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/data_manager.h"
#include "game/items/item_data.h"
#include "game/items/item_properties.h"
#include "game/items/world/pickables_script.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/retail/minishop/shop_restock_box.h"
#include "game/retail/vending/vending_stock_box.h"
#include "game/save/offline_data_manager.h"
#include "game/staff/bakso_staff.h"
#include "game/staff/restocker_staff.h"
#include "game/staff/staff_manager.h"
#include "game/ui/notices/notices.h"

namespace quellora {
namespace {

constexpr int kStoredLayer = 22;

// Null for no item, for one that is no pickable and for a pickable without a definition. It also
// works on stored copies: Store switches their PickablesScript off but leaves it in place.
BuildItem* DefinitionOf(const Entity* item) {
    const PickablesScript* pickable = item ? item->Get<PickablesScript>() : nullptr;
    return pickable ? pickable->itemToPlace.Get() : nullptr;
}

RestockerStaff* ReservedRestocker(LaundryStaffBaseClass* staff) { return dynamic_cast<RestockerStaff*>(staff); }

template <class Ask>
void AskRestockers(Ask ask) {
    StaffManager::AskUnlocked<RestockerStaff>(StaffTypeEnum::Restocker, [&](RestockerStaff& restocker) {
        ask(restocker);
        return false;
    });
}

} // namespace

REGISTER_COMPONENT(GeneralStorageRackScript);
REGISTER_COMPONENT(GeneralStorageRackManager);

void GeneralStorageRackScript::Describe(Fields& fields) {
    fields.Required("pickablePos", pickablePos);
    fields.Required("giveItemInteraction", giveItemInteraction);
    fields.Required("takeItemInteraction", takeItemInteraction);
    fields.Value("staffPos", staffPos);
    fields.Value("whereNoticeID", whereNoticeID);
    fields.Operation("PutItem", &GeneralStorageRackScript::PutItem);
    fields.Operation("TakeItem", &GeneralStorageRackScript::TakeItem);
}

void GeneralStorageRackScript::PutItem(Entity* item) {
    // An occupied rack is refused here because Store would destroy what it holds.
    const BuildItem* definition = DefinitionOf(item);
    // What cannot be destroyed would stay in the hand as well.
    if (!definition || !IsEmpty() || item->Get<PickablesScript>()->isNotDestroyable) return;
    Store(*definition, ItemPropertiesOf(item));
    PickupPlaceScript::Existing()->DestroyCurrHeldItem();
    // A bakso stock box concerns the cooks, anything else the restockers, so only that group
    // checks again.
    if (item->Get<BaksoStockBox>()) {
        for (BaksoStaff* cook : BaksoStaff::Unlocked()) cook->CheckAll();
    } else {
        AskRestockers([](RestockerStaff& restocker) { restocker.CheckAll(); });
    }
    AudioManager::Instance()->PlaySFX("Place");
    OfflineDataManager::Instance()->MarkSaveIsRequired();
}

void GeneralStorageRackScript::TakeItem() {
    if (IsEmpty()) return;
    PickupPlaceScript& hand = *PickupPlaceScript::Existing();
    if (hand.GetCurrHeldItem()) return ShowNotice("popup-need-empty-hand");
    BuildItem* definition = DefinitionOf(storedPickable);
    if (!definition) return;
    hand.PutInHand(definition, ItemPropertiesOf(storedPickable));
    // Whoever reserved the rack is told before Empty, which clears the reservation. The casts pick
    // out the kind of staff; without a reservation both give null.
    if (RestockerStaff* restocker = ReservedRestocker(reservedStaff)) restocker->CancelWalkRack();
    if (auto* cook = dynamic_cast<BaksoStaff*>(reservedStaff.Get())) cook->CancelWalkRack();
    Empty();
    AudioManager::Instance()->PlaySFX("Pickup");
    OfflineDataManager::Instance()->MarkSaveIsRequired();
}

// Keeps the player from putting or taking while a staff member is busy at the rack.
// ShowInteraction, called by Store and Empty, ends this.
void GeneralStorageRackScript::StaffStartTakingItem() {
    giveItemInteraction->SetActive(false);
    takeItemInteraction->SetActive(false);
}

void GeneralStorageRackScript::StaffDoneTakingItem() {
    const BuildItem* definition = DefinitionOf(storedPickable);
    if (!definition) return;
    // Properties and taker are copied out first, since Empty destroys the stored copy and clears
    // the reservation. The taker is called back last and finds the rack already free.
    const std::string properties = ItemPropertiesOf(storedPickable);
    const Ref<LaundryStaffBaseClass> taker = reservedStaff;
    Empty();
    if (RestockerStaff* restocker = ReservedRestocker(taker)) restocker->DoneTakingRack(*definition, properties);
    if (auto* cook = dynamic_cast<BaksoStaff*>(taker.Get())) cook->DoneTakingRack(*definition, properties);
}

void GeneralStorageRackScript::StaffDonePutItem(Entity* item) {
    const BuildItem* definition = DefinitionOf(item);
    if (!definition) return;
    // There is no test for an empty rack: GetEmptyRack can offer an occupied one, whose item Store
    // then replaces. The reservation stays set, unlike after taking.
    Store(*definition, ItemPropertiesOf(item));
    if (RestockerStaff* restocker = ReservedRestocker(reservedStaff)) restocker->DonePutItemRack();
    if (auto* cook = dynamic_cast<BaksoStaff*>(reservedStaff.Get())) cook->DonePutItemRack();
}

LaundryStaffBaseClass* GeneralStorageRackScript::ReservedStaff() const { return reservedStaff; }

void GeneralStorageRackScript::SetReservedStaff(LaundryStaffBaseClass* staff) { reservedStaff = staff; }

GeneralStorageRackSaveData GeneralStorageRackScript::Save() const {
    const BuildItem* definition = DefinitionOf(storedPickable);
    if (!definition) return {};
    return {definition->ItemID(), ItemPropertiesOf(storedPickable)};
}

void GeneralStorageRackScript::Load(const std::string& itemId, const std::string& prop) {
    if (itemId.empty()) return;
    if (const BuildItem* definition = DataManager::Instance()->GetBuildItemData(itemId)) Store(*definition, prop);
}

// The item's template must carry a PickablesScript; a Rigidbody is optional. Anything already in
// the rack is destroyed first.
void GeneralStorageRackScript::Store(const BuildItem& item, const std::string& properties) {
    if (storedPickable) storedPickable->Destroy();
    // Outside the rack, which may be switched off, so that its create hooks come before its properties.
    Entity* copy = Instantiate(item.TemplateObject());
    if (!properties.empty()) Guarded(copy->GetHandle(), [&] { ApplyItemProperties(copy, properties); });
    copy->SetLayer(kStoredLayer);
    // Kinematic, so that gravity and collisions do not move the copy off its place.
    if (auto* body = copy->Get<Rigidbody>()) body->SetKinematic(true);
    copy->Get<PickablesScript>()->SetEnabled(false);
    copy->SetParent(pickablePos);
    // Pose and scale come after the parent, so they count from pickablePos and the copy sits
    // exactly on it.
    copy->SetLocalPose({}, FromEuler({}));
    copy->SetLocalScale(Vec3(1));
    storedPickable = copy;
    // Reads IsEmpty(), so the copy must be recorded first.
    ShowInteraction();
}

// Needs a stored copy; both callers leave early without one.
void GeneralStorageRackScript::Empty() {
    std::exchange(storedPickable, nullptr)->Destroy();
    ShowInteraction();
    // Cleared before the restockers are asked, so that they meet a rack that is both empty and
    // unreserved.
    reservedStaff = {};
    AskRestockers([this](RestockerStaff& restocker) {
        restocker.NotifyEmptyRack(*this);
        restocker.CheckAll();
    });
}

void GeneralStorageRackScript::ShowInteraction() {
    takeItemInteraction->SetActive(!IsEmpty());
    giveItemInteraction->SetActive(IsEmpty());
}

void GeneralStorageRackManager::Describe(Fields& fields) { fields.Value("storageRackList", storageRackList); }

std::vector<GeneralStorageRackSaveData> GeneralStorageRackManager::Save() const {
    std::vector<GeneralStorageRackSaveData> records;
    // Empty and switched-off racks get a record too, so that a record's index stays the rack's
    // index.
    for (const GeneralStorageRackScript* rack : storageRackList) records.push_back(rack->Save());
    return records;
}

void GeneralStorageRackManager::Load(const std::vector<GeneralStorageRackSaveData>& records) {
    // Stops at the shorter list: 3 records for 5 racks reach the first three and leave the others
    // alone.
    for (std::size_t index = 0; index < std::min(records.size(), storageRackList.size()); ++index)
        storageRackList[index]->Load(records[index].itemId, records[index].properties);
}

// An empty rack wins over a full one earlier in the list. With racks that are full, off and empty,
// the third is given; with full, off and full, the first, or null if the caller accepts only an
// empty one.
GeneralStorageRackScript* GeneralStorageRackManager::GetEmptyRack(bool getAnyRackIfEmptyNotExist) const {
    GeneralStorageRackScript* first = nullptr;
    for (GeneralStorageRackScript* rack : storageRackList) {
        if (!rack->GetEntity()->IsActive()) continue;
        if (rack->IsEmpty()) return rack;
        if (!first) first = rack;
    }
    return getAnyRackIfEmptyNotExist ? first : nullptr;
}

std::vector<const BuildItem*> GeneralStorageRackManager::GetAvailableShopStock() const {
    std::vector<const BuildItem*> stock;
    for (GeneralStorageRackScript* rack : storageRackList) {
        if (!rack->GetEntity()->IsActive() || rack->IsEmpty()) continue;
        const auto* box = rack->Stored()->Get<ShopRestockBox>();
        // The same tests as in GetStorageRackShopStock, so a product listed here is found there as
        // long as the racks stay unchanged.
        if (!box || box->_IsBoxEmpty() || !box->content) continue;
        if (std::ranges::find(stock, box->content.Get()) == stock.end()) stock.push_back(box->content);
    }
    return stock;
}

std::vector<const BuildItem*> GeneralStorageRackManager::GetAvailableVendingStock(VendingMachineType type) const {
    std::vector<const BuildItem*> stock;
    for (GeneralStorageRackScript* rack : storageRackList) {
        if (!rack->GetEntity()->IsActive() || rack->IsEmpty()) continue;
        const auto* box = rack->Stored()->Get<VendingMachineStockBox>();
        // The type is part of the match, so a box for another kind of machine does not offer its
        // product.
        if (!box || box->type != type || box->_IsBoxEmpty() || !box->content) continue;
        if (std::ranges::find(stock, box->content.Get()) == stock.end()) stock.push_back(box->content);
    }
    return stock;
}

GeneralStorageRackScript* GeneralStorageRackManager::GetStorageRackShopStock(const BuildItem* product) const {
    for (GeneralStorageRackScript* rack : storageRackList) {
        if (!rack->GetEntity()->IsActive() || rack->IsEmpty()) continue;
        const auto* box = rack->Stored()->Get<ShopRestockBox>();
        // Without a product the box must still hold something and have its content set.
        if (box && !box->_IsBoxEmpty() && box->content && (!product || box->content.Get() == product)) return rack;
    }
    return nullptr;
}

GeneralStorageRackScript* GeneralStorageRackManager::GetStorageRackVendingStock(VendingMachineType type,
                                                                                const BuildItem* product) const {
    for (GeneralStorageRackScript* rack : storageRackList) {
        if (!rack->GetEntity()->IsActive() || rack->IsEmpty()) continue;
        const auto* box = rack->Stored()->Get<VendingMachineStockBox>();
        if (box && box->type == type && !box->_IsBoxEmpty() && box->content &&
            (!product || box->content.Get() == product))
            return rack;
    }
    return nullptr;
}

GeneralStorageRackScript* GeneralStorageRackManager::GetStorageRackBaksoStock(BaksoIngredient ingredient) const {
    for (GeneralStorageRackScript* rack : storageRackList) {
        if (!rack->GetEntity()->IsActive() || rack->IsEmpty()) continue;
        const auto* box = rack->Stored()->Get<BaksoStockBox>();
        // Only the ingredient counts here; how much the box still holds is not looked at.
        if (box && box->ingredientType == ingredient) return rack;
    }
    return nullptr;
}

GeneralStorageRackScript* GeneralStorageRackManager::GetStorageRackPrintingCartridge() const {
    GeneralStorageRackScript* found = nullptr;
    // The value to beat. Only a strictly smaller one replaces it, so the earlier rack wins a tie:
    // ink of 40, 15 and 15 gives the second rack.
    int least = 99;
    for (GeneralStorageRackScript* rack : storageRackList) {
        if (!rack->GetEntity()->IsActive() || rack->IsEmpty()) continue;
        const auto* cartridge = rack->Stored()->Get<ShirtPrinterCartridgePickableScript>();
        if (cartridge && cartridge->inkRefill < least) {
            least = cartridge->inkRefill;
            found = rack;
        }
    }
    return found;
}

} // namespace quellora
