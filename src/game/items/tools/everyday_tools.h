#pragma once

#include "game/items/tools/held_tools.h"

// The brush has no class of its own: it is the base of these four with the tag Brush.
namespace quellora {

class AudioSource;
class ParticleSystem;

/// The scissors.
class Gunting final : public InteractablePickableWithAnimRaycastBaseClass {
public:
    void Describe(Fields& fields) override;
    void CheckRaycastAndInteract() override { ActOnTarget(damage); }

private:
    int damage = 1;
};

class Roller final : public InteractablePickableWithAnimRaycastBaseClass {
public:
    void Describe(Fields& fields) override;
    void CheckRaycastAndInteract() override;

private:
    Ref<ParticleSystem> interactParticle;
    int interactValue = 1;
};

class Wrench final : public InteractablePickableWithAnimRaycastBaseClass {
public:
    void Describe(Fields& fields) override;
    void CheckRaycastAndInteract() override;

private:
    Ref<ParticleSystem> interactParticle;
    int interactValue = 1;
};

/// Waters its target again and again for as long as the button is held.
class Wateringcan final : public InteractablePickableWithAnimRaycastBaseClass {
public:
    void Describe(Fields& fields) override;
    void Interact() override;
    void ReleaseInteract() override { isReleased = true; }

    void StartInteracting();
    void StopInteracting() { isPressInteracting = false; }
    void PlayWateringParticle();
    void StopWateringParticle();

private:
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDisable() override;

    Ref<ParticleSystem> wateringParticle;
    Ref<AudioSource> wateringSFXSource;
    bool isPressInteracting = false;
    float _timer = 0;
    bool isReleased = false;
};

/// Plays a copy of a held tool's effect in the world, where it stays while the tool moves on.
void PlayEffectAt(const ParticleSystem* effect, Vec3 point);

} // namespace quellora
