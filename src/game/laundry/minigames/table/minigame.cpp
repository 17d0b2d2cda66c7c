#include "game/laundry/minigames/table/minigame.h"

namespace quellora {

void Minigame::Describe(Fields& fields) {
    fields.Value("onMinigameStart", onMinigameStart);
    fields.Operation("CancelMinigame", &Minigame::CancelMinigame);
}

void Minigame::StartMinigame() {
    // TODO(TovanelAdsManager): HideBanner.
}

void Minigame::ExitMinigame() {
    // TODO(TovanelAdsManager): ShowBanner.
}

void Minigame::CancelMinigame() {
    // TODO(TovanelAdsManager): ShowBanner.
}

} // namespace quellora
