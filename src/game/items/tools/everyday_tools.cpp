/*
 * Makes the tools act on what the player aims at. Roller and Wrench act once per call and show an
 * effect if there was a target. The watering can repeats while in use, driven by StartInteracting,
 * the timer in OnUpdate and the animator's "interacting" flag. PlayEffectAt serves the wrench and
 * the baseball bat alike.
 */
#include "game/items/tools/everyday_tools.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/render/effects/particle_system.h"
#include "engine/scene/templates.h"

namespace quellora {
namespace {

constexpr float kWateringInterval = 0.5f;
constexpr float kEffectSeconds = 1.5f;

} // namespace

REGISTER_COMPONENT(Gunting);
REGISTER_COMPONENT(Roller);
REGISTER_COMPONENT(Wrench);
REGISTER_COMPONENT(Wateringcan);

// Plays a copy and leaves the given effect untouched, so that several can overlap. The copy is
// removed after 1.5 seconds, even if its effect runs longer.
void PlayEffectAt(const ParticleSystem* effect, Vec3 point) {
    if (!effect) return;
    Entity* copy = Instantiate(effect->GetEntity(), point, FromEuler({}));
    copy->SetLayerRecursively(0);
    copy->Get<ParticleSystem>()->Play();
    copy->DestroyAfter(kEffectSeconds);
}

void Gunting::Describe(Fields& fields) {
    InteractablePickableWithAnimRaycastBaseClass::Describe(fields);
    fields.Value("damage", damage);
}

void Roller::Describe(Fields& fields) {
    InteractablePickableWithAnimRaycastBaseClass::Describe(fields);
    fields.Value("interactParticle", interactParticle);
    fields.Value("interactValue", interactValue);
}

void Roller::CheckRaycastAndInteract() {
    // Plays the roller's own particle system where it is, whereas the wrench puts a copy at the
    // point hit.
    if (ActOnTarget(interactValue) && interactParticle) interactParticle->Play();
}

void Wrench::Describe(Fields& fields) {
    InteractablePickableWithAnimRaycastBaseClass::Describe(fields);
    fields.Value("interactParticle", interactParticle);
    fields.Value("interactValue", interactValue);
}

void Wrench::CheckRaycastAndInteract() {
    if (const auto point = ActOnTarget(interactValue)) PlayEffectAt(interactParticle, *point);
}

void Wateringcan::Describe(Fields& fields) {
    InteractablePickableWithAnimRaycastBaseClass::Describe(fields);
    fields.Required("wateringParticle", wateringParticle);
    fields.Required("wateringSFXSource", wateringSFXSource);
    fields.Operation("StartInteracting", &Wateringcan::StartInteracting);
    fields.Operation("StopInteracting", &Wateringcan::StopInteracting);
    fields.Operation("PlayWateringParticle", &Wateringcan::PlayWateringParticle);
    fields.Operation("StopWateringParticle", &Wateringcan::StopWateringParticle);
}

void Wateringcan::Interact() {
    if (!MayStart()) return;
    isInteracting = true;
    // A release left over from an earlier press would otherwise end this one in OnLateUpdate.
    isReleased = false;
    anim->speed = animSpeedModifier;
    anim->SetBool("interacting", true);
}

void Wateringcan::OnLateUpdate() {
    // After the animator has seen the press, so that a tap within one frame still pours once.
    if (std::exchange(isReleased, false)) anim->SetBool("interacting", false);
}

void Wateringcan::StartInteracting() {
    CheckRaycastAndInteract();
    isPressInteracting = true;
    _timer = kWateringInterval;
}

void Wateringcan::OnUpdate() {
    InteractablePickableWithAnimRaycastBaseClass::OnUpdate();
    if (!isPressInteracting) return;
    _timer -= Time().Delta();
    if (_timer <= 0) StartInteracting();
}

void Wateringcan::OnDisable() {
    InteractablePickableWithAnimRaycastBaseClass::OnDisable();
    StopInteracting();
    // Tested together because StopWateringParticle uses both, and the tool may be disabled while
    // they are not set.
    if (wateringParticle && wateringSFXSource) StopWateringParticle();
    if (anim) anim->SetBool("interacting", false);
}

void Wateringcan::PlayWateringParticle() {
    wateringParticle->Play();
    wateringSFXSource->Play();
}

void Wateringcan::StopWateringParticle() {
    wateringParticle->Stop();
    wateringSFXSource->Stop();
}

} // namespace quellora
