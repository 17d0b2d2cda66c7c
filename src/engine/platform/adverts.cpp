/*
 * Delivers advert outcomes as queued notices: units put them in the service's list, and its
 * per-frame update fires them. Units share `showing`, so one card is up at a time.
 */
#include "engine/platform/adverts.h"

#include "engine/scene/frame_loop.h"
#include "engine/timing/clock.h"

namespace quellora {

void AdvertUnit::Load() {
    service.Later([this] {
        isReady = service.isInitialized && !failLoad;
        (isReady ? onLoaded : onLoadFailed).Invoke();
    });
}

void AdvertUnit::Show() {
    // The exchange spends the loaded advert even when the display fails, so another try needs a
    // new Load.
    if (!std::exchange(isReady, false) || failDisplay || service.showing) {
        service.Later([this] { onDisplayFailed.Invoke(); });
        return;
    }
    service.showing = this;
    // IsCardRewarded compares `showing`, which must therefore be set first.
    service.secondsUntilReward = service.IsCardRewarded() ? Adverts::kRewardSeconds : 0;
    service.Later([this] { onRevenuePaid.Invoke({0, Adverts::kPlatformName}); });
}

Adverts::Adverts() {
    Loop().Add(Phase::Input, [this] { Update(); });
}

void Adverts::Initialize() {
    Later([this] {
        isInitialized = true;
        onInitialized.Invoke();
    });
}

void Adverts::CloseCard() {
    if (!showing) return;
    const bool earnedReward = IsCardRewarded() && secondsUntilReward <= 0;
    Later([unit = std::exchange(showing, nullptr), earnedReward] {
        if (earnedReward) unit->onReceivedReward.Invoke();
        unit->onHidden.Invoke();
    });
}

void Adverts::Update() {
    secondsUntilReward = std::max(secondsUntilReward - Time().RealDelta(), 0.0f);
    // Emptying the list first lets a notice queue another, which then waits for the next update.
    for (const auto& notice : std::exchange(notices, {})) notice();
}

} // namespace quellora
