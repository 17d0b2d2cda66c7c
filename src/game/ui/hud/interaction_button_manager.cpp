/*
 * Offers the player's current interactions as buttons taken from a fixed pool, and runs the one
 * that is pressed. SetInterationButton binds a trigger to a free button and adds it to the shown
 * list; RemoveInterationButton and ResetInteractionButton take entries out again. Clicks and the
 * interact key both end in Press, which does the checks before a trigger executes. Each change to
 * the list must be followed by CheckSelectionButton, which keeps the chosen index valid and the
 * key prompt on the right button.
 */
#include "game/ui/hud/interaction_button_manager.h"

#include "engine/ui/alpha_group.h"
#include "game/core/audio/button_with_sound.h"
#include "game/core/game_manager.h"
#include "game/core/scenes/scene_load_manager.h"
#include "game/items/item_data.h"
#include "game/items/trade/item_seller.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/player/input/input_manager.h"
#include "game/player/interaction/player_interact_script.h"
#include "game/player/interaction/trigger_event_base_class.h"
#include "game/player/player_script.h"
#include "game/ui/animation/animation_open_close.h"
#include "game/ui/hud/interaction_button_script.h"
#include "game/ui/notices/notices.h"
#include "game/ui/screens/game_ui_screens_manager.h"
#include "game/ui/windows/ui_utility_manager.h"

