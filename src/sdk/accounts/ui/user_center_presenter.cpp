/*
 * Runs the user centre from creation to closing. OnCreate wires the buttons and prepares the list,
 * the carousel and the edit form; Show and ShowAsync both start Run, which loads the account,
 * fills in texts, pictures and credential rows, and only then makes the screen visible. OnUpdate
 * drives the carousel, the keyboard layout, the window's scale, the dropdowns' focus and the back
 * key. Run holds a Ref and tests it after its waits, because the screen can be destroyed
 * meanwhile.
 */
#include "sdk/accounts/ui/user_center_presenter.h"

#include "engine/base/services.h"
#include "engine/input/input.h"
#include "engine/input/menu_input.h"
#include "engine/platform/screen.h"
#include "engine/scene/entity.h"
#include "engine/timing/clock.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/label.h"
#include "engine/ui/layouts.h"
#include "engine/ui/rectangle.h"
#include "sdk/accounts/ui/email_dialogs.h"
#include "sdk/accounts/ui/visual_element.h"
#include "sdk/accounts/velkor_authentication_service.h"
#include "sdk/core/events/event_sender.h"
#include "sdk/core/net/velkor_exception.h"
#include "sdk/core/sdk_device.h"
#include "sdk/core/velkor_locale.h"

#include <algorithm>

