#include "sdk/accounts/ui/user_center_presenter.h"

#include "engine/base/services.h"
#include "engine/input/input.h"
#include "engine/input/menu_input.h"
#include "engine/platform/clipboard.h"
#include "engine/platform/links.h"
#include "engine/platform/screen.h"
#include "engine/scene/entity.h"
#include "engine/scene/templates.h"
#include "engine/timing/clock.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layouts.h"
#include "engine/ui/rectangle.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text_field.h"
#include "sdk/accounts/ui/date_text.h"
#include "sdk/accounts/ui/email_dialogs.h"
#include "sdk/accounts/ui/picture_picker_dialog.h"
#include "sdk/accounts/ui/ui_utility.h"
#include "sdk/accounts/ui/visual_element.h"
#include "sdk/accounts/velkor_authentication_service.h"
#include "sdk/core/events/event_sender.h"
#include "sdk/core/native/mobile_date_time_picker.h"
#include "sdk/core/net/http_transport.h"
#include "sdk/core/net/velkor_exception.h"
#include "sdk/core/sdk_device.h"
#include "sdk/core/velkor.h"
#include "sdk/core/velkor_config.h"
#include "sdk/core/velkor_locale.h"
#include "sdk/core/web/velkor_web_content.h"

#include <fmt/format.h>

#include <algorithm>

namespace quellora::velkor {
namespace {

constexpr const char* kHide = "hide";
constexpr const char* kShow = "show";
/// The co-publisher's logo in the panel's units, as its picture is shaped.
constexpr float kLogoWidth = 56;
constexpr float kLogoHeight = 20;

/// The SDK's own settings, or their initial values when there is no configuration.
VelkorConfig PublisherSettings(const GlobalConfig* config) {
    return config && config->Velkor ? *config->Velkor : VelkorConfig{};
}

void ShowElement(Entity* element) {
    if (!element) return;
    AddClass(element, kShow);
    RemoveClass(element, kHide);
}
void HideElement(Entity* element) {
    if (!element) return;
    AddClass(element, kHide);
    RemoveClass(element, kShow);
}

std::string Lower(std::string text) { return AsciiLower(std::move(text)); }

/// The elements that the edit form takes the place of.
constexpr const char* kViewOnly[] = {"UserGuestUI",
                                     "StayConnectCompany",
                                     "StayConnectCompanyName",
                                     "ContainerStayConnect",
                                     "AccountList",
                                     "HiText",
                                     "PlayerName",
                                     "MoreOptionsButton",
                                     "HelpButton",
                                     "CopyIcon",
                                     "ConnectAccountFooter"};

bool ContainsIgnoringCase(const std::string& text, const std::string& part) {
    return Lower(text).find(Lower(part)) != std::string::npos;
}

bool EqualsIgnoringCase(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    return a && b && Lower(*a) == Lower(*b);
}

std::string RoundTrip(const PickerDateTime& date) {
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.0000000", date.year, date.month, date.day, date.hour,
                       date.minute, date.second);
}

} // namespace

const char* UserCenterPresenter::NameOf(CredentialProvider provider) {
    switch (provider) {
    case CredentialProvider::Email: return "Email";
    case CredentialProvider::Google: return "Google";
    case CredentialProvider::Facebook: return "Facebook";
    case CredentialProvider::Apple: return "Apple";
    }
    return "Email";
}

Button* UserCenterPresenter::Wire(const std::string& name, std::function<void()> onClick) {
    Entity* element = Query(View(), name);
    Button* button = element ? element->Get<Button>() : nullptr;
    if (!button) {
        _log.Error("No button " + name + " in the user centre", "Wire");
        return nullptr;
    }
    button->onClick.Add(this, std::move(onClick));
    return button;
}

void UserCenterPresenter::SetText(const std::string& name, const std::string& text) {
    if (Entity* element = Query(View(), name)) {
        if (Label* label = element->Get<Label>()) label->SetText(text);
    }
}

void UserCenterPresenter::OnCreate() {
    SetText("SDKVersion", std::string("v") + SdkDevice::kSdkVersion);
    Wire("MoreOptionsButton", [this] {
        _log.Debug("clicking more options button", "OnMoreOptionsButtonClick");
        ToggleMoreOptionsMenu();
    });
    for (const char* item : {"EditProfile", "SwitchProfile", "LogoutAccount", "DeleteAccount"}) {
        Entity* element = Query(View(), item);
        Button* button = element ? element->Get<Button>() : nullptr;
        if (!button) continue;
        const std::string name = item;
        button->onClick.Add(this, [this, name] {
            OnMoreOptionsMenuSelected();
            if (name == "EditProfile") OnEditProfile();
            if (name == "SwitchProfile") OnSwitchProfile();
            if (name == "LogoutAccount") OnLogout();
            if (name == "DeleteAccount") OnDeleteAccount();
        });
    }
    Wire("BackButton", [this] { OnBackEditProfile(); });
    _defaultAvatar = Sprite("sdk/DefaultAvatar");
    Wire("FindMoreLabel", [this] { OnFindMore(); });
    Wire("HelpButton", [this] { OnHelp(); });
    Wire("CopyIcon", [this] { OnCopyText(); });
    Wire("ExitButton", [this] { OnExitButton(); });
    Wire("GuestConnectButton", [this] { OnGuestConnectButtonClick(); });
    if (Entity* parent = Query(View(), "CarouselParent")) parent->GetOrAdd<CarouselDrag>()->owner = this;
    View()->GetOrAdd<UserCenterViewPress>()->owner = this;
    HideElement(Query(View(), "UserGuestUI"));
    HideElement(Query(View(), "MoreOptionsMenu"));
    BindListView();
    InitCarousel();
    SetupEditProfileUI();
}

void UserCenterPresenter::OnEnable() {
    if (_carouselInitialised) EnableCarousel();
}

void UserCenterPresenter::OnDisable() { DisableCarousel(); }

