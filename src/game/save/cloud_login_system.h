#pragma once

#include "game/core/scene_instance.h"

namespace quellora {

class OpenClosePopUp;

enum class LoggingInState {
    NotLoggingIn,
    /// The player pressed the button.
    TryLoggingIn,
    WaitingUserConfirmation,
    /// The device has no save for the slot, and the cloud is asked whether it has.
    TryAutoLoginOnReinstall,
};

/// The menu's login button and what it shows. The work is CloudSync's.
class CloudLoginSystem final : public SceneInstance<CloudLoginSystem> {
public:
    void Describe(Fields& fields) override;

    /// Covers the menu until the slot is loaded.
    Routine WaitInitialize();
    void RefreshLoginBtn();
    void OnClickLogin();
    void ShowLoginSuccessPopup();
    void ShowAccountChangesDetectedPopup();

    LoggingInState logInState = LoggingInState::NotLoggingIn;

private:
    Ref<Entity> loginBtn;
    Ref<Entity> loggedInIndicator;
    Ref<OpenClosePopUp> loginSuccessPopup;
    Ref<OpenClosePopUp> accountChangesDetectedPopup;
};

} // namespace quellora
