/*
 * Builds the account's edit form, fills it from the account, switches the screen between viewing
 * and editing, and saves the result. SetupEditProfileUI binds the controls, PrepareEditProfile
 * loads a User into them, and OnUIEditProfile swaps the two layouts in either direction. A save
 * checks the fields, turns the shown names back into codes, sends the request and leaves the form
 * through the same OnUIEditProfile(false) that the back button uses. That shared exit reads
 * _justSaved and _wasEditing to decide whether the pictures are kept, rolled back or left alone,
 * so _justSaved has to be set before the call.
 */
#include "sdk/accounts/ui/user_center_presenter.h"

#include "engine/scene/entity.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/text_field.h"
#include "sdk/accounts/ui/date_text.h"
#include "sdk/accounts/ui/email_dialogs.h"
#include "sdk/accounts/ui/ui_utility.h"
#include "sdk/accounts/ui/visual_element.h"
#include "sdk/accounts/velkor_authentication_service.h"
#include "sdk/core/native/mobile_date_time_picker.h"
#include "sdk/core/velkor.h"
#include "sdk/core/velkor_locale.h"

#include <fmt/format.h>

#include <cctype>
#include <stdexcept>

// The edit form: the nickname, the date of birth, the gender, the country and the language, checked and saved.

namespace quellora::velkor {
namespace {

constexpr const char* kHide = "hide";
constexpr const char* kShow = "show";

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

// A longer text counts too: "Select Languages", the list's entry until the options arrive,
// contains "Select Language", so the one check in SaveProfile rejects both spellings.
bool ContainsIgnoringCase(const std::string& text, const std::string& part) {
    return AsciiLower(text).find(AsciiLower(part)) != std::string::npos;
}

// Two missing values are not equal, so an account without a country does not match an option that
// lacks a code.
bool EqualsIgnoringCase(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    return a && b && AsciiLower(*a) == AsciiLower(*b);
}

// Pads each part to a fixed width, for example 2000-01-02T03:04:05.0000000. The seven zeros are
// literal text, and the result goes to the log.
std::string RoundTrip(const PickerDateTime& date) {
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.0000000", date.year, date.month, date.day, date.hour,
                       date.minute, date.second);
}

} // namespace

// Looks up the form's elements and attaches their handlers. The birth date is missing here because
// SetupDatePickerUI binds it, later, from PrepareEditProfile. An absent button, label or input is
// skipped, which leaves the rest of the form working.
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

// Runs from SetupEditProfileUI and again from PrepareEditProfile. Without the profile options the
// lists keep the single "Select" entry they were built with; with them, both lists are cleared
// first so that a repeated run does not double the entries. An option without an English name
// becomes an empty entry, which SaveProfile refuses as a choice.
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
    // The spelling matters: PrepareEditProfile capitalises the account's gender to meet these
    // entries, and SaveProfile puts the choice in lower case again.
    _genderDF.SetupList({"Male", "Female"});
    _countryDF.SetupList(_countryOptions);
    _languageDF.SetupList(_languageOptions);
}

void UserCenterPresenter::DropdownFocus() {
    // The open list is watched from the frame's update, which ends the focus once it closes.
}

// Resets the three choices and leaves the nickname field as it is, unlike HideAllErrors.
void UserCenterPresenter::OnDropdownFocusOut() {
    _genderDF.Reset();
    _countryDF.Reset();
    _languageDF.Reset();
}

// Looks the field up afresh on each call, but attaches its handlers once.
void UserCenterPresenter::SetupDatePickerUI() {
    _birthDateTF = InputFieldVelkor(Query(View(), "BirthdateTF", "TextField"), this);
    TextFieldElement* field = _birthDateTF.textField();
    TextField* input = field ? field->Input() : nullptr;
    if (!input) return;
    // Read-only: the date dialog fills it. A click on it is the container's, whose click area lies over it, and the
    // keys and the gamepad reach the container in its place.
    input->focusable = false;
    // PrepareEditProfile can run many times, so the flag keeps the handlers from being added
    // again. It is set only after the input was found; a call that returned early above leaves the
    // wiring to a later one.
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
    // An empty field opens the dialog at 1 January 2000, "25/12/1999" opens it at that day, and
    // text that does not parse falls back to a default CalendarDate.
    const CalendarDate start = DateText::ParseDayMonthYear(text.empty() ? "01/01/2000" : text).value_or(CalendarDate{});
    // The dialog answers later, when the presenter may be gone, so the callbacks hold a Ref and
    // test it before use.
    Ref<UserCenterPresenter> self(this);
    // The first callback only logs the date it is given. The second one writes the date into the
    // field and ends the open state, so the field's text changes there and not in the first.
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
            // The birth date is not among the fields registered with the save button in
            // SetupEditProfileUI, so the button is updated here by hand.
            UIUtility::UpdateButtonState(self->_saveButton.button(), true);
            self->_isDatePickerOpen = false;
        });
}

