#include "game/save/cloud_login_system.h"

#include "game/save/cloud_sync.h"
#include "game/save/offline_data_manager.h"
#include "game/ui/windows/ui_utility_manager.h"

namespace quellora {

REGISTER_COMPONENT(CloudLoginSystem);

void CloudLoginSystem::Describe(Fields& fields) {
    fields.Required("loginBtn", loginBtn);
    fields.Required("loggedInIndicator", loggedInIndicator);
    fields.Operation("OnClickLogin", &CloudLoginSystem::OnClickLogin);
}

Routine CloudLoginSystem::WaitInitialize() {
UIUtilityManager::Instance()->StartLoaderScreen(-1);
    co_await Until([] { return OfflineDataManager::Instance()->hasFinishedLoadSaveFile; });
    RefreshLoginBtn();
UIUtilityManager::Instance()->DoneLoaderScreen();
}

void CloudLoginSystem::RefreshLoginBtn() {
    const bool isLoggedIn = OfflineDataManager::Instance()->global.isLoggedIn;
    loginBtn->SetActive(!isLoggedIn);
    loggedInIndicator->SetActive(isLoggedIn);
}

void CloudLoginSystem::OnClickLogin() { OfflineDataManager::Instance()->Cloud().TryLoginAndCheckData(); }

void CloudLoginSystem::ShowLoginSuccessPopup() {
    // TODO(OpenClosePopUp): open loginSuccessPopup.
    RefreshLoginBtn();
}

void CloudLoginSystem::ShowAccountChangesDetectedPopup() {
    // TODO(OpenClosePopUp): open accountChangesDetectedPopup, when one is set.
    RefreshLoginBtn();
}

} // namespace quellora
