/*
 * Implements interactions that do their work in OnExecute: logging, opening a pop-up or a shop,
 * taking money, and granting a find once. The pop-up and the shop hand over to the UI managers,
 * whereas the payment changes the wallet. The find records its ID in the save slot, and that list
 * decides on later starts whether it is still there.
 */
#include "game/player/interaction/generic_triggers.h"

#include "game/core/audio/audio_manager.h"
#include "game/core/collections.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/items/inventory/inventory_manager.h"
#include "game/phone/lootbox/lootbox_store.h"
#include "game/player/interaction/player_interact_script.h"
#include "game/save/offline_data_manager.h"
#include "game/ui/notices/notices.h"
#include "game/ui/screens/game_ui_screens_manager.h"
#include "game/ui/tutorials/one_time_pop_up_managers.h"
#include "game/ui/windows/ui_utility_manager.h"

namespace quellora {
namespace {

class OnTriggerTesting final : public TriggerEventBaseClass {
    void OnExecute() override { LogInfo("TESTING ON TRIGGER INTERACTION"); }
};

/// Opens a window of pages to read.
class OnTriggerInteractPopUp final : public TriggerEventBaseClass {
public:
    void Describe(Fields& fields) override {
        TriggerEventBaseClass::Describe(fields);
        fields.Required("popUpContent", popUpContent);
        fields.Value("popupType", popupType);
    }
    // Adds the IDs of the pages to what the base checks.
    void CheckContent() override {
        TriggerEventBaseClass::CheckContent();
        popUpContent.CheckIds(*this);
    }

private:
    void OnExecute() override {
        UIUtilityManager::Instance()->ShowPopUpWindow(popupType, popUpContent.PopUpContent(), {}, true,
                                                      popUpContent.allPagesNeedToBeSeenToClose);
    }

    PopUpWindowContentPerPlatform popUpContent;
    PopUpWindowTypeEnum popupType = PopUpWindowTypeEnum::Notice;
};

/// Opens the shop screen of its store, after its explanation the first time.
class OnTriggerShopScript final : public TriggerEventBaseClass {
public:
    void Describe(Fields& fields) override {
        TriggerEventBaseClass::Describe(fields);
        fields.Required("storeData", storeData);
        fields.Value("showOneTimePopup", showOneTimePopup);
        fields.Value("oneTimePopupTypeEnum", oneTimePopupTypeEnum);
    }

private:
    void OnExecute() override {
        if (!showOneTimePopup) return OpenShop();
        // The tutorial may call back after this component is gone, so the callback holds a Ref and
        // tests it first.
        const auto open = [self = Ref<OnTriggerShopScript>(this)] {
            if (self) self->OpenShop();
        };
        // The same callback fills both places, so whichever of them ShowTutorial calls opens the
        // shop.
        ShowTutorial(oneTimePopupTypeEnum, open, open);
    }

    void OpenShop() { GameUIScreensManager::Instance()->OpenShopScreen(storeData.Get()); }

