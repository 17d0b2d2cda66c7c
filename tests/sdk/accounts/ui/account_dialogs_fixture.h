#pragma once

#include "../../local_publisher_fixture.h"
#include "engine/base/services.h"
#include "engine/input/input.h"
#include "engine/platform/raw_event.h"
#include "engine/platform/screen.h"
#include "engine/scene/entity.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/text_field.h"
#include "sdk/accounts/ui/auth_ui_controller.h"
#include "sdk/accounts/ui/presenter.h"
#include "sdk/accounts/ui/visual_element.h"
#include "sdk/accounts/velkor_authentication.h"
#include "sdk/accounts/velkor_authentication_service.h"
#include "sdk/core/sdk_device.h"
#include "sdk/core/velkor.h"
#include "sdk/core/velkor_config.h"
#include "sdk/core/velkor_locale.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace quellora::velkor {

/// The account dialogs of the running SDK against the local server on a free loopback port.
class AccountDialogsFixture : public LocalPublisherTest {
protected:
    AccountDialogsFixture() { LocaleSources::Current().translationFolder = SdkDevice::Current().assetsFolder; }
    ~AccountDialogsFixture() override {
        Velkor::Shutdown();
        LocaleSources::Current().translationFolder.clear();
    }

    /// Starts the SDK, signed in as the device's guest.
    AuthUIController& Start() {
        Await(Velkor::InitAsync());
        guest = Await(Velkor::Auth().AuthenticateAsync());
        EXPECT_TRUE(guest->IsGuest());
        return *Velkor::Auth().UIModel();
    }
    VelkorAuthenticationService& Accounts() { return Velkor::Instance().AuthService(); }

    /// An e-mail account with a player in this game, signed in; the guest before it stays on the device.
    AccountPtr MakeEmailAccount(const std::string& email) {
        const CredentialVerification pending = Await(Accounts().RegisterWithEmailAsync(email, "secret1", {}));
        return Await(Accounts().VerifyEmailRegistrationAsync(pending.Id, server->Outbox().back().code));
    }

    static void Click(PresenterBase* dialog, const std::string& name) {
        Entity* element = Query(dialog->View(), name);
        ASSERT_NE(element, nullptr) << name;
        element->Get<Button>()->Click();
    }
    void PressKey(Key key) {
        Service<Input>().Push(KeyEvent{key, true});
        Step(1);
        Service<Input>().Push(KeyEvent{key, false});
        Step(1);
    }
    void PressEscape() { PressKey(Key::Escape); }
    /// What a keyboard sends for the text, each letter's key with its character, with no click first, from the frame
    /// after this one, as a player's first key comes.
    void TypeOnKeyboard(std::string_view text) {
        Step(1);
        EXPECT_TRUE(Service<Screen>().isTakingText) << "the window gathers no text";
        for (const char character : text) {
            const bool isLetter = character >= 'a' && character <= 'z';
            const Key key = isLetter ? Key(int(Key::A) + (character - 'a')) : Key::A;
            if (isLetter) Service<Input>().Push(KeyEvent{key, true});
            Service<Input>().Push(TextEvent{std::string(1, character)});
            Step(1);
            if (isLetter) Service<Input>().Push(KeyEvent{key, false});
        }
        Step(1);
    }
    static void Type(PresenterBase* dialog, const std::string& field, const std::string& text) {
        Entity* element = Query(dialog->View(), field, "TextField");
        ASSERT_NE(element, nullptr) << field;
        element->Get<TextFieldElement>()->SetValue(text);
    }
    static std::string FieldText(PresenterBase* dialog, const std::string& field) {
        const auto* element = QueryComponent<TextFieldElement>(dialog->View(), field);
        return element ? element->Value() : "<none>";
    }
    static std::string Error(PresenterBase* dialog, const std::string& field) {
        Entity* element = Query(Query(dialog->View(), field), "error", "Label");
        return element && element->IsActive() ? element->Get<Label>()->Text() : "";
    }
    /// A repeated password that differs is refused under it when the form is sent, and the mark goes as soon as the
    /// first password is corrected to agree with it.
    void ExpectRepetitionMarkedUntilCorrected(PresenterBase* dialog, const std::string& wrong, const std::string& right,
                                              const std::function<void()>& send) {
        Type(dialog, "PasswordTF", wrong);
        Type(dialog, "RePasswordTF", right);
        send();
        EXPECT_EQ(Error(dialog, "RePasswordTF"), "Password is not matched with repeated password");
        Type(dialog, "PasswordTF", right);
        EXPECT_EQ(Error(dialog, "RePasswordTF"), "");
    }
    static std::string TextOf(PresenterBase* dialog, const std::string& name) {
        Entity* element = Query(dialog->View(), name, "Label");
        return element ? element->Get<Label>()->Text() : "<none>";
    }
    /// What the SDK's log files in the data folder hold so far.
    std::string SdkLog() const {
        std::string log;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            if (entry.path().filename().string().find("velkor-log") == std::string::npos) continue;
            std::ifstream file(entry.path());
            log.append(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        }
        return log;
    }

    AccountPtr guest;
};

} // namespace quellora::velkor
