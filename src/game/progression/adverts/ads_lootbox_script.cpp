#include "game/items/inventory/inventory_manager.h"
#include "game/phone/lootbox/lootbox_controller.h"
#include "game/phone/lootbox/lootbox_store.h"
#include "game/progression/adverts/tovanel_ads_manager.h"
#include "game/ui/notices/notices.h"

namespace quellora {

/// A free spin of the lootbox store's current case for watching an advert.
class AdsLootboxScript final : public Component {
public:
    void Describe(Fields& fields) override {
        fields.Required("_lootbox", _lootbox);
        fields.Operation("ShowAds", &AdsLootboxScript::ShowAds);
        fields.Operation("OpenLootbox", &AdsLootboxScript::OpenLootbox);
    }

    void ShowAds();
    /// Shows the store that it had.
    void OpenLootbox();

private:
    Ref<GenericShopLootboxScript> _lootbox;
};

REGISTER_COMPONENT(AdsLootboxScript);

void AdsLootboxScript::ShowAds() {
    // The spin does not ask for room in the bag, and an item without room would be lost after the advert.
    if (InventoryManager::Instance()->CheckInventoryIsFull()) return ShowForcedRefusal("popup-inventory-full");
    TovanelAdsManager::Instance()->ShowRewarded(this, [this] {
        // The advert pays for this spin, so nothing is charged.
        if (Gachora::LootboxController* controller = _lootbox->Controller()) controller->TrySpin(1, false);
    });
}

void AdsLootboxScript::OpenLootbox() {
    _lootbox->OpenMenu();
    _lootbox->OpenShop(nullptr);
}

} // namespace quellora
