#include "game/sdk/velkor_sdk_handler.h"

#include "engine/base/log.h"
#include "sdk/accounts/velkor_authentication.h"
#include "sdk/core/events/velkor_event_service.h"
#include "sdk/core/net/velkor_exception.h"
#include "sdk/core/velkor.h"
#include "sdk/core/web/velkor_web_content.h"

namespace quellora {
namespace {

/// The start-up, awaited step by step on the main thread. Nobody awaits it; only the barrier watches its flag.
velkor::Task<void> StartSdk(Ref<VelkorSDKHandler> handler) {
    try {
        co_await velkor::Velkor::InitAsync();
        LogInfo("Velkor SDK initialized");
        const velkor::AccountPtr account = co_await velkor::Velkor::Auth().AuthenticateAsync();
        LogInfo("User authenticated");
        // After an offline start the account has no user: the start-up ends here and the flag stays down.
        if (!account || !account->User) co_return;
        if (!handler) co_return;
        handler->UserID = std::to_string(account->User->Id);
        LogInfo("Velkor initialized successfully. User ID: {}", handler->UserID);
        handler->SDKInitialize = true;
    } catch (const velkor::VelkorException& error) {
        LogError("Error: {}", error.what());
    } catch (const std::exception& error) {
        LogError("Error: {}", error.what());
    }
}

} // namespace

REGISTER_COMPONENT(VelkorSDKHandler);

void VelkorSDKHandler::InitializeAwake() {
    // Built first, so that the start-up waits on the SDK's own loop and ends with it; a failure is the start-up's to
    // report.
    try {
        velkor::Velkor::Instance();
    } catch (const std::exception&) {
    }
    velkor::Detach(StartSdk(Ref<VelkorSDKHandler>(this)));
}

void VelkorSDKHandler::WaitUntilInitialize(std::function<void()> onFinishedInitialized) {
    VelkorSDKHandler* self = Instance();
    if (!self) return;
    if (self->SDKInitialize) {
        if (onFinishedInitialized) onFinishedInitialized();
        return;
    }
    self->StartRoutine(self->WaitUntilInitializeRoutine(std::move(onFinishedInitialized)));
}

Routine VelkorSDKHandler::WaitUntilInitializeRoutine(std::function<void()> onFinishedInitialized) {
    co_await Until([] { return VelkorSDKHandler::Existing() && VelkorSDKHandler::Existing()->SDKInitialize; });
    if (onFinishedInitialized) onFinishedInitialized();
}

void VelkorSDKHandler::ShowUserCenter() {
    try {
        velkor::Detach(velkor::Velkor::Auth().ShowUserCenter(), [](std::exception_ptr failure) {
            try {
                std::rethrow_exception(failure);
            } catch (const std::exception& error) {
                LogWarning("The user centre did not open: {}", error.what());
            }
        });
    } catch (const std::exception& error) {
        LogWarning("ShowUserCenter failed: {}", error.what());
    }
}

void VelkorSDKHandler::TrackUserMetric(const std::string& eventName) {
    // A configuration that could not be read fails every use of the SDK; game code never sees it.
    try {
        velkor::Velkor::Event().TrackCustomEvent(eventName);
    } catch (const std::exception& error) {
        LogWarning("TrackUserMetric({}) failed: {}", eventName, error.what());
    }
}

void VelkorSDKHandler::ShowCustomerService() {
    try {
        velkor::Detach(velkor::Velkor::Platform().Content.ShowCustomerService("general"),
                       [](std::exception_ptr failure) {
                           try {
                               std::rethrow_exception(failure);
                           } catch (const std::exception& error) {
                               LogWarning("The customer-service page did not open: {}", error.what());
                           }
                       });
    } catch (const std::exception& error) {
        LogWarning("The customer-service page did not open: {}", error.what());
    }
}

/// The menu's help button.
class HelpButtonScript final : public Component {
public:
    void Describe(Fields& fields) override {
        fields.Operation("Open", [] { VelkorSDKHandler::Instance()->ShowCustomerService(); });
    }
};
REGISTER_COMPONENT(HelpButtonScript);

void VelkorSDKHandler::ShowMediationDebugger() {
    // The house's advert service has no debugger screen of its own.
    LogInfo("The advert service has no debugger screen");
}

} // namespace quellora
