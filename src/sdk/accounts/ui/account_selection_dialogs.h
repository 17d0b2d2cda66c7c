#pragma once

#include "engine/ui/pointer_handlers.h"
#include "sdk/accounts/ui/account_dialogs.h"

#include <map>
#include <string>
#include <vector>

namespace quellora::velkor {

struct GlobalConfig;

/// The accounts stored on the device, this game's and the publisher's other games', with the recent one marked: pick
/// another to switch to, or go on to sign in with a further account. Holding a row for 3 seconds copies its ids for
/// customer support.
class AccountSelectionDialogPresenter final : public AccountDialog {
public:
    static constexpr int kRowHeight = 40;
    static constexpr double kHoldSeconds = 3;

    void Describe(Fields& fields) override { fields.Operation("Show", &AccountSelectionDialogPresenter::Show); }

    /// Checks the connection, then lists the accounts and shows the dialog.
    void Show();
    void SetWhitelabel(const GlobalConfig* config);
    void LoadData();

    const std::vector<AccountPtr>& GameUsers() const { return _gameUsers; }
    /// The one line that a held row copies: user, player, provider, credential id and credential, all as strings.
    static std::string CopyText(const UserBundle& bundle);

private:
    friend class AccountRow;

    void OnCreate() override;
    void Leave() override;
    void Close();
    static Task<void> Open(Ref<AccountSelectionDialogPresenter> self);
    void Rebuild(Entity* list, const std::vector<AccountPtr>& users);
    void Bind(Entity* row, const AccountPtr& bundle);
    void Select(const AccountPtr& bundle);

    VelkorLogger _log{"AccountSelectionDialogPresenter"};
    Ref<Entity> _itemTemplate;
    Ref<Entity> _gameAccountListView;
    Ref<Entity> _separator;
    Ref<Entity> _velkorAccountListView;
    std::vector<AccountPtr> _gameUsers;
    std::vector<AccountPtr> _velkorUsers;
    Ref<Button> _continueButton;
    Ref<Button> _closeButton;
    Ref<Label> _sdkVersion;
    const GlobalConfig* _config = nullptr;
};

/// One row of the account selection: a tap picks it, a hold of 3 seconds copies its ids.
class AccountRow final : public Component, public PressHandler, public HoverHandler {
public:
    void Describe(Fields&) override {}

    AccountPtr bundle;
    Ref<AccountSelectionDialogPresenter> dialog;
    /// Whether the hold fired since the last press.
    bool timeout = false;

    void OnPointerDown(const PointerEvent&) override;
    void OnPointerExit(const PointerEvent&) override;
    /// The tap, also from the confirm key on the focused row.
    void Release();

private:
    static Task<void> Hold(Ref<AccountRow> self, std::uint64_t press);
    std::uint64_t presses = 0;
    bool holding = false;
};

/// The ways to sign in: the social providers, e-mail login and registration, with the terms and the privacy policy.
class LoginOptionsDialogPresenter final : public AccountDialog {
public:
    struct SocialLoginMethod {
        std::string Provider;
        std::string Title;
        std::string LogoClass;
    };

    void Describe(Fields& fields) override { fields.Operation("Show", &LoginOptionsDialogPresenter::Show); }

    void Show();
    void SetFlag(const std::map<std::string, bool>* featureFlags);
    void SetWhitelabel(const GlobalConfig* config) { _config = config; }
    bool SsoDisabled() const { return _ssoDisabled; }
    const std::vector<SocialLoginMethod>& Methods() const { return _socialLoginMethods; }

private:
    void OnCreate() override;
    void Leave() override;
    void OpenPage(bool terms);
    static Task<void> SocialSignIn(Ref<LoginOptionsDialogPresenter> self, std::string provider);

    bool _ssoDisabled = false;
    Ref<Label> _tnCLabel;
    Ref<Label> _privacyLabel;
    Ref<Entity> _socialAccountContainer;
    Ref<Button> _loginWithEmailButton;
    Ref<Button> _registerButton;
    Ref<Button> _backButton;
    const GlobalConfig* _config = nullptr;
    std::vector<SocialLoginMethod> _socialLoginMethods{{"google", "Google", "google-logo"},
                                                       {"facebook", "Facebook", "facebook-logo"}};
    VelkorLogger _log{""};
};

} // namespace quellora::velkor
