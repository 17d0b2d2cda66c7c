/*
 * Runs the player's timed buffs. The manager finds a buff by type and starts it, then ticks each
 * one every frame; a buff switches its objects and raises its events itself, and ends through
 * DeactivateBuff when its time is up.
 */
#include "game/player/buffs/player_buff_manager.h"

#include "game/core/objects_to_activate_deactivate.h"
#include "game/core/scenes/scene_load_manager.h"
#include "game/player/buffs/player_buff_ui_manager.h"
#include "game/ui/screens/game_ui_screens_manager.h"

namespace quellora {

REGISTER_COMPONENT(PlayerBuffManager);

void PlayerBuffBaseClass::Describe(Fields& fields) {
    fields.Value("type", type);
    fields.Value("buffValuePercentage", buffValuePercentage);
    fields.Value("defaultDuration", defaultDuration);
    fields.Value("objToActivateWhenActive", objToActivateWhenActive);
    fields.Value("OnBuffActivate", OnBuffActivate);
    fields.Value("OnTimerUpdate", OnTimerUpdate);
    fields.Value("OnBuffDeactivate", OnBuffDeactivate);
}

void PlayerBuffBaseClass::ActivateBuff(float duration) {
    isActive = true;
    // A duration of 5 gives 5 seconds even if 40 were left, and 0 gives defaultDuration.
    timer = duration > 0 ? duration : defaultDuration;
    SetAllActive(objToActivateWhenActive, true);
    if (auto* icons = GameUIScreensManager::Find<PlayerBuffUIManager>()) icons->ActivateIcon(type, this);
    OnBuffActivate.Invoke();
}

void PlayerBuffBaseClass::UpdateTimer() {
    if (!isActive) return;
    timer -= Time().Delta();
    // Listeners hear of the last step too, so the value can be 0 or slightly below: 0.01 left and
    // a frame of 0.02 give -0.01, and the buff ends right after.
    OnTimerUpdate.Invoke(timer);
    if (timer <= 0) DeactivateBuff();
}

void PlayerBuffBaseClass::DeactivateBuff() {
    isActive = false;
    timer = 0;
    SetAllActive(objToActivateWhenActive, false);
    OnBuffDeactivate.Invoke();
}

void PlayerBuffManager::ActivateBuff(PlayerBuffTypeEnum type, float duration) {
    for (PlayerBuffBaseClass* buff : buffsList) {
        // The first buff of the type is started and any later one is ignored; with no match
        // nothing happens.
        if (buff->type == type) return buff->ActivateBuff(duration);
    }
}

void PlayerBuffManager::OnUpdate() {
    // Buffs lose no time behind a loading screen.
    if (SceneLoadManager::IsLoadingScreenUp()) return;
    for (PlayerBuffBaseClass* buff : buffsList) buff->UpdateTimer();
}

} // namespace quellora
