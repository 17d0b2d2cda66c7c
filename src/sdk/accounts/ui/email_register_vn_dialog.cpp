/*
 * Runs the VN registration dialog, a wizard whose length depends on two remote flags. Page one
 * takes the credentials; after page two the wizard goes on to identity pages, sends a phone code
 * or registers at once, as OnNextTo3 decides. Submitting checks the whole form, gathers the
 * personal data into a map of extras and passes on to the controller, which opens the phone or
 * e-mail verification. _wizardPage tells the back button where it is, and _verificationId links
 * the sent phone code to its later check. The coroutines hold a Ref and test it after a service
 * call before touching the dialog.
 */
#include "sdk/accounts/ui/email_register_vn_dialog.h"

#include "engine/base/json.h"
#include "engine/scene/entity.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/label.h"
#include "engine/ui/text_field.h"
#include "sdk/accounts/ui/auth_ui_controller.h"
#include "sdk/accounts/ui/date_text.h"
#include "sdk/accounts/ui/email_dialogs.h"
#include "sdk/accounts/ui/visual_element.h"
#include "sdk/accounts/velkor_authentication_service.h"
#include "sdk/core/native/mobile_date_time_picker.h"
#include "sdk/core/net/velkor_exception.h"
#include "sdk/core/velkor.h"
#include "sdk/core/velkor_config.h"
#include "sdk/core/velkor_locale.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace quellora::velkor {
namespace {

constexpr const char* kHide = "hide";
constexpr const char* kPasswordShown = "btn-password-hide";
constexpr const char* kInputError = "velkor-text-input-error";
// Color takes its parts from 0 to 1, so the byte values are divided by 255; 98 becomes about 0.38.
constexpr Color kGenderGrey{98 / 255.0f, 100 / 255.0f, 104 / 255.0f, 1};

// Empty text counts as blank, since all_of is true for an empty range. The character is taken as
// unsigned because std::isspace is undefined for negative values, which the bytes of UTF-8 text
// can be where char is signed.
bool Blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

/// The day's local midnight, as the time that it is everywhere.
std::time_t LocalMidnight(const CalendarDate& date) {
    std::tm local{};
    // std::tm counts years from 1900 and months from 0, so 15 March 1990 is stored as 90, 2 and
    // 15.
    local.tm_year = date.year - 1900;
    local.tm_mon = date.month - 1;
    local.tm_mday = date.day;
    // A negative value lets mktime work out whether daylight saving applies on that day. A fixed 0
    // or 1 could move the result by an hour.
    local.tm_isdst = -1;
    return std::mktime(&local);
}

/// A date field's text for the extras: its local midnight in UTC, in the SDK's date-and-time form.
std::string ExtraDate(const std::string& text) {
    const std::optional<CalendarDate> date = DateText::ParseDayMonthYear(text);
    // Text that is not a date goes into the extras as it stands. FullCheck has already turned away
    // such text in the fields it checks.
    if (!date) return text;
    const std::time_t at = LocalMidnight(*date);
    std::tm utc{};
    // The UTC day can differ from the one typed. With a local offset of seven hours ahead, 15
    // March 1990 starts at 17:00 on the day before, so the result is "1990-03-14 17:00:00".
    gmtime_r(&at, &utc);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                       utc.tm_hour, utc.tm_min, utc.tm_sec);
}

// Used for the log line of the date dialog. The fraction is a fixed run of zeros because the
// picker's value is read to the second: 5 March 2001 at noon gives "2001-03-05T12:00:00.0000000".
std::string RoundTrip(const PickerDateTime& date) {
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.0000000", date.year, date.month, date.day, date.hour,
                       date.minute, date.second);
}

/// The extras' names alone: what the player typed stays out of the log.
std::string KeysOf(const std::map<std::string, std::string>& extras) {
    Data keys = Data::List();
    for (const auto& [key, value] : extras) keys.Append(Data(key));
    return WriteJson(keys);
}

} // namespace

