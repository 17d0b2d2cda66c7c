#pragma once

#include "sdk/core/velkor_config.h"
#include "sdk/core/velkor_logger.h"

#include <optional>
#include <string>

namespace quellora::velkor {

class IAdPlaceholderUI;
class IAdRevenueTracker;

/// Holds the in-app advertising settings of the configuration, the screen of the advert placeholders and the tracker
/// of advert revenue.
class MediationManager {
public:
    /// Without settings the manager is not usable, and says so.
    MediationManager(IAdPlaceholderUI* adPlaceholderUI, const IAA* iAAResponse);

    const std::optional<IAA>& IAAResponse() const { return _iAAResponse; }
    void SetIAAResponse(std::optional<IAA> response) { _iAAResponse = std::move(response); }
    void SetAdRevenueTracker(IAdRevenueTracker* tracker) { _adRevenueTracker = tracker; }
    IAdRevenueTracker* AdRevenueTracker() const { return _adRevenueTracker; }
    IAdPlaceholderUI* AdPlaceholderUI() const { return _adPlaceholderUI; }

private:
    VelkorLogger _log{"MediationManager"};
    std::string _interstitialAdUnitID;
    std::string _rewardedAdUnitID;
    std::string _rewardedInterstitialAdUnitID;
    std::string _bannerAdUnitID;
    IAdPlaceholderUI* _adPlaceholderUI = nullptr;
    IAdRevenueTracker* _adRevenueTracker = nullptr;
    std::optional<IAA> _iAAResponse;
};

} // namespace quellora::velkor
