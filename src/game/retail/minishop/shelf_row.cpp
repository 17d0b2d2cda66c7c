/*
 * Runs one shelf row of the mini shop, which holds a single product at a time, one unit on each
 * display spot. The player's units come through AddItem and fly to their spot, the restocker's
 * through StaffPutStock, and loaded ones through LoadRowContent. These paths release the former
 * product, bind the new one and look for a free spot. A spot is free when it has no child, so the
 * scene hierarchy itself records what is occupied, and currentItemAmount is kept beside it.
 */
#include "game/retail/minishop/shelf_row.h"

#include "engine/base/fields.h"
#include "engine/physics/collider.h"
#include "engine/scene/entity.h"
#include "engine/scene/templates.h"
#include "game/core/audio/audio_manager.h"
#include "game/items/item_data.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/retail/minishop/minishop_tutorial.h"
#include "game/retail/minishop/shop_restock_box.h"
#include "game/retail/minishop/shop_system.h"
#include "game/retail/minishop/stock_item_movement.h"
#include "game/retail/products/product_managers.h"
#include "game/retail/products/product_price_tag_canvas.h"
#include "game/retail/products/ui_edit_product_price.h"
#include "game/staff/restocker_staff.h"
#include "game/staff/staff_manager.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/notices/notices.h"
#include "game/ui/screens/game_ui_screens_manager.h"