// Works out the day of the eighteenth birthday and asks whether its local midnight is still to
// come. Someone born on 15 June 2007 is underage until 15 June 2025 begins and no longer from that
// midnight on. The time is a parameter, so the answer depends on the arguments and the local time
// zone.
bool EmailRegisterVNDialogPresenter::IsUnderage(const std::string& birthDate, std::time_t now) {
    const std::optional<CalendarDate> born = DateText::ParseDayMonthYear(birthDate);
    // An unreadable date is not reported as underage. FullCheck tests the format first and gives
    // that case a message of its own.
    if (!born) return false;
    CalendarDate adult{born->year + 18, born->month, born->day};
    // A birthday on 29 February may have no counterpart eighteen years on. Born on 29 February
    // 2008, the day is cut to 28 February 2026; left at 29, mktime would carry it over to 1 March.
    adult.day = std::min(adult.day, DateText::DaysInMonth(adult.year, adult.month));
    return LocalMidnight(adult) > now;
}

void EmailRegisterVNDialogPresenter::OnCreate() {
    Setup(true);
    ClearAllErrors();
}

void EmailRegisterVNDialogPresenter::SetBehaviourWhitelabel(const GlobalConfig* config) {
    _config = config;
    std::string json = "null";
    if (config && config->Velkor && config->Velkor->RemoteFeatureFlags) {
        Data map = Data::Map();
        for (const auto& [name, on] : *config->Velkor->RemoteFeatureFlags) map.Set(name, Data(on));
        json = WriteJson(map);
    }
    _log.Debug("behaviour Whitelabel (VN Flow): " + json, "SetBehaviourWhitelabel");
}

// Decides whether the identity pages are part of the wizard, and so which fields FullCheck demands
// and which extras are sent. The flag is read on each call and is off while no config has been
// set.
bool EmailRegisterVNDialogPresenter::FullIdentity() const {
    return _config && _config->Velkor && _config->Velkor->IsFlagOn("vnLegalPurposeFullKYCEnabled");
}

// Decides whether a phone code has to be sent before the account is registered. Like FullIdentity,
// it is off without a config.
bool EmailRegisterVNDialogPresenter::PhoneVerification() const {
    return _config && _config->Velkor && _config->Velkor->IsFlagOn("vnLegalPurposePhoneNumberVerificationEnabled");
}

void EmailRegisterVNDialogPresenter::Notify(const std::string& message) {
    Model->ShowGeneralNotification(message, false, 3000);
}

// An element that the view does not have is skipped, so callers may name parts that a layout
// leaves out.
void EmailRegisterVNDialogPresenter::ShowElement(const char* name, bool shown) {
    if (Entity* element = Query(View(), name)) shown ? RemoveClass(element, kHide) : AddClass(element, kHide);
}

