/*
 * Passes notices from the rest of the game to whichever notifier the scene has: banners and pop-up
 * texts through PopupTextManager, standing conditions to ObtainLeftNotifierScript, gains to
 * ObtainNotifier. Each call looks its notifier up anew and keeps no state here, so a notice sent
 * while there is none is lost, not saved for later.
 */
#include "game/ui/notices/notices.h"

#include "game/core/audio/audio_manager.h"
#include "game/ui/notices/obtain_left_notifier_script.h"
#include "game/ui/notices/obtain_notifier.h"
#include "game/ui/notices/popup_text_manager.h"
#include "game/ui/notices/top_popup_notifier.h"

namespace quellora {
namespace {

// Both steps are checked, since a manager can exist without a top notifier assigned to it.
void ShowAtTop(std::string textID, LanguageText::Substitutes substitutes, PopUpType type, bool isForced) {
    const auto* notices = PopupTextManager::Existing();
    if (!notices || !notices->topPopup) return;
    notices->topPopup->AddNotify({.textID = std::move(textID), .substituteText = std::move(substitutes), .type = type},
                                 isForced);
}

void PlayFailure() { AudioManager::Instance()->PlaySFX("Duck Fail"); }

// Null stands for either case, no manager or a manager without this notifier, so callers need a
// single check.
ObtainNotifier* ExistingObtainNotifier() {
    const auto* notices = PopupTextManager::Existing();
    return notices ? notices->itemObtainPopup.Get() : nullptr;
}

} // namespace

void ShowNotice(std::string textID, LanguageText::Substitutes substitutes, PopUpType type) {
    ShowAtTop(std::move(textID), std::move(substitutes), type, false);
}

void ShowForcedNotice(std::string textID, LanguageText::Substitutes substitutes, PopUpType type) {
    ShowAtTop(std::move(textID), std::move(substitutes), type, true);
}

void ShowForcedNoticeInTurn(std::string textID, LanguageText::Substitutes substitutes) {
    const auto* notices = PopupTextManager::Existing();
    if (!notices || !notices->topPopup) return;
    notices->topPopup->AddNotifyInTurn({.textID = std::move(textID), .substituteText = std::move(substitutes)}, true);
}

void ShowRefusal(std::string textID, LanguageText::Substitutes substitutes) {
    ShowNotice(std::move(textID), std::move(substitutes));
    // Played whether or not the banner was accepted, so the player hears the refusal even where
    // nothing is shown.
    PlayFailure();
}

void ShowForcedRefusal(std::string textID, LanguageText::Substitutes substitutes) {
    ShowForcedNotice(std::move(textID), std::move(substitutes));
    PlayFailure();
}

void RaiseCondition(PermanentNotifyID id) {
    // The counts live in the notifier. A condition raised while there is none is not counted, and
    // has to be raised again once one exists.
    if (auto* notifier = ObtainLeftNotifierScript::Existing()) notifier->AddNotify(id);
}

void LowerCondition(PermanentNotifyID id) {
    if (auto* notifier = ObtainLeftNotifierScript::Existing()) notifier->RemoveNotify(id);
}

void ClearCondition(PermanentNotifyID id) {
    if (auto* notifier = ObtainLeftNotifierScript::Existing()) notifier->ClearNotify(id);
}

void ShowLeftPopupText(std::string textID, LanguageText::Substitutes substitutes) {
    auto* notices = PopupTextManager::Existing();
    if (!notices) return;
    // Goes to the manager's queue of pop-up texts, not to the stack of standing notices at the
    // same edge.
    notices->AddTextToQueue({.stringID = std::move(textID), .listSubtituteText = std::move(substitutes)},
                            PopupTextManager::LEFT_POP_UP);
}

void ShowObtained(const Sprite& itemIcon, float amount) {
    if (auto* notifier = ExistingObtainNotifier()) notifier->AddNotify(itemIcon, amount);
}

void ShowObtained(MoneyType currency, float amount) {
    if (auto* notifier = ExistingObtainNotifier()) notifier->AddNotify(currency, amount);
}

} // namespace quellora
