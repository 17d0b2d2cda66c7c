/*
 * Carries out the account menu's entries and the buttons that leave the screen. Switching, logging
 * out and deleting hide the screen, leave edit mode and hand over to the controller. Whether the
 * menu is open is read from its hide class, which the toggle, a press outside the menu and a
 * chosen entry all work with.
 */
#include "sdk/accounts/ui/user_center_presenter.h"

#include "engine/base/services.h"
#include "engine/platform/clipboard.h"
#include "engine/scene/entity.h"
#include "engine/ui/button.h"
#include "sdk/accounts/ui/visual_element.h"
#include "sdk/accounts/velkor_authentication_service.h"
#include "sdk/core/velkor.h"
#include "sdk/core/web/velkor_web_content.h"

// The account menu (switch, log out, delete) and the buttons that leave the screen: exit, help and the copy icon.

namespace quellora::velkor {
namespace {

constexpr const char* kHide = "hide";

} // namespace

void UserCenterPresenter::OnSwitchProfile() {
    _log.Debug("clicking switch profile", "OnSwitchProfile");
    SetVisible(false);
    Model->ShowAccountSelection();
    OnUIEditProfile(false);
}

void UserCenterPresenter::OnLogout() {
    _log.Debug("clicking logout", "OnLogout");
    SetVisible(false);
    OnUIEditProfile(false);
    Model->ShowLogoutConfirmation();
}

void UserCenterPresenter::OnDeleteAccount() {
    _log.Debug("clicking delete account", "OnDeleteAccount");
    SetVisible(false);
    OnUIEditProfile(false);
    Model->ShowAccountDeletionConfirmation(Model->AuthService()->RecentAccount());
}

void UserCenterPresenter::OnExitButton() {
    SetVisible(false);
    if (_isEditProfile) {
        // The profile's block comes back with the screen, which the edit form's layout had taken it out of.
        ShowUserProfile();
        OnUIEditProfile(false);
    }
    // Clears the link or switch that a connect button may have set, so it does not carry over to
    // what comes after this screen.
    Model->Intention = AuthIntention::None;
}

void UserCenterPresenter::OnHelp() { ::quellora::velkor::Detach(Help(Ref<UserCenterPresenter>(this))); }

Task<void> UserCenterPresenter::Help(Ref<UserCenterPresenter>) {
    // The task is detached, so nobody awaits it and an exception has to end here.
    try {
        co_await Velkor::Platform().Content.ShowCustomerService("general", "");
    } catch (...) {
        // Not shown to the player.
    }
}

void UserCenterPresenter::OnCopyText() {
    // Copies the bare digits that Run stored, without the "ID : " that the label shows.
    Service<Clipboard>().SetText(_userIDValue);
    const std::string message = "copied '" + _userIDValue + "' to clipboard";
    _log.Debug(message, "OnCopyText");
    Model->ShowGeneralNotification(message, true, 3000);
}

void UserCenterPresenter::ToggleMoreOptionsMenu() {
    Entity* menu = Query(View(), "MoreOptionsMenu");
    if (!menu) return;
    if (HasClass(menu, kHide)) {
        RemoveClass(menu, kHide);
        // The ring starts on the first entry that shows, in the menu's own order.
        for (const char* item : {"EditProfile", "SwitchProfile", "LogoutAccount", "DeleteAccount"}) {
            Entity* element = Query(menu, item);
            if (element && !HasClass(element, kHide) && element->Get<Button>()) {
                element->Get<Button>()->TakeFocus();
                break;
            }
        }
    } else {
        AddClass(menu, kHide);
        // Closing gives the focus back to the button that opens the menu, so it does not stay on a
        // hidden entry.
        if (Entity* more = Query(View(), "MoreOptionsButton")) more->Get<Button>()->TakeFocus();
    }
}

void UserCenterPresenter::OnViewClicked(Entity* target) {
    _log.Debug("clicking user center view", "OnViewClicked");
    Entity* menu = Query(View(), "MoreOptionsMenu");
    // With the menu already hidden the toggle below would open it, so a press then does nothing.
    if (!menu || HasClass(menu, kHide)) return;
    // Climbs from the pressed element to the root. Meeting the menu means the press was inside it
    // and is left to its entries; otherwise, a null target included, the menu closes.
    for (Entity* inside = target; inside; inside = inside->Parent()) {
        if (inside == menu) return;
    }
    ToggleMoreOptionsMenu();
}

// Hides the menu without moving the focus, unlike the toggle, because the chosen entry's own
// action follows at once.
void UserCenterPresenter::OnMoreOptionsMenuSelected() {
    _log.Debug("clicking more options menu item", "OnMoreOptionsMenuSelected");
    if (Entity* menu = Query(View(), "MoreOptionsMenu")) AddClass(menu, kHide);
}

} // namespace quellora::velkor