// Runs on creation and on every Show. The wrappers are filled first, then the field list that the
// button states need, then the handlers, and page one is opened last.
void EmailRegisterVNDialogPresenter::Setup(bool clearForm) {
    Entity* view = View();
    panelVE = Query(view, "VelkorRegisterBox");
    const auto field = [&](const char* name) { return InputFieldVelkor(Query(view, name, "TextField"), this); };
    _inputEmail = field("EmailTF");
    _inputPassword = field("PasswordTF");
    _inputRepassword = field("RePasswordTF");
    _fullname = field("FullNameTF");
    _phoneNumber = field("PhoneNumberTF");
    _birthDate = field("BirthdateTF");
    _gender = DropdownVelkor(Query(view, "GenderTF", "DropdownField"), this);
    _country = field("CountryTF");
    _idCard = field("IDCardTF");
    _placeOfIssue = field("PlaceOfIssueTF");
    _dateOfIssue = field("DateOfIssueTF");
    _address = field("AddressTF");
    _phoneNumberVerificationCode = field("PhoneNumberVerificationCodeTF");
    _showPasswordButton = QueryComponent<Button>(view, "ShowPasswordButton");
    _showRePasswordButton = QueryComponent<Button>(view, "ShowRePasswordButton");
    _continueButton = ButtonVelkor(Query(view, "ContinueButton", "Button"));
    _wizardContinueButton = ButtonVelkor(Query(view, "WizardContinueButton", "Button"));
    _wizard5ContinueButton = ButtonVelkor(Query(view, "Wizard5ContinueButton", "Button"));
    // Filled by the date dialog alone; a click on either field is its container's.
    for (InputFieldVelkor* date : {&_birthDate, &_dateOfIssue}) {
        if (TextField* input = date->textField() ? date->textField()->Input() : nullptr) input->focusable = false;
    }

    // Without a locale the key itself is used as the text, so the dialog can still be built.
    const auto translate = [this](const char* key) {
        return Locale() ? Locale()->GetTranslation(std::string(key)) : std::string(key);
    };
    _gender.SetupList({translate("Select.Gender.Male"), translate("Select.Gender.Female")});
    _gender.setValue(translate("Select.Gender"));
    if (DropdownFieldElement* gender = _gender.dropdownField()) {
        if (Label* own = gender->OwnLabel()) own->SetColor(kGenderGrey);
        gender->onValueChanged.Remove(this);
        // The captured pointer is the element that holds this handler, so it is valid whenever the
        // handler runs. Nothing changes until a real choice is made; then the caption turns white
        // and the element's own label is switched off.
        gender->onValueChanged.Add(this, [gender](const std::string&) {
            if (!gender->HasChoice() || !gender->Input()) return;
            if (Label* caption = QueryComponent<Label>(gender->Input()->GetEntity(), "Caption")) {
                caption->SetColor(ColorModule::white);
            }
            if (Label* own = gender->OwnLabel()) own->GetEntity()->SetActive(false);
        });
    }

    // The two date fields use different picker ids, which is how OpenDatePicker asks whether the
    // picker for this very field is still up.
    WireClick(view, this, "BirthdateContainer", [this] { OpenDatePicker(_birthDate, 1); });
    WireClick(view, this, "DateOfIssueContainer", [this] { OpenDatePicker(_dateOfIssue, 2); });

    if (clearForm) {
        MaskPassword(_inputPassword);
        MaskPassword(_inputRepassword);
    }
    // UpdateSubmitButtons works from this list. The phone code is not in it, so the submit buttons
    // do not depend on that field, and the gender is a dropdown and not a text field.
    textFields = {_inputEmail.textField(),  _inputPassword.textField(), _inputRepassword.textField(),
                  _fullname.textField(),    _phoneNumber.textField(),   _birthDate.textField(),
                  _country.textField(),     _idCard.textField(),        _placeOfIssue.textField(),
                  _dateOfIssue.textField(), _address.textField()};
    UpdateSubmitButtons();

    // The submit handlers start coroutines that outlast the click, so they pass a Ref on. The
    // plain handlers finish within the click and capture this.
    Ref<EmailRegisterVNDialogPresenter> self(this);
    WireClick(view, this, "ContinueButton", [self] { velkor::Detach(OnContinueButtonClick(self, true)); });
    WireClick(view, this, "WizardContinueButton", [self] { velkor::Detach(OnWizardContinueButtonClick(self)); });
    WireClick(view, this, "Wizard5ContinueButton", [self] { velkor::Detach(OnWizard5ContinueButtonClick(self)); });
    WireClick(view, this, "LoginLink", [this] { OnLoginLinkClick(); });
    WireClick(view, this, "BackButton", [this] { OnBackButtonClick(); });
    WireClick(view, this, "ShowPasswordButton", [this] { ToggleMasking(_inputPassword, _showPasswordButton.Get()); });
    WireClick(view, this, "ShowRePasswordButton",
              [this] { ToggleMasking(_inputRepassword, _showRePasswordButton.Get()); });
    for (InputFieldVelkor* input :
         {&_inputEmail, &_inputPassword, &_inputRepassword, &_fullname, &_phoneNumber, &_birthDate, &_country, &_idCard,
          &_placeOfIssue, &_dateOfIssue, &_address, &_phoneNumberVerificationCode}) {
        // The pointer leads to a member of the dialog, not to an element of the temporary list. A
        // later Setup assigns to the same members, so the address stays right.
        OnValueChange(*input, this, [this, input] { OnValueChanged(*input); });
        input->SetFocus({}, {});
    }
    // Page two is reached through the credential check from both directions, page one and page
    // four without a check. Both buttons for page three go through OnNextTo3, since the flags
    // decide whether there is such a page at all.
    WireClick(view, this, "WizardNextTo2Button", [this] { GoToPage2(); });
    WireClick(view, this, "WizardNextTo3Button", [this] { OnNextTo3(true); });
    WireClick(view, this, "WizardNextTo4Button", [this] { GoToPage(4); });
    WireClick(view, this, "WizardPrevTo1Button", [this] { GoToPage(1); });
    WireClick(view, this, "WizardPrevTo2Button", [this] { GoToPage2(); });
    WireClick(view, this, "WizardPrevTo3Button", [this] { OnNextTo3(true); });
    WireClick(view, this, "WizardPrevTo4Button", [this] { GoToPage(4); });

    if (_showPasswordButton) RemoveClass(_showPasswordButton->GetEntity(), kPasswordShown);
    if (_showRePasswordButton) RemoveClass(_showRePasswordButton->GetEntity(), kPasswordShown);
    ShowElement("footerContent", false);
    ShowElement("ContinueButton", false);
    // The button's spinner and error line go with it: clearing the button shows it again, its box stays out.
    ShowElement("ContinueActions", false);
    ShowElement("RegisterWizard1NextButton", true);
    GoToPage(1);
}

