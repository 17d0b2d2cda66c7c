/*
 * Loads and shows adverts through the Adverts service and passes the outcome to the caller's
 * callbacks. Start-up waits for the Velkor SDK and then starts the service, whose onInitialized
 * event leads to SetUpUnits. From then on KeepLoaded has the interstitial and rewarded units load
 * again after each showing or failure. One set of callbacks is held for each of these two kinds,
 * so a new request replaces those of the last. The music is paused for an advert and resumed by
 * the handlers that end it.
 */
#include "game/progression/adverts/tovanel_ads_manager.h"

#include "engine/platform/adverts.h"
#include "game/core/audio/audio_manager.h"
#include "game/sdk/velkor_sdk_handler.h"
#include "game/ui/notices/notices.h"
#include "game/ui/windows/ui_utility_manager.h"
#include "sdk/core/events/velkor_event_service.h"
#include "sdk/core/velkor.h"

namespace quellora {
namespace {

constexpr int COUNTER_EXIT = 3;
constexpr const char* TEXT_ADS_FAIL = "ad-fail";
constexpr int kLongestRetryPower = 6;
constexpr int kBannerWidth = 320;

void ResumeMusic() { AudioManager::Instance()->ResumeBGM(); }

} // namespace

REGISTER_COMPONENT(TovanelAdsManager);

void TovanelAdsManager::WaitUntilInitialize(std::function<void()> onFinishedInitialized) {
    TovanelAdsManager* self = Instance();
    if (self->IsInitialize) return onFinishedInitialized();
    self->StartRoutine([self, onFinishedInitialized]() -> Routine {
        co_await Until([self] { return self->IsInitialize; });
        onFinishedInitialized();
    });
}

void TovanelAdsManager::Describe(Fields& fields) {
    Singleton::Describe(fields);
    fields.Value("timeInSeconds", timeInSeconds);
}

void TovanelAdsManager::OnUpdate() {
    // Counting stops once an advert is due, and starts again from 0 when CallAdMinuteAndReset
    // takes it.
    if (_isAdMinuteReady) return;
    _currentTime += Time().Delta();
    _isAdMinuteReady = _currentTime >= timeInSeconds;
}

void TovanelAdsManager::Activate() {
    // The wait may outlast this object, so the callback holds a Ref and tests it.
    VelkorSDKHandler::WaitUntilInitialize([self = Ref<TovanelAdsManager>(this)] {
        if (self) self->StartMediation();
    });
}

void TovanelAdsManager::StartMediation() {
    // Added before Initialize, so that the event is not missed if the service answers inside that
    // call.
    Service<Adverts>().onInitialized.Add(this, &TovanelAdsManager::SetUpUnits);
    Service<Adverts>().Initialize();
    // Set as soon as the start is asked for, so callers released by WaitUntilInitialize may run
    // before any advert has loaded.
    IsInitialize = true;
}

void TovanelAdsManager::SetUpUnits() {
    Adverts& adverts = Service<Adverts>();
    KeepLoaded(adverts.interstitial, _interstitialRetryAttempt);
    adverts.interstitial.onHidden.Add(this, &TovanelAdsManager::InterstitialCompleteMethod);
    adverts.interstitial.onDisplayFailed.Add(this, [] { ResumeMusic(); });

    KeepLoaded(adverts.rewarded, _rewardedRetryAttempt);
    adverts.rewarded.onReceivedReward.Add(this, &TovanelAdsManager::RewardedCompleteMethod);
    adverts.rewarded.onDisplayFailed.Add(this, &TovanelAdsManager::RewardedFailed);
    // An advert closed early brings no reward, so the music has to be resumed here too.
    adverts.rewarded.onHidden.Add(this, [] { ResumeMusic(); });

    adverts.banner.isCreated = true;
    adverts.banner.background = {1, 1, 1, 1};
    adverts.banner.width = kBannerWidth;
}

void TovanelAdsManager::KeepLoaded(AdvertUnit& unit, int& retryAttempt) {
    const auto load = [&unit] { unit.Load(); };
    // The counter is held by reference, so it must live as long as the listeners, as the two
    // members passed in do.
    unit.onLoaded.Add(this, [&retryAttempt] { retryAttempt = 0; });
    unit.onLoadFailed.Add(this, [this, load, &retryAttempt] {
        // The delay doubles with each failure in a row: 2, 4, 8 and so on up to 64, where the cap
        // of 6 on the power holds it.
        After(static_cast<float>(1 << std::min(kLongestRetryPower, ++retryAttempt)), load);
    });
    unit.onHidden.Add(this, load);
    unit.onDisplayFailed.Add(this, load);
    unit.onRevenuePaid.Add(this, &TovanelAdsManager::ForwardRevenue);
    load();
}

void TovanelAdsManager::ForwardRevenue(AdvertRevenue revenue) {
    // Builds a new map for each of the two calls, so that they do not share one.
    const auto payload = [&revenue] {
        Data extra = Data::Map();
        extra.Set("platform", Adverts::kPlatformName);
        extra.Set("networkSource", revenue.networkName);
        return extra;
    };
    // The SDK's failures stay in its own log: an advert's reward never waits on them.
    try {
        velkor::VelkorEventService& events = velkor::Velkor::Event();
        events.TrackAdRevenue(Adverts::kSourceLabel, revenue.revenue, "USD", payload());
        events.TrackCustomEventWithRevenue("ad_impression", revenue.revenue, "USD", payload());
    } catch (const std::exception& error) {
        LogWarning("The advert's revenue was not tracked: {}", error.what());
    }
}

void TovanelAdsManager::ShowInterstitial(AdType adType, std::function<void()> onClose) {
    // Stored before the readiness check, because InterstitialCompleteMethod takes the callback
    // from this member.
    _currentActionDone = std::move(onClose);
    // Comes before IsDue, which counts and resets as it answers. With no advert loaded, an exit is
    // not counted and an every-minute advert stays due.
    if (!IsAdvertisementReady()) return InterstitialCompleteMethod();
    if (!IsDue(adType)) return;
    UIUtilityManager::Instance()->TryShowAdsNotice([] {
        AudioManager::Instance()->PauseBGM();
        Service<Adverts>().interstitial.Show();
    });
}

bool TovanelAdsManager::IsDue(AdType adType) {
    switch (adType) {
    case AdType::InterstitialNextDay:
    case AdType::InterstitialCloseShift:
    case AdType::InterstitialOpenShift: return true;
    case AdType::InterstitialExitPC: return ShouldShowAdsInterstitialExitPC();
    case AdType::InterstitialEveryMinute: {
        // Read first, since the reset clears the flag.
        const bool wasReady = _isAdMinuteReady;
        CallAdMinuteAndReset();
        return wasReady;
    }
    case AdType::InterstitialGeneral:
    case AdType::Rewarded: break;
    }
    return false;
}

void TovanelAdsManager::InterstitialCompleteMethod() {
    // The member is emptied before the callback runs, so a callback that asks for another
    // interstitial can store its own.
    if (const auto onClose = std::exchange(_currentActionDone, {})) onClose();
    ResumeMusic();
}

void TovanelAdsManager::ShowRewarded(const Object* owner, std::function<void()> actionSuccess,
                                     std::function<void()> actionFail) {
    // An earlier request may have ended with neither action run. Without this, its reward would be
    // given for the new advert.
    _currentActionSuccess.RemoveAll();
    _currentActionFail.RemoveAll();
    AudioManager::Instance()->PauseBGM();
    _currentActionSuccess.Add(owner, std::move(actionSuccess));
    if (actionFail) _currentActionFail.Add(owner, std::move(actionFail));

    AdvertUnit& unit = Service<Adverts>().rewarded;
    // The music is already paused here, and RewardedFailed resumes it.
    if (!unit.IsReady()) return RewardedFailed();
    unit.Show();
}

void TovanelAdsManager::RewardedCompleteMethod() {
    _currentActionSuccess.Invoke();
    ResumeMusic();
}

void TovanelAdsManager::RewardedFailed() {
    _currentActionFail.Invoke();
    ResumeMusic();
    ShowForcedNotice(TEXT_ADS_FAIL);
}

void TovanelAdsManager::ShowBanner() { Service<Adverts>().banner.isWanted = true; }

void TovanelAdsManager::HideBanner() { Service<Adverts>().banner.isWanted = false; }

bool TovanelAdsManager::ShouldShowAdsInterstitialExitPC() {
    // The calls find the counter at 0, 1, 2 and then 3. The first three only add to it, and the
    // fourth returns true and sets it back to 0.
    const bool shows = _adsButtonShop >= COUNTER_EXIT;
    _adsButtonShop = shows ? 0 : _adsButtonShop + 1;
    return shows;
}

void TovanelAdsManager::CallAdMinuteAndReset() {
    // Before the advert is due this changes nothing, so an early call does not lose the time
    // gathered so far.
    if (std::exchange(_isAdMinuteReady, false)) _currentTime = 0;
}

bool TovanelAdsManager::IsAdvertisementReady() const { return Service<Adverts>().interstitial.IsReady(); }

} // namespace quellora