namespace quellora {
namespace {

void ShowTerms(InteractionButtonScript& face, const TriggerEventBaseClass& trigger) {
    const InteractionPrice cost = trigger.ShownPrice().value_or(InteractionPrice{});
    // A trigger that also sells an item takes its level and rank requirements from the item's
    // price data, not from its own fields.
    const auto* seller = dynamic_cast<const IItemSeller*>(&trigger);
    // An item for sale always names its price, even a free one.
    face.SetPrice(seller || cost.price > 0, cost.price, cost.moneyType, cost.priceReductionPercent);
    if (seller) {
        face.SetLevelRequirement(seller->SoldItemPrice().levelRequiredToBuy);
        return face.SetBusinessRankRequirement(seller->SoldItemPrice().businessRankReqToBuy, "Lv. ");
    }
    face.SetLevelRequirement(trigger.levelRequirement);
    face.SetBusinessRankRequirement(trigger.businessRankRequirement, "Minimum Level. ");
}

bool IsPlayerBusy() {
    const PlayerScript* player = PlayerScript::Existing();
    // Without a player there is nothing to be busy, so the press goes through.
    if (!player) return false;
    const PickupPlaceScript& hand = *player->pickupScript;
    return player->playerInteractScript->interactOnCooldown || !hand.CanPickupThrowSwitch() ||
           player->PlayerActionsDisabled() || player->AreHandsBusy() || hand.IsHeldInteractSecondaryInteracting() ||
           player->IsPhoneOpen();
}

/// What would stop a finger from reaching the buttons stops the keys too.
bool AreButtonsCovered() {
    const auto* screens = GameUIScreensManager::Existing();
    const auto* windows = UIUtilityManager::Existing();
    return (screens && screens->IsHudDisabled()) || (windows && windows->IsBlocking()) ||
           SceneLoadManager::IsLoadingScreenUp();
}

} // namespace

REGISTER_COMPONENT(InteractionButtonManager);

void InteractionButtonManager::Describe(Fields& fields) {
    fields.Value("buttonWithSounds", buttonWithSounds);
    fields.Value("choiceHint", choiceHint);
    fields.Value("keyPrompts", keyPrompts);
    fields.Operation("SetInterationButton", &InteractionButtonManager::SetInterationButton);
    fields.Operation("Interact", &InteractionButtonManager::Interact);
}

void InteractionButtonManager::OnCreate() {
    SceneInstance::OnCreate();
    // An inactive button counts as free, so one left active here would never be handed out.
    for (ButtonWithSound* button : buttonWithSounds) button->SetActive(false);
}

void InteractionButtonManager::SetInterationButton(TriggerEventBaseClass* triggerEventButton) {
    // By the button's own switch: under a hidden HUD every button is inactive.
    const auto free = std::ranges::find_if(
        buttonWithSounds, [](const auto& button) { return button && !button->GetEntity()->IsActiveSelf(); });
    if (free == buttonWithSounds.end()) return;

    ButtonWithSound* button = *free;
    const InteractionButton shown{button, triggerEventButton, button->Get<InteractionButtonScript>(),
                                  button->Get<AnimationOpenClose>()};
    // Pool buttons are reused, and a listener left from an earlier trigger would fire along with
    // the new one.
    button->onClick.RemoveAll();
    button->onClick.Add(this, [this, trigger = shown.triggerEvent] { Press(trigger); });
    shown.optionButton->SetInteractionName(triggerEventButton->interactionNameStringID,
                                           triggerEventButton->interactionNameFrameStringID);
    ShowTerms(*shown.optionButton, *triggerEventButton);
    // The newest button goes last among its siblings, as it does in showInteractButtons, so that
    // stepping through the list follows the order on screen.
    button->GetEntity()->SetAsLastSibling();
    shown.animationOpenClose->ButtonAnimationOpen();
    showInteractButtons.push_back(shown);
    CheckSelectionButton();
}

void InteractionButtonManager::RemoveInterationButton(TriggerEventBaseClass* triggerEventButton,
                                                      bool removeInteractionTrigger, bool useCloseAnim) {
    // Passing null finds an entry whose trigger has been destroyed, because its reference then
    // reads as null. One call removes one entry.
    const auto shown = std::ranges::find_if(showInteractButtons, [&](const InteractionButton& each) {
        return each.triggerEvent.Get() == triggerEventButton;
    });
    if (shown == showInteractButtons.end()) return;

    shown->optionButton->SetSelected(false);
    shown->interactionButton->onClick.RemoveAll();
    useCloseAnim ? shown->animationOpenClose->ButtonAnimationClose() : shown->interactionButton->SetActive(false);
    // Keeps the choice on the same button when one above it goes: with index 2 chosen, removing
    // index 0 makes it 1. If the chosen button itself goes, the index stays and points to the next
    // one. This must come before the erase, which invalidates the iterator.
    if (shown - showInteractButtons.begin() < currSelectedOption) --currSelectedOption;
    showInteractButtons.erase(shown);
    PlayerInteractScript* look = PlayerInteractScript::Existing();
    if (removeInteractionTrigger && look && triggerEventButton) look->ClearTriggerEvent(*triggerEventButton);
    CheckSelectionButton();
}

void InteractionButtonManager::ResetInteractionButton() {
    // Listeners stay on the buttons until SetInterationButton clears them on reuse, and the
    // player's look list is left as it is.
    for (const InteractionButton& shown : showInteractButtons) shown.interactionButton->SetActive(false);
    showInteractButtons.clear();
    CheckSelectionButton();
}

void InteractionButtonManager::CheckSelectionButton() {
    const int count = static_cast<int>(showInteractButtons.size());
    // Catches the removal of the last entry while it was chosen, and gives 0 for an empty list.
    if (currSelectedOption >= count) currSelectedOption = 0;
    for (int index = 0; index < count; ++index) {
        // Every shown button is marked as selected, since a finger can press any of them; only the
        // chosen one gets the key prompt.
        showInteractButtons[index].optionButton->SetSelected(true);
        showInteractButtons[index].optionButton->SetKeyPrompt(index == currSelectedOption);
    }
    if (choiceHint) choiceHint->SetActive(count > 1);
}

void InteractionButtonManager::OnUpdate() {
    // Triggers that were destroyed while they were offered.
    RemoveInterationButton(nullptr);

    const bool isCovered = AreButtonsCovered();
    const PlayerScript* player = PlayerScript::Existing();
    // An open phone hides the prompts but does not stop the listening below; Press refuses then,
    // because IsPlayerBusy checks the phone as well.
    const bool isShown = !isCovered && !(player && player->IsPhoneOpen());
    for (AlphaGroup* prompts : keyPrompts) prompts->SetAlpha(isShown ? 1.0f : 0.0f);

    const InputManager* input = InputManager::Instance();
    const bool isListening = input && !isCovered;
    // The key that ended a dialogue in this frame must not start it again.
    if (!std::exchange(wasListening, isListening) || !isListening) return;

    // A negative change moves the choice down the list, a positive one up.
    if (const float change = input->GetItemChangeInput(); change != 0) ChooseNext(change < 0 ? 1 : -1);
    if (input->interactAction->WasPressedThisFrame()) Interact();
}

void InteractionButtonManager::ChooseNext(int step) {
    const int count = static_cast<int>(showInteractButtons.size());
    if (count == 0) return;
    // The remainder of a negative number is negative in C++, hence the added count: from 0 with
    // step -1 and 3 buttons, -1 + 3 gives 2, the last one.
    currSelectedOption = ((currSelectedOption + step) % count + count) % count;
    CheckSelectionButton();
}

void InteractionButtonManager::Interact() {
    // The index needs no check of its own, because CheckSelectionButton has run after each change
    // to the list.
    if (!showInteractButtons.empty()) Press(showInteractButtons[currSelectedOption].triggerEvent);
}

// Takes the reference by value, because removing the button below erases the list entry and the
// click listener that it may have come from.
void InteractionButtonManager::Press(Ref<TriggerEventBaseClass> trigger) {
    if (!trigger || IsPlayerBusy()) return;
    const auto* game = GameManager::Existing();
    // Returns before the cooldown is set and leaves the button in place, so the player can press
    // again at once.
    if (game && game->isPremanWild) return ShowNotice("interaction-can-not-do-that");

    if (trigger->IsLevelRequirementMet()) {
        trigger->Execute();
    } else {
        ShowNotice("interaction-level-not-reached", {{"{{pop-level}}", std::to_string(trigger->levelRequirement)}});
    }
    // Runs after a refused level as well, so such a trigger loses its button and its place in the
    // look list either way.
    if (trigger->clearInteractionOnInteract) RemoveInterationButton(trigger, true);
    // IsPlayerBusy reads this flag and turns further presses away while it is set.
    if (auto* look = PlayerInteractScript::Existing()) look->interactOnCooldown = true;
}

} // namespace quellora