// The second argument has no effect here, so a register-only request looks the same as any other.
void EmailRegisterVNDialogPresenter::Show(bool clearForm, bool) {
    Setup(clearForm);
    ClearAllErrors();
    // This has to follow Setup, whose GoToPage(1) has just made the same element visible.
    ShowElement("AdditionalFooterContent", false);
    ApplyCoPublisherLogo(View(), _config);
    SetVisible(true);
}

void EmailRegisterVNDialogPresenter::ClearSubmitButtons() {
    _continueButton.Clear();
    _wizardContinueButton.Clear();
    _wizard5ContinueButton.Clear();
}

void EmailRegisterVNDialogPresenter::ClearAllErrors() {
    for (InputFieldVelkor* input :
         {&_inputEmail, &_inputPassword, &_inputRepassword, &_fullname, &_phoneNumber, &_birthDate, &_country, &_idCard,
          &_placeOfIssue, &_dateOfIssue, &_address, &_phoneNumberVerificationCode}) {
        input->Reset();
    }
    // The gender dropdown is not an InputFieldVelkor and so is not in the loop above. FullCheck
    // marks its box, error label and title by hand, and the lines here take back those same three
    // marks.
    _gender.Reset();
    if (Entity* box = _gender.veBorder()) RemoveClass(box, kInputError);
    if (Label* error = _gender.labelError()) AddClass(error->GetEntity(), kHide);
    if (Label* title = _gender.labelTitle()) title->SetColor(ColorModule::white);
    ClearSubmitButtons();
}

// Which of the three submit buttons is in view depends on the page and the flags, so they are
// switched together and callers need not know.
void EmailRegisterVNDialogPresenter::SetSpinners(bool on) {
    _continueButton.ToggleLoading(on);
    _wizardContinueButton.ToggleLoading(on);
    _wizard5ContinueButton.ToggleLoading(on);
}

void EmailRegisterVNDialogPresenter::UpdateSubmitButtons() {
    for (ButtonVelkor* submit : {&_continueButton, &_wizardContinueButton, &_wizard5ContinueButton}) {
        UIUtility::UpdateButtonState(textFields, submit->button());
    }
}

void EmailRegisterVNDialogPresenter::OnValueChanged(InputFieldVelkor& input) {
    input.AdjustLabel();
    UIUtility::ClearMatchedRepetition(_inputPassword, _inputRepassword);
    // A change of any field also frees the date dialog to be opened again.
    _isDatePickerOpen = false;
    UpdateSubmitButtons();
}

// Hides all pages and the loading box first, so that at most one page is visible whichever one was
// open before. It does no checking itself: GoToPage2, OnNextTo3 and the submit methods decide
// whether the move is allowed.
void EmailRegisterVNDialogPresenter::GoToPage(int page) {
    for (const char* name :
         {"RegisterWizard1", "RegisterWizard2", "RegisterWizard3", "RegisterWizard4", "RegisterWizard5", "Loading"}) {
        ShowElement(name, false);
    }
    // OnBackButtonClick reads this to choose its target, so pages should be changed through this
    // method and not by showing their elements directly.
    _wizardPage = page;
    switch (page) {
    case 1:
        ShowElement("RegisterWizard1", true);
        ShowElement("AdditionalFooterContent", true);
        if (Entity* footer = Query(View(), "footerContent")) AddClass(footer, "wizard-register-footer");
        _isDatePickerOpen = false;
        _log.Debug("Navigating to wizard 1", "GoToPage");
        break;
    case 2:
        ShowElement("RegisterWizard2", true);
        ShowElement("footerContent", false);
        ShowElement("AdditionalFooterContent", false);
        _log.Debug("Navigating to wizard 2", "GoToPage");
        break;
    case 3:
        ShowElement("RegisterWizard3", true);
        ShowElement("footerContent", false);
        ShowElement("AdditionalFooterContent", false);
        ClearAllErrors();
        break;
    case 4:
        ShowElement("RegisterWizard4", true);
        ShowElement("AdditionalFooterContent", false);
        _log.Debug("Navigating to wizard 4", "GoToPage");
        break;
    }
}

