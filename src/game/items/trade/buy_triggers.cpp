/*
 * Two interactions that take the player's money when executed: one puts an item into the bag, the
 * other switches scene objects and notes its ID in the save slot. Both make their checks first and
 * charge the wallet after them, so a refusal costs nothing. A completed purchase invokes the
 * trigger's event and marks the save as required. The unlock also reads the slot at start, to
 * bring the scene in line with an earlier purchase.
 */
#include "engine/physics/collider.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/collections.h"
#include "game/core/game_manager.h"
#include "game/items/inventory/inventory_manager.h"
#include "game/items/item_data.h"
#include "game/items/trade/item_seller.h"
#include "game/items/trade/purchase.h"
#include "game/player/interaction/trigger_event_base_class.h"
#include "game/save/offline_data_manager.h"
#include "game/ui/notices/notices.h"

namespace quellora {
namespace {

/// Sells one item straight into the bag.
class OnTriggerBuyBuildItem final : public TriggerEventBaseClass, public IItemSeller {
public:
    void Describe(Fields& fields) override {
        TriggerEventBaseClass::Describe(fields);
        fields.Required("_item", _item);
        fields.Value("appliedItemProperty", appliedItemProperty);
        fields.Value("OnItemBought", OnItemBought);
    }

    std::optional<InteractionPrice> ShownPrice() const override {
        return InteractionPrice{_item->Price().BuyPrice(), _item->Price().moneyType};
    }
    const ItemPrice& SoldItemPrice() const override { return _item->Price(); }

private:
    void OnStart() override {
        TriggerEventBaseClass::OnStart();
        interactionNameStringID = _item->ItemNameID();
    }

    void OnExecute() override {
        const ItemPrice& price = _item->Price();
        // Weighs the player's level as well as the wallet; failing either ends here, before the
        // bag is touched.
        if (!CanPurchase(price)) return ShowRefusal("popup-no-money");
        // A result above zero means that something found no room. The bag is filled before the
        // wallet is charged, so that a full bag costs nothing.
        if (InventoryManager::Instance()->AddItem(_item, {.itemProperties = appliedItemProperty}) > 0)
            return ShowRefusal("popup-inventory-full");
        GameManager::Instance()->ReduceCurrency(price.moneyType, price.BuyPrice());
        AudioManager::Instance()->PlaySFX("Buy");
        ShowObtained(_item->ItemSprite());
        OnItemBought.Invoke();
        OfflineDataManager::Instance()->MarkSaveIsRequired();
    }

    Ref<BuildItem> _item;
    std::string appliedItemProperty;
    Event<> OnItemBought;
};

/// Switches parts of the scene for a price, once in a save.
class OnTriggerBuyUnlock final : public TriggerEventBaseClass {
public:
    void Describe(Fields& fields) override {
        TriggerEventBaseClass::Describe(fields);
        fields.Required("unlockableID", unlockableID);
        fields.Value("moneyType", moneyType);
        fields.Value("price", price);
        fields.Value("activeBeforeUnlocked", activeBeforeUnlocked);
        fields.Value("activeAfterUnlocked", activeAfterUnlocked);
        fields.Value("OnUnlocked", OnUnlocked);
    }

    std::optional<InteractionPrice> ShownPrice() const override { return InteractionPrice{price, moneyType}; }

private:
    void OnStart() override {
        TriggerEventBaseClass::OnStart();
        coll = Get<Collider>();
        StartRoutine(ApplyWhenLoaded());
    }

    // The unlock list can be relied on once the save file has loaded, so the parts keep their
    // scene state until then. OnUnlocked is not raised here: it belongs to the purchase, not to
    // loading.
    Routine ApplyWhenLoaded() {
        co_await Until([] { return OfflineDataManager::Instance()->hasFinishedLoadSaveFile; });
        Apply(IsUnlocked());
    }

    void OnExecute() override {
        // Keeps a bought unlock from being charged twice, even where there is no collider to
        // switch off.
        if (IsUnlocked()) return;
        GameManager& game = *GameManager::Instance();
        // A balance equal to the price is enough: 50 against a price of 50 goes through.
        if (game.GetCurrency(moneyType) < price) return ShowRefusal("popup-no-money");
        game.ReduceCurrency(moneyType, price);
        AudioManager::Instance()->PlaySFX("Buy");
        Apply(true);
        OnUnlocked.Invoke();
        // IsUnlocked searches this list, now and after a load. Triggers that share an ID therefore
        // count as one purchase, and changing an ID loses the unlock in existing saves.
        OfflineDataManager::Instance()->slot.buyableUnlockedList.push_back(unlockableID);
        OfflineDataManager::Instance()->MarkSaveIsRequired();
    }

    bool IsUnlocked() const { return Contains(OfflineDataManager::Instance()->slot.buyableUnlockedList, unlockableID); }

    // Sets both groups outright instead of toggling them, so repeating it with the same value does
    // no harm. Once unlocked, the collider goes off too; it may be null.
    void Apply(bool isUnlocked) {
        for (Entity* part : activeBeforeUnlocked) part->SetActive(!isUnlocked);
        for (Entity* part : activeAfterUnlocked) part->SetActive(isUnlocked);
        if (coll) coll->SetEnabled(!isUnlocked);
    }

    std::string unlockableID;
    MoneyType moneyType = MoneyType::Lp;
    float price = 0;
    std::vector<Ref<Entity>> activeBeforeUnlocked;
    std::vector<Ref<Entity>> activeAfterUnlocked;
    Event<> OnUnlocked;
    Ref<Collider> coll;
};

REGISTER_COMPONENT(OnTriggerBuyBuildItem);
REGISTER_COMPONENT(OnTriggerBuyUnlock);

} // namespace
} // namespace quellora
