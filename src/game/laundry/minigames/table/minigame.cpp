/*
 * Hides the banner advert on start and shows it again on either way out, so an override has to
 * call the base version to keep the banner in step.
 */
#include "game/laundry/minigames/table/minigame.h"

#include "game/progression/adverts/tovanel_ads_manager.h"

namespace quellora {

void Minigame::Describe(Fields& fields) {
    fields.Value("onMinigameStart", onMinigameStart);
    fields.Operation("CancelMinigame", &Minigame::CancelMinigame);
}

void Minigame::StartMinigame() { TovanelAdsManager::Instance()->HideBanner(); }

void Minigame::ExitMinigame() { TovanelAdsManager::Instance()->ShowBanner(); }

void Minigame::CancelMinigame() { TovanelAdsManager::Instance()->ShowBanner(); }

} // namespace quellora