// Used for going forward from page one and for going back from page three. If the credentials do
// not pass, the page in view stays and the fields at fault have been marked.
void EmailRegisterVNDialogPresenter::GoToPage2() {
    if (Page1Check()) {
        GoToPage(2);
        return;
    }
    _log.Debug("VN wizard validation failed", "GoToPage2");
    _wizardContinueButton.ToggleLoading(false);
}

// Decides what follows page two. Full identity wins over phone verification: with both flags on,
// page three opens and the code is sent later. With only the phone flag on, the code is sent now,
// and with neither the registration starts. The argument matters in that last case alone, where
// false stops the registration.
void EmailRegisterVNDialogPresenter::OnNextTo3(bool clicked) {
    if (FullIdentity()) {
        GoToPage(3);
    } else if (PhoneVerification()) {
        velkor::Detach(OnWizardContinueButtonClick(Ref<EmailRegisterVNDialogPresenter>(this)));
    } else {
        velkor::Detach(OnContinueButtonClick(Ref<EmailRegisterVNDialogPresenter>(this), clicked));
    }
    _log.Debug("Navigating to wizard 3 logic", "OnNextTo3");
}

// Runs all three credential checks without stopping, so each field at fault is marked, and gives
// back the first message for the notification. With a bad address and a wrong repetition both
// fields show an error, and first holds the address message. Spinners are on and the button to
// page three is hidden on return; a caller that stops after a failure has to undo both, as
// Page1Check and FullCheck do.
bool EmailRegisterVNDialogPresenter::CheckCredentials(std::string& first) {
    ClearAllErrors();
    SetSpinners(true);
    ShowElement("WizardPrevTo3Button", false);
    const std::string email = WithoutSpaces(_inputEmail.text());
    const std::string password = _inputPassword.text();
    bool valid = true;
    const auto check = [&](InputFieldVelkor& input, const std::string& message) {
        if (message.empty()) return;
        input.Error(message);
        if (first.empty()) first = message;
        valid = false;
    };
    check(_inputEmail, Utility::ValidateEmail(email));
    check(_inputPassword, Utility::ValidatePassword(password));
    check(_inputRepassword, Utility::ValidateReenterPassword(password, _inputRepassword.text()));
    return valid;
}

bool EmailRegisterVNDialogPresenter::Page1Check() {
    std::string first;
    if (CheckCredentials(first)) return true;
    SetSpinners(false);
    ShowElement("WizardPrevTo3Button", true);
    Notify(first);
    return false;
}

