#pragma once

#include "engine/render/texture.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/sprite.h"
#include "sdk/accounts/account_records.h"
#include "sdk/accounts/ui/auth_ui_controller.h"
#include "sdk/accounts/ui/presenter.h"
#include "sdk/accounts/ui/widgets.h"
#include "sdk/core/tasks.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quellora {
class Button;
class Label;
class Rectangle;
} // namespace quellora

namespace quellora::velkor {

class IEventSender;
struct GlobalConfig;

/// The player's account screen: name, id and picture, the sign-in methods that can be linked, the account menu (switch,
/// log out, delete), help, the publisher's site and the SDK's version. A guest sees a carousel that suggests binding
/// the account and a button that starts signing in, in place of the methods.
///
/// The presenter keeps the wiring, the show flow and the layout; each view has a file of its own:
/// user_center_account_view.cpp, user_center_menu.cpp, user_center_carousel.cpp, user_center_profile_form.cpp and
/// user_center_pictures.cpp.
class UserCenterPresenter final : public Presenter<AuthUIController> {
public:
    enum class CredentialProvider : std::int32_t { Email = 0, Google = 1, Facebook = 2, Apple = 3 };
    struct UserCredential {
        std::string Username;
        std::string CredentialIconStyle;
        CredentialProvider Provider = CredentialProvider::Email;
    };

    static constexpr double SlideInterval = 3.0;
    static constexpr float kRowHeight = 52;
    static constexpr double kLoadingSeconds = 2.0;

    void Describe(Fields& fields) override { fields.Operation("Show", &UserCenterPresenter::Show); }

    /// Starts the show flow and returns at once.
    void Show();
    /// The show flow; every failure ends inside it.
    Task<void> ShowAsync();
    void SetWhitelabel(const GlobalConfig* config);
    void SetFlag(const std::map<std::string, bool>* flags);

    IEventSender* EventSender = nullptr;

    static const char* NameOf(CredentialProvider provider);
    const std::vector<UserCredential>& Credentials() const { return _credentials; }
    int CurrentIndex() const { return _currentIndex; }

    // The handlers, also for the keys and the gamepad.
    void OnSwitchProfile();
    void OnLogout();
    void OnDeleteAccount();
    void OnExitButton();
    void OnCopyText();
    void OnGuestConnectButtonClick();
    void ToggleMoreOptionsMenu();
    void OnCarouselDragStart(Vec2 position);
    void OnCarouselDragEnd(Vec2 position);
    /// A press on the screen: one outside the open menu closes it.
    void OnViewClicked(Entity* target);

    // The edit form.
    void OnEditProfile();
    /// Enters (true) or leaves (false) the edit form.
    void OnUIEditProfile(bool isEditProfile);
    void OnBackEditProfile();
    void OnSaveEditProfile();
    void OnChangeProfile();
    /// The birth date's click: opens the date dialog at the field's date.
    void OnBirthdateClick();
    bool IsEditingProfile() const { return _isEditProfile; }
    bool IsDatePickerOpen() const { return _isDatePickerOpen; }
    const std::optional<std::string>& NewProfileUrl() const { return _newProfileUrl; }
    /// The picture that a plain web request finds at the address, or null; the failure is logged.
    static Task<TexturePtr> DownloadTexture2D(std::string url);
    /// Uploads the picture and previews it in the form, as a pick from the gallery does.
    Task<void> FileUploader(std::string filePath);

private:
    friend class CarouselDrag;

    // The screen: its wiring, the show flow and the layout.
    void Attach() override {}
    void Detach() override {}
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    static Task<void> Run(Ref<UserCenterPresenter> self);
    Button* Wire(const std::string& name, std::function<void()> onClick);
    void SetText(const std::string& name, const std::string& text);
    /// Puts an element in ("show") or out ("hide").
    static void ShowElement(Entity* element);
    static void HideElement(Entity* element);
    void SetOrientation(bool isEditProfile);
    void AdjustPopupForKeyboard();
    /// Draws the window smaller, whole, where the panel is narrower or lower than it, as on a 4:3 or 5:4 screen.
    void FitWindowToPanel();

    // The account view: the sign-in methods and their links, the guest's panel, the publisher's site.
    void BindListView();
    void BindListViewItem(Entity* element, std::size_t index);
    void OnConnectButtonClick(std::size_t index);
    static Task<void> Link(Ref<UserCenterPresenter> self, std::string provider);
    void UpdateUIGuest(bool guest);
    void OnFindMore();

    // The menu and the buttons that leave the screen.
    void OnHelp();
    static Task<void> Help(Ref<UserCenterPresenter> self);
    void OnMoreOptionsMenuSelected();

