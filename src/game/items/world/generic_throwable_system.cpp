/*
 * Counts the items that enter a trigger volume against a list of required amounts, and raises an
 * event when all are met. An accepted item is counted, checked, destroyed and saved, in that
 * order. At start the saved counts are put back once the game manager is ready, and a list that is
 * already complete raises a separate event, so that listeners can tell loading from throwing.
 */
#include "engine/physics/collider.h"
#include "game/core/collections.h"
#include "game/core/game_manager.h"
#include "game/items/item_data.h"
#include "game/items/world/pickables_script.h"
#include "game/save/offline_data_manager.h"
#include "game/ui/localization/language_library_manager.h"
#include "game/ui/notices/notices.h"

namespace quellora {
namespace {

struct GenericThrowableRequiredItem {
    void Describe(Fields& fields) {
        fields.Required("requiredItem", requiredItem);
        fields.Value("requiredAmount", requiredAmount);
        fields.Value("thrownAmount", thrownAmount);
    }

    /// An item's id.
    std::string requiredItem;
    // At 0 the entry is met from the start, but completion is still tested only after an accepted
    // item or a load.
    int requiredAmount = 0;
    int thrownAmount = 0;
};

/// A volume that collects the items thrown into it until it has enough of each. The counts are saved.
class GenericThrowableSystem final : public Component {
public:
    void Describe(Fields& fields) override {
        fields.Required("throwableID", throwableID);
        fields.Value("requiredItems", requiredItems);
        fields.Value("showPopupWhenItemNotRequired", showPopupWhenItemNotRequired);
        fields.Value("popupNotRequiredItem", popupNotRequiredItem);
        fields.Value("OnThrownComplete", OnThrownComplete);
        fields.Value("OnLoadedThrownComplete", OnLoadedThrownComplete);
    }

    void CheckContent() override {
        if (showPopupWhenItemNotRequired) LanguageLibraryManager::CheckId(popupNotRequiredItem, *this);
    }

    void OnTriggerEnter(Collider& other) override {
        auto* item = other.Get<PickablesScript>();
        // An item with several colliders enters once for each.
        if (!item || item->IsDestroyed()) return;
        auto* wanted = FindBy(requiredItems, &GenericThrowableRequiredItem::requiredItem, item->itemToPlace->ItemID());
        // An item that is not on the list stays in the world, uncounted.
        if (!wanted) {
            if (showPopupWhenItemNotRequired) ShowNotice(popupNotRequiredItem);
            return;
        }
        // Counting goes on past the required amount. It stops at the largest int, because signed
        // overflow is undefined.
        if (wanted->thrownAmount < std::numeric_limits<int>::max()) ++wanted->thrownAmount;
        CheckRequiredItems(false);
        item->SpawnDestroyParticle(false, true);
        item->GetEntity()->Destroy();
        Save();
    }

private:
    void OnStart() override {
        GameManager::WaitUntilInitialize(this, [this] { Init(); });
    }

    void Init() {
        const auto saved = OfflineDataManager::Instance()->LoadGenericThrowableSystem(throwableID);
        if (!saved) {
            // Without a save, counting starts from 0, whatever thrownAmount the fields gave.
            for (auto& required : requiredItems) required.thrownAmount = 0;
            return;
        }
        // Counts are matched by position, and a list that has changed length restores the
        // positions both share. Two saved counts and three entries set the first two; a surplus
        // saved count is ignored.
        for (std::size_t i = 0; i < std::min(saved->size(), requiredItems.size()); ++i)
            requiredItems[i].thrownAmount = (*saved)[i];
        CheckRequiredItems(true);
    }

    // One entry that falls short is enough to stop it. With 3 and 2 required, counts of 4 and 1
    // raise nothing, while 4 and 2 raise the event.
    void CheckRequiredItems(bool isCallOnLoad) const {
        for (const auto& required : requiredItems) {
            if (required.thrownAmount < required.requiredAmount) return;
        }
        (isCallOnLoad ? OnLoadedThrownComplete : OnThrownComplete).Invoke();
    }

    // Writes bare counts without item ids, so reordering requiredItems would hand old counts to
    // the wrong items.
    void Save() const {
        std::vector<int> counts;
        for (const auto& required : requiredItems) counts.push_back(required.thrownAmount);
        OfflineDataManager::Instance()->SaveGenericThrowableSystem(throwableID, std::move(counts));
        OfflineDataManager::Instance()->MarkSaveIsRequired();
    }

    std::string throwableID;
    /// The save knows them by their order.
    std::vector<GenericThrowableRequiredItem> requiredItems;
    bool showPopupWhenItemNotRequired = false;
    std::string popupNotRequiredItem;
    /// Raised again by every further item.
    Event<> OnThrownComplete;
    Event<> OnLoadedThrownComplete;
};

} // namespace

REGISTER_COMPONENT(GenericThrowableSystem);

} // namespace quellora