void UserCenterPresenter::OnUpdate() {
    Presenter<AuthUIController>::OnUpdate();
    CarouselScrollAnimation(Time().RealDelta());
    AdjustPopupForKeyboard();
    if (!Visible()) return;
    // A choice's list that closes ends its focus.
    Entity* open = nullptr;
    for (DropdownVelkor* choice : {&_genderDF, &_countryDF, &_languageDF}) {
        Dropdown* list = choice->dropdownField() ? choice->dropdownField()->Input() : nullptr;
        if (list && list->IsOpen()) open = list->GetEntity();
    }
    if (open && !_veDropdownDrawer) {
        _veDropdownDrawer = open;
        DropdownFocus();
    } else if (!open && _veDropdownDrawer) {
        _veDropdownDrawer = nullptr;
        OnDropdownFocusOut();
    }
    MenuInput& menu = Service<MenuInput>();
    // A dialog opened from here, such as the date dialog, takes Escape itself.
    const PresenterBase* above = TopDialog();
    if (menu.Cancel() && !(above && above->Visible())) {
        // Escape and the gamepad's back close the menu first, then the edit form, then the screen.
        Service<Input>().Consume(menu.Action("Cancel"));
        if (!HasClass(Query(View(), "MoreOptionsMenu"), kHide)) {
            ToggleMoreOptionsMenu();
        } else if (_isEditProfile) {
            OnBackEditProfile();
        } else {
            OnExitButton();
        }
    }
}

void UserCenterPresenter::Show() { ::quellora::velkor::Detach(Run(Ref<UserCenterPresenter>(this))); }

Task<void> UserCenterPresenter::ShowAsync() { return Run(Ref<UserCenterPresenter>(this)); }

Task<void> UserCenterPresenter::Run(Ref<UserCenterPresenter> self) {
    AuthUIController* model = self->Model;
    VelkorAuthenticationService* service = model->AuthService();
    // Either flag keeps the list to the e-mail row, so either one binds it again.
    if (self->_ssoDisabled || self->_vnLegalPurposeEnabled) self->BindListView();
    model->ShowLoadingProgress(true);
    std::exception_ptr failure;
    try {
        if (!service->RecentAccount()) {
            model->ShowLoadingProgress(false);
            throw VelkorException(VelkorErrorCode::Authentication, "No account is logged in.");
        }
        self->_profileImageUrl.clear();
        self->_originalStyleBackground.reset();
        std::optional<User> user;
        std::exception_ptr loadFailure;
        try {
            user = co_await service->GetUserAsync();
        } catch (...) {
            loadFailure = std::current_exception();
        }
        if (loadFailure) {
            model->ShowLoadingProgress(false);
            std::string message;
            try {
                std::rethrow_exception(loadFailure);
            } catch (const std::exception& error) {
                message = error.what();
            }
            if (message.find("Networking") != std::string::npos) {
                const std::string offline =
                    (model->Locale() ? model->Locale()->GetTranslation(LocaleTextKey::OfflineModeMessage)
                                     : std::string()) +
                    " [UserCenter]";
                ::quellora::velkor::Detach(model->HandleRetryUserCenterAsync(offline));
                co_return;
            }
            try {
                std::rethrow_exception(loadFailure);
            } catch (const VelkorException& error) {
                model->ShowError(error.Message());
            } catch (const std::exception& error) {
                model->ShowError(error.what());
            }
            std::rethrow_exception(loadFailure);
        }
        if (!self) co_return;
        if (!user) {
            model->ShowError("Failed to load user data. Please try again later.");
            throw VelkorException(VelkorErrorCode::Application, "Failed to load user data.");
        }
        const bool guest = user->IsGuest;
        // Real time, so that the screen opens while the game stands still.
        co_await Delay{kLoadingSeconds, false};
        if (!self) co_return;
        self->_log.Debug("current user in user center is '" + std::to_string(user->Id) + " - " +
                             user->Nickname.value_or("") + "'",
                         "ShowAsync");
        HideElement(Query(self->View(), "MoreOptionsMenu"));
        self->SetText("PlayerName", guest ? "Guest " + std::to_string(user->Id) : user->Nickname.value_or(""));
        self->SetText("UserIdLabel", "ID : " + std::to_string(user->Id));
        self->_userIDValue = std::to_string(user->Id);
        if (!guest) {
            ProfileOptionData options = co_await service->GetProfileOptions();
            if (!self) co_return;
            self->_profileDataOptions = std::move(options);
            self->PrepareEditProfile(*user);
        }
        self->_isGuestUser = guest;
        self->UpdateUIGuest(guest);
        if (user->PictureUrl && !user->PictureUrl->empty()) {
            self->_profileImageUrl = *user->PictureUrl;
            TexturePtr picture = co_await DownloadTexture2D(self->_profileImageUrl);
            if (!self) co_return;
            const Sprite shown = picture ? Sprite(std::move(picture)) : self->_defaultAvatar;
            self->SetPicture("PlayerAvatar", shown);
            self->SetPicture("ProfileImage", shown);
        } else {
            self->SetPicture("PlayerAvatar", self->_defaultAvatar);
        }
        if (!guest) {
            for (UserCredential& row : self->_credentials) {
                self->_log.Debug(std::string("credential: ") + NameOf(row.Provider) + " " + row.Username, "ShowAsync");
                row.Username.clear();
                if (!user->Credentials) continue;
                const std::string provider = Lower(NameOf(row.Provider));
                const auto found = std::find_if(user->Credentials->begin(), user->Credentials->end(),
                                                [&](const Credential& each) { return each.Provider == provider; });
                if (found != user->Credentials->end()) row.Username = found->DisplayText.value_or("");
            }
            self->BindListView();
        }
        model->ShowLoadingProgress(false);
        self->SetVisible(true);
        self->SetOrientation(false);
        if (Entity* exit = Query(self->View(), "ExitButton")) exit->Get<Button>()->TakeFocus();
        if (self->EventSender) self->EventSender->Send("user_center_opened");
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) co_return;
    model->ShowLoadingProgress(false);
    std::string message;
    try {
        std::rethrow_exception(failure);
    } catch (const VelkorException& error) {
        message = error.Message();
    } catch (const std::exception& error) {
        message = error.what();
    } catch (...) {
    }
    if (self) {
        self->_log.Warning(message, "ShowAsync");
        for (UserCredential& row : self->_credentials) row.Username.clear();
    }
    model->ShowGeneralNotification(message, false, 3000);
}

