#pragma once

#include "game/core/singleton.h"

#include <functional>
#include <string>

namespace quellora {

/// The game's owner of the publisher SDK's start-up. Game code that needs the SDK waits on `WaitUntilInitialize`.
class VelkorSDKHandler final : public Singleton<VelkorSDKHandler> {
public:
    /// Runs the action now when the SDK is ready, else once it is; creates the handler, and so starts the SDK, when
    /// there is none yet.
    static void WaitUntilInitialize(std::function<void()> onFinishedInitialized);

    void ShowUserCenter();
    void TrackUserMetric(const std::string& eventName);
    void ShowMediationDebugger();
    /// The publisher's customer-service page, in the game's page viewer.
    void ShowCustomerService();

    bool SDKInitialize = false;
    std::string UserID;

protected:
    void InitializeAwake() override;

private:
    Routine WaitUntilInitializeRoutine(std::function<void()> onFinishedInitialized);
};

} // namespace quellora