namespace quellora::velkor {
namespace {

constexpr const char* kHide = "hide";
constexpr const char* kShow = "show";

/// The name after "Hello," for a signed-in account: its nickname, else, as an account's display name goes on, the
/// display text of a sign-in method, else "User " and the id. An account bound or registered without a nickname has
/// one to show too.
std::string ShownName(const User& user) {
    if (user.Nickname && !user.Nickname->empty()) return *user.Nickname;
    if (user.Credentials) {
        // The first usable text wins and a "device_id" entry is passed over. With no nickname, a
        // device entry and then a Google entry reading "Ann" give "Ann"; with the device entry
        // alone, id 42 gives "User 42".
        for (const Credential& each : *user.Credentials) {
            if (each.Provider != "device_id" && each.DisplayText && !each.DisplayText->empty())
                return *each.DisplayText;
        }
    }
    return "User " + std::to_string(user.Id);
}

} // namespace

// Accepts null, so a Query result can be passed straight in. The show and hide classes are
// exchanged together, here and in HideElement, so an element does not end up with both.
void UserCenterPresenter::ShowElement(Entity* element) {
    if (!element) return;
    AddClass(element, kShow);
    RemoveClass(element, kHide);
}

void UserCenterPresenter::HideElement(Entity* element) {
    if (!element) return;
    AddClass(element, kHide);
    RemoveClass(element, kShow);
}

// A missing button is logged and gives null, so one gap in the view does not stop the others from
// being wired.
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
        // The handler outlives this loop, so it captures a string of its own.
        const std::string name = item;
        button->onClick.Add(this, [this, name] {
            // The menu closes before the entry's action runs, so it is not left open behind the
            // screen that follows.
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
    // Starts hidden, as it is not known whether the player is a guest until Run has loaded the
    // account.
    HideElement(Query(View(), "UserGuestUI"));
    HideElement(Query(View(), "MoreOptionsMenu"));
    BindListView();
    // This already starts the timer, but its turns do nothing until UpdateUIGuest has supplied the
    // guest's texts.
    InitCarousel();
    SetupEditProfileUI();
}

void UserCenterPresenter::OnEnable() {
    // Before InitCarousel has run there is nothing to turn, and that method starts the first timer
    // itself.
    if (_carouselInitialised) EnableCarousel();
}

void UserCenterPresenter::OnDisable() { DisableCarousel(); }

void UserCenterPresenter::OnUpdate() {
    Presenter<AuthUIController>::OnUpdate();
    // Stands before the visibility test, so a scroll already begun also finishes on a hidden
    // screen.
    CarouselScrollAnimation(Time().RealDelta());
    AdjustPopupForKeyboard();
    if (!Visible()) return;
    FitWindowToPanel();
    // A choice's list that closes ends its focus.
    Entity* open = nullptr;
    for (DropdownVelkor* choice : {&_genderDF, &_countryDF, &_languageDF}) {
        Dropdown* list = choice->dropdownField() ? choice->dropdownField()->Input() : nullptr;
        if (list && list->IsOpen()) open = list->GetEntity();
    }
    // _veDropdownDrawer remembers the list open at the last update, so the focus calls are made
    // once at opening and once at closing, not at every update in between.
    if (open && !_veDropdownDrawer) {
        _veDropdownDrawer = open;
        DropdownFocus();
    } else if (!open && _veDropdownDrawer) {
        _veDropdownDrawer = nullptr;
        OnDropdownFocusOut();
    }
    // A dialog opened from here, such as the date dialog, takes Escape itself.
    const PresenterBase* above = TopDialog();
    // The dialog is tested first, so TakeBack is not even called while one is visible and the
    // press is left for it.
    if (!(above && above->Visible()) && TakeBack()) {
        // Escape and the gamepad's back close the menu first, then the edit form, then the screen.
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

// Opens the screen in one pass: account, texts, edit form, pictures, rows, then visibility.
// Failures are gathered in the outer handler and reported at the end through the controller, which
// is fetched before any wait and so does not depend on self.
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
            // Caught by the outer handler below, which shows the message as a notice.
            throw VelkorException(VelkorErrorCode::Authentication, "No account is logged in.");
        }
        self->_profileImageUrl.clear();
        self->_originalStyleBackground.reset();
        std::optional<User> user;
        // Loading has a handler of its own, because a network failure leads to a retry while other
        // failures go on to the outer one.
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
            // The kind of failure is recognised by this word in the exception's text, so changing
            // that wording would turn the retry into a plain error.
            if (message.find("Networking") != std::string::npos) {
                const std::string offline =
                    (model->Locale() ? model->Locale()->GetTranslation(LocaleTextKey::OfflineModeMessage)
                                     : std::string()) +
                    " [UserCenter]";
                ::quellora::velkor::Detach(model->HandleRetryUserCenterAsync(offline));
                co_return;
            }
            model->ShowError(FailureMessage(loadFailure));
            // Passed on so that the outer handler also logs it and clears the addresses.
            std::rethrow_exception(loadFailure);
        }
        if (!self) co_return;
        // The service can answer without an exception and still have no user, which is treated as
        // a failure of its own.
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
        self->_nickname = user->Nickname.value_or("");
        // With id 42 a guest reads "Guest 42", while an account goes through ShownName and reads
        // "User 42" only when it has neither a nickname nor a usable sign-in text.
        self->SetText("PlayerName", guest ? "Guest " + std::to_string(user->Id) : ShownName(*user));
        self->SetText("UserIdLabel", "ID : " + std::to_string(user->Id));
        self->_userIDValue = std::to_string(user->Id);
        // Known before the form is prepared: leaving edit mode there shows or hides the credential block by it, and a
        // guest who has just bound an account would keep the company's name hidden.
        self->_isGuestUser = guest;
        // Guests get no edit form, so the profile options are fetched just for accounts.
        if (!guest) {
            ProfileOptionData options = co_await service->GetProfileOptions();
            if (!self) co_return;
            self->_profileDataOptions = std::move(options);
            self->PrepareEditProfile(*user);
        }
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
                // Cleared before the search, so a method unlinked since the last opening goes back
                // to its connect button.
                row.Username.clear();
                if (!user->Credentials) continue;
                // The service's provider names are compared in lower case, so "Google" is looked
                // up as "google".
                const std::string provider = AsciiLower(NameOf(row.Provider));
                const auto found = std::find_if(user->Credentials->begin(), user->Credentials->end(),
                                                [&](const Credential& each) { return each.Provider == provider; });
                if (found != user->Credentials->end()) row.Username = found->DisplayText.value_or("");
            }
            // The rows copy their text when they are bound, so the addresses just filled in show
            // only after a new bind.
            self->BindListView();
        }
        model->ShowLoadingProgress(false);
        // Shown after everything is filled in, so the player does not see the previous account's
        // details change.
        self->SetVisible(true);
        self->SetOrientation(false);
        if (Entity* exit = Query(self->View(), "ExitButton")) exit->Get<Button>()->TakeFocus();
        if (self->EventSender) self->EventSender->Send("user_center_opened");
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) co_return;
    model->ShowLoadingProgress(false);
    const std::string message = FailureMessage(failure);
    if (self) {
        self->_log.Warning(FailureLogText(failure), "ShowAsync");
        // Forgets the addresses, so a later bind does not show those of an earlier load.
        for (UserCredential& row : self->_credentials) row.Username.clear();
    }
    model->ShowGeneralNotification(message, false, 3000);
}

