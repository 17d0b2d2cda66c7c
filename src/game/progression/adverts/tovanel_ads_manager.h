#pragma once

#include "game/core/singleton.h"

namespace quellora {

class AdvertUnit;
struct AdvertRevenue;

/// The moment at which an interstitial is asked for. Each has its own rule for whether one is shown.
enum class AdType {
    Rewarded,
    InterstitialNextDay,
    InterstitialExitPC,
    InterstitialCloseShift,
    InterstitialOpenShift,
    InterstitialGeneral,
    InterstitialEveryMinute,
};

/// Stands between the game and the advert service: keeps its units loaded, and the music quiet while one plays.
class TovanelAdsManager final : public Singleton<TovanelAdsManager> {
public:
    /// Inside the call if the service has been asked to start already.
    static void WaitUntilInitialize(std::function<void()> onFinishedInitialized);

    void Describe(Fields& fields) override;

    /// `onClose` runs at once when no advert is loaded, and never when the kind's rule skips a loaded one.
    void ShowInterstitial(AdType adType, std::function<void()> onClose = {});
    /// Neither action runs for an advert that is closed early, or once `owner` is gone.
    void ShowRewarded(const Object* owner, std::function<void()> actionSuccess, std::function<void()> actionFail = {});
    void ShowBanner();
    void HideBanner();

    /// Counts the call. Every fourth is a showing one.
    bool ShouldShowAdsInterstitialExitPC();
    void CallAdMinuteAndReset();
    bool IsAdvertisementReady() const;

    bool IsInitialize = false;

private:
    void InitializeAwake() override { ShowBanner(); }
    void OnStart() override { Activate(); }
    void OnUpdate() override;

    void Activate();
    void StartMediation();
    void ForwardRevenue(AdvertRevenue revenue);
    void SetUpUnits();
    void KeepLoaded(AdvertUnit& unit, int& retryAttempt);
    bool IsDue(AdType adType);
    void InterstitialCompleteMethod();
    void RewardedCompleteMethod();
    void RewardedFailed();

    /// Scaled seconds between two every-minute adverts.
    float timeInSeconds = 150;
    float _currentTime = 0;
    bool _isAdMinuteReady = false;
    int _adsButtonShop = 0;
    int _interstitialRetryAttempt = 0;
    int _rewardedRetryAttempt = 0;
    Event<> _currentActionSuccess;
    Event<> _currentActionFail;
    std::function<void()> _currentActionDone;
};

} // namespace quellora
