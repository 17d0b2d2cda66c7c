#include "sdk/accounts/ui/account_dialogs.h"
#include "sdk/accounts/ui/email_dialogs.h"

#include "engine/base/services.h"
#include "engine/input/input.h"
#include "engine/input/menu_input.h"
#include "engine/scene/entity.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "sdk/accounts/ui/visual_element.h"
#include "sdk/accounts/ui/widgets.h"
#include "sdk/accounts/velkor_authentication_service.h"
#include "sdk/core/net/velkor_exception.h"
#include "sdk/core/velkor.h"
#include "sdk/core/velkor_locale.h"
#include "sdk/core/web/velkor_web_content.h"

namespace quellora::velkor {
namespace {

constexpr const char* kHide = "hide";

/// Escape or the gamepad's back in this frame, used up so that the game behind does not also take it.
bool TakeCancel() {
    MenuInput& menu = Service<MenuInput>();
    if (!menu.Cancel()) return false;
    Service<Input>().Consume(menu.Action("Cancel"));
    return true;
}

} // namespace

std::string AvatarClassOf(const std::optional<std::string>& provider) {
    if (provider == "google") return "google-player-avatar";
    if (provider == "facebook") return "facebook-player-avatar";
    return "email-player-avatar";
}

void AccountDialog::OnUpdate() {
    Presenter<AuthUIController>::OnUpdate();
    // Only the dialog on top: one shown over another, such as the registration over the e-mail login, leaves alone.
    if (Visible() && TopDialog() == this && TakeCancel()) Leave();
}

Button* AccountDialog::Wire(const std::string& name, std::function<void()> onClick) {
    Entity* element = Query(View(), name);
    Button* button = element ? element->Get<Button>() : nullptr;
    if (!button) {
        PresenterBase::_log.Error("No button " + name + " in " + ViewName(), "Wire");
        return nullptr;
    }
    button->onClick.Add(this, std::move(onClick));
    return button;
}

Label* AccountDialog::LabelNamed(const std::string& name) const {
    Entity* element = Query(View(), name, "Label");
    return element ? element->Get<Label>() : nullptr;
}

void AccountDialog::ShowWithFocus(Button* first) {
    SetVisible(true);
    if (first) first->TakeFocus();
}

// The bind confirmation.

void BindConfirmationDialogPresenter::OnCreate() {
    _targetPlayerAvatar = Query(View(), "TargetPlayerAvatarImage");
    _guestDisplayName = LabelNamed("GuestDisplayName");
    _targetDisplayName = LabelNamed("TargetDisplayName");
    _connectButton = Wire("ConnectButton", [this] {
        _log.Debug("clicking connect button", "OnConnect");
        ::quellora::velkor::Detach(Run(Ref<BindConfirmationDialogPresenter>(this), true));
    });
    _createNewButton = Wire("CreateNewButton", [this] {
        _log.Debug("clicking cancel button", "OnCreateNew");
        ::quellora::velkor::Detach(Run(Ref<BindConfirmationDialogPresenter>(this), false));
    });
}

void BindConfirmationDialogPresenter::Show(PlayerToken bindTarget) {
    _bindTarget = std::move(bindTarget);
    ShowWithFocus(_connectButton.Get());
    const AccountPtr recent = Model->AuthService()->RecentAccount();
    const std::string playerId = recent && recent->Player ? std::to_string(recent->Player->Id) : "";
    if (_guestDisplayName) _guestDisplayName->SetText("Player " + playerId);
    if (_targetDisplayName) {
        _targetDisplayName->SetText(_bindTarget.Credential ? _bindTarget.Credential->DisplayText.value_or("") : "");
    }
    if (Entity* avatar = _targetPlayerAvatar.Get()) {
        for (const char* name : {"email-player-avatar", "google-player-avatar", "facebook-player-avatar"}) {
            RemoveClass(avatar, name);
        }
        AddClass(avatar, AvatarClassOf(_bindTarget.Credential ? _bindTarget.Credential->Provider : std::nullopt));
    }
}

void BindConfirmationDialogPresenter::Leave() {
    // Leaving keeps the guest: nothing is bound and nobody signs in.
    _log.Debug("clicking close", "Leave");
    SetVisible(false);
}

Task<void> BindConfirmationDialogPresenter::Run(Ref<BindConfirmationDialogPresenter> self, bool bind) {
    AuthUIController* model = self->Model;
    VelkorAuthenticationService* service = model->AuthService();
    const PlayerToken target = self->_bindTarget;
    model->ShowLoadingProgress(true);
    std::exception_ptr failure;
    try {
        if (bind) {
            co_await service->BindGuestAndLoginAsync(target);
        } else {
            co_await service->ExchangeTokenAsync(target.AccessToken.value_or(""));
            // The events from here on carry the account that now plays, not the guest.
            service->SetEventIdentity(service->RecentAccount().get());
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            if (self) self->_log.Exception(error, bind ? "OnConnect" : "OnCreateNew");
        } catch (...) {
        }
        model->ShowError(FailureMessage(failure));
    }
    model->ShowLoadingProgress(false);
    if (self) self->SetVisible(false);
}

// The bind conflict.

void BindConflictDialogPresenter::OnCreate() {
    _playerAvatarImage = Query(View(), "PlayerAvatarImage");
    _playerLabel = LabelNamed("PlayerLabel");
    _credentialDisplayText = LabelNamed("CredentialDisplayText");
    _switchAccountButton = Wire("SwitchAccountButton", [this] {
        _log.Debug("clicking switch account button", "OnSwitchAccount");
        Model->AuthService()->LoginWithToken(_targetPlayer);
        SetVisible(false);
    });
    _cancelButton = Wire("CancelButton", [this] { Leave(); });
}

void BindConflictDialogPresenter::Show(PlayerToken targetPlayer) {
    _targetPlayer = std::move(targetPlayer);
    if (Entity* avatar = _playerAvatarImage.Get()) {
        for (const std::string& name : std::vector<std::string>(VisualElement::Of(avatar).Classes())) {
            RemoveClass(avatar, name);
        }
        AddClass(avatar, AvatarClassOf(_targetPlayer.Credential ? _targetPlayer.Credential->Provider : std::nullopt));
    }
    if (_playerLabel)
        _playerLabel->SetText("User " + (_targetPlayer.User ? std::to_string(_targetPlayer.User->Id) : ""));
    if (_credentialDisplayText) {
        _credentialDisplayText->SetText(_targetPlayer.Credential ? _targetPlayer.Credential->DisplayText.value_or("")
                                                                 : "");
    }
    ShowWithFocus(_cancelButton.Get());
}

void BindConflictDialogPresenter::Leave() {
    _log.Debug("clicking cancel button", "OnCancel");
    SetVisible(false);
}

// The switch confirmation.

void SwitchAccountConfirmationDialogPresenter::OnCreate() {
    _confirmButton = Wire("ConfirmButton", [this] {
        _log.Debug("clicking confirm button", "OnConfirm");
        ::quellora::velkor::Detach(Confirm(Ref<SwitchAccountConfirmationDialogPresenter>(this)));
    });
    Wire("CancelButton", [this] { Leave(); });
}

void SwitchAccountConfirmationDialogPresenter::Show(AccountPtr account) {
    _recentAccount = std::move(account);
    ShowWithFocus(_confirmButton.Get());
}

void SwitchAccountConfirmationDialogPresenter::Leave() {
    _log.Debug("clicking cancel button", "OnCancel");
    SetVisible(false);
}

Task<void> SwitchAccountConfirmationDialogPresenter::Confirm(Ref<SwitchAccountConfirmationDialogPresenter> self) {
    AuthUIController* model = self->Model;
    std::exception_ptr failure;
    try {
        if (self->_recentAccount) co_await model->AuthService()->SwitchAccountAsync(*self->_recentAccount);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) model->ShowGeneralNotification(FailureMessage(failure), false, 3000);
    if (self) self->SetVisible(false);
}

// The logout and deletion confirmations.

void ConfirmWithSpinnerDialog::SetUp() {
    _spinner = Query(View(), "Spinner");
    _errCode = LabelNamed("ErrCode");
    _confirmButton = Wire("ConfirmButton", [this] {
        // While the spinner shows the button is out of the layout, so a second confirm cannot come.
        _log.Debug("clicking confirm button", "OnConfirm");
        ::quellora::velkor::Detach(Confirm(Ref<ConfirmWithSpinnerDialog>(this)));
    });
    Wire("CancelButton", [this] { Leave(); });
}

void ConfirmWithSpinnerDialog::Open() {
    ShowWithFocus(nullptr);
    if (_errCode) AddClass(_errCode->GetEntity(), kHide);
    if (_spinner) AddClass(_spinner.Get(), kHide);
    if (_confirmButton) {
        RemoveClass(_confirmButton->GetEntity(), kHide);
        _confirmButton->TakeFocus();
    }
}

void ConfirmWithSpinnerDialog::Leave() {
    _log.Debug("clicking cancel button", "OnCancel");
    SetVisible(false);
    Model->ShowUserCenter();
}

Task<void> ConfirmWithSpinnerDialog::Confirm(Ref<ConfirmWithSpinnerDialog> self) {
    if (self->_spinner && self->_spinner->Children().empty()) Spinner::Create(self->_spinner.Get(), 30, 30);
    if (self->_spinner) RemoveClass(self->_spinner.Get(), kHide);
    if (self->_errCode) AddClass(self->_errCode->GetEntity(), kHide);
    if (self->_confirmButton) AddClass(self->_confirmButton->GetEntity(), kHide);
    std::exception_ptr failure;
    try {
        co_await self->Work();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    if (!failure) {
        if (self->_spinner) AddClass(self->_spinner.Get(), kHide);
        if (self->_confirmButton) RemoveClass(self->_confirmButton->GetEntity(), kHide);
        self->SetVisible(false);
        co_return;
    }
    std::string text;
    try {
        std::rethrow_exception(failure);
    } catch (const VelkorException& error) {
        text = std::to_string(error.ErrorCode) + " : " + error.what();
    } catch (const std::exception& error) {
        text = error.what();
    } catch (...) {
    }
    if (self->_errCode) {
        RemoveClass(self->_errCode->GetEntity(), kHide);
        self->_errCode->SetText(text);
    }
    if (self->_spinner) AddClass(self->_spinner.Get(), kHide);
    if (self->_confirmButton) {
        RemoveClass(self->_confirmButton->GetEntity(), kHide);
        self->_confirmButton->TakeFocus();
    }
}

void LogoutConfirmDialogPresenter::Show() { Open(); }

Task<void> LogoutConfirmDialogPresenter::Work() { co_await Model->AuthService()->LogoutAsync(); }

void AccountDeletionConfirmationDialogPresenter::Show(AccountPtr recentAccount) {
    _recentAccount = std::move(recentAccount);
    Open();
}

Task<void> AccountDeletionConfirmationDialogPresenter::Work() {
    VelkorAuthenticationService* service = Model->AuthService();
    co_await service->DeletePlayerAccountAsync();
    co_await service->AuthenticateAsync();
}

// The banned notice.

void BannedConfirmationDialogPresenter::OnCreate() {
    Entity* ok = Query(View(), "OKButton");
    _btnOK = ok ? ok->Get<Button>() : nullptr;
    if (_btnOK)
        _btnOK->onClick.Add(this, [this] {
            _log.Debug("clicking OK button", "OnOK");
            Ok();
        });
    Entity* note = Query(View(), "Note", "Label");
    _note = note ? note->Get<Label>() : nullptr;
    Entity* note2 = Query(View(), "Note2");
    _note2 = note2 ? note2->GetInChildren<Label>() : nullptr;
    if (Button* customerService = note2 ? note2->Get<Button>() : nullptr) {
        customerService->onClick.Add(this, [this] {
            _log.Debug("clicking customer Service button", "OnCustomerService");
            ::quellora::velkor::Detach(OpenCustomerService(Ref<BannedConfirmationDialogPresenter>(this)));
        });
    }
}

void BannedConfirmationDialogPresenter::OnUpdate() {
    Presenter<EmptyModel>::OnUpdate();
    if (Visible() && TakeCancel()) Ok();
}

void BannedConfirmationDialogPresenter::Ok() {
    SetVisible(false);
    _tcs.Set(true);
}

Task<bool> BannedConfirmationDialogPresenter::Show() {
    _tcs = Completion<bool>();
    Task<bool> answer = _tcs.GetTask();
    SetVisible(true);
    if (_btnOK) _btnOK->TakeFocus();
    if (VelkorLocale* locale = Locale()) {
        if (_note) _note->SetText(locale->GetTranslation(std::string("User.Banned.Info")));
        if (_note2) _note2->SetText(locale->GetTranslation(std::string("User.Banned.Info2")));
    }
    co_return co_await answer;
}

Task<void> BannedConfirmationDialogPresenter::OpenCustomerService(Ref<BannedConfirmationDialogPresenter> self) {
    self->SetVisible(false);
    Completion<bool> done = self->_tcs;
    std::exception_ptr failure;
    try {
        co_await Velkor::Platform().Content.ShowCustomerService("user_get_banned", "");
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        if (self) self->_log.Info("Customer Service URL opened", "OnCustomerService");
        done.Set(true);
        co_return;
    }
    done.Set(true);
    try {
        std::rethrow_exception(failure);
    } catch (const VelkorException& error) {
        if (self) {
            self->_log.Info("VelkorException: " + std::to_string(error.ErrorCode) + " : " + error.what(),
                            "OnCustomerService");
        }
    } catch (const std::exception& error) {
        if (self) self->_log.Info(std::string("Exception: ") + error.what(), "OnCustomerService");
    } catch (...) {
    }
}

REGISTER_COMPONENT(BindConfirmationDialogPresenter);
REGISTER_COMPONENT(BindConflictDialogPresenter);
REGISTER_COMPONENT(SwitchAccountConfirmationDialogPresenter);
REGISTER_COMPONENT(LogoutConfirmDialogPresenter);
REGISTER_COMPONENT(AccountDeletionConfirmationDialogPresenter);
REGISTER_COMPONENT(BannedConfirmationDialogPresenter);

} // namespace quellora::velkor