void UserCenterPresenter::SetWhitelabel(const GlobalConfig* config) {
    _globalConfig = config;
    BindListView();
    const std::optional<CoPublisherConfig>& partner = config ? config->CoPublisher : std::nullopt;
    if (partner && partner->CompanyName && !partner->CompanyName->empty()) {
        SetText("StayConnectCompanyName", *partner->CompanyName);
        const Sprite logo("sdk/" + Utility::GetCoPublisherLogo(partner->CompanyName));
        for (const char* name : {"VelkorLogoWithText", "VelkorLogoWithText2"}) {
            if (Entity* element = Query(View(), name)) {
                if (Image* image = element->Get<Image>()) {
                    image->SetSprite(logo);
                    image->SetColor(Color::White());
                }
                // The co-publisher's logo alone, at the logo's own shape, in place of the publisher's mark and name.
                for (Entity* child : element->Children()) child->SetActive(false);
                Rectangle::Of(element).SetSize({kLogoWidth, kLogoHeight});
            }
        }
        std::string site = partner->CompanyWebsiteUrl.value_or("");
        for (std::size_t at = site.find("https://"); at != std::string::npos; at = site.find("https://")) {
            site.erase(at, 8);
        }
        SetText("FindMoreLabel", site);
        return;
    }
    SetText("StayConnectCompanyName", "Velkor");
    SetText("FindMoreLabel", "<#3B82F6>" + PublisherSettings(config).WebsiteName + "</color>");
}

void UserCenterPresenter::SetFlag(const std::map<std::string, bool>* flags) {
    if (!flags) return;
    if (const auto found = flags->find("ssoDisabled"); found != flags->end()) _ssoDisabled = found->second;
    if (const auto found = flags->find("vnLegalPurposeEnabled"); found != flags->end()) {
        _vnLegalPurposeEnabled = found->second;
    }
}

void UserCenterPresenter::BindListView() {
    Entity* list = Query(View(), "AccountList");
    if (!list) return;
    if (!_itemTemplate) _itemTemplate = LoadTemplate("sdk/views/ConnectAccountItem");
    if (!_itemTemplate) return;
    Entity* rows = Query(list, "Content");
    if (!rows) rows = list;
    for (Entity* child : rows->Children()) child->Destroy();
    const std::size_t count = (_vnLegalPurposeEnabled || _ssoDisabled) ? 1 : _credentials.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entity* row = Instantiate(_itemTemplate.Get(), rows);
        Rectangle::Of(row).SetHeight(kRowHeight);
        BindListViewItem(row, i);
    }
}

void UserCenterPresenter::BindListViewItem(Entity* element, std::size_t index) {
    const UserCredential& row = _credentials[index];
    Entity* connect = Query(element, "ConnectButton");
    if (connect) {
        if (Label* label = connect->GetInChildren<Label>()) {
            label->SetText(Locale() ? Locale()->GetTranslation(std::string("ConnectAccountItem.Connect")) : "Connect");
        }
    }
    Entity* username = Query(element, "Username");
    if (row.Username.empty()) {
        if (username) AddClass(username, kHide);
        if (connect) {
            RemoveClass(connect, kHide);
            if (Button* button = connect->Get<Button>()) {
                button->onClick.Add(this, [this, index] { OnConnectButtonClick(index); });
            }
        }
    } else {
        if (connect) AddClass(connect, kHide);
        if (username) RemoveClass(username, kHide);
        if (Entity* label = Query(element, "UsernameLabel", "Label")) label->Get<Label>()->SetText(row.Username);
    }
    if (Entity* method = Query(element, "MethodName", "Label")) method->Get<Label>()->SetText(NameOf(row.Provider));
    if (Entity* logo = Query(element, "MethodLogo")) {
        for (const std::string& name : std::vector<std::string>(VisualElement::Of(logo).Classes())) {
            RemoveClass(logo, name);
        }
        AddClass(logo, "method-logo");
        AddClass(logo, row.CredentialIconStyle);
    }
}

void UserCenterPresenter::OnConnectButtonClick(std::size_t index) {
    const CredentialProvider provider = _credentials[index].Provider;
    _log.Debug(std::string("clicking connect button for ") + NameOf(provider), "OnConnectButtonClick");
    SetVisible(false);
    Model->Intention = AuthIntention::Link;
    if (provider == CredentialProvider::Email) {
        AuthUIController* model = Model;
        model->ClearNavigation();
        model->PushNavigation([model] { model->ShowUserCenter(); });
        model->ShowEmailRegistration(true, true);
        return;
    }
    ::quellora::velkor::Detach(Link(Ref<UserCenterPresenter>(this), Lower(NameOf(provider))));
}

Task<void> UserCenterPresenter::Link(Ref<UserCenterPresenter> self, std::string provider) {
    AuthUIController* model = self->Model;
    std::exception_ptr failure;
    std::string linked;
    try {
        const Credential credential = co_await model->SocialLinkAsync(provider);
        linked = credential.DisplayText.value_or("");
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        if (self) self->_log.Debug("social link completed: " + provider + ", " + linked, "SocialLinkAsync");
        model->ShowGeneralNotification(
            model->Locale() ? model->Locale()->GetTranslation(std::string("Usercenter.AccountLinked")) : "", true,
            3000);
    } else {
        std::string message;
        try {
            std::rethrow_exception(failure);
        } catch (const VelkorException& error) {
            if (self) self->_log.Exception(error, "SocialLinkAsync");
            message = error.Message();
        } catch (const std::exception& error) {
            if (self) self->_log.Exception(error, "SocialLinkAsync");
            message = error.what();
        } catch (...) {
        }
        model->ShowGeneralNotification(message, false, 3000);
    }
    model->ShowUserCenter();
}

void UserCenterPresenter::OnGuestConnectButtonClick() {
    _log.Debug("clicking guest connect button", "OnGuestConnectButtonClick");
    velkor::SetVisible(View(), false);
    AuthUIController* model = Model;
    model->PushNavigation([model] { model->ShowUserCenter(); });
    model->Intention = AuthIntention::Switch;
    model->ShowLoginOptions();
}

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
    Model->Intention = AuthIntention::None;
}

void UserCenterPresenter::OnHelp() { ::quellora::velkor::Detach(Help(Ref<UserCenterPresenter>(this))); }

