#include "game/core/scenes/teleport_player_script.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"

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

void TeleportPlayerScript::MoveBehindFade(Ref<Entity> target, [[maybe_unused]] Timing fade, bool withSound) {
    if (!target) return LogError("{}: there is nowhere to teleport to", DebugName());

    // TODO(UIUtilityManager): FadeTransition with `fade`, sine in and out: the move when dark, the release at its end.

    // TODO(PlayerScript): lock movement, look and actions under "default".

    // TODO(PlayerScript): TeleportPlayer(target's position, its Euler angles, true, true).
    if (withSound) PlaySfx();
    OnTeleport.Invoke();

    // TODO(PlayerScript): release the three.
    if (withSound) StopSfx();
}

void TeleportPlayerScript::PlaySfx() {
    if (!audioSource || !teleportSFX) return;
    audioSource->clip = teleportSFX;
    audioSource->Play();
}

void TeleportPlayerScript::StopSfx() {
    if (audioSource && teleportSFX) audioSource->Stop();
}

} // namespace quellora