// Adds the personal data to the credential checks. Birth date, full name and phone number are
// always required; gender, date of issue, country, card, place and address just with full
// identity. Every check runs, so the player sees all marks at once, while the notification carries
// the earliest message. On success the spinners stay on for the request that follows.
bool EmailRegisterVNDialogPresenter::FullCheck() {
    std::string first;
    bool valid = CheckCredentials(first);
    const auto translate = [this](const char* key) {
        return Locale() ? Locale()->GetTranslation(std::string(key)) : std::string(key);
    };
    const auto fail = [&](InputFieldVelkor& input, const char* key) {
        const std::string message = translate(key);
        input.Error(message);
        if (first.empty()) first = message;
        valid = false;
    };
    // Read once, so the blocks below agree with each other within one check.
    const bool full = FullIdentity();
    if (full && _gender.value() == translate("EmailRegisterVNDialogPresenter.GenderTF.DropdownField.label")) {
        const std::string message = translate("EmailRegisterVNDialogPresenter.ErrGenderEmpty.Label.text");
        if (Entity* box = _gender.veBorder()) AddClass(box, kInputError);
        if (Label* error = _gender.labelError()) {
            error->SetText(message);
            RemoveClass(error->GetEntity(), kHide);
        }
        if (Label* title = _gender.labelTitle()) title->SetColor(ColorModule::redError);
        if (first.empty()) first = message;
        valid = false;
    }
    const std::string birth = _birthDate.text();
    // The order matters: an empty field would also fail to parse, and IsUnderage answers false for
    // text it cannot read. Each later test can therefore rely on the ones before it, and the field
    // gets one message.
    if (Blank(birth)) {
        fail(_birthDate, "EmailRegisterVNDialogPresenter.ErrBirthdateEmpty.Label.text");
    } else if (!DateText::ParseDayMonthYear(birth)) {
        fail(_birthDate, "EmailRegisterVNDialogPresenter.ErrInvalidDateFormat.Label.text");
    } else if (IsUnderage(birth, std::time(nullptr))) {
        fail(_birthDate, "EmailRegisterVNDialogPresenter.ErrUnderage.Label.text");
    }
    if (full) {
        const std::string issued = _dateOfIssue.text();
        if (Blank(issued)) {
            fail(_dateOfIssue, "EmailRegisterVNDialogPresenter.ErrDateOfIssueEmpty.Label.text");
        } else if (!DateText::ParseDayMonthYear(issued)) {
            fail(_dateOfIssue, "EmailRegisterVNDialogPresenter.ErrInvalidDateFormat.Label.text");
        }
    }
    if (Blank(_fullname.text())) fail(_fullname, "EmailRegisterVNDialogPresenter.ErrFullnameEmpty.Label.text");
    if (Blank(_phoneNumber.text())) {
        fail(_phoneNumber, "EmailRegisterVNDialogPresenter.ErrPhoneNumberEmpty.Label.text");
    }
    if (full) {
        if (Blank(_country.text())) fail(_country, "EmailRegisterVNDialogPresenter.ErrCountryEmpty.Label.text");
        if (Blank(_idCard.text())) fail(_idCard, "EmailRegisterVNDialogPresenter.ErrIDCardEmpty.Label.text");
        if (Blank(_placeOfIssue.text())) {
            fail(_placeOfIssue, "EmailRegisterVNDialogPresenter.ErrPlaceOfIssueEmpty.Label.text");
        }
        if (Blank(_address.text())) fail(_address, "EmailRegisterVNDialogPresenter.ErrAddressEmpty.Label.text");
    }
    if (valid) return true;
    SetSpinners(false);
    ShowElement("WizardPrevTo3Button", true);
    Notify(first);
    return false;
}

// Builds a map of three entries, or eight with full identity. Texts go in as typed, and the two
// dates are turned into UTC date-and-time form by ExtraDate. The values are read from the fields
// at the time of the call, so it has to run before they are cleared.
std::map<std::string, std::string> EmailRegisterVNDialogPresenter::RegistrationExtras() const {
    std::map<std::string, std::string> extras{{"fullname", _fullname.text()},
                                              {"phone_number", _phoneNumber.text()},
                                              {"birth_date", ExtraDate(_birthDate.text())}};
    if (FullIdentity()) {
        extras["country"] = _country.text();
        extras["id_card"] = _idCard.text();
        extras["place_of_issue"] = _placeOfIssue.text();
        extras["date_of_issue"] = ExtraDate(_dateOfIssue.text());
        extras["address"] = _address.text();
    }
    return extras;
}

void EmailRegisterVNDialogPresenter::OpenDatePicker(InputFieldVelkor& field, int pickerId) {
    // Both tests are needed. The flag alone could still be set after the native picker has gone,
    // and would then block the field; with the second test such a picker can be opened again.
    if (_isDatePickerOpen && MobileDateTimePicker::Active(pickerId)) return;
    _isDatePickerOpen = true;
    // The picker starts at 1 January 2000 whatever the field holds at the moment.
    const CalendarDate start = DateText::ParseDayMonthYear("01/01/2000").value_or(CalendarDate{});
    Ref<EmailRegisterVNDialogPresenter> self(this);
    // Points into the dialog itself, so the callback may use it only after its test of self has
    // shown that the dialog is still there.
    InputFieldVelkor* target = &field;
    Velkor::OpenDatePicker(
        start.year, start.month, start.day, pickerId,
        [self](PickerDateTime date) {
            if (!self) return;
            self->_log.Debug("Date selection cancelled/changed: '" + RoundTrip(date) + "'", "OpenDatePicker");
            self->_isDatePickerOpen = false;
        },
        [self, target](PickerDateTime date) {
            if (!self) return;
            if (TextFieldElement* text = target->textField()) {
                text->SetValue(DateText::FormatDayMonthYear({date.year, date.month, date.day}));
                if (Label* own = text->OwnLabel()) own->GetEntity()->SetActive(false);
            }
            // Called here so that the label and the submit buttons follow the picked date, as they
            // do for typed text.
            self->OnValueChanged(*target);
            self->_isDatePickerOpen = false;
        });
}