Task<void> UserCenterPresenter::Help(Ref<UserCenterPresenter>) {
    try {
        co_await Velkor::Platform().Content.ShowCustomerService("general", "");
    } catch (...) {
        // Not shown to the player.
    }
}

void UserCenterPresenter::OnCopyText() {
    Service<Clipboard>().SetText(_userIDValue);
    const std::string message = "copied '" + _userIDValue + "' to clipboard";
    _log.Debug(message, "OnCopyText");
    Model->ShowGeneralNotification(message, true, 3000);
}

void UserCenterPresenter::OnFindMore() {
    _log.Debug("on find more clicked", "OnFindMore");
    const std::optional<CoPublisherConfig>& partner = _globalConfig ? _globalConfig->CoPublisher : std::nullopt;
    if (partner && partner->CompanyWebsiteUrl && !partner->CompanyWebsiteUrl->empty()) {
        Service<Links>().Open(*partner->CompanyWebsiteUrl);
    } else {
        Service<Links>().Open(PublisherSettings(_globalConfig).WebsiteUrl);
    }
}

void UserCenterPresenter::ToggleMoreOptionsMenu() {
    Entity* menu = Query(View(), "MoreOptionsMenu");
    if (!menu) return;
    if (HasClass(menu, kHide)) {
        RemoveClass(menu, kHide);
        for (const char* item : {"SwitchProfile", "EditProfile", "LogoutAccount", "DeleteAccount"}) {
            Entity* element = Query(menu, item);
            if (element && !HasClass(element, kHide) && element->Get<Button>()) {
                element->Get<Button>()->TakeFocus();
                break;
            }
        }
    } else {
        AddClass(menu, kHide);
        if (Entity* more = Query(View(), "MoreOptionsButton")) more->Get<Button>()->TakeFocus();
    }
}

void UserCenterPresenter::OnViewClicked(Entity* target) {
    _log.Debug("clicking user center view", "OnViewClicked");
    Entity* menu = Query(View(), "MoreOptionsMenu");
    if (!menu || HasClass(menu, kHide)) return;
    for (Entity* inside = target; inside; inside = inside->Parent()) {
        if (inside == menu) return;
    }
    ToggleMoreOptionsMenu();
}

void UserCenterPresenter::OnMoreOptionsMenuSelected() {
    _log.Debug("clicking more options menu item", "OnMoreOptionsMenuSelected");
    if (Entity* menu = Query(View(), "MoreOptionsMenu")) AddClass(menu, kHide);
}

void UserCenterPresenter::UpdateUIGuest(bool guest) {
    ShowElement(Query(View(), "MoreOptionsButton"));
    for (const char* name : {"AccountList", "StayConnectCompany", "ContainerStayConnect"}) {
        guest ? HideElement(Query(View(), name)) : ShowElement(Query(View(), name));
    }
    guest ? ShowElement(Query(View(), "UserGuestUI")) : HideElement(Query(View(), "UserGuestUI"));
    for (const char* name : {"EditProfile", "DeleteAccount", "LogoutAccount", "Line"}) {
        Entity* element = Query(View(), name);
        if (!element) continue;
        guest ? AddClass(element, kHide) : RemoveClass(element, kHide);
    }
    if (!guest) {
        if (Entity* item = Query(View(), "SwitchProfile")) RemoveClass(item, kHide);
        return;
    }
    std::array<std::string, 3> texts;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        texts[i] = Locale() ? Locale()->GetTranslation(_carouselItems[i]) : _carouselItems[i];
    }
    carouselTranslate = texts;
    SetText("TextCarousel", (*carouselTranslate)[static_cast<std::size_t>(_currentIndex)]);
}

void UserCenterPresenter::SetOrientation(bool isEditProfile) {
    const glm::ivec2 screen = Service<Screen>().Size();
    const bool portrait = screen.y >= screen.x;
    const char* on = portrait ? "portrait" : "landscape";
    const char* off = portrait ? "landscape" : "portrait";
    for (const char* name : {"UserCenter", "UserProfile", "ConnectAccount"}) {
        if (Entity* element = Query(View(), name)) {
            RemoveClass(element, off);
            AddClass(element, on);
        }
    }
    Entity* connect = Query(View(), "ConnectAccount");
    Entity* box = Query(View(), "EditProfileBox");
    if (portrait && isEditProfile) {
        if (box) {
            RemoveClass(box, "landscape");
            AddClass(box, "potrait");
        }
        HideElement(Query(View(), "UserProfileHeader"));
        if (connect) {
            RemoveClass(connect, "portrait");
            RemoveClass(connect, "connect-account");
            AddClass(connect, "connect-account-edit-profile-portrait");
        }
        HideElement(Query(View(), "UserProfile"));
    }
    if (portrait && !isEditProfile && connect) {
        AddClass(connect, "connect-account");
        AddClass(connect, "portrait");
    }
    if (!portrait) {
        if (Entity* logo = Query(View(), "VelkorLogoContainer")) RemoveClass(logo, kHide);
        if (isEditProfile) {
            if (box) {
                RemoveClass(box, "potrait");
                AddClass(box, "landscape");
            }
            HideElement(Query(View(), "UserProfile"));
        }
    }
}

void UserCenterPresenter::AdjustPopupForKeyboard() {
    const glm::ivec2 screen = Service<Screen>().Size();
    if (screen.y < screen.x) return;
    Entity* root = Query(View(), "Root");
    if (Column* column = root ? root->Get<Column>() : nullptr) {
        column->justify = IsOnScreenKeyboardVisible() ? Align::Start : Align::End;
    }
}

void UserCenterPresenter::InitCarousel() {
    Entity* strip = Query(View(), "ScrollRectCarousel");
    _carouselImage.clear();
    if (strip) {
        for (Entity* element : QueryAll(strip, "")) {
            if (HasClass(element, "carousel-image")) _carouselImage.emplace_back(element);
        }
    }
    SetupIndicators();
    HighlightCurrentIndicator();
    _carouselInitialised = true;
    EnableCarousel();
}

