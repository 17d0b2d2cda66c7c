/*
 * Carries the player to a target entity while a fade hides the jump. Both public teleports end in
 * MoveBehindFade, which hands the fade three callbacks: one holds the player still, one moves the
 * player in the dark, and one lets go again. The sound runs from the move to the end of the fade
 * out, and only for CustomTeleport.
 */
#include "game/core/scenes/teleport_player_script.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "game/player/player_holds.h"
#include "game/player/player_script.h"
#include "game/ui/windows/ui_utility_manager.h"

namespace quellora {

REGISTER_COMPONENT(TeleportPlayerScript);

void TeleportPlayerScript::Describe(Fields& fields) {
    fields.Value("targetTeleport", targetTeleport);
    fields.Value("fadeInDelay", timing.fadeInDelay);
    fields.Value("fadeInDur", timing.fadeInDur);
    fields.Value("fadeOutDelay", timing.fadeOutDelay);
    fields.Value("fadeOutDur", timing.fadeOutDur);
    fields.Value("audioSource", audioSource);
    fields.Value("teleportSFX", teleportSFX);
    fields.Value("OnTeleport", OnTeleport);
    fields.Operation("Teleport", &TeleportPlayerScript::Teleport);
    fields.Operation("CustomTeleport", &TeleportPlayerScript::CustomTeleport);
}

void TeleportPlayerScript::Teleport() { MoveBehindFade(targetTeleport, {.fadeInDelay = -1, .fadeOutDelay = 1}, false); }

void TeleportPlayerScript::CustomTeleport(Entity* target) { MoveBehindFade(target, timing, true); }

void TeleportPlayerScript::MoveBehindFade(Ref<Entity> target, Timing fade, bool withSound) {
    if (!target) return LogError("{}: there is nowhere to teleport to", DebugName());

    // The callbacks run later, when this component or the target may be gone. A Ref can be tested
    // for that, where a captured raw pointer could not.
    const Ref<TeleportPlayerScript> self = this;
    const auto move = [self, target, withSound] {
        if (!self || !target) return;
        // Without a player the sound and the event still follow.
        if (auto* player = PlayerScript::Existing()) player->TeleportPlayer(target->Position(), target->Euler());
        if (withSound) self->PlaySfx();
        self->OnTeleport.Invoke();
    };
    const auto release = [self, withSound] {
        // Stands before the test of self, so that the player is freed even if this component went
        // away during the fade.
        HoldPlayerStill(false);
        if (self && withSound) self->StopSfx();
    };
    UIUtilityManager::Instance()->FadeTransition({.onFadeInStart = [] { HoldPlayerStill(true); },
                                                  .onFadeInDone = move,
                                                  .onFadeOutDone = release,
                                                  .fadeInStartDelay = fade.fadeInDelay,
                                                  .fadeInDur = fade.fadeInDur,
                                                  .fadeOutStartDelay = fade.fadeOutDelay,
                                                  .fadeOutDur = fade.fadeOutDur});
}

void TeleportPlayerScript::PlaySfx() {
    if (!audioSource || !teleportSFX) return;
    audioSource->clip = teleportSFX;
    audioSource->Play();
}

void TeleportPlayerScript::StopSfx() {
    // Without a clip PlaySfx started nothing, so the source is left alone.
    if (audioSource && teleportSFX) audioSource->Stop();
}

} // namespace quellora
