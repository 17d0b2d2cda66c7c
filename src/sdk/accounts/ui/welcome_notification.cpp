/*
 * Greets the player after a change of account and reports that change as a custom event. Attach
 * subscribes to the model, and a change flows from OnAccountChanged through Show, which may drop
 * the toast by config, into the coroutine Toast, which fills in name and avatar and swaps two
 * style classes on the root. The config given to SetBehaviourWhitelabel steers both Show and
 * Toast. OnCreate has to run before a toast, since it looks up the elements that Toast changes.
 */
#include "sdk/accounts/ui/welcome_notification.h"

#include "engine/scene/entity.h"
#include "engine/ui/label.h"
#include "sdk/accounts/ui/auth_ui_controller.h"
#include "sdk/accounts/ui/visual_element.h"
#include "sdk/core/events/velkor_event_service.h"
#include "sdk/core/velkor.h"
#include "sdk/core/velkor_config.h"

namespace quellora::velkor {
namespace {

constexpr double kLeadInSeconds = 1;
constexpr double kShownSeconds = 3;

// An absent provider compares unequal to each of these names, so it ends as a guest, as does a
// name not listed.
std::string AvatarClass(const std::optional<std::string>& provider) {
    if (provider == "google") return "google-player-avatar";
    if (provider == "facebook") return "facebook-player-avatar";
    if (provider == "email") return "email-player-avatar";
    return "guest-player-avatar";
}

} // namespace

void WelcomeNotificationPresenter::Attach() {
    _subscription =
        Model->OnAccountChanged.Subscribe([self = Ref<WelcomeNotificationPresenter>(this)](const AccountPtr& bundle) {
            if (self) self->OnAccountChanged(bundle);
        });
}

void WelcomeNotificationPresenter::Detach() {
    // -1 stands for no subscription, so Detach can run twice or without Attach.
    if (_subscription >= 0) Model->OnAccountChanged.Unsubscribe(_subscription);
    _subscription = -1;
}

void WelcomeNotificationPresenter::SetBehaviourWhitelabel(const GlobalConfig* config) {
    // The pointer is kept, so the config must outlive the toasts that read it. With null the logo
    // is shown and no config check holds a toast back.
    _config = config;
    Entity* logo = Query(View(), "VelkorLogo");
    const bool coPublished =
        config && config->CoPublisher && config->CoPublisher->CompanyName && !config->CoPublisher->CompanyName->empty();
    if (coPublished) {
        AddClass(logo, "hide");
    } else {
        RemoveClass(logo, "hide");
    }
}

void WelcomeNotificationPresenter::OnCreate() {
    // In and out only through its classes: the view itself stays visible.
    PresenterBase::SetVisible(true);
    _root = Query(View(), "WelcomeNotification");
    _playerName = QueryComponent<Label>(View(), "PlayerName");
    _playerAvatarImage = Query(View(), "PlayerAvatarImage");
}

// The event goes out before the toast, so the change is reported even where the config turns the
// toast off. Missing parts of the bundle are sent as 0 or an empty string, which keeps the set of
// keys the same.
void WelcomeNotificationPresenter::OnAccountChanged(const AccountPtr& userBundle) {
    if (!userBundle) return;
    const UserBundle& bundle = *userBundle;
    Data payload = Data::Map();
    payload.Set("user_id", Data(bundle.User ? bundle.User->Id : std::int64_t{0}));
    payload.Set("email", Data(bundle.User ? bundle.User->EmailAddress.value_or("") : std::string()));
    payload.Set("nickname", Data(bundle.User ? bundle.User->Nickname.value_or("") : std::string()));
    payload.Set("phone_number", Data(bundle.User ? bundle.User->PhoneNumbers.value_or("") : std::string()));
    payload.Set("provider_id", Data(bundle.Credential ? bundle.Credential->Id : std::int64_t{0}));
    payload.Set("player_id", Data(bundle.Player ? bundle.Player->Id : std::int64_t{0}));
    payload.Set("display_name", Data(bundle.DisplayName()));
    payload.Set("provider", Data(bundle.Credential ? bundle.Credential->Provider.value_or("") : std::string()));
    payload.Set("is_guest", Data(bundle.IsGuest()));
    Velkor::Event().TrackCustomEvent("login", std::move(payload));
    _log.Debug("TrackCustomEvent OnAccountChanged Login", "OnAccountChanged");
    Show(userBundle);
}

void WelcomeNotificationPresenter::Show(AccountPtr userBundle) {
    // Returning here skips Toast as a whole, including its e-mail login for guests.
    if (_config && _config->Velkor && _config->Velkor->welcomeToastDisabled) return;
    _log.Debug("show welcome toast, user is '" + (userBundle->User ? std::to_string(userBundle->User->Id) : "") +
                   " - " + (userBundle->Player ? std::to_string(userBundle->Player->Id) : "") + " - " +
                   userBundle->DisplayName() + "'",
               "Show");
    // Qualified, because the plain name would find the member Detach.
    velkor::Detach(Toast(Ref<WelcomeNotificationPresenter>(this), std::move(userBundle)));
}

// Static, with both arguments held in the coroutine's frame: the presenter may be gone after a
// wait, and self tells so. A change at 0 s is shown at 1 s and hidden at 4 s.
Task<void> WelcomeNotificationPresenter::Toast(Ref<WelcomeNotificationPresenter> self, AccountPtr userBundle) {
    const bool vnLegal =
        self->_config && self->_config->Velkor && self->_config->Velkor->IsFlagOn("vnLegalPurposeEnabled");
    if (vnLegal && userBundle->IsGuest()) {
        // A guest may not play on where the law asks for an identity: the e-mail login stands in for the greeting.
        self->Model->ShowEmailLogin();
        co_return;
    }
    self->PresenterBase::SetVisible(true);
    // Real time, so that a paused game is greeted too.
    co_await Delay{kLeadInSeconds, false};
    if (!self) co_return;
    if (self->_playerName) self->_playerName->SetText(userBundle->DisplayName());
    if (Entity* avatar = self->_playerAvatarImage.Get()) {
        if (VisualElement* styles = avatar->Get<VisualElement>()) {
            // Walks a copy, because the removal changes the list. Dropping the old classes keeps
            // the last account's provider class from staying beside the new one.
            for (const std::string& name : std::vector<std::string>(styles->Classes()))
                styles->RemoveFromClassList(name);
        }
        AddClass(avatar, AvatarClass(userBundle->Credential ? userBundle->Credential->Provider : std::nullopt));
        AddClass(avatar, "player-avatar");
    }
    RemoveClass(self->_root.Get(), "welcome-hide");
    AddClass(self->_root.Get(), "welcome-show");
    co_await Delay{kShownSeconds, false};
    if (!self) co_return;
    RemoveClass(self->_root.Get(), "welcome-show");
    AddClass(self->_root.Get(), "welcome-hide");
}

REGISTER_COMPONENT(WelcomeNotificationPresenter);

} // namespace quellora::velkor
