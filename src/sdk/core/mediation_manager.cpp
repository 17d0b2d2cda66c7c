/*
 * Sets the manager up with its placeholder screen and copies the advert settings; a null pointer
 * is logged as a warning and leaves the settings empty until SetIAAResponse supplies them.
 */
#include "sdk/core/mediation_manager.h"

namespace quellora::velkor {

MediationManager::MediationManager(IAdPlaceholderUI* adPlaceholderUI, const IAA* iAAResponse)
    : _interstitialAdUnitID("unused"), _rewardedAdUnitID("unused"), _rewardedInterstitialAdUnitID("unused"),
      _bannerAdUnitID("unused"), _adPlaceholderUI(adPlaceholderUI) {
    if (!iAAResponse) {
        _log.Warning("Constructor received null IAA response. MediationManager will not be usable.",
                     "MediationManager");
        return;
    }
    if (_iAAResponse) {
        _log.Info("IAA response already set in MediationManager", "MediationManager");
        return;
    }
    _iAAResponse = *iAAResponse;
}

} // namespace quellora::velkor