// Steps back inside the wizard from pages two to four and leaves the dialog from page one. Coming
// from page three, the credentials are checked again on the way.
void EmailRegisterVNDialogPresenter::OnBackButtonClick() {
    _log.Debug("clicking back button (VN wizard context)", "OnBackButtonClick");
    _isDatePickerOpen = false;
    switch (_wizardPage) {
    case 2: GoToPage(1); return;
    case 3: GoToPage2(); return;
    // The argument is false because going back must not register. Without it, a wizard with both
    // flags off would take this step as a submission.
    case 4: OnNextTo3(false); return;
    default: break;
    }
    ClearSubmitButtons();
    SetVisible(false);
    const bool legal = Model->IsFlagOn("vnLegalPurposeEnabled");
    _log.Debug(std::string("IsVNLegalPurposeEnabled: ") + (legal ? "True" : "False"), "OnBackButtonClick");
    // The flag alone sends the player to the login here; unlike in the login dialog, the recent
    // account is not looked at.
    if (legal) {
        _log.Debug("NavigateBack abort in VNLegalPurpose", "OnBackButtonClick");
        Model->ShowEmailLogin();
        return;
    }
    Model->NavigateBack();
}

void EmailRegisterVNDialogPresenter::OnLoginLinkClick() {
    _log.Debug("clicking login link", "OnLoginLinkClick");
    SetVisible(false);
    Model->ShowEmailLogin();
}

// Sends the phone code and hands over to the phone verification dialog, or goes straight to the
// registration if no code is wanted. In the second case OnContinueButtonClick checks the form once
// more itself.
Task<void> EmailRegisterVNDialogPresenter::OnWizardContinueButtonClick(Ref<EmailRegisterVNDialogPresenter> self) {
    if (!self->FullCheck()) {
        self->_log.Debug("VN wizard validation failed", "OnWizardContinueButtonClick");
        self->_wizardContinueButton.ToggleLoading(false);
        co_return;
    }
    if (!self->PhoneVerification()) {
        self->_log.Debug("Continuing to final registration (VN without OTP)", "OnWizardContinueButtonClick");
        co_await OnContinueButtonClick(self, true);
        co_return;
    }
    AuthUIController* model = self->Model;
    self->_wizardContinueButton.ToggleLoading(true);
    self->ShowElement("WizardPrevTo3Button", false);
    self->_log.Debug("Kestrin sending phone number verification code for VN", "OnWizardContinueButtonClick");
    const std::string phone = self->_phoneNumber.text();
    // The exception is held until the handler has ended, so that the code after it can deal with a
    // failure and a vanished dialog in one test.
    std::exception_ptr failure;
    try {
        const RegisterWithEmailSendPhoneNumberVerificationResponse sent =
            co_await model->AuthService()->RegisterWithEmailSendPhoneNumberVerificationAsync(phone);
        if (!self) co_return;
        // Kept in the dialog because OnWizard5ContinueButtonClick sends it back with the code. A
        // reply without an id is stored as an empty string.
        self->_verificationId = sent.VerificationId.value_or("");
        self->_log.Debug("Kestrin verificationId (VN): " + self->_verificationId, "OnWizardContinueButtonClick");
        self->_wizardContinueButton.ToggleLoading(false);
        self->ShowElement("WizardPrevTo3Button", true);
        std::map<std::string, std::string> extras = self->RegistrationExtras();
        self->_log.Debug("Kestrin regExtraVN (VN): " + KeysOf(extras), "OnWizardContinueButtonClick");
        // The other dialog gets everything the registration needs, so it does not have to read
        // this form. The extras are moved, since nothing here uses them afterwards; the fields
        // keep their text.
        model->ShowPhoneVerification(self->_verificationId, WithoutSpaces(phone),
                                     WithoutSpaces(self->_inputEmail.text()), self->_inputPassword.text(),
                                     std::move(extras));
        self->SetVisible(false);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure || !self) co_return;
    self->_wizardContinueButton.ToggleLoading(false);
    self->ShowElement("WizardPrevTo3Button", true);
    self->_log.Debug("Kestrin send verification code failed (VN): " + FailureMessage(failure),
                     "OnWizardContinueButtonClick");
    self->Notify(FailureMessage(failure));
}

