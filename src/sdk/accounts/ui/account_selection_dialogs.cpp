#include "sdk/accounts/ui/account_selection_dialogs.h"
#include "sdk/accounts/ui/email_dialogs.h"

#include "engine/base/json.h"
#include "engine/base/services.h"
#include "engine/platform/clipboard.h"
#include "engine/platform/links.h"
#include "engine/scene/entity.h"
#include "engine/scene/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rectangle.h"
#include "engine/ui/sprite.h"
#include "sdk/accounts/ui/ui_utility.h"
#include "sdk/accounts/ui/visual_element.h"
#include "sdk/accounts/velkor_authentication_service.h"
#include "sdk/core/net/velkor_exception.h"
#include "sdk/core/sdk_device.h"
#include "sdk/core/velkor.h"
#include "sdk/core/velkor_config.h"
#include "sdk/core/velkor_locale.h"

namespace quellora::velkor {
namespace {

constexpr const char* kViews = "sdk/views/";

std::string IdText(std::int64_t id, bool present) { return present ? std::to_string(id) : ""; }

std::string PlayerIdOf(const UserBundle& bundle) { return bundle.Player ? std::to_string(bundle.Player->Id) : ""; }

/// The content of a list view: its scroll view's "Content", or the element itself.
Entity* RowsOf(Entity* list) {
    if (!list) return nullptr;
    Entity* content = Query(list, "Content");
    return content ? content : list;
}

} // namespace

// The account selection.

std::string AccountSelectionDialogPresenter::CopyText(const UserBundle& bundle) {
    // Written by the JSON writer, so that a name with quotes or back-slashes stays one valid line.
    Data line = Data::Map();
    line.Set("userId", IdText(bundle.User ? bundle.User->Id : 0, bundle.User != nullptr));
    line.Set("playerId", IdText(bundle.Player ? bundle.Player->Id : 0, bundle.Player != nullptr));
    line.Set("provider", bundle.Credential ? bundle.Credential->Provider.value_or("") : "");
    line.Set("credentialId", IdText(bundle.Credential ? bundle.Credential->Id : 0, bundle.Credential != nullptr));
    line.Set("credential", bundle.Credential ? bundle.Credential->DisplayText.value_or("") : "");
    return WriteJson(line);
}

void AccountSelectionDialogPresenter::OnCreate() {
    _itemTemplate = LoadTemplate(std::string(kViews) + "AccountItem");
    _gameAccountListView = Query(View(), "GameAccountList");
    _separator = Query(View(), "Separator");
    _velkorAccountListView = Query(View(), "VelkorAccountList");
    _continueButton = Wire("ContinueButton", [this] {
        _log.Debug("clicking continue button", "OnContinue");
        SetVisible(false);
        AuthUIController* model = Model;
        model->PushNavigation([model] { model->ShowAccountSelection(); });
        if (model->IsFlagOn("vnLegalPurposeEnabled")) {
            model->ShowEmailLogin();
        } else {
            model->ShowLoginOptions();
        }
    });
    _closeButton = Wire("CloseButton", [this] { Close(); });
    _sdkVersion = LabelNamed("SDKVersion");
    if (_sdkVersion) _sdkVersion->SetText(std::string("v") + SdkDevice::kSdkVersion);
}

void AccountSelectionDialogPresenter::SetWhitelabel(const GlobalConfig* config) {
    _config = config;
    const std::optional<std::string> company =
        config && config->CoPublisher ? config->CoPublisher->CompanyName : std::nullopt;
    if (!company || company->empty()) return;
    Entity* logo = Query(View(), "VelkorLogoWithText");
    if (Image* image = logo ? logo->Get<Image>() : nullptr) {
        image->SetSprite(Sprite("sdk/" + Utility::GetCoPublisherLogo(company)));
    }
}

void AccountSelectionDialogPresenter::Show() {
    ::quellora::velkor::Detach(Open(Ref<AccountSelectionDialogPresenter>(this)));
}

Task<void> AccountSelectionDialogPresenter::Open(Ref<AccountSelectionDialogPresenter> self) {
    AuthUIController* model = self->Model;
    model->ShowLoadingProgress(true);
    const bool offline = co_await Velkor::IsOfflineAsync();
    model->ShowLoadingProgress(false);
    if (!self) co_return;
    if (offline) {
        const std::string message =
            (model->Locale() ? model->Locale()->GetTranslation(LocaleTextKey::OfflineModeMessage) : std::string()) +
            " [AccountSelection]";
        co_await model->HandleRetryAccountSelectionAsync(message);
        co_return;
    }
    self->LoadData();
    model->ClearNavigation();
    model->Intention = AuthIntention::Switch;
    self->ShowWithFocus(self->_continueButton.Get());
    // The rows come first for the keys and the gamepad.
    if (Entity* rows = RowsOf(self->_gameAccountListView.Get()); rows && !rows->Children().empty()) {
        if (Button* first = rows->Children().front()->Get<Button>()) first->TakeFocus();
    }
    self->_log.Debug("Loading and showing user", "Show");
}

void AccountSelectionDialogPresenter::LoadData() {
    VelkorAuthenticationService* service = Model->AuthService();
    const bool noGuests = Model->IsFlagOn("vnLegalPurposeEnabled");
    const auto fill = [noGuests](std::vector<AccountPtr>& list, const std::vector<AccountPtr>& accounts) {
        list.clear();
        for (const AccountPtr& account : accounts) {
            if (account && (!noGuests || !account->IsGuest())) list.push_back(account);
        }
    };
    fill(_gameUsers, service->CurrentGameAccountList());
    Rebuild(_gameAccountListView.Get(), _gameUsers);
    fill(_velkorUsers, service->OtherGamesAccountList());
    Rebuild(_velkorAccountListView.Get(), _velkorUsers);
    if (_separator) {
        if (_velkorUsers.empty()) {
            AddClass(_separator.Get(), "hide");
        } else {
            RemoveClass(_separator.Get(), "hide");
        }
    }
}

void AccountSelectionDialogPresenter::Rebuild(Entity* list, const std::vector<AccountPtr>& users) {
    Entity* rows = RowsOf(list);
    if (!rows || !_itemTemplate) return;
    for (Entity* child : rows->Children()) child->Destroy();
    for (const AccountPtr& bundle : users) {
        Entity* row = Instantiate(_itemTemplate.Get(), rows);
        Rectangle::Of(row).SetHeight(kRowHeight);
        if (Locale()) UIUtility::ApplyTranslationsToElement(row, std::string(TypeName()), &Locale()->GetTranslations());
        Bind(row, bundle);
    }
}

void AccountSelectionDialogPresenter::Bind(Entity* row, const AccountPtr& bundle) {
    AccountRow* hold = row->GetOrAdd<AccountRow>();
    hold->bundle = bundle;
    hold->dialog = this;
    hold->timeout = false;
    if (Button* button = row->GetOrAdd<Button>()) button->onClick.Add(hold, [hold] { hold->Release(); });
    if (Entity* name = Query(row, "PlayerName", "Label")) {
        name->Get<Label>()->SetText(bundle->DisplayName());
        _log.Debug(bundle->DisplayName(), "BindItem");
    }
    if (Entity* logo = Query(row, "PlayerLogo")) {
        for (const std::string& name : std::vector<std::string>(VisualElement::Of(logo).Classes())) {
            RemoveClass(logo, name);
        }
        const std::optional<std::string> provider = bundle->Credential ? bundle->Credential->Provider : std::nullopt;
        if (provider == "google") {
            AddClass(logo, "google-player-avatar");
        } else if (provider == "facebook") {
            AddClass(logo, "facebook-player-avatar");
        } else if (provider == "email") {
            AddClass(logo, "email-player-avatar");
        } else {
            AddClass(logo, "guest-player-avatar");
        }
    }
    if (Entity* recentLabel = Query(row, "RecentLabel")) {
        const AccountPtr recent = Model->AuthService()->RecentAccount();
        const std::optional<std::int64_t> rowUser =
            bundle->User ? std::optional<std::int64_t>(bundle->User->Id) : std::nullopt;
        const std::optional<std::int64_t> recentUser =
            recent && recent->User ? std::optional<std::int64_t>(recent->User->Id) : std::nullopt;
        if (rowUser == recentUser) {
            RemoveClass(recentLabel, "hide");
        } else {
            AddClass(recentLabel, "hide");
        }
    }
}

void AccountSelectionDialogPresenter::Select(const AccountPtr& bundle) {
    const std::string credential = bundle->Credential ? bundle->Credential->DisplayText.value_or("") : "";
    _log.Info("selected " + credential + " - " + (bundle->User ? std::to_string(bundle->User->Id) : "") + " - " +
                  PlayerIdOf(*bundle),
              "OnSelect");
    if (!bundle->IsRecent) Model->ShowSwitchAccountConfirmation(bundle);
    SetVisible(false);
}

void AccountSelectionDialogPresenter::Leave() { Close(); }

void AccountSelectionDialogPresenter::Close() {
    _log.Debug("clicking close button", "OnClose");
    SetVisible(false);
    Model->ClearNavigation();
    Model->Intention = AuthIntention::None;
}

void AccountRow::OnPointerDown(const PointerEvent&) {
    timeout = false;
    holding = true;
    Detach(Hold(Ref<AccountRow>(this), ++presses));
}

void AccountRow::OnPointerExit(const PointerEvent&) {
    timeout = false;
    holding = false;
    ++presses;
}

void AccountRow::Release() {
    if (timeout) return;
    holding = false;
    ++presses;
    if (dialog && bundle) dialog->Select(bundle);
}

Task<void> AccountRow::Hold(Ref<AccountRow> self, std::uint64_t press) {
    // Real time, so that a hold works while the game stands still.
    co_await Delay{AccountSelectionDialogPresenter::kHoldSeconds, false};
    if (!self || self->presses != press || !self->holding || !self->bundle || !self->dialog) co_return;
    self->timeout = true;
    const std::string playerId = PlayerIdOf(*self->bundle);
    self->dialog->_log.Debug("held down player '" + playerId + "' for 3 seconds", "OnHold");
    Service<Clipboard>().SetText(AccountSelectionDialogPresenter::CopyText(*self->bundle));
    self->dialog->Model->ShowGeneralNotification("Player '" + playerId + "' data copied to clipboard", true, 7000);
}

// The login options.

void LoginOptionsDialogPresenter::OnCreate() {
    if (Entity* tnc = Query(View(), "TnCLabel")) {
        _tnCLabel = tnc->GetInChildren<Label>();
        if (Button* button = tnc->Get<Button>()) button->onClick.Add(this, [this] { OpenPage(true); });
    }
    if (Entity* privacy = Query(View(), "PrivacyLabel")) {
        _privacyLabel = privacy->GetInChildren<Label>();
        if (Button* button = privacy->Get<Button>()) button->onClick.Add(this, [this] { OpenPage(false); });
    }
    _socialAccountContainer = Query(View(), "SocialAccountContainer");
    const Ref<Entity> socialButton = LoadTemplate(std::string(kViews) + "SocialAccountButton");
    for (const SocialLoginMethod& method : _socialLoginMethods) {
        if (!_socialAccountContainer || !socialButton) break;
        Entity* made = Instantiate(socialButton.Get(), _socialAccountContainer.Get());
        made->SetName(method.Title + "Button");
        AddClass(made, "social-account-button");
        if (Entity* logo = Query(made, "Logo")) {
            AddClass(logo, "login-method-logo");
            AddClass(logo, method.LogoClass);
        }
        if (Entity* title = Query(made, "Title", "Label")) {
            title->Get<Label>()->SetText(method.Title);
            AddClass(title, "social-account-label");
        }
        if (Button* button = made->Get<Button>()) {
            button->onClick.Add(this, [this, provider = method.Provider] {
                _log.Debug("clicking login with " + provider, "OnSocialLogin");
                SetVisible(false);
                ::quellora::velkor::Detach(SocialSignIn(Ref<LoginOptionsDialogPresenter>(this), provider));
            });
        }
    }
    _loginWithEmailButton = Wire("LoginWithEmailButton", [this] {
        _log.Debug("clicking login with email", "OnLoginWithEmail");
        SetVisible(false);
        AuthUIController* model = Model;
        model->PushNavigation([model] { model->ShowLoginOptions(); });
        model->ShowEmailLogin();
    });
    _registerButton = Wire("RegisterButton", [this] {
        _log.Debug("clicking register with email", "OnRegister");
        SetVisible(false);
        AuthUIController* model = Model;
        model->PushNavigation([model] { model->ShowLoginOptions(); });
        model->ShowEmailRegistration(true, false);
    });
    _backButton = Wire("BackButton", [this] { Leave(); });
}

void LoginOptionsDialogPresenter::SetFlag(const std::map<std::string, bool>* featureFlags) {
    if (!featureFlags) return;
    const auto found = featureFlags->find("ssoDisabled");
    if (found != featureFlags->end() && found->second) _ssoDisabled = true;
}

void LoginOptionsDialogPresenter::Show() {
    if (_ssoDisabled) {
        Model->ShowEmailLogin();
        return;
    }
    Button* first = nullptr;
    if (_socialAccountContainer && !_socialAccountContainer->Children().empty()) {
        first = _socialAccountContainer->Children().front()->Get<Button>();
    }
    ShowWithFocus(first ? first : _loginWithEmailButton.Get());
}

void LoginOptionsDialogPresenter::Leave() {
    _log.Debug("clicking back button", "OnBack");
    SetVisible(false);
    Model->NavigateBack();
}

void LoginOptionsDialogPresenter::OpenPage(bool terms) {
    _log.Debug(terms ? "clicking tnc" : "clicking privacy", "OnLink");
    const std::optional<CoPublisherConfig>& partner = _config ? _config->CoPublisher : std::nullopt;
    std::string address;
    if (!partner || !partner->CompanyName || partner->CompanyName->empty()) {
        address = terms ? VelkorHosts::Current().termsPage : VelkorHosts::Current().privacyPage;
    } else {
        address = (terms ? partner->CompanyTermUrl : partner->CompanyPrivacyUrl).value_or("");
    }
    Service<Links>().Open(address);
}

Task<void> LoginOptionsDialogPresenter::SocialSignIn(Ref<LoginOptionsDialogPresenter> self, std::string provider) {
    AuthUIController* model = self->Model;
    std::exception_ptr failure;
    try {
        const AccountPtr recent = model->AuthService()->RecentAccount();
        if (recent && recent->IsGuest()) {
            // A guest never signs in straight away: the account is bound to it, or the player chooses.
            const PlayerToken token = co_await model->GetSocialLoginTokenAsync(provider);
            if (token.Player) {
                model->ShowBindConflictDialog(token);
            } else {
                model->ShowBindConfirmation(token);
            }
        } else {
            co_await model->SocialLoginAsync(provider);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) co_return;
    model->ShowGeneralNotification(FailureMessage(failure), false, 3000);
}

REGISTER_COMPONENT(AccountSelectionDialogPresenter);
REGISTER_COMPONENT(AccountRow);
REGISTER_COMPONENT(LoginOptionsDialogPresenter);

} // namespace quellora::velkor