namespace quellora {

REGISTER_COMPONENT(ShelfRow);
REGISTER_COMPONENT(ShelfRowInteract);
REGISTER_COMPONENT(ShelfRowChangePriceInteract);

namespace {

constexpr int kDefaultLayer = 0;

// Null when there is no shop, no product manager or no product for the item; callers then leave
// the row as it is.
ShopProduct* ShopProductOf(const BuildItem& item) {
    auto* shop = ShopSystem::Existing();
    return shop && shop->productManager ? shop->productManager->GetProduct(item.ItemID()) : nullptr;
}

void Settle(Entity& unit, Entity& spot) {
    // Parenting first makes the zero position and identity rotation relative to the spot, so the
    // unit takes on the spot's place and direction.
    unit.SetParent(&spot, false);
    unit.SetLocalPose(Vec3(0), Quat(1, 0, 0, 0));
    unit.SetLayerRecursively(kDefaultLayer);
}

} // namespace

void ShelfRow::Describe(Fields& fields) {
    fields.Value("singleLineDisplayPos", singleLineDisplayPos);
    fields.Value("doubleLineDisplayPos", doubleLineDisplayPos);
    fields.Value("priceTagCanvas", priceTagCanvas);
    fields.Value("itemAnimator", itemAnimator);
    fields.Value("onItemValueChange", onItemValueChange);
}

void ShelfRow::OnCreate() { coll = Get<Collider>(); }

int ShelfRow::Capacity(const BuildItem& item) {
    // Large uncrated goods stop at 15 units and everything else at 28; AddItem tests this beside
    // the number of real spots.
    return item.deliveryCrateSize == CrateSizeCategory::NonCrateLarge ? 15 : 28;
}

Entity* ShelfRow::GetDisplayPos() const {
    // The first free spot in layout order wins, so a gap left at the front is filled before spots
    // further back.
    for (const Ref<Entity>& spot : Layout()) {
        if (spot && spot->ChildCount() == 0) return spot;
    }
    return nullptr;
}

bool ShelfRow::ReleaseOtherProduct(const BuildItem& item) {
    // An empty row, or one that already holds this product, needs no release. A row with 3 units
    // of another product refuses, while one with 0 units gives the old product up.
    if (!content || content->product.Get() == &item) return true;
    if (currentItemAmount > 0) return false;
    // The listener must go before content is cleared, or the old product's price changes would
    // still redraw this row's tag.
    content->onPriceChange.Remove(priceListener);
    content = nullptr;
    return true;
}

bool ShelfRow::TakeProduct(const BuildItem& item) {
    ShopProduct* product = ShopProductOf(item);
    if (!product) return false;
    // The same product keeps its binding, so adding 28 units does not register 28 listeners.
    if (content != product) {
        content = product;
        // One binding per row, so that a price change redraws the tag once.
        priceListener = product->onPriceChange.Add(this, [this](float price) {
            if (priceTagCanvas) priceTagCanvas->SetPrice(price);
        });
    }
    content->hasDisplayOnStore = true;
    if (priceTagCanvas) priceTagCanvas->SetupPriceTag(content->CurrentPrice());
    return true;
}

void ShelfRow::AddItem(const BuildItem* item, Entity* itemObj) {
    if (!item || !itemObj) return;
    if (!_isStockingEnable) {
        ShowNotice("ui-top-popup-cant-stock-shelf");
        return;
    }
    if (!ShopProductOf(*item)) return;
    const bool singleLine = item->deliveryCrateSize == CrateSizeCategory::NonCrateLarge;
    // Chosen from the item, because _isSingleLine still describes the present content until the
    // new item is accepted.
    const auto& layout = singleLine ? singleLineDisplayPos : doubleLineDisplayPos;
    const bool hasFreeSpot =
        std::ranges::any_of(layout, [](const Ref<Entity>& spot) { return spot && spot->ChildCount() == 0; });
    // Both tests are needed because a unit in flight occupies a spot but is not yet counted. With
    // 28 spots, 27 landed and one flying, the count passes at 27 while no spot is free.
    if (currentItemAmount >= Capacity(*item) || !hasFreeSpot) {
        ShowNotice("ui-minishop-popup-shelf-full");
        return;
    }
    // From here on the row is changed, so the refusals come before it. Another product still on
    // display is refused without a notice.
    if (!ReleaseOtherProduct(*item)) return;
    _isSingleLine = singleLine;
    isStocking = true;
    TakeProduct(*item);
    PutItemOnDisplay(itemObj);
}

void ShelfRow::PutItemOnDisplay(Entity* itemObj) {
    Entity* spot = GetDisplayPos();
    if (!spot) {
        isStocking = false;
        return;
    }
    // Parented before the flight, so the spot already counts as taken and the next unit picks
    // another one.
    itemObj->SetParent(spot, true);
    const auto land = [this] { FinishStocking(); };
    if (itemAnimator) {
        itemAnimator->AnimateItem(itemObj->Position(), spot->Position(), MOVEHEIGHT, itemObj, ITEMTWEENDUR, land);
    } else {
        Settle(*itemObj, *spot);
        land();
    }
}

void ShelfRow::FinishStocking() {
    // Runs on landing, or at once when there is no animator, so listeners hear of a unit when it
    // has arrived.
    ++currentItemAmount;
    onItemValueChange.Invoke(currentItemAmount);
    isStocking = false;
    AudioManager::Instance()->PlaySFXAtPoint("Place", Position());
    // The lesson's fourth step asks for a full row, so a unit that leaves room ends here.
    if (!ItemMaxed()) return;
    if (auto* lesson = QuestTutorialMinishopSceneInstance::AtStep(4)) {
        if (auto* hand = PickupPlaceScript::Existing(); hand && hand->GetCurrHeldItem()) {
            if (auto* box = hand->GetCurrHeldItem()->Get<ShopRestockBox>()) box->ReleaseInteract();
        }
        lesson->StockUpQ4();
    }
}

// Leaves currentItemAmount alone; LoadRowContent has set it before the units are spawned.
void ShelfRow::SpawnItemOnDisplay(Entity* itemObj) {
    if (Entity* spot = GetDisplayPos()) Settle(*itemObj, *spot);
}

void ShelfRow::StaffStartPuttingStock() {
    // Must be paired with StaffDonePutStock, since the collider stays off until that is called.
    if (coll) coll->SetEnabled(false);
}

void ShelfRow::StaffDonePutStock() {
    if (coll) coll->SetEnabled(true);
}

// The restocker's path skips the stocking switch, the notices and the flight: the unit is placed
// and counted in the same call. A missing spot ends it quietly, and the flag is reset on each exit
// after it was set.
void ShelfRow::StaffPutStock(const BuildItem* item, Entity* obj) {
    if (!item || !obj || !ReleaseOtherProduct(*item)) return;
    isStocking = true;
    if (!TakeProduct(*item)) {
        isStocking = false;
        return;
    }
    // Set before the spot is looked up, so that the search runs over the layout this product uses.
    _isSingleLine = item->deliveryCrateSize == CrateSizeCategory::NonCrateLarge;
    Entity* spot = GetDisplayPos();
    if (!spot) {
        isStocking = false;
        return;
    }
    obj->SetParent(nullptr, true);
    // The scale is reset once the unit is detached, so nothing carried over from its former parent
    // changes its size on the shelf.
    obj->SetLocalScale(Vec3(1));
    Settle(*obj, *spot);
    ++currentItemAmount;
    onItemValueChange.Invoke(currentItemAmount);
    AudioManager::Instance()->PlaySFXAtPoint("Place", Position());
    isStocking = false;
}

void ShelfRow::TakeItem(int count) {
    if (currentItemAmount <= 0) return;
    currentItemAmount -= count;
    RemoveItemOnDisplay();
    // Raised after the recount in RemoveItemOnDisplay, so listeners receive the number of spots
    // still occupied.
    onItemValueChange.Invoke(currentItemAmount);
    StaffManager::AskUnlocked<RestockerStaff>(StaffTypeEnum::Restocker,
                                              [](RestockerStaff& restocker) { return restocker.CheckShopShelves(); });
}

void ShelfRow::RemoveItemOnDisplay() {
    for (const Ref<Entity>& spot : Layout()) {
        if (!spot || spot->ChildCount() == 0) continue;
        for (Entity* unit : spot->Children()) {
            // Off the spot at once, so that the recount sees it gone.
            unit->SetParent(nullptr, true);
            unit->Destroy();
        }
        // One call clears the first occupied spot and no more.
        break;
    }
    SyncItemCountAndDisplay();
}

void ShelfRow::SyncItemCountAndDisplay() {
    // Rebuilds the count from the spots, which overrides whatever arithmetic was done on it
    // before.
    currentItemAmount = static_cast<int>(
        std::ranges::count_if(Layout(), [](const Ref<Entity>& spot) { return spot && spot->ChildCount() > 0; }));
}

void ShelfRow::LoadRowContent(const BuildItem* item, int amount) {
    if (!item) return;
    // Set before the limit and the spots are read, as both depend on the kind of layout.
    _isSingleLine = item->deliveryCrateSize == CrateSizeCategory::NonCrateLarge;
    if (!ShopProductOf(*item)) return;
    ReleaseOtherProduct(*item);
    TakeProduct(*item);
    // A negative amount becomes 0 and one above the row's limit is cut to it. Loading sets the
    // count without raising onItemValueChange.
    currentItemAmount = std::clamp(amount, 0, MaxItemDisplay());
    Entity* model = item->TemplateObject();
    for (int i = 0; i < currentItemAmount && model; ++i) SpawnItemOnDisplay(Instantiate(model));
}

void ShelfRow::EditProductPrice() {
    // Content outlasts the last unit, as TakeItem does not clear it, so a sold-out row can still
    // be priced. The notice is for a row with no product bound.
    if (!content) {
        ShowNotice("ui-top-popup-change-prize-no-item");
        return;
    }
    if (auto* screen = GameUIScreensManager::Find<UIEditProductPrice>()) screen->OpenScreen(*content, *this);
    if (auto* lesson = QuestTutorialMinishopSceneInstance::AtStep(5)) lesson->InteractPriceTagQ5();
}

void ShelfRowInteract::Describe(Fields& fields) {
    TargetInteractablePickableBaseClass::Describe(fields);
    fields.Value("shelfRow", shelfRow);
    fields.Value("onInteract", onInteract);
}

void ShelfRowInteract::OnCreate() {
    TargetInteractablePickableBaseClass::OnCreate();
    // Forwards the event's item and unit to the row, where AddItem makes all the checks, null
    // arguments included.
    onInteract.Add(this, [this](const BuildItem* item, Entity* unit) {
        if (shelfRow) shelfRow->AddItem(item, unit);
    });
}

void ShelfRowChangePriceInteract::Describe(Fields& fields) {
    TriggerEventBaseClass::Describe(fields);
    fields.Value("shelfRow", shelfRow);
}

void ShelfRowChangePriceInteract::OnExecute() {
    if (shelfRow) shelfRow->EditProductPrice();
}

} // namespace quellora
