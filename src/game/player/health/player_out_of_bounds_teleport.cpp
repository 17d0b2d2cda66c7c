#include "engine/physics/collider.h"
#include "game/player/player_holds.h"
#include "game/player/player_script.h"
#include "game/ui/windows/ui_utility_manager.h"

namespace quellora {
namespace {

constexpr float kFadeSeconds = 0.25f;

void HoldPlayer(bool isHeld) { HoldPlayerInPlace(isHeld, "out-of-bounds-tele"); }

/// A volume that catches a player who has fallen out of the world, and puts them back behind a fade.
class PlayerOutOfBoundsTeleport final : public Component {
public:
    void Describe(Fields& fields) override { fields.Required("targetTeleport", targetTeleport); }

    void OnTriggerEnter(Collider& other) override {
        if (!other.HasTag("Player")) return;
        HoldPlayer(true);
        const auto bringBack = [target = targetTeleport] {
            PlayerScript* player = PlayerScript::Existing();
            if (player && target) player->TeleportPlayer(target->Position(), target->Euler(), true, false);
        };
        UIUtilityManager::Instance()->FadeTransition({.onFadeInDone = bringBack,
                                                      .onFadeOutDone = [] { HoldPlayer(false); },
                                                      .fadeInDur = kFadeSeconds,
                                                      .fadeOutDur = kFadeSeconds});
    }

private:
    /// For the middle of the player's capsule.
    Ref<Entity> targetTeleport;
};

} // namespace

REGISTER_COMPONENT(PlayerOutOfBoundsTeleport);

} // namespace quellora