void UserCenterPresenter::SetupIndicators() {
    Entity* indicators = Query(View(), "IndicatorContainer");
    if (!indicators) return;
    for (Entity* child : indicators->Children()) child->Destroy();
    for (std::size_t i = 0; i < _carouselItems.size(); ++i) {
        Entity* dot = Entity::Create("Indicator", indicators);
        Rectangle::Of(dot).SetSize({8, 8});
        dot->Add<Image>()->radius = {4, 4, 4, 4};
        AddClass(dot, "indicator");
    }
}

void UserCenterPresenter::EnableCarousel() {
    ::quellora::velkor::Detach(CarouselTimer(Ref<UserCenterPresenter>(this), ++_carouselRun));
}

void UserCenterPresenter::DisableCarousel() { ++_carouselRun; }

Task<void> UserCenterPresenter::CarouselTimer(Ref<UserCenterPresenter> self, std::uint64_t run) {
    // Real time, as the rest of the screen, so that it turns while the game stands still.
    while (true) {
        co_await Delay{SlideInterval, false};
        if (!self || self->_carouselRun != run) co_return;
        self->SlideToNextItem();
    }
}

void UserCenterPresenter::SlideToNextItem() {
    if (!carouselTranslate) return;
    _currentIndex = (_currentIndex + 1) % 3;
    SlideToItem(_currentIndex);
}

void UserCenterPresenter::SlideToItem(int index) {
    if (!carouselTranslate) return;
    SetText("TextCarousel", (*carouselTranslate)[static_cast<std::size_t>(index)]);
    if (index < static_cast<int>(_carouselImage.size()))
        ScrollToItem(_carouselImage[static_cast<std::size_t>(index)].Get());
    HighlightCurrentIndicator();
}

void UserCenterPresenter::ScrollToItem(Entity* element) {
    if (!element) return;
    const float width = Rectangle::Of(element).Size().x;
    _vectTargetScrollOffset = {width * static_cast<float>(_currentIndex), _scrollOffset.y};
    _isScrolling = true;
    _fltElapsedTime = 0;
}

void UserCenterPresenter::HighlightCurrentIndicator() {
    Entity* indicators = Query(View(), "IndicatorContainer");
    if (!indicators) return;
    int i = 0;
    for (Entity* dot : indicators->Children()) {
        if (i++ == _currentIndex) {
            AddClass(dot, "active");
        } else {
            RemoveClass(dot, "active");
        }
    }
}

void UserCenterPresenter::CarouselScrollAnimation(float seconds) {
    if (!_isScrolling || _isDraggingCarousel) return;
    _fltElapsedTime += seconds;
    const float t = std::clamp(_fltElapsedTime / _fltScrollDuration, 0.0f, 1.0f);
    _scrollOffset = _scrollOffset + t * (_vectTargetScrollOffset - _scrollOffset);
    if (Entity* strip = Query(View(), "ScrollRectCarousel")) {
        if (Entity* content = Query(strip, "Content"))
            Rectangle::Of(content).SetAnchoredPosition({-_scrollOffset.x, 0});
    }
    if (t >= 1) _isScrolling = false;
}

void UserCenterPresenter::OnCarouselDragStart(Vec2 position) {
    _vectLastPointerPosition = position;
    DisableCarousel();
    _isDraggingCarousel = true;
}

void UserCenterPresenter::OnCarouselDragEnd(Vec2 position) {
    if (!_isDraggingCarousel) return;
    const float d = position.x - _vectLastPointerPosition.x;
    if (d > 0 && _currentIndex - 1 >= 0) --_currentIndex;
    if (d < 0 && _currentIndex + 1 < static_cast<int>(_carouselImage.size())) ++_currentIndex;
    SlideToItem(_currentIndex);
    EnableCarousel();
    _isDraggingCarousel = false;
}

// The edit form.

void UserCenterPresenter::SetPicture(const char* name, const Sprite& picture) {
    Entity* element = Query(View(), name);
    if (!element) return;
    if (Entity* shown = Query(element, "Picture")) {
        if (Image* image = shown->Get<Image>()) image->SetSprite(picture);
    }
    if (Entity* person = Query(element, "Person")) person->SetActive(!picture);
}

Sprite UserCenterPresenter::PictureOf(const char* name) const {
    Entity* element = Query(View(), name);
    Entity* shown = element ? Query(element, "Picture") : nullptr;
    Image* image = shown ? shown->Get<Image>() : nullptr;
    return image ? image->GetSprite() : Sprite();
}

void UserCenterPresenter::SetupEditProfileUI() {
    Entity* view = View();
    _editProfileContainer = Query(view, "EditProfileBox");
    _nicknameTF = InputFieldVelkor(Query(view, "NicknameTF", "TextField"), this);
    _genderDF = DropdownVelkor(Query(view, "GenderTF", "DropdownField"), this);
    _countryDF = DropdownVelkor(Query(view, "CountryTF", "DropdownField"), this);
    _languageDF = DropdownVelkor(Query(view, "LanguageTF", "DropdownField"), this);
    _profileImage = Query(view, "ProfileImage");
    _playerImage = Query(view, "PlayerAvatar");
    Entity* idLabel = Query(view, "UserIdLabel", "Label");
    _userIDLabel = idLabel ? idLabel->Get<Label>() : nullptr;
    _changePictureButton = ButtonVelkor(Query(view, "ChangePictureButton", "Button"));
    _saveButton = ButtonVelkor(Query(view, "SaveButton", "Button"));
    UIUtility::UpdateButtonState(_saveButton.button(), false);
    if (Button* save = _saveButton.button()) save->onClick.Add(this, [this] { OnSaveEditProfile(); });
    UIUtility::RegisterForMultipleValueChanges(view, {"NicknameTF", "GenderTF", "CountryTF", "LanguageTF"},
                                               _saveButton.button(), this);
    if (TextFieldElement* nickname = _nicknameTF.textField(); nickname && nickname->Input()) {
        nickname->Input()->onValueChanged.Add(this, [this](const std::string&) { _nicknameTF.AdjustLabel(); });
    }
    if (Button* change = _changePictureButton.button()) change->onClick.Add(this, [this] { OnChangeProfile(); });
    _nicknameTF.SetFocus({}, {});
    SetupDropdownUI();
}

