#pragma once

#include "engine/scene/component.h"

namespace quellora {

class Animator;
class AudioListener;
class AudioSource;
class Camera;
class CameraBobAnims;
class CameraControl;
class CameraRootAnimations;
class CapsuleCollider;
class InputManager;
class PlayerFootsteps;
class PlayerMovement;
class Rigidbody;
class SmoothLook;

/// The root of the first-person controller. Its entity's origin is the middle of the capsule.
class Player final : public Component {
public:
    /// The player of the loaded scene, once it has started.
    static Player* Instance();
    static bool Inited();
    /// Raised once, as the player starts. Its listeners are dropped with the player.
    static Event<>& OnPlayerInited();
    static bool CanControl();
    /// Each refusal counts, and needs a grant of its own unless `force` is set.
    static void SetControl(bool value, bool force);

    void Describe(Fields& fields) override;

    void Teleport(Vec3 position, std::optional<Quat> rotation = std::nullopt);
    /// Turns body and view to the rotation's heading.
    void Rotate(Quat rotation);
    void ReturnToLastGroundPosition();
    void Kill();
    /// From -1, fully left, to 1.
    float Leaning() const;

    CapsuleCollider* Capsule() const;

    LayerMask interactLayerMask = LayerMask::Of(0);
    float interactDistance = 2.1f;
    float interactCastRadius = 0.05f;
    Ref<Entity> weaponRoot;
    Ref<Entity> cameraRoot;
    Ref<Entity> audioSources;
    Ref<Animator> cameraAnimator;
    Ref<Camera> playerCamera;
    Ref<AudioListener> audioListener;
    Ref<PlayerMovement> controller;
    Ref<CameraBobAnims> cameraBobAnims;
    Ref<SmoothLook> smoothLook;
    Ref<CameraRootAnimations> cameraRootAnimations;
    Ref<CameraControl> cameraControl;
    Ref<PlayerFootsteps> footsteps;
    /// A player who is still falling below this height is no longer brought back.
    float deadlyHeight = -100.0f;
    Ref<AudioSource> effectsAudioSource;
    float returnToGroundAltitude = -100.0f;
    bool dead = false;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

    void SetSmoothing(bool smooth);
    Entity* FindInteractable() const;

    Ref<Rigidbody> rigidbody;
    Ref<CapsuleCollider> capsule;
    Ref<InputManager> inputManager;
};

} // namespace quellora
