/*
 * Fills the account view from the configuration and the credential rows, and starts linking or
 * signing in from it. Setting the configuration rebuilds the list, and a row without an address
 * gets a button whose index leads back to its credential. A social link runs as a detached task
 * that ends by showing the user centre again, whether it succeeded or failed. The guest's panel
 * and the account's blocks are exchanged through the show and hide classes, and the guest's side
 * also supplies the texts the carousel needs before it can turn.
 */
#include "sdk/accounts/ui/user_center_presenter.h"

#include "engine/base/services.h"
#include "engine/platform/links.h"
#include "engine/scene/entity.h"
#include "engine/scene/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rectangle.h"
#include "sdk/accounts/ui/email_dialogs.h"
#include "sdk/accounts/ui/visual_element.h"
#include "sdk/core/velkor_config.h"
#include "sdk/core/velkor_locale.h"

// The account view: the sign-in methods with their addresses or a button that links them, the guest's panel in
// their place, the company's name, logo and site.

namespace quellora::velkor {
namespace {

constexpr const char* kHide = "hide";
/// The co-publisher's logo in the panel's units, as its picture is shaped.
constexpr float kLogoWidth = 56;
constexpr float kLogoHeight = 20;

/// The SDK's own settings, or their initial values when there is no configuration.
VelkorConfig PublisherSettings(const GlobalConfig* config) {
    // Returned by value, so a caller can read a field straight away without testing for a missing
    // configuration.
    return config && config->Velkor ? *config->Velkor : VelkorConfig{};
}

} // namespace

const char* UserCenterPresenter::NameOf(CredentialProvider provider) {
    switch (provider) {
    case CredentialProvider::Email: return "Email";
    case CredentialProvider::Google: return "Google";
    case CredentialProvider::Facebook: return "Facebook";
    case CredentialProvider::Apple: return "Apple";
    }
    // Reached just for a value outside the enumerators; the switch has no default case.
    return "Email";
}

void UserCenterPresenter::SetWhitelabel(const GlobalConfig* config) {
    _globalConfig = config;
    BindListView();
    // The two branches have different types, so the expression yields a temporary optional;
    // binding it to a const reference keeps it alive until the function ends.
    const std::optional<CoPublisherConfig>& partner = config ? config->CoPublisher : std::nullopt;
    // A partner without a name is treated like no partner, and the texts at the end of the
    // function apply.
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
        // Removes the eight characters of the scheme wherever they occur, so the label shows the
        // bare address. This works on a copy; OnFindMore opens the configured address with its
        // scheme.
        for (std::size_t at = site.find("https://"); at != std::string::npos; at = site.find("https://")) {
            site.erase(at, 8);
        }
        SetText("FindMoreLabel", site);
        return;
    }
    SetText("StayConnectCompanyName", "Velkor");
    SetText("FindMoreLabel", "<#3B82F6>" + PublisherSettings(config).WebsiteName + "</color>");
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

// A flag absent from the map keeps its earlier value, and a null map changes nothing. The list is
// not rebuilt here, so a change shows at the next BindListView, which SetWhitelabel and Run call.
void UserCenterPresenter::SetFlag(const std::map<std::string, bool>* flags) {
    if (!flags) return;
    if (const auto found = flags->find("ssoDisabled"); found != flags->end()) _ssoDisabled = found->second;
    if (const auto found = flags->find("vnLegalPurposeEnabled"); found != flags->end()) {
        _vnLegalPurposeEnabled = found->second;
    }
}

// Rebuilds the rows from scratch, so it must run again whenever a credential's Username or one of
// the two flags changes. The template is loaded on the first call and kept for later ones.
void UserCenterPresenter::BindListView() {
    Entity* list = Query(View(), "AccountList");
    if (!list) return;
    if (!_itemTemplate) _itemTemplate = LoadTemplate("sdk/views/ConnectAccountItem");
    if (!_itemTemplate) return;
    Entity* rows = Query(list, "Content");
    // A list without a "Content" child holds the rows itself.
    if (!rows) rows = list;
    for (Entity* child : rows->Children()) child->Destroy();
    // Either flag cuts the list to the credential at index 0, which must therefore exist. With
    // four credentials and ssoDisabled set, one row is made instead of four.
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
    // An empty Username stands for a method that is not linked: the address is hidden and the
    // connect button shown. Otherwise the two change places.
    if (row.Username.empty()) {
        if (username) AddClass(username, kHide);
        if (connect) {
            RemoveClass(connect, kHide);
            if (Button* button = connect->Get<Button>()) {
                // Captures the index rather than the row, so the press reads the credential as it
                // is at that moment. BindListView hands in new rows, so an older handler is not
                // left on the button.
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
        // Loops over a copy of the class names, because RemoveClass changes the element's own list
        // during the loop.
        for (const std::string& name : std::vector<std::string>(VisualElement::Of(logo).Classes())) {
            RemoveClass(logo, name);
        }
        AddClass(logo, "method-logo");
        AddClass(logo, row.CredentialIconStyle);
    }
}

// Hides the screen and marks the coming sign-in as a link. E-mail goes on to the registration
// screen, while the other providers run through Link with their name in lower case, such as
// "google".
void UserCenterPresenter::OnConnectButtonClick(std::size_t index) {
    const CredentialProvider provider = _credentials[index].Provider;
    _log.Debug(std::string("clicking connect button for ") + NameOf(provider), "OnConnectButtonClick");
    SetVisible(false);
    Model->Intention = AuthIntention::Link;
    if (provider == CredentialProvider::Email) {
        AuthUIController* model = Model;
        // Emptied first, so the entry pushed next is the one way back and leads to the user
        // centre. The entry captures the controller and not this presenter, so it does not depend
        // on this screen still existing.
        model->ClearNavigation();
        model->PushNavigation([model] { model->ShowUserCenter(); });
        model->ShowEmailRegistration(true, true);
        return;
    }
    ::quellora::velkor::Detach(Link(Ref<UserCenterPresenter>(this), AsciiLower(NameOf(provider))));
}

// Takes a Ref because the screen can be destroyed while the provider's sign-in is awaited. The
// controller is fetched before the wait, so the notice and the return to the user centre need no
// presenter.
Task<void> UserCenterPresenter::Link(Ref<UserCenterPresenter> self, std::string provider) {
    AuthUIController* model = self->Model;
    std::exception_ptr failure;
    std::string linked;
    try {
        const Credential credential = co_await model->SocialLinkAsync(provider);
        linked = credential.DisplayText.value_or("");
    } catch (...) {
        // Kept for after the handler, so that success and failure both reach the ShowUserCenter
        // call at the end.
        failure = std::current_exception();
    }
    if (!failure) {
        if (self) self->_log.Debug("social link completed: " + provider + ", " + linked, "SocialLinkAsync");
        model->ShowGeneralNotification(
            model->Locale() ? model->Locale()->GetTranslation(std::string("Usercenter.AccountLinked")) : "", true,
            3000);
    } else {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            if (self) self->_log.Exception(error, "SocialLinkAsync");
        } catch (...) {
        }
        model->ShowGeneralNotification(FailureMessage(failure), false, 3000);
    }
    // OnConnectButtonClick hid the screen, so it has to be brought back on both outcomes.
    model->ShowUserCenter();
}

void UserCenterPresenter::OnGuestConnectButtonClick() {
    _log.Debug("clicking guest connect button", "OnGuestConnectButtonClick");
    // The qualified name picks the namespace's function, which takes the view, over the member
    // SetVisible that takes only a flag.
    velkor::SetVisible(View(), false);
    AuthUIController* model = Model;
    model->PushNavigation([model] { model->ShowUserCenter(); });
    // A guest signs in as a switch of account, unlike the rows of the list, which link a method to
    // the current one.
    model->Intention = AuthIntention::Switch;
    model->ShowLoginOptions();
}

// Run calls this at each opening, so both directions set every block again and a guest who has
// since signed in loses the guest's panel.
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
    // Filling this optional is what lets the slides turn: SlideToNextItem and SlideToItem return
    // at once while it is empty. The index is kept, so the text matches the slide already in view.
    carouselTranslate = texts;
    SetText("TextCarousel", (*carouselTranslate)[static_cast<std::size_t>(_currentIndex)]);
}

} // namespace quellora::velkor