void UserCenterPresenter::SetupDropdownUI() {
    if (_profileDataOptions) {
        _countryOptions.clear();
        _languageOptions.clear();
        for (const GeneralProfileData& country : _profileDataOptions->Countries) {
            _countryOptions.push_back(country.EnglishName.value_or(""));
        }
        for (const GeneralProfileData& language : _profileDataOptions->Languages) {
            _languageOptions.push_back(language.EnglishName.value_or(""));
        }
    }
    _genderDF.SetupList({"Male", "Female"});
    _countryDF.SetupList(_countryOptions);
    _languageDF.SetupList(_languageOptions);
}

void UserCenterPresenter::DropdownFocus() {
    // The open list is watched from the frame's update, which ends the focus once it closes.
}

void UserCenterPresenter::OnDropdownFocusOut() {
    _genderDF.Reset();
    _countryDF.Reset();
    _languageDF.Reset();
}

void UserCenterPresenter::SetupDatePickerUI() {
    _birthDateTF = InputFieldVelkor(Query(View(), "BirthdateTF", "TextField"), this);
    TextFieldElement* field = _birthDateTF.textField();
    TextField* input = field ? field->Input() : nullptr;
    if (!input) return;
    // Read-only: the date dialog fills it. A click on it is the container's, whose click area lies over it, and the
    // keys and the gamepad reach the container in its place.
    input->focusable = false;
    if (_datePickerWired) return;
    _datePickerWired = true;
    Wire("BirthdateContainer", [this] { OnBirthdateClick(); });
    input->onValueChanged.Add(this, [this](const std::string&) { OnDateFieldChanged(); });
}

void UserCenterPresenter::OnBirthdateClick() {
    // A dialog that went without an answer leaves the field free again.
    if (_isDatePickerOpen && MobileDateTimePicker::Active(1)) return;
    _isDatePickerOpen = true;
    const std::string text = _birthDateTF.text();
    const CalendarDate start = DateText::ParseDayMonthYear(text.empty() ? "01/01/2000" : text).value_or(CalendarDate{});
    Ref<UserCenterPresenter> self(this);
    Velkor::OpenDatePicker(
        start.year, start.month, start.day, 1,
        [self](PickerDateTime date) {
            if (self) self->_log.Debug("picked date '" + RoundTrip(date) + "'", "SetupDatePickerUI");
        },
        [self](PickerDateTime date) {
            if (!self) return;
            if (TextFieldElement* field = self->_birthDateTF.textField()) {
                field->SetValue(DateText::FormatDayMonthYear({date.year, date.month, date.day}));
            }
            UIUtility::UpdateButtonState(self->_saveButton.button(), true);
            self->_isDatePickerOpen = false;
        });
}

void UserCenterPresenter::OnDateFieldChanged() {
    _dateString = _birthDateTF.text();
    _birthDateTF.AdjustLabel();
}

void UserCenterPresenter::PrepareEditProfile(const User& user) {
    OnUIEditProfile(false);
    SetupDropdownUI();
    SetupDatePickerUI();
    if (TextFieldElement* nickname = _nicknameTF.textField()) nickname->SetValue(user.Nickname.value_or(""));
    _newProfileUrl = user.PictureUrl;
    _accountPictureUrl = user.PictureUrl;
    // The day as the account keeps it, which is the day that a save sends at midnight UTC.
    const std::optional<CalendarDate> born = user.DateOfBirth ? DateText::ParseIso(*user.DateOfBirth) : std::nullopt;
    const std::string birth = born ? DateText::FormatDayMonthYear(*born) : "";
    if (TextFieldElement* field = _birthDateTF.textField()) field->SetValue(birth);
    _dateString = birth;
    std::string gender = user.Gender.value_or("");
    if (!gender.empty()) gender[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(gender[0])));
    _genderDF.setValue(gender);
    const auto choose = [](const std::vector<GeneralProfileData>& options, const std::optional<std::string>& code,
                           const std::string& none) {
        for (const GeneralProfileData& option : options) {
            if (EqualsIgnoringCase(option.IsoCode, code)) return option.EnglishName.value_or("");
        }
        return none;
    };
    _countryDF.setValue(choose(_profileDataOptions->Countries, user.Country, "Select Country"));
    _languageDF.setValue(choose(_profileDataOptions->Languages, user.Language, "Select Language"));
}

void UserCenterPresenter::OnEditProfile() {
    _log.Debug("clicking edit profile", "OnEditProfile");
    OnUIEditProfile(true);
}