    Ref<StoreData> storeData;
    bool showOneTimePopup = false;
    OneTimePopUpTypeEnum oneTimePopupTypeEnum{};
};

REGISTER_COMPONENT(OnTriggerShopScript);

REGISTER_COMPONENT(OnTriggerTesting);
REGISTER_COMPONENT(OnTriggerInteractPopUp);

// Money gets one notice with its amount, an item one notice for each piece, so three pieces show
// its sprite three times. An item without data, or a reward of another type, shows nothing.
void ShowAsObtained(const RewardData& reward) {
    if (reward.RewardType == RewardTypeEnum::Lp) ShowObtained(MoneyType::Lp, reward.RewardAmount);
    if (reward.RewardType == RewardTypeEnum::Crystal) ShowObtained(MoneyType::Crystal, reward.RewardAmount);
    if (reward.RewardType != RewardTypeEnum::Item) return;
    const BuildItem* item = DataManager::Instance()->GetBuildItemData(reward.RewardID);
    for (int count = 0; item && count < static_cast<int>(reward.RewardAmount); ++count)
        ShowObtained(item->ItemSprite());
}

} // namespace

REGISTER_COMPONENT(OnTriggerPayMoney);
REGISTER_COMPONENT(GenericInteractOnlyOneTimeScript);

void OnTriggerPayMoney::Describe(Fields& fields) {
    TriggerEventBaseClass::Describe(fields);
    fields.Value("type", type);
    fields.Value("isPercentage", isPercentage);
    fields.Value("payNeeded", payNeeded);
    fields.Value("payPercentage", payPercentage);
    fields.Value("OnNotEnoughMoney", OnNotEnoughMoney);
    fields.Value("notEnoughMoneyStringID", notEnoughMoneyStringID);
    fields.Value("OnMoneyGiven", OnMoneyGiven);
}

// Worked out on each call, so a price with a share in it follows the wallet.
std::optional<InteractionPrice> OnTriggerPayMoney::ShownPrice() const { return InteractionPrice{Amount(), type}; }

// With payNeeded 50, payPercentage 0.1 and 1000 in the wallet this is 150, or just 50 when
// isPercentage is off.
float OnTriggerPayMoney::Amount() const {
    return payNeeded + (isPercentage ? GameManager::Instance()->GetCurrency(type) * payPercentage : 0);
}

void OnTriggerPayMoney::CheckAndPayMoney() {
    GameManager& game = *GameManager::Instance();
    // Having exactly the amount is enough. On a refusal nothing is taken.
    if (Amount() > game.GetCurrency(type)) {
        if (!notEnoughMoneyStringID.empty()) ShowNotice(notEnoughMoneyStringID);
        OnNotEnoughMoney.Invoke();
        return;
    }
    // The amount is worked out before the wallet shrinks. A listener of OnMoneyGiven that asks for
    // the price again gets it from what is left: after 150 of 1000 it would be 50 + 85.
    game.ReduceCurrency(type, Amount(), false);
    OnMoneyGiven.Invoke();
    AudioManager::Instance()->PlaySFX("Buy");
}

void GenericInteractOnlyOneTimeScript::Describe(Fields& fields) {
    GenericInteractEventScript::Describe(fields);
    fields.Required("easterEggID", easterEggID);
    fields.Value("rewardData", rewardData);
    fields.Value("_useRewardClaimScreen", _useRewardClaimScreen);
    fields.Value("showOneTimePopUp", showOneTimePopUp);
    fields.Value("oneTimePopUpType", oneTimePopUpType);
}

void GenericInteractOnlyOneTimeScript::CheckContent() {
    GenericInteractEventScript::CheckContent();
    for (const RewardData& reward : rewardData) reward.Check(*this);
}

void GenericInteractOnlyOneTimeScript::OnStart() {
    GenericInteractEventScript::OnStart();
    // The save slot is read only once the game manager has initialized.
    GameManager::WaitUntilInitialize(this, [this] { CheckSave(); });
}

// The ID is all that tells finds apart, so two that share one count as the same find.
bool GenericInteractOnlyOneTimeScript::WasFound() const {
    return Contains(OfflineDataManager::Instance()->slot.easterEggList, easterEggID);
}

void GenericInteractOnlyOneTimeScript::CheckSave() {
    if (WasFound()) SetActive(false);
}

// Guards against a second use while the entity is still active.
void GenericInteractOnlyOneTimeScript::Execute() {
    if (!WasFound()) GenericInteractEventScript::Execute();
}

void GenericInteractOnlyOneTimeScript::OnExecute() {
    GenericInteractEventScript::OnExecute();
    // Takes down the buttons and forgets the looked-at object, so a find that is refused below can
    // be offered again.
    if (auto* look = PlayerInteractScript::Existing()) look->ClearAllTriggerEvents();
    if (showOneTimePopUp) ShowTutorial(oneTimePopUpType);
    // Without room nothing is recorded or granted, and the find stays active for another try.
    if (!IsThereRoomFor(rewardData)) return ShowRefusal("popup-inventory-not-enough");

    // items.
    OfflineDataManager& store = *OfflineDataManager::Instance();
    // Recorded before the rewards are handed out, so that an Execute arriving meanwhile does
    // nothing.
    store.slot.easterEggList.push_back(easterEggID);
    AudioManager::Instance()->PlaySFX("Easter Egg");
    for (const RewardData& reward : rewardData) reward.ReceiveReward();
    // In both branches the rewards have already been received.
    if (_useRewardClaimScreen) {
        GameUIScreensManager::Instance()->OpenRewardScreen(rewardData);
    } else {
        for (const RewardData& reward : rewardData) ShowAsObtained(reward);
    }
    // notices.
    store.MarkSaveIsRequired();
    // Hides it for the rest of this session; CheckSave does so from the saved ID on later starts.
    SetActive(false);
}

} // namespace quellora
