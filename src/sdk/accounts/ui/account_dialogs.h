#pragma once

#include "sdk/accounts/account_container.h"
#include "sdk/accounts/account_records.h"
#include "sdk/accounts/ui/auth_ui_controller.h"
#include "sdk/accounts/ui/presenter.h"
#include "sdk/core/tasks.h"

#include <functional>
#include <string>

namespace quellora {
class Button;
class Label;
} // namespace quellora

namespace quellora::velkor {

/// An account dialog: a screen over the account-dialog controller that Escape and the gamepad's back leave as its own
/// way out does.
class AccountDialog : public Presenter<AuthUIController> {
protected:
    void Attach() override {}
    void Detach() override {}
    void OnUpdate() override;
    /// Escape leads out of it while it is the dialog on top, and the focus starts in it.
    bool CapturesInput() const override { return true; }
    /// Escape or the gamepad's back while it is the dialog on top.
    void OnBack() override { Leave(); }
    /// What Escape does while the dialog shows.
    virtual void Leave() = 0;
    /// The element's button, with its handler on click.
    Button* Wire(const std::string& name, std::function<void()> onClick);
    Label* LabelNamed(const std::string& name) const;
    /// Shows the dialog with the focus on that button, so that keys and the gamepad reach it.
    void ShowWithFocus(Button* first);
};

/// A guest signs in with an account that has no player in this game yet: bind the guest to it, or sign in with the
/// account alone.
class BindConfirmationDialogPresenter final : public AccountDialog {
public:
    void Show(PlayerToken bindTarget);

private:
    void OnCreate() override;
    void Leave() override;
    static Task<void> Run(Ref<BindConfirmationDialogPresenter> self, bool bind);

    VelkorLogger _log{""};
    PlayerToken _bindTarget;
    Ref<Entity> _targetPlayerAvatar;
    Ref<Label> _guestDisplayName;
    Ref<Label> _targetDisplayName;
    Ref<Button> _connectButton;
    Ref<Button> _createNewButton;
};

/// The account already has a player in this game: switch to it, leaving the guest, or cancel.
class BindConflictDialogPresenter final : public AccountDialog {
public:
    void Show(PlayerToken targetPlayer);

private:
    void OnCreate() override;
    void Leave() override;

    VelkorLogger _log{""};
    Ref<Button> _switchAccountButton;
    Ref<Button> _cancelButton;
    Ref<Entity> _playerAvatarImage;
    Ref<Label> _playerLabel;
    Ref<Label> _credentialDisplayText;
    PlayerToken _targetPlayer;
};

/// Confirms switching to an account picked in the account selection.
class SwitchAccountConfirmationDialogPresenter final : public AccountDialog {
public:
    void Show(AccountPtr account);

private:
    void OnCreate() override;
    void Leave() override;
    static Task<void> Confirm(Ref<SwitchAccountConfirmationDialogPresenter> self);

    VelkorLogger _log{""};
    AccountPtr _recentAccount;
    Ref<Button> _confirmButton;
};

/// The logout and the deletion confirmations: one behaviour, with their own work on confirm.
class ConfirmWithSpinnerDialog : public AccountDialog {
protected:
    void SetUp();
    void Open();
    void Leave() override;
    virtual Task<void> Work() = 0;
    static Task<void> Confirm(Ref<ConfirmWithSpinnerDialog> self);

    VelkorLogger _log{""};
    Ref<Button> _confirmButton;
    Ref<Entity> _spinner;
    Ref<Label> _errCode;
};

class LogoutConfirmDialogPresenter final : public ConfirmWithSpinnerDialog {
public:
    void Show();

private:
    void OnCreate() override { SetUp(); }
    Task<void> Work() override;
};

class AccountDeletionConfirmationDialogPresenter final : public ConfirmWithSpinnerDialog {
public:
    void Show(AccountPtr recentAccount);

private:
    void OnCreate() override { SetUp(); }
    Task<void> Work() override;

    AccountPtr _recentAccount;
};

/// Tells the player that the account is banned and offers customer service. It always answers true, once the player
/// has read it.
class BannedConfirmationDialogPresenter final : public Presenter<EmptyModel> {
public:
    Task<bool> Show();

private:
    void Attach() override {}
    void Detach() override {}
    void OnCreate() override;
    void OnUpdate() override;
    void Ok();
    static Task<void> OpenCustomerService(Ref<BannedConfirmationDialogPresenter> self);

    Ref<Button> _btnOK;
    Ref<Label> _note;
    Ref<Label> _note2;
    VelkorLogger _log{"BannedConfirmationDialogPresenter"};
    Completion<bool> _tcs;
};

/// The avatar class of a credential's provider, e-mail for any other.
std::string AvatarClassOf(const std::optional<std::string>& provider);

} // namespace quellora::velkor