void UserCenterPresenter::OnUIEditProfile(bool isEditProfile) {
    Entity* view = View();
    _wasEditing = _isEditProfile;
    _isEditProfile = isEditProfile;
    if (isEditProfile) {
        SetOrientation(true);
        _isDatePickerOpen = false;
        _log.Debug("Edit profile", "OnUIEditProfile");
        if (TextFieldElement* nickname = _nicknameTF.textField()) {
            Entity* name = Query(view, "PlayerName", "Label");
            nickname->SetValue(name ? name->Get<Label>()->Text() : "");
        }
        _originalStyleBackground = PictureOf("ProfileImage");
        if (!_wasEditing) _avatarBeforeEdit = PictureOf("PlayerAvatar");
        for (const char* name : kViewOnly) {
            if (Entity* element = Query(view, name)) {
                RemoveClass(element, kShow);
                AddClass(element, kHide);
            }
        }
        if (_playerImage) {
            RemoveClass(_playerImage.Get(), "player-avatar");
            AddClass(_playerImage.Get(), "profile-menu-image");
        }
        SetPicture("PlayerAvatar", Sprite("sdk/EditProfileImage"));
        if (_editProfileContainer) AddClass(_editProfileContainer.Get(), kShow);
        const std::string title =
            Locale() ? Locale()->GetTranslation(std::string("UserCenterPresenter.MenuEditProfile.Label.text"))
                     : std::string("Edit profile");
        if (_userIDLabel) {
            _userIDLabel->SetText("ID : " + title);
            _userIDLabel->SetFontSize(16);
        }
        SetText("TitleEditBack", title);
        UIUtility::UpdateButtonState(_saveButton.button(), false);
        if (_profileImageUrl.empty()) {
            SetPicture("ProfileImage", Sprite("sdk/EditProfileImage"));
        } else {
            ::quellora::velkor::Detach(ShowEditImage(Ref<UserCenterPresenter>(this), _profileImageUrl));
        }
        if (TextFieldElement* nickname = _nicknameTF.textField(); nickname && nickname->Input()) {
            nickname->Input()->TakeFocus();
        }
        return;
    }
    SetOrientation(false);
    _isDatePickerOpen = false;
    _log.Debug("Not edit profile", "OnUIEditProfile");
    if (_editProfileContainer) RemoveClass(_editProfileContainer.Get(), kShow);
    for (const char* name : kViewOnly) {
        if (Entity* element = Query(view, name)) RemoveClass(element, kHide);
    }
    if (_playerImage) RemoveClass(_playerImage.Get(), "profile-menu-image");
    if (_editProfileContainer) AddClass(_editProfileContainer.Get(), kHide);
    for (const char* name :
         {"HiText", "PlayerName", "MoreOptionsButton", "HelpButton", "CopyIcon", "ConnectAccountFooter"}) {
        if (Entity* element = Query(view, name)) AddClass(element, kShow);
    }
    if (_playerImage) AddClass(_playerImage.Get(), "player-avatar");
    if (_justSaved) {
        if (_newProfileUrl && !_newProfileUrl->empty()) {
            const Sprite original = _originalStyleBackground.value_or(Sprite());
            SetPicture("PlayerAvatar", original);
            SetPicture("ProfileImage", original);
        }
    } else if (_wasEditing) {
        // Not saved: a picture uploaded here is dropped, from view and from the next save, and the avatar is the
        // account's again.
        _newProfileUrl = _accountPictureUrl;
        SetPicture("PlayerAvatar", _avatarBeforeEdit);
        SetPicture("ProfileImage", _originalStyleBackground.value_or(Sprite()));
    }
    _justSaved = false;
    if (_userIDLabel) {
        _userIDLabel->SetText("ID : " + _userIDValue);
        _userIDLabel->SetFontSize(12);
    }
    for (const char* name : {"AccountList", "StayConnectCompany", "StayConnectCompanyName", "ContainerStayConnect"}) {
        if (Entity* element = Query(view, name)) AddClass(element, _isGuestUser ? kHide : kShow);
        if (Entity* element = Query(view, name); element && !_isGuestUser) RemoveClass(element, kHide);
    }
    if (Entity* guest = Query(view, "UserGuestUI")) {
        if (_isGuestUser) {
            RemoveClass(guest, kHide);
            AddClass(guest, kShow);
        } else {
            AddClass(guest, kHide);
        }
    }
    if (TextFieldElement* nickname = _nicknameTF.textField()) {
        Entity* name = Query(view, "PlayerName", "Label");
        nickname->SetValue(name ? name->Get<Label>()->Text() : "");
    }
    Velkor::CloseDatePicker();
    ShowButtonSpinner(false);
    HideAllErrors();
}

Task<void> UserCenterPresenter::ShowEditImage(Ref<UserCenterPresenter> self, std::string url) {
    TexturePtr picture = co_await DownloadTexture2D(url);
    if (!self) co_return;
    self->SetPicture("ProfileImage", picture ? Sprite(std::move(picture)) : self->_defaultAvatar);
}

void UserCenterPresenter::OnBackEditProfile() {
    _log.Debug("clicking back on edit profile", "OnBackEditProfile");
    ShowUserProfile();
    OnUIEditProfile(false);
}

void UserCenterPresenter::ShowUserProfile() {
    ShowElement(Query(View(), "UserProfileHeader"));
    ShowElement(Query(View(), "UserProfile"));
}

void UserCenterPresenter::OnSaveEditProfile() {
    _log.Debug("clicking save edit profile", "OnSaveEditProfile");
    ShowUserProfile();
    ::quellora::velkor::Detach(SaveProfile(Ref<UserCenterPresenter>(this)));
}

void UserCenterPresenter::HideAllErrors() {
    _nicknameTF.Reset();
    _genderDF.Reset();
    _countryDF.Reset();
    _languageDF.Reset();
}

void UserCenterPresenter::ShowButtonSpinner(bool isShowSpinner) {
    _saveButton.ToggleLoading(isShowSpinner);
    _changePictureButton.ToggleLoading(isShowSpinner);
}

