/*
 * Decides whether an explanation opens in a window, waits unread behind a badge, or is skipped
 * because the save slot has had it. Callers come in through ShowTutorial, which copes with scenes
 * that lack the manager, and TryShowPopUp then picks the outcome from the entry's popupType and
 * the slot's two lists. An explanation moves from the unread list to the shown list through
 * MarkRead, whether it opens by itself or from the collection.
 */
#include "game/ui/tutorials/one_time_pop_up_managers.h"

#include "game/core/audio/audio_manager.h"
#include "game/core/collections.h"
#include "game/player/input/input_manager.h"
#include "game/save/offline_data_manager.h"
#include "game/ui/localization/language_library_manager.h"
#include "game/ui/screens/game_ui_screens_manager.h"
#include "game/ui/tutorials/tutorial_popup_notification_hud.h"
#include "game/ui/windows/ui_utility_manager.h"

namespace quellora {
namespace {

// The slot's lists hold explanation types as integers, so the numbers of existing enum values must
// not change, or a saved list would point at other explanations.
PlayerData_Storage_Per_Slot& Slot() { return OfflineDataManager::Instance()->slot; }

// The badge is optional: without the manager or the HUD the lists still change and only the
// display is left out.
void RefreshBadge() {
    const auto* screens = GameUIScreensManager::Existing();
    if (screens && screens->tutorialNotificationHud) screens->tutorialNotificationHud->RefreshNotif();
}

void SetPhoneKeyEnabled(bool enabled) {
    if (InputManager* input = InputManager::Instance()) input->tabletAction->SetEnabled(enabled);
}

} // namespace

/// Lets content raise an explanation from an event.
class TutorialNotifier final : public Component {
public:
    void Describe(Fields& fields) override { fields.Operation("NotifyTutorial", &TutorialNotifier::NotifyTutorial); }
    // Goes through ShowTutorial, so in a scene without the manager the event has no effect.
    void NotifyTutorial(OneTimePopUpTypeEnum type) { ShowTutorial(type); }
};

REGISTER_COMPONENT(TutorialNotifier);
REGISTER_COMPONENT(OneTimePopUpManagers);

void OneTimePopUpContent::Describe(Fields& fields) {
    fields.Value("popupType", popupType);
    fields.Required("type", type);
    fields.Required("popupContent", popupContent);
}

// The answer comes from the slot and not from the entry, so copies of an entry agree.
bool OneTimePopUpContent::HasPopupShown() const { return Contains(Slot().oneTimePopUpShown, static_cast<int>(type)); }

bool OneTimePopUpContent::IsPopupNotRead() const {
    return Contains(Slot().oneTimePopUpNotRead, static_cast<int>(type));
}

// Works from either state. Nothing is erased for an explanation that never waited, and AddOnce
// prevents a duplicate on a second reading. The badge comes last, when both lists are final.
void OneTimePopUpContent::MarkRead() const {
    std::erase(Slot().oneTimePopUpNotRead, static_cast<int>(type));
    AddOnce(Slot().oneTimePopUpShown, static_cast<int>(type));
    RefreshBadge();
}

void OneTimePopUpManagers::Describe(Fields& fields) {
    SingletonSceneSpecific::Describe(fields);
    fields.Value("popupsList", popupsList);
    fields.Operation("TryShowPopUp", [this](OneTimePopUpTypeEnum type) { TryShowPopUp(type); });
    fields.Operation("ShowPopupFromTutorialCollection", &OneTimePopUpManagers::ShowPopupFromTutorialCollection);
}

void OneTimePopUpManagers::CheckContent() {
    for (const OneTimePopUpContent& entry : popupsList) {
        // The title's id is the name of the enum value, so renaming a value also needs a text
        // under the new name.
        LanguageLibraryManager::CheckId(entry.TitleStringID(), *this);
        entry.popupContent.CheckIds(*this);
    }
}

void OneTimePopUpManagers::TryShowPopUp(OneTimePopUpTypeEnum type, std::function<void()> OnPopupClosed,
                                        const std::function<void()>& OnNoPopup, bool bypassOneTimeChecking) {
    const OneTimePopUpContent* entry = FindBy(popupsList, &OneTimePopUpContent::type, type);
    // A type that is not in the list ends here, with neither callback run.
    if (!entry) return;

    if (entry->popupType == TutorialPopupType::Notification) {
        // Neither a read explanation nor one already waiting is announced again, so the sound
        // comes once. The bypass flag plays no part for notifications.
        if (entry->HasPopupShown() || !AddOnce(Slot().oneTimePopUpNotRead, static_cast<int>(type))) return;
        AudioManager::Instance()->PlaySFX("Notification");
        return RefreshBadge();
    }
    if (entry->HasPopupShown() && !bypassOneTimeChecking) {
        if (OnNoPopup) OnNoPopup();
        return;
    }
    // Marked on opening and not on closing, so a request made while the window is up already finds
    // it shown.
    entry->MarkRead();
    UIUtilityManager::Instance()->ShowPopUpWindow(PopUpWindowTypeEnum::Tutorial, entry->popupContent.PopUpContent(),
                                                  std::move(OnPopupClosed), true,
                                                  entry->popupContent.allPagesNeedToBeSeenToClose);
}

void OneTimePopUpManagers::ShowPopupFromTutorialCollection(OneTimePopUpTypeEnum type) {
    const OneTimePopUpContent* entry = FindBy(popupsList, &OneTimePopUpContent::type, type);
    if (!entry || !(entry->HasPopupShown() || entry->IsPopupNotRead())) return;
    entry->MarkRead();
    // The key is enabled again only by the closing callback below, which captures nothing and so
    // does not depend on this manager still existing.
    SetPhoneKeyEnabled(false);
    UIUtilityManager::Instance()->ShowPopUpWindow(PopUpWindowTypeEnum::Tutorial, entry->popupContent.PopUpContent(),
                                                  [] { SetPhoneKeyEnabled(true); });
}

// `OnPopupClosed` is taken by value because it has to last until the window closes. `OnNoPopup`
// runs before the call returns, if at all, so a reference is enough.
void ShowTutorial(OneTimePopUpTypeEnum type, std::function<void()> OnPopupClosed,
                  const std::function<void()>& OnNoPopup, bool bypassOneTimeChecking) {
    if (auto* tutorials = OneTimePopUpManagers::Existing()) {
        tutorials->TryShowPopUp(type, std::move(OnPopupClosed), OnNoPopup, bypassOneTimeChecking);
    } else if (OnNoPopup) {
        OnNoPopup();
    }
}

} // namespace quellora