// The final step: registers or links the account and opens the e-mail verification. With clicked
// false it returns before any check or request, which is what the back button relies on.
Task<void> EmailRegisterVNDialogPresenter::OnContinueButtonClick(Ref<EmailRegisterVNDialogPresenter> self,
                                                                 bool clicked) {
    if (!clicked) {
        self->_log.Debug("Direct OnContinueButtonClick validation failed", "OnContinueButtonClick");
        co_return;
    }
    if (!self->FullCheck()) {
        self->_log.Debug("VN wizard validation failed", "OnContinueButtonClick");
        self->_wizardContinueButton.ToggleLoading(false);
        co_return;
    }
    self->_log.Debug("OnContinueButtonClick executing final registration for VN", "OnContinueButtonClick");
    self->SetSpinners(true);
    const std::string email = WithoutSpaces(self->_inputEmail.text());
    const std::string password = self->_inputPassword.text();
    self->_isDatePickerOpen = false;
    // Gathered before the request and before the fields are emptied below, because the same map is
    // needed again for the verification dialog.
    const std::map<std::string, std::string> extras = self->RegistrationExtras();
    self->_log.Debug("Final Register extra (VN): " + KeysOf(extras), "OnContinueButtonClick");
    AuthUIController* model = self->Model;
    std::exception_ptr failure;
    try {
        // A link sends no extras; the e-mail code dialog gets them all the same.
        const CredentialVerification verification =
            co_await RegisterOrLinkAsync(model->AuthService(), model->Intention, email, password, extras);
        if (!self) co_return;
        self->_log.Debug("RegisterWithPassword/LinkWithEmail verification ID (VN): " + std::to_string(verification.Id),
                         "OnContinueButtonClick");
        self->SetVisible(false);
        for (InputFieldVelkor* input :
             {&self->_inputEmail, &self->_inputPassword, &self->_inputRepassword, &self->_fullname, &self->_phoneNumber,
              &self->_birthDate, &self->_country, &self->_idCard, &self->_placeOfIssue, &self->_dateOfIssue,
              &self->_address, &self->_phoneNumberVerificationCode}) {
            input->Clear();
        }
        // The loop above covers the text inputs, so the dropdown gets its prompt back separately,
        // with the same key and the same fallback as in Setup.
        self->_gender.setValue(self->Locale() ? self->Locale()->GetTranslation(std::string("Select.Gender"))
                                              : std::string("Select.Gender"));
        model->ShowEmailVerification(email, password, verification.Id, extras);
        self->ClearSubmitButtons();
        self->ShowElement("WizardPrevTo3Button", true);
        self->ShowElement("WizardPrevTo4Button", true);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure || !self) co_return;
    self->SetSpinners(false);
    self->ShowElement("WizardPrevTo3Button", true);
    self->ShowElement("WizardPrevTo4Button", true);
    self->_log.Warning("VN Registration Final Step Error: " + FailureLogText(failure), "OnContinueButtonClick");
    const std::string shown = FailureText(failure);
    // The failure is shown twice, on the wizard's button and as a notification, with one text that
    // includes the error code where there is one.
    self->_wizardContinueButton.Error(shown);
    self->Notify(shown);
}

// Checks the typed phone code against _verificationId and, if the service accepts it, goes on to
// the final registration, which checks the whole form again.
Task<void> EmailRegisterVNDialogPresenter::OnWizard5ContinueButtonClick(Ref<EmailRegisterVNDialogPresenter> self) {
    self->_wizard5ContinueButton.ToggleLoading(true);
    self->ShowElement("WizardPrevTo4Button", false);
    self->ShowElement("WizardPrevTo3Button", false);
    AuthUIController* model = self->Model;
    std::exception_ptr failure;
    try {
        co_await model->AuthService()->RegisterWithEmailVerifyPhoneNumberAsync(
            self->_verificationId, self->_phoneNumberVerificationCode.text());
    } catch (...) {
        failure = std::current_exception();
    }
    // One test covers success and failure, since nothing inside the try touches the dialog after
    // the wait.
    if (!self) co_return;
    self->_wizard5ContinueButton.ToggleLoading(false);
    if (!failure) {
        // Awaited here, outside the try, so a failure of the registration is reported by that
        // method and not as a wrong code.
        co_await OnContinueButtonClick(self, true);
        co_return;
    }
    self->_log.Debug("Kestrin OTP verification failed (VN): " + FailureMessage(failure),
                     "OnWizard5ContinueButtonClick");
    self->Notify(FailureMessage(failure));
}

REGISTER_COMPONENT(EmailRegisterVNDialogPresenter);

} // namespace quellora::velkor