Task<void> UserCenterPresenter::SaveProfile(Ref<UserCenterPresenter> self) {
    AuthUIController* model = self->Model;
    const auto translate = [&](const char* key) {
        return self->Locale() ? self->Locale()->GetTranslation(std::string(key)) : std::string(key);
    };
    self->ShowButtonSpinner(true);
    self->HideAllErrors();
    bool valid = true;
    if (self->_nicknameTF.text().empty()) {
        self->ShowButtonSpinner(false);
        self->_nicknameTF.Error(translate("EditProfile.NicknameValidation"));
        valid = false;
    }
    const std::string country = self->_countryDF.value();
    if (country.empty() || ContainsIgnoringCase(country, "Select Country")) {
        self->ShowButtonSpinner(false);
        self->_countryDF.Error(translate("EditProfile.CountryValidation"));
        valid = false;
    }
    const std::string language = self->_languageDF.value();
    if (language.empty() || ContainsIgnoringCase(language, "Select Language")) {
        self->ShowButtonSpinner(false);
        self->_languageDF.Error(translate("EditProfile.LanguageValidation"));
        valid = false;
    }
    if (!valid) co_return;
    std::exception_ptr failure;
    try {
        UpdateUserRequest request;
        request.Nickname = self->_nicknameTF.text();
        const std::string birth = self->_birthDateTF.text();
        if (!birth.empty()) {
            const std::optional<CalendarDate> day = DateText::ParseDayMonthYear(birth);
            if (!day) throw std::invalid_argument("The birth date " + birth + " is not of the form dd/MM/yyyy");
            request.DateOfBirth = DateText::MidnightUtcMilliseconds(*day);
        }
        const std::string gender = self->_genderDF.value();
        if (!gender.empty()) request.Gender = Lower(gender);
        request.PictureUrl = self->_newProfileUrl;
        const auto codeOf = [](const std::vector<GeneralProfileData>& options, const std::string& chosen,
                               const char* what) {
            for (const GeneralProfileData& option : options) {
                if (option.EnglishName && Lower(*option.EnglishName) == Lower(chosen)) return option.IsoCode;
            }
            throw std::invalid_argument(std::string("No ") + what + " is called " + chosen);
        };
        const ProfileOptionData none;
        const ProfileOptionData& options = self->_profileDataOptions ? *self->_profileDataOptions : none;
        request.Country = codeOf(options.Countries, country, "country");
        request.Language = codeOf(options.Languages, language, "language");
        const std::string born =
            request.DateOfBirth
                ? DateText::FormatDayMonthYear(self->_birthDateTF.text().empty() ? CalendarDate{}
                                                                                 : *DateText::ParseDayMonthYear(birth))
                : "";
        self->_log.Debug(fmt::format("Update user request: {} - {} - {} - {} - {} - {}", *request.Nickname, born,
                                     request.Gender.value_or(""), request.PictureUrl.value_or(""),
                                     request.Country.value_or(""), request.Language.value_or("")),
                         "SaveProfile");
        co_await model->AuthService()->UpdateUserAsync(request);
        if (!self) co_return;
        if (self->_newProfileUrl && !self->_newProfileUrl->empty()) {
            ::quellora::velkor::Detach(LoadImageFromUrl(self, *self->_newProfileUrl, true));
        }
        self->SetText("PlayerName", self->_nicknameTF.text());
        self->ShowButtonSpinner(false);
        model->ShowGeneralNotification("Update profile successfully", true, 3000);
        // Saved: the new picture is the account's now, and stays in view.
        self->_originalStyleBackground = self->PictureOf("ProfileImage");
        self->_accountPictureUrl = self->_newProfileUrl;
        self->_justSaved = true;
        self->OnUIEditProfile(false);
        self->_log.Debug("updated user profile successfully", "SaveProfile");
        self->Show();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure || !self) co_return;
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        self->_log.Exception(error, "SaveProfile");
    } catch (...) {
    }
    model->ShowGeneralNotification(FailureMessage(failure), false, 3000);
    self->ShowButtonSpinner(false);
}

void UserCenterPresenter::OnChangeProfile() {
    if (PicturePickerDialogPresenter::IsBusy()) return;
    ::quellora::velkor::Detach(RequestPermissionAsynchronously(Ref<UserCenterPresenter>(this)));
}

Task<void> UserCenterPresenter::RequestPermissionAsynchronously(Ref<UserCenterPresenter> self) {
    const GalleryPermission permission = co_await PicturePickerDialogPresenter::RequestPermissionAsync();
    if (!self || permission != GalleryPermission::Granted) co_return;
    self->PickImage();
}

void UserCenterPresenter::PickImage() {
    Ref<UserCenterPresenter> self(this);
    const GalleryPermission permission =
        PicturePickerDialogPresenter::PickImage("", "image/*", [self](std::optional<std::filesystem::path> path) {
            if (!self || !path) return;
            ::quellora::velkor::Detach(Upload(self, path->string()));
        });
    const char* names[] = {"Denied", "Granted", "ShouldAsk"};
    _log.Debug(std::string("Permission result: ") + names[static_cast<int>(permission)], "PickImage");
}

Task<void> UserCenterPresenter::FileUploader(std::string filePath) {
    return Upload(Ref<UserCenterPresenter>(this), std::move(filePath));
}

Task<void> UserCenterPresenter::Upload(Ref<UserCenterPresenter> self, std::string filePath) {
    AuthUIController* model = self->Model;
    self->ShowButtonSpinner(true);
    std::exception_ptr failure;
    try {
        std::optional<std::string> url = co_await model->AuthService()->FileUploader(filePath);
        if (!self) co_return;
        self->_newProfileUrl = url;
        if (url) ::quellora::velkor::Detach(LoadImageFromUrl(self, *url, true));
        self->ShowButtonSpinner(false);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure || !self) co_return;
    self->ShowButtonSpinner(false);
    model->ShowGeneralNotification(FailureMessage(failure), false, 3000);
}

namespace {

/// A picture from an address by a plain web request, without the SDK's headers, or why there is none.
struct FetchedPicture {
    std::optional<Bitmap> pixels;
    std::string failure;
};

Task<FetchedPicture> FetchPicture(std::string url) {
    HttpExchange request;
    request.url = std::move(url);
    const HttpOutcome outcome = co_await CurrentTransport().Send(std::move(request));
    FetchedPicture fetched;
    if (outcome.result != HttpOutcome::Result::Completed) {
        fetched.failure = outcome.error.empty() ? "connection error" : outcome.error;
    } else if (outcome.status >= 400) {
        fetched.failure = fmt::format("HTTP/1.1 {}", outcome.status);
    } else {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(outcome.body.data());
        // What the address answers is decoded here, never trusted as a picture.
        fetched.pixels = Bitmap::Decode(std::span(bytes, outcome.body.size()));
        if (!fetched.pixels) fetched.failure = "the answer is not a picture";
    }
    co_return fetched;
}

} // namespace

Task<TexturePtr> UserCenterPresenter::DownloadTexture2D(std::string url) {
    static const VelkorLogger log("UserCenterPresenter");
    FetchedPicture fetched = co_await FetchPicture(url);
    if (fetched.pixels) co_return Texture::Create(std::move(*fetched.pixels), url);
    log.Error("error loading image from url: " + url + ", error: " + fetched.failure, "DownloadTexture2D");
    co_return nullptr;
}

Task<void> UserCenterPresenter::LoadImageFromUrl(Ref<UserCenterPresenter> self, std::string url, bool) {
    FetchedPicture fetched = co_await FetchPicture(url);
    if (!self) co_return;
    if (!fetched.pixels) {
        self->_log.Error("Error loading image from url: " + url + ", error: " + fetched.failure, "LoadImageFromUrl");
        co_return;
    }
    self->SetPicture("ProfileImage", Sprite(Texture::Create(std::move(*fetched.pixels), url)));
    UIUtility::UpdateButtonState(self->_saveButton.button(), true);
}

REGISTER_COMPONENT(UserCenterPresenter);
REGISTER_COMPONENT(CarouselDrag);
REGISTER_COMPONENT(UserCenterViewPress);

} // namespace quellora::velkor