// Keeps _dateString equal to the field's text, whichever code changed it.
void UserCenterPresenter::OnDateFieldChanged() {
    _dateString = _birthDateTF.text();
    _birthDateTF.AdjustLabel();
}

// Loads the account into the form. _profileDataOptions must hold a value by now, since the country
// and language lookups dereference it. Leaving edit mode comes first because that step writes
// _nickname into the nickname field and may put the previous account picture back into
// _newProfileUrl; the assignments below then replace both with this user's values.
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
    // The account's "male" becomes "Male", as the list spells it. The cast to unsigned char is
    // needed because toupper is undefined for negative values other than EOF.
    if (!gender.empty()) gender[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(gender[0])));
    _genderDF.setValue(gender);
    // Turns a stored code into the name shown in the list; the codeOf lambda in SaveProfile goes
    // the other way. A missing or unknown code gives the "Select" text, which a save rejects until
    // the player chooses something.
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

// Enters or leaves the form. Leaving has three cases: after a save the new picture is carried
// over, after an abandoned edit the old pictures return, and when the form was not open, as on a
// plain account load, the pictures stay untouched.
void UserCenterPresenter::OnUIEditProfile(bool isEditProfile) {
    Entity* view = View();
    // Taken before _isEditProfile is overwritten, because the code below needs to know which mode
    // the screen came from.
    _wasEditing = _isEditProfile;
    _isEditProfile = isEditProfile;
    if (isEditProfile) {
        SetOrientation(true);
        _isDatePickerOpen = false;
        _log.Debug("Edit profile", "OnUIEditProfile");
        if (TextFieldElement* nickname = _nicknameTF.textField()) nickname->SetValue(_nickname);
        _originalStyleBackground = PictureOf("ProfileImage");
        // Captured before "PlayerAvatar" is replaced below, and only on the first entry. Entering
        // again while already editing would otherwise record the edit image as the avatar to
        // restore.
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
        // Without an account picture the built-in image is set at once; otherwise ShowEditImage
        // runs on its own. The free Detach is named in full because the class's own Detach() would
        // hide it.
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
    // Takes "hide" off all eleven elements, then the steps below sort them: six are shown to
    // everybody, four belong to signed-in players and one to guests. An element added to kViewOnly
    // needs a place in one of those groups as well.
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
        // SaveProfile has just stored the form's picture in _originalStyleBackground, so here that
        // sprite is the new picture and not the one from before the edit.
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
    // Valid for one exit only; left set, it would make the next abandoned edit look like a save.
    _justSaved = false;
    if (_userIDLabel) {
        _userIDLabel->SetText("ID : " + _userIDValue);
        _userIDLabel->SetFontSize(12);
    }
    // A guest gets "hide" on these four. For a signed-in player "show" is added and "hide"
    // removed.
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
    // Drops a nickname that was typed but not saved. After a save _nickname already holds the new
    // name, so the field keeps it.
    if (TextFieldElement* nickname = _nicknameTF.textField()) nickname->SetValue(_nickname);
    // A dialog still open could otherwise answer after the form has closed, and change the field
    // and the save button.
    Velkor::CloseDatePicker();
    ShowButtonSpinner(false);
    HideAllErrors();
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

// Checks the form, sends it and closes it. The Ref is taken by value so that it lives in the
// coroutine's frame across the wait. Failed checks keep the form open with an error on each bad
// field; exceptions from building or sending the request end in a notification.
Task<void> UserCenterPresenter::SaveProfile(Ref<UserCenterPresenter> self) {
    AuthUIController* model = self->Model;
    const auto translate = [&](const char* key) {
        return self->Locale() ? self->Locale()->GetTranslation(std::string(key)) : std::string(key);
    };
    self->ShowButtonSpinner(true);
    self->HideAllErrors();
    // The checks do not stop at the first failure, so an empty nickname and an unchosen country
    // are both marked in one attempt.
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
    // The form stays in edit mode, and so does its layout: saving showed the profile block again, which beside the
    // form in landscape pushes the form aside.
    if (!valid) co_return self->SetOrientation(true);
    // Carries the exception out of the handler, so that one place below can log it and turn it
    // into the player's message.
    std::exception_ptr failure;
    try {
        UpdateUserRequest request;
        request.Nickname = self->_nicknameTF.text();
        const std::string birth = self->_birthDateTF.text();
        // The birth date is optional: an empty field leaves DateOfBirth unset. Text that does not
        // parse throws, so nothing is sent.
        if (!birth.empty()) {
            const std::optional<CalendarDate> day = DateText::ParseDayMonthYear(birth);
            if (!day) throw std::invalid_argument("The birth date " + birth + " is not of the form dd/MM/yyyy");
            request.DateOfBirth = DateText::MidnightUtcMilliseconds(*day);
        }
        const std::string gender = self->_genderDF.value();
        if (!gender.empty()) request.Gender = AsciiLower(gender);
        // Without a new upload this is still the account's own address from PrepareEditProfile, so
        // a save sends the existing picture again.
        request.PictureUrl = self->_newProfileUrl;
        // Finds the code behind a shown name, ignoring case, and takes the first match: "japan"
        // would match an option named "Japan" and return its IsoCode. A name that is not in the
        // list throws.
        const auto codeOf = [](const std::vector<GeneralProfileData>& options, const std::string& chosen,
                               const char* what) {
            for (const GeneralProfileData& option : options) {
                if (option.EnglishName && AsciiLower(*option.EnglishName) == AsciiLower(chosen)) return option.IsoCode;
            }
            throw std::invalid_argument(std::string("No ") + what + " is called " + chosen);
        };
        // With no options loaded both lists are empty, so codeOf throws and the request is not
        // sent.
        const ProfileOptionData none;
        const ProfileOptionData& options = self->_profileDataOptions ? *self->_profileDataOptions : none;
        request.Country = codeOf(options.Countries, country, "country");
        request.Language = codeOf(options.Languages, language, "language");
        // Used for the log line alone. DateOfBirth is set only when this same text has parsed, so
        // the second parse can be dereferenced.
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
        // The presenter may have gone during the wait, so self is tested before anything on the
        // screen is touched.
        if (!self) co_return;
        if (self->_newProfileUrl && !self->_newProfileUrl->empty()) {
            ::quellora::velkor::Detach(LoadImageFromUrl(self, *self->_newProfileUrl, true));
        }
        // Has to precede OnUIEditProfile(false), which copies _nickname back into the field.
        self->_nickname = self->_nicknameTF.text();
        self->SetText("PlayerName", self->_nickname);
        self->ShowButtonSpinner(false);
        model->ShowGeneralNotification("Update profile successfully", true, 3000);
        // Saved: the new picture is the account's now, and stays in view.
        self->_originalStyleBackground = self->PictureOf("ProfileImage");
        self->_accountPictureUrl = self->_newProfileUrl;
        // Must be set before leaving the form; otherwise the exit would treat the save as an
        // abandoned edit and restore the old avatar.
        self->_justSaved = true;
        self->OnUIEditProfile(false);
        self->_log.Debug("updated user profile successfully", "SaveProfile");
        self->Show();
    } catch (...) {
        failure = std::current_exception();
    }
    // A failure is not reported once the presenter is gone.
    if (!failure || !self) co_return;
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        self->_log.Exception(error, "SaveProfile");
    } catch (...) {
    }
    model->ShowGeneralNotification(FailureMessage(failure), false, 3000);
    self->ShowButtonSpinner(false);
    // The player may have gone back while the request was running; the edit layout is restored
    // only if the form is still open.
    if (self->_isEditProfile) self->SetOrientation(true);
}

} // namespace quellora::velkor
