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
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layouts.h"
#include "engine/ui/rectangle.h"
#include "engine/ui/sprite.h"
#include "sdk/accounts/ui/ui_utility.h"
#include "sdk/accounts/ui/visual_element.h"
#include "sdk/accounts/velkor_authentication_service.h"
#include "sdk/core/events/event_sender.h"
#include "sdk/core/net/velkor_exception.h"
#include "sdk/core/sdk_device.h"
#include "sdk/core/velkor.h"
#include "sdk/core/velkor_config.h"
#include "sdk/core/velkor_locale.h"
#include "sdk/core/web/velkor_web_content.h"

#include <algorithm>

namespace quellora::velkor {
namespace {

constexpr const char* kHide = "hide";
constexpr const char* kShow = "show";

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
            if (name == "SwitchProfile") OnSwitchProfile();
            if (name == "LogoutAccount") OnLogout();
            if (name == "DeleteAccount") OnDeleteAccount();
            // Editing the profile is not offered yet; the item only closes the menu.
        });
    }
    Wire("FindMoreLabel", [this] { OnFindMore(); });
    Wire("HelpButton", [this] { OnHelp(); });
    Wire("CopyIcon", [this] { OnCopyText(); });
    Wire("ExitButton", [this] { OnExitButton(); });
    Wire("GuestConnectButton", [this] { OnGuestConnectButtonClick(); });
    if (Entity* parent = Query(View(), "CarouselParent")) parent->GetOrAdd<CarouselDrag>()->owner = this;
    HideElement(Query(View(), "UserGuestUI"));
    HideElement(Query(View(), "MoreOptionsMenu"));
    BindListView();
    InitCarousel();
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
    MenuInput& menu = Service<MenuInput>();
    if (menu.Cancel()) {
        // Escape and the gamepad's back close the menu first, then the screen.
        Service<Input>().Consume(menu.Action("Cancel"));
        if (!HasClass(Query(View(), "MoreOptionsMenu"), kHide)) {
            ToggleMoreOptionsMenu();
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
        // The profile's options and its edit form are not offered yet.
        self->_isGuestUser = guest;
        self->UpdateUIGuest(guest);
        if (user->PictureUrl && !user->PictureUrl->empty()) self->_profileImageUrl = *user->PictureUrl;
        // The account's own picture is not downloaded yet: every account wears the default one.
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
                if (Image* image = element->Get<Image>()) image->SetSprite(logo);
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
}

void UserCenterPresenter::OnLogout() {
    _log.Debug("clicking logout", "OnLogout");
    SetVisible(false);
    Model->ShowLogoutConfirmation();
}

void UserCenterPresenter::OnDeleteAccount() {
    _log.Debug("clicking delete account", "OnDeleteAccount");
    SetVisible(false);
    Model->ShowAccountDeletionConfirmation(Model->AuthService()->RecentAccount());
}

void UserCenterPresenter::OnExitButton() {
    SetVisible(false);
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
    if (portrait && !isEditProfile) {
        if (Entity* connect = Query(View(), "ConnectAccount")) {
            AddClass(connect, "connect-account");
            AddClass(connect, "portrait");
        }
    }
    if (!portrait) {
        if (Entity* logo = Query(View(), "VelkorLogoContainer")) RemoveClass(logo, kHide);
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
    if (Entity* indicators = Query(View(), "IndicatorContainer")) {
        for (Entity* child : indicators->Children()) child->Destroy();
        for (std::size_t i = 0; i < _carouselItems.size(); ++i) {
            Entity* dot = Entity::Create("Indicator", indicators);
            Rectangle::Of(dot).SetSize({8, 8});
            dot->Add<Image>()->radius = {4, 4, 4, 4};
            AddClass(dot, "indicator");
        }
    }
    HighlightCurrentIndicator();
    _carouselInitialised = true;
    EnableCarousel();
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
    if (index < static_cast<int>(_carouselImage.size()) && _carouselImage[static_cast<std::size_t>(index)]) {
        const float width = Rectangle::Of(_carouselImage[static_cast<std::size_t>(index)].Get()).Size().x;
        _vectTargetScrollOffset = {width * static_cast<float>(_currentIndex), _scrollOffset.y};
        _isScrolling = true;
        _fltElapsedTime = 0;
    }
    HighlightCurrentIndicator();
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

REGISTER_COMPONENT(UserCenterPresenter);
REGISTER_COMPONENT(CarouselDrag);

} // namespace quellora::velkor
