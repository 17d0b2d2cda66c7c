/*
 * Keeps the running player reachable through a shared registration, decides whether it may be
 * controlled, and ties movement, view and interaction together. While control is granted, an
 * update first brings back a player who is too low, then looks for an interactable ahead and sends
 * it a hover or an interact request; the late update turns the body to the view. Control is a
 * count of refusals, so separate callers can block it without undoing one another. Teleport serves
 * both the start and the return to the ground.
 */
#include "game/player/controller/player.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/navigation/nav_queries.h"
#include "engine/physics/queries.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "game/player/controller/camera/camera_bob_anims.h"
#include "game/player/controller/camera/camera_control.h"
#include "game/player/controller/camera/smooth_look.h"
#include "game/player/controller/footsteps/player_footsteps.h"
#include "game/player/controller/game_utils.h"
#include "game/player/controller/interact_receiver.h"
#include "game/player/controller/player_movement.h"
#include "game/player/input/input_manager.h"

namespace quellora {

REGISTER_COMPONENT(Player);

namespace {

struct PlayerRegistration {
    Ref<Player> instance;
    bool inited = false;
    int controlBlockers = 0;
    Event<> onPlayerInited;
};

PlayerRegistration& Registration() { return Service<PlayerRegistration>(); }

} // namespace

Player* Player::Instance() { return Registration().instance; }
bool Player::Inited() { return Registration().inited; }
Event<>& Player::OnPlayerInited() { return Registration().onPlayerInited; }
bool Player::CanControl() { return Registration().controlBlockers == 0; }

// Two refusals need two plain grants, as the count goes 1, 2, 1, 0; a forced call sets it to 1 or
// 0 outright. Surplus grants stop at 0 and are not saved against a later refusal.
void Player::SetControl(bool value, bool force) {
    int& controlBlockers = Registration().controlBlockers;
    if (value)
        controlBlockers = force ? 0 : std::max(controlBlockers - 1, 0);
    else
        controlBlockers = force ? 1 : controlBlockers + 1;

    Player* player = Instance();
    if (CanControl() || !player) return;
    player->controller->Stop();
    player->rigidbody->Sleep();
    player->cameraBobAnims->PlayIdleAnim();
}

void Player::Describe(Fields& fields) {
    fields.Value("interactLayerMask", interactLayerMask);
    fields.Value("interactDistance", interactDistance);
    fields.Value("interactCastRadius", interactCastRadius);
    fields.Required("weaponRoot", weaponRoot);
    fields.Required("cameraRoot", cameraRoot);
    fields.Required("audioSources", audioSources);
    fields.Required("cameraAnimator", cameraAnimator);
    fields.Required("playerCamera", playerCamera);
    fields.Value("audioListener", audioListener);
    fields.Required("controller", controller);
    fields.Required("cameraBobAnims", cameraBobAnims);
    fields.Required("smoothLook", smoothLook);
    fields.Required("cameraRootAnimations", cameraRootAnimations);
    fields.Required("cameraControl", cameraControl);
    fields.Required("footsteps", footsteps);
    fields.Value("deadlyHeight", deadlyHeight);
    fields.Value("effectsAudioSource", effectsAudioSource);
    fields.Value("returnToGroundAltitude", returnToGroundAltitude);
    fields.Operation("ReturnToLastGroundPosition", &Player::ReturnToLastGroundPosition);
}

CapsuleCollider* Player::Capsule() const { return capsule; }

float Player::Leaning() const {
    return controller->leanDistance > 0.0f ? controller->leanAmt / controller->leanDistance : 0.0f;
}

void Player::OnCreate() {
    rigidbody = Get<Rigidbody>();
    capsule = Get<CapsuleCollider>();
}

void Player::OnStart() {
    inputManager = InputManager::Instance();
    // Registered first, so that SetControl and the listeners of OnPlayerInited find this player.
    // Inited is still false while they run, and the forced grant further down clears the refusals
    // they add.
    Registration().instance = this;
    SetControl(false, true);
    OnPlayerInited().Invoke();
    cameraBobAnims->PlayIdleAnim();
    cameraControl->SetEnabled(true);
    controller->speedMult = 1.0f;
    controller->allowCrouch = true;
    audioSources->SetParent(cameraRoot);
    Registration().inited = true;
    SetControl(true, true);
    Teleport(Position(), entity->Rotation());
}

void Player::OnDestroy() {
    // A player that has since been replaced must not clear its successor's registration.
    if (Instance() != this) return;
    OnPlayerInited().RemoveAll();
    Registration().instance = nullptr;
    Registration().inited = false;
}

void Player::OnUpdate() {
    // With both heights at -100, a falling player at -101 is left to fall, while one at -101 who
    // is not falling is brought back below.
    if (controller->Falling() && Position().y < deadlyHeight) return;
    if (!CanControl()) return;
    if (Position().y < returnToGroundAltitude) ReturnToLastGroundPosition();

    const Entity* target = FindInteractable();
    InteractReceiver* receiver = target ? target->Get<InteractReceiver>() : nullptr;
    if (!receiver) return;
    if (inputManager->interactAction->WasReleasedThisFrame())
        receiver->InteractRequest();
    else
        receiver->HoverRequest();
}

void Player::OnLateUpdate() {
    // Only the heading is taken from the view, so the capsule stays upright when the player looks
    // up or down.
    if (CanControl()) entity->SetRotation(AngleAxis(smoothLook->GetEntity()->Euler().y, kUp));
}

/// A thin sphere around the ray forgives a near miss of a small switch.
Entity* Player::FindInteractable() const {
    const Vec3 origin = playerCamera->Position();
    const Vec3 direction = playerCamera->GetEntity()->Forward();
    const auto direct = Raycast(origin, direction, interactDistance, interactLayerMask, Triggers::Ignore);
    // A tagged collider straight ahead wins over those beside the ray.
    if (direct && direct->collider->HasTag(InteractReceiver::kTag)) return direct->GetEntity();

    const auto grazed =
        SphereCast(origin, interactCastRadius, direction, interactDistance, interactLayerMask, Triggers::Ignore);
    if (!grazed) return nullptr;
    // When the ray struck something, the centre is held no farther away than that point, so the
    // search does not move on behind the surface.
    const Vec3 center = direct ? GameUtils::GetClosestPointOnLine(grazed->point, origin, direct->point)
                               : GameUtils::GetClosestPointOnRay(grazed->point, origin, direction);
    // The grazed point can lie exactly one radius away, where it would only touch.
    const float reach = interactCastRadius + 0.002f;
    Entity* nearest = nullptr;
    float nearestDistance = kUnlimited;
    // The first collider grazed may lack the tag, so those touching around it are compared too and
    // the nearest tagged one is taken.
    for (const Collider* collider : OverlapSphere(center, reach, interactLayerMask, Triggers::Ignore)) {
        if (!collider->HasTag(InteractReceiver::kTag)) continue;
        const float distance = glm::distance(center, collider->ClosestPoint(center));
        if (distance >= nearestDistance) continue;
        nearest = collider->GetEntity();
        nearestDistance = distance;
    }
    return nearest;
}

void Player::SetSmoothing(bool smooth) {
    cameraControl->SetSmoothing(smooth);
    smoothLook->smooth = smooth;
}

void Player::Teleport(Vec3 position, std::optional<Quat> rotation) {
    // Smoothing is off for a second so that the view jumps along instead of gliding after the
    // body.
    SetSmoothing(false);
    controller->CancelFall();
    if (controller->Climbing()) controller->Unclimb();
    entity->SetPosition(position);
    if (rotation) Rotate(*rotation);
    GameUtils::WaitAndCall(this, 1.0f, [this] { SetSmoothing(true); });
}

void Player::Rotate(Quat rotation) {
    const Quat heading = AngleAxis(ToEuler(rotation).y, kUp);
    entity->SetRotation(heading);
    smoothLook->Recenter(heading);
}

void Player::ReturnToLastGroundPosition() {
    const Vec3 last = controller->LastOnGroundPosition();
    // The entity's origin is the middle of the capsule, so the ground point is raised: a height of
    // 2 with a standingCamHeight of 0.9 gives 3.4. When the navigation mesh yields no point within
    // 3, the recorded one is used.
    Teleport(SampleNavMesh(last, 3.0f).value_or(last) + kUp * (controller->standingCamHeight + 0.5f));
}

void Player::Kill() {
    controller->inputX = controller->inputY = 0.0f;
    rigidbody->SetVelocity({});
    cameraBobAnims->PlayIdleAnim();
    // Leaves a count of 1 whatever it was before, so one plain grant gives control back.
    SetControl(false, true);
}

} // namespace quellora