    // The carousel of the guest's panel.
    void InitCarousel();
    void EnableCarousel();
    void DisableCarousel();
    static Task<void> CarouselTimer(Ref<UserCenterPresenter> self, std::uint64_t run);
    void SlideToNextItem();
    void SlideToItem(int index);
    void SetupIndicators();
    void ScrollToItem(Entity* element);
    void HighlightCurrentIndicator();
    void CarouselScrollAnimation(float seconds);

    // The edit form.
    void SetupEditProfileUI();
    void SetupDropdownUI();
    void SetupDatePickerUI();
    void PrepareEditProfile(const User& user);
    void ShowUserProfile();
    void HideAllErrors();
    void ShowButtonSpinner(bool isShowSpinner);
    void DropdownFocus();
    void OnDropdownFocusOut();
    void OnDateFieldChanged();
    static Task<void> SaveProfile(Ref<UserCenterPresenter> self);

    // The pictures: the avatar and the edit form's picture, picked, uploaded and downloaded.
    void SetPicture(const char* name, const Sprite& picture);
    Sprite PictureOf(const char* name) const;
    void PickImage();
    static Task<void> RequestPermissionAsynchronously(Ref<UserCenterPresenter> self);
    static Task<void> Upload(Ref<UserCenterPresenter> self, std::string filePath);
    static Task<void> LoadImageFromUrl(Ref<UserCenterPresenter> self, std::string url, bool isEditProfile);
    static Task<void> ShowEditImage(Ref<UserCenterPresenter> self, std::string url);

    VelkorLogger _log{"UserCenterPresenter"};
    bool _ssoDisabled = false;
    bool _vnLegalPurposeEnabled = false;
    const GlobalConfig* _globalConfig = nullptr;
    std::vector<UserCredential> _credentials{{"", "email-icon", CredentialProvider::Email},
                                             {"", "google-logo", CredentialProvider::Google},
                                             {"", "facebook-logo", CredentialProvider::Facebook}};
    Ref<Entity> _itemTemplate;
    bool _isGuestUser = false;
    std::string _userIDValue;
    /// The shown account's own nickname, which the edit form starts from; "PlayerName" may show another name when it
    /// has none.
    std::string _nickname;
    std::string _profileImageUrl;
    std::array<std::string, 3> _carouselItems{"SuggestionBindText.Content1", "SuggestionBindText.Content2",
                                              "SuggestionBindText.Content3"};
    std::optional<std::array<std::string, 3>> carouselTranslate;
    std::vector<Ref<Entity>> _carouselImage;
    int _currentIndex = 0;
    bool _isScrolling = false;
    bool _isDraggingCarousel = false;
    Vec2 _vectTargetScrollOffset{0};
    Vec2 _vectLastPointerPosition{0};
    float _fltScrollDuration = 3.0f;
    float _fltElapsedTime = 0;
    Vec2 _scrollOffset{0};
    std::uint64_t _carouselRun = 0;
    bool _carouselInitialised = false;

    // The edit form.
    Sprite _defaultAvatar;
    Ref<Entity> _editProfileContainer;
    InputFieldVelkor _nicknameTF;
    InputFieldVelkor _birthDateTF;
    DropdownVelkor _genderDF;
    DropdownVelkor _countryDF;
    DropdownVelkor _languageDF;
    ButtonVelkor _saveButton;
    ButtonVelkor _changePictureButton;
    Ref<Entity> _profileImage;
    Ref<Entity> _playerImage;
    Ref<Label> _userIDLabel;
    std::optional<ProfileOptionData> _profileDataOptions;
    std::vector<std::string> _countryOptions{"Select Country"};
    std::vector<std::string> _languageOptions{"Select Languages"};
    std::optional<std::string> _dateString;
    bool _isDatePickerOpen = false;
    std::optional<std::string> _newProfileUrl;
    std::optional<Sprite> _originalStyleBackground;
    /// The choice whose list is open, watched for the list to close.
    Ref<Entity> _veDropdownDrawer;
    bool _isEditProfile = false;
    bool _wasEditing = false;
    bool _justSaved = false;
    /// What leaving the form without a save puts back.
    std::optional<std::string> _accountPictureUrl;
    Sprite _avatarBeforeEdit;
    bool _datePickerWired = false;
};

/// The screen's presses, which close its menu when they land outside it.
class UserCenterViewPress final : public Component, public PressHandler {
public:
    void Describe(Fields&) override {}
    Ref<UserCenterPresenter> owner;
    void OnPointerDown(const PointerEvent& event) override {
        if (owner) owner->OnViewClicked(event.pressed.Get());
    }
};

/// The carousel's drag area: a press and its release.
class CarouselDrag final : public Component, public PressHandler {
public:
    void Describe(Fields&) override {}
    Ref<UserCenterPresenter> owner;
    void OnPointerDown(const PointerEvent& event) override {
        if (owner) owner->OnCarouselDragStart(event.position);
    }
    void OnPointerUp(const PointerEvent& event) override {
        if (owner) owner->OnCarouselDragEnd(event.position);
    }
};

} // namespace quellora::velkor