// Sets the classes that lay the screen out for the present screen shape. It reads the size only
// when called, so a later rotation needs another call.
void UserCenterPresenter::SetOrientation(bool isEditProfile) {
    const glm::ivec2 screen = Service<Screen>().Size();
    // A square screen counts as portrait: 1080 by 1080 is portrait and 1920 by 1080 is landscape.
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
            // This element's class is "potrait", a different string from the "portrait" used on
            // the others; the removal in the landscape branch must name the same one.
            AddClass(box, "potrait");
        }
        HideElement(Query(View(), "UserProfileHeader"));
        if (connect) {
            // Takes back the "portrait" class the loop above has just added, as the edit form's
            // own class replaces both.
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

// On a portrait screen the window sits at the column's end and moves to its start while the
// on-screen keyboard is up. A landscape screen returns early and leaves the alignment as it was.
void UserCenterPresenter::AdjustPopupForKeyboard() {
    const glm::ivec2 screen = Service<Screen>().Size();
    if (screen.y < screen.x) return;
    Entity* root = Query(View(), "Root");
    if (Column* column = root ? root->Get<Column>() : nullptr) {
        column->justify = IsOnScreenKeyboardVisible() ? Align::Start : Align::End;
        Rectangle::MarkChanged(root);
    }
}

void UserCenterPresenter::FitWindowToPanel() {
    // The panel's own scale follows the screen's height, so a screen narrower than 16:9 leaves less room across than
    // the window takes; it keeps a margin of this many units on every side.
    constexpr float kEdge = 8;
    Entity* root = Query(View(), "Root");
    Entity* window = root ? Query(root, "UserCenter") : nullptr;
    if (!window) return;
    const Vec2 room = Rectangle::Of(root).LocalRect().Size() - 2 * kEdge;
    const Vec2 size = Rectangle::Of(window).GivenSize();
    // Sizes can be zero or negative, for instance in a panel smaller than the two margins;
    // dividing by them or scaling with them would give a meaningless scale.
    if (size.x <= 0 || size.y <= 0 || room.x <= 0 || room.y <= 0) return;
    // The tighter direction decides, and 1 is the limit, so the window shrinks but is not
    // enlarged. A root of 640 by 360 leaves 624 by 344; a window of 700 by 340 then gets 624 /
    // 700, about 0.89.
    const float scale = std::min({1.0f, room.x / size.x, room.y / size.y});
    // Runs on every update while the screen is visible, so the scale is written only when it
    // differs.
    if (window->LocalScale() != Vec3(scale)) window->SetLocalScale(Vec3(scale));
}

REGISTER_COMPONENT(UserCenterPresenter);
REGISTER_COMPONENT(CarouselDrag);
REGISTER_COMPONENT(UserCenterViewPress);

} // namespace quellora::velkor
