#pragma once

#include "engine/base/services.h"
#include "engine/input/input.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/raw_event.h"
#include "engine/scene/entity.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "publisher/publisher_server.h"
#include "sdk/accounts/ui/auth_ui_controller.h"
#include "sdk/accounts/ui/presenter.h"
#include "sdk/accounts/ui/visual_element.h"
#include "sdk/accounts/velkor_authentication.h"
#include "sdk/accounts/velkor_authentication_service.h"
#include "sdk/core/sdk_device.h"
#include "sdk/core/velkor.h"
#include "sdk/core/velkor_config.h"
#include "sdk/core/velkor_locale.h"
#include "support/engine_test.h"

#include <chrono>
#include <thread>

namespace quellora::velkor {

/// The account dialogs of the running SDK against the local server on a free loopback port.
class AccountDialogsFixture : public EngineTest {
protected:
    AccountDialogsFixture() {
        options.port = 0;
        options.database = folder.Path() / "publisher.db";
        server = std::make_unique<publisher::PublisherServer>(options);
        EXPECT_TRUE(server->Start());
        VelkorHosts::PointAllAt(server->Origin());
        SdkDevice& device = SdkDevice::Current();
        device.assetsFolder = BuildFolder() / "assets/sdk";
        device.dataFolder = folder.Path();
        device.bundleId = "com.tovanel.quellora";
        device.deviceId = "device-1";
        LocaleSources::Current().translationFolder = device.assetsFolder;
    }
    ~AccountDialogsFixture() override {
        Velkor::Shutdown();
        LocaleSources::Current().translationFolder.clear();
        server->Stop();
        VelkorHosts::Current() = VelkorHosts{};
    }

    template <class Condition>
    bool StepUntil(Condition condition, double seconds = 10) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!condition() && std::chrono::steady_clock::now() < until) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return condition();
    }
    template <class T>
    T Await(Task<T> task) {
        EXPECT_TRUE(StepUntil([&] { return task.IsDone(); }));
        return task.Get();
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
    void PressEscape() {
        Service<Input>().Push(KeyEvent{Key::Escape, true});
        Step(1);
        Service<Input>().Push(KeyEvent{Key::Escape, false});
        Step(1);
    }
    static std::string TextOf(PresenterBase* dialog, const std::string& name) {
        Entity* element = Query(dialog->View(), name, "Label");
        return element ? element->Get<Label>()->Text() : "<none>";
    }

    DataFolder folder;
    publisher::ServerOptions options;
    std::unique_ptr<publisher::PublisherServer> server;
    AccountPtr guest;
};

} // namespace quellora::velkor
