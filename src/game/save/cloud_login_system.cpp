/*
 * Shows either the login button or the logged-in mark, following the global save's flag, and
 * passes presses to CloudSync, which calls back to open a pop-up. The flag has to be set before
 * those calls, since they redraw from it.
 */
#include "game/save/cloud_login_system.h"

#include "game/save/cloud_sync.h"
#include "game/save/offline_data_manager.h"
#include "game/ui/screens/open_close_pop_up.h"
#include "game/ui/windows/ui_utility_manager.h"

namespace quellora {

REGISTER_COMPONENT(CloudLoginSystem);

void CloudLoginSystem::Describe(Fields& fields) {
    fields.Required("loginBtn", loginBtn);
    fields.Required("loggedInIndicator", loggedInIndicator);
    fields.Value("loginSuccessPopup", loginSuccessPopup);
    fields.Value("accountChangesDetectedPopup", accountChangesDetectedPopup);
    fields.Operation("OnClickLogin", &CloudLoginSystem::OnClickLogin);
}

Routine CloudLoginSystem::WaitInitialize() {
    UIUtilityManager::Instance()->StartLoaderScreen(-1);
    // A login completed during loading can still change the flag, so the button waits for the end.
    co_await Until([] { return OfflineDataManager::Instance()->hasFinishedLoadSaveFile; });
    RefreshLoginBtn();
    UIUtilityManager::Instance()->DoneLoaderScreen();
}

void CloudLoginSystem::RefreshLoginBtn() {
    const bool isLoggedIn = OfflineDataManager::Instance()->global.isLoggedIn;
    loginBtn->SetActive(!isLoggedIn);
    loggedInIndicator->SetActive(isLoggedIn);
}

// A second press during a login does nothing, as TryLoginAndCheckData returns unless the state is
// NotLoggingIn.
void CloudLoginSystem::OnClickLogin() { OfflineDataManager::Instance()->Cloud().TryLoginAndCheckData(); }

void CloudLoginSystem::ShowLoginSuccessPopup() {
    if (loginSuccessPopup) loginSuccessPopup->OpenMenu();
    RefreshLoginBtn();
}

void CloudLoginSystem::ShowAccountChangesDetectedPopup() {
    // The pop-up is optional; the button is refreshed without it too.
    if (accountChangesDetectedPopup) accountChangesDetectedPopup->OpenMenu();
    RefreshLoginBtn();
}

} // namespace quellora
