#pragma once

#include "sdk/accounts/ui/account_dialogs.h"
#include "sdk/accounts/ui/widgets.h"
#include "sdk/core/tasks.h"
#include "sdk/core/velkor_logger.h"

#include <cstdint>
#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace quellora {
class Button;
} // namespace quellora

namespace quellora::velkor {

struct GlobalConfig;

/// The e-mail registration where the law asks for the player's identity first: the address and the password, then the
/// full name, the phone number and the date of birth, and with the full identity the gender, the country and the
/// identity card with its place and date of issue and the address, over two or four pages. It registers (or links)
/// the address with the identity as the registration's extras and hands over to the e-mail code dialog, or first to
/// the phone code dialog when the phone number is to be confirmed.
class EmailRegisterVNDialogPresenter final : public AccountDialog {
public:
    /// Opens on page 1; the typed values stay unless a registration went through.
    void Show(bool clearForm, bool isRegisterOnly);
    void SetBehaviourWhitelabel(const GlobalConfig* config);

    int Page() const { return _wizardPage; }
    bool IsDatePickerOpen() const { return _isDatePickerOpen; }
    /// The registration's extras from the form as it stands.
    std::map<std::string, std::string> RegistrationExtras() const;
    /// "now" stands in for the clock, for the age check.
    static bool IsUnderage(const std::string& birthDate, std::time_t now);

private:
    void OnCreate() override;
    void Leave() override { OnBackButtonClick(); }
    void Setup(bool clearForm);
    void ClearAllErrors();
    void ClearSubmitButtons();
    void SetSpinners(bool on);
    void ShowElement(const char* name, bool shown);
    void GoToPage(int page);
    /// Page 2 is entered only through the check of page 1.
    void GoToPage2();
    void OnNextTo3(bool clicked);
    bool Page1Check();
    bool FullCheck();
    bool CheckCredentials(std::string& first);
    void OnValueChanged(InputFieldVelkor& input);
    void UpdateSubmitButtons();
    void OpenDatePicker(InputFieldVelkor& field, int pickerId);
    void OnBackButtonClick();
    void OnLoginLinkClick();
    bool FullIdentity() const;
    bool PhoneVerification() const;
    void Notify(const std::string& message);
    static Task<void> OnContinueButtonClick(Ref<EmailRegisterVNDialogPresenter> self, bool clicked);
    static Task<void> OnWizardContinueButtonClick(Ref<EmailRegisterVNDialogPresenter> self);
    static Task<void> OnWizard5ContinueButtonClick(Ref<EmailRegisterVNDialogPresenter> self);

    VelkorLogger _log{"EmailRegisterVNDialogPresenter"};
    InputFieldVelkor _inputEmail, _inputPassword, _inputRepassword;
    Ref<Button> _showPasswordButton, _showRePasswordButton;
    InputFieldVelkor _fullname, _phoneNumber, _birthDate;
    DropdownVelkor _gender;
    InputFieldVelkor _country, _idCard, _placeOfIssue, _dateOfIssue, _address;
    std::vector<TextFieldElement*> textFields;
    std::string _verificationId;
    InputFieldVelkor _phoneNumberVerificationCode;
    ButtonVelkor _continueButton, _wizardContinueButton, _wizard5ContinueButton;
    const GlobalConfig* _config = nullptr;
    int _wizardPage = 1;
    bool _isDatePickerOpen = false;
};

} // namespace quellora::velkor
