#include "game/player/interaction/generic_triggers.h"

#include "game/core/audio/audio_manager.h"
#include "game/core/collections.h"
#include "game/core/game_manager.h"
#include "game/player/interaction/player_interact_script.h"
#include "game/save/offline_data_manager.h"

namespace quellora {
namespace {

class OnTriggerTesting final : public TriggerEventBaseClass {
    void OnExecute() override { LogInfo("TESTING ON TRIGGER INTERACTION"); }
};

REGISTER_COMPONENT(OnTriggerTesting);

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

std::optional<InteractionPrice> OnTriggerPayMoney::ShownPrice() const { return InteractionPrice{Amount(), type}; }

float OnTriggerPayMoney::Amount() const {
    return payNeeded + (isPercentage ? GameManager::Instance()->GetCurrency(type) * payPercentage : 0);
}

void OnTriggerPayMoney::CheckAndPayMoney() {
    GameManager& game = *GameManager::Instance();
    if (Amount() > game.GetCurrency(type)) {
        // TODO(TopPopupNotifier): show notEnoughMoneyStringID, unless it is empty.
        OnNotEnoughMoney.Invoke();
        return;
    }
    game.ReduceCurrency(type, Amount(), false);
    OnMoneyGiven.Invoke();
    AudioManager::Instance()->PlaySFX("Buy");
}

void GenericInteractOnlyOneTimeScript::Describe(Fields& fields) {
    GenericInteractEventScript::Describe(fields);
    fields.Required("easterEggID", easterEggID);
}

void GenericInteractOnlyOneTimeScript::OnStart() {
    GenericInteractEventScript::OnStart();
    GameManager::WaitUntilInitialize(this, [this] { CheckSave(); });
}

bool GenericInteractOnlyOneTimeScript::WasFound() const {
    return Contains(OfflineDataManager::Instance()->slot.easterEggList, easterEggID);
}

void GenericInteractOnlyOneTimeScript::CheckSave() {
    if (WasFound()) SetActive(false);
}

void GenericInteractOnlyOneTimeScript::Execute() {
    if (!WasFound()) GenericInteractEventScript::Execute();
}

void GenericInteractOnlyOneTimeScript::OnExecute() {
    GenericInteractEventScript::OnExecute();
    if (auto* look = PlayerInteractScript::Existing()) look->ClearAllTriggerEvents();
    // TODO(OneTimePopUpManagers): with showOneTimePopUp, TryShowPopUp(oneTimePopUpType).
    // TODO(RewardData): stop with "popup-inventory-not-enough" and "Duck Fail" when the bag cannot take rewardData's
    // items.
    OfflineDataManager& store = *OfflineDataManager::Instance();
    store.slot.easterEggList.push_back(easterEggID);
    AudioManager::Instance()->PlaySFX("Easter Egg");
    // TODO(RewardData): grant rewardData, shown on the reward screen with _useRewardClaimScreen, else as obtain
    // notices.
    store.MarkSaveIsRequired();
    SetActive(false);
}

} // namespace quellora
