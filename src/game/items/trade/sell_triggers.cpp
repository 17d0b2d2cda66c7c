/*
 * Two ways to get rid of an item: an interaction that buys what the player holds, and a bin that
 * destroys what enters it, for money or for nothing. Both test the item's flags first, then pay
 * from its price while it still exists, and destroy it last. The sell interaction saves all data
 * at once, whereas the bin marks the save as required.
 */
#include "engine/physics/collider.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/game_manager.h"
#include "game/items/item_data.h"
#include "game/items/trade/purchase.h"
#include "game/items/world/pickables_script.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/player/interaction/trigger_event_base_class.h"
#include "game/save/offline_data_manager.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/notices/notices.h"

namespace quellora {
namespace {

constexpr float kSecondsBetweenSales = 0.6f;

/// Buys the held item.
class OnTriggerSellRecycleItem final : public TriggerEventBaseClass {
public:
    void Describe(Fields& fields) override {
        TriggerEventBaseClass::Describe(fields);
        fields.Value("coll", coll);
        fields.Value("OnItemSold", OnItemSold);
    }

private:
    void OnCreate() override {
        TriggerEventBaseClass::OnCreate();
        // A collider set in the fields takes precedence over the entity's own. With neither, sales
        // still work but have no pause between them.
        if (!coll) coll = Get<Collider>();
    }

    void OnExecute() override {
        if (QuestManager::InTutorial()) return ShowRefusal("finish-tutorial-first");
        PickupPlaceScript& hand = *PickupPlaceScript::Existing();
        const Entity* held = hand.GetCurrHeldItem();
        if (!held) return ShowRefusal("popup-empty-hand-to-sell");
        const PickablesScript& pickable = *held->Get<PickablesScript>();
        if (pickable.isNotDestroyable || pickable.isNotSellable) return ShowRefusal("popup-cannot-sell");

        // Raised before the payment and the destruction, so listeners still find the item in the
        // hand.
        OnItemSold.Invoke();
        AudioManager::Instance()->PlaySFX("Sell");
        // Must come before the item is destroyed, since the price is reached through it.
        Pay(pickable.itemToPlace->Price());
        hand.DestroyCurrHeldItem();
        OfflineDataManager::Instance()->SaveAllData();

        if (!coll) return;
        // Switched off for 0.6 seconds, so that the next sale cannot follow at once.
        coll->SetEnabled(false);
        After(kSecondsBetweenSales, [this] { coll->SetEnabled(true); });
    }

    // A sell price in Crystal is credited as Lp, with the same figure, so selling here never adds
    // to the crystal wallet.
    static void Pay(const ItemPrice& price) {
        GameManager& game = *GameManager::Instance();
        const float payout = SellPointPayout(price);
        // The sale's own notice is all that tells of it: the wallet's rising figure is not shown as well.
        game.AddCurrency(price.moneyTypeSell == MoneyType::Crystal ? MoneyType::Lp : price.moneyTypeSell, payout,
                         false);
        if (price.moneyTypeSell == MoneyType::Lp)
            ShowNotice("popup-sold-item", {{"{value}", game.GetFormattedCurrency(MoneyType::Lp, payout)}});
    }

    Ref<Collider> coll;
    Event<> OnItemSold;
};

/// A bin: wire a trigger relay to DestroyItem.
class DestroyBuildItemScript final : public Component {
public:
    void Describe(Fields& fields) override {
        fields.Value("_isSellItem", _isSellItem);
        fields.Value("showsRefusal", showsRefusal);
        fields.Operation("DestroyItem", &DestroyBuildItemScript::DestroyItem);
    }

    void DestroyItem(Collider& col) {
        auto* pickable = col.Get<PickablesScript>();
        // An item with several colliders enters several times in one step.
        if (!pickable || pickable->IsDestroyed()) return;
        // A refused item stays as it is, with its collider on, so it can enter again and be
        // refused again.
        if (pickable->isNotDestroyable) {
            if (showsRefusal) ShowNotice("popup-cannot-destroy");
            return;
        }
        // Stops this collider from entering again while the item is on its way out.
        col.SetEnabled(false);
        AudioManager::Instance()->PlaySFX(_isSellItem ? "Sell" : "Poof");
        if (_isSellItem) {
            const ItemPrice& price = pickable->itemToPlace->Price();
            // Pays in the sell currency itself, without the change from Crystal to Lp that the
            // sell interaction makes.
            GameManager::Instance()->AddCurrency(price.moneyTypeSell, TrashPayout(price), false);
            ShowObtained(price.moneyTypeSell, TrashPayout(price));
        }
        OfflineDataManager::Instance()->MarkSaveIsRequired();
        // Needs the item's position and raises its OnDestroyed event, so it comes before the
        // entity is destroyed.
        pickable->SpawnDestroyParticle();
        pickable->GetEntity()->Destroy();
    }

private:
    bool _isSellItem = false;
    bool showsRefusal = true;
};

REGISTER_COMPONENT(OnTriggerSellRecycleItem);
REGISTER_COMPONENT(DestroyBuildItemScript);

} // namespace
} // namespace quellora
