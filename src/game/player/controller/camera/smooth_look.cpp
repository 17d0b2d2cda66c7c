/*
 * Each late update adds the look input to a yaw and a pitch held as plain angles, builds the
 * view's rotation from them on top of a base rotation, and eases the entity towards it. `LookAt`
 * tweens those same two angles instead of the entity, so its turn reaches the view through the
 * late update too. `RestoreViewAngles` and `Recenter` also write the entity at once, which skips
 * the easing. The player has to be found while the entity is still its child, since the start
 * detaches it.
 */
#include "game/player/controller/camera/smooth_look.h"

#include "engine/scene/scene.h"
#include "game/player/controller/game_utils.h"
#include "game/player/controller/player.h"
#include "game/player/controller/player_movement.h"
#include "game/player/input/input_manager.h"

namespace quellora {

REGISTER_COMPONENT(SmoothLook);

void SmoothLook::Describe(Fields& fields) {
    fields.Value("sensitivityMouse", sensitivityMouse);
    fields.Value("sensitivityGamepad", sensitivityGamepad);
    fields.Value("sensitivityGamepadCurve", sensitivityGamepadCurve);
    fields.Value("verticalSensitivityMultiplier", verticalSensitivityMultiplier);
    fields.Value("minimumYAngle", minimumYAngle);
    fields.Value("maximumYAngle", maximumYAngle);
    fields.Value("maxXAngle", maxXAngle);
    fields.Value("smoothSpeedMouse", smoothSpeedMouse);
    fields.Value("smoothSpeedGamepad", smoothSpeedGamepad);
}

void SmoothLook::OnCreate() {
    // Climbing narrows `maxXAngle` for a while and takes the value to put back from this copy.
    maxXAngleDef = maxXAngle;
    player = GetInParent<Player>();
}

void SmoothLook::OnStart() {
    // An instance already destroyed does not count, so that of two that start together one is
    // left.
    for (const SmoothLook* other : FindComponents<SmoothLook>()) {
        if (other != this && !other->IsDestroyed()) return entity->Destroy();
    }
    inputManager = InputManager::Instance();
    entity->SetParent(nullptr);
    const Vec3 angles = entity->Euler();
    // The roll is dropped, or every later view would be tilted by it.
    originalRotation = FromEuler({angles.x, angles.y, 0.0f});
    sensitivityAmt = InputManager::IsGamepad() ? sensitivityGamepad : sensitivityMouse;
}

Vec2 SmoothLook::ScaledLookInput() const {
    Vec2 lookInput = inputManager->GetLookInput(true, false);
    // A stick gives a rate, so it is scaled by the frame's time; the mouse gives a distance
    // already covered. The curve's factor is at least 1, so it can speed a stick up but never slow
    // it down.
    if (isGamepad) {
        const auto response = [this](float axis) {
            return Clamp(sensitivityGamepadCurve.Evaluate(std::abs(axis)), 1, 10);
        };
        lookInput *= Vec2(response(lookInput.x), response(lookInput.y)) * Time().Delta();
    }
    return lookInput * Vec2(1.0f, verticalSensitivityMultiplier) * sensitivityAmt;
}

void SmoothLook::OnLateUpdate() {
    // Mouse input is not scaled by time, so without the check on the delta it would go on turning
    // the view while time stands still.
    if (!Player::CanControl() || !Player::Inited() || Time().Delta() <= 0.0f) return;
    const bool isGamepadPrev = std::exchange(isGamepad, inputManager->LookIsGamepad());
    // The sensitivity is still the other device's, so this frame's input would jerk the view.
    if (isGamepad != isGamepadPrev) return;

    const Vec2 lookInput = ScaledLookInput();
    rotationX = GameUtils::ClampAngle(rotationX + lookInput.x, -maxXAngle, maxXAngle);
    rotationY = GameUtils::ClampAngle(rotationY + lookInput.y, minimumYAngle, maximumYAngle);
    const float rotationZ = player->controller->rotationLeanAmt * -player->controller->leanPos;
    // The pitch is kept positive up, while Euler angles count it positive down, hence the sign.
    Quat target = originalRotation * FromEuler({-rotationY, rotationX, rotationZ});

    if (smooth && Time().Now() > playerMovedTime + 0.1) {
        const Quat current = entity->Rotation();
        // A quaternion and its negative are the same rotation; taking the one on the current side
        // makes the blend go the short way round.
        if (glm::dot(current, target) < 0.0f) target = -target;
        // With a speed of 0.75 a frame of 1/60 s covers 0.75 of the way and one of 1/120 s 0.375.
        // One of 1/30 s would give 1.5, and the clamp keeps it from overshooting.
        const float share = Clamp01((isGamepad ? smoothSpeedGamepad : smoothSpeedMouse) * Time().Delta() * 60.0f);
        target = glm::normalize(current * (1.0f - share) + target * share);
    }
    entity->SetRotation(target);
}

void SmoothLook::SetRotation(float x, float y) {
    rotationX = 360.0f - ToEuler(originalRotation).y + y;
    // Euler pitch runs from 0 to 360, positive down: 350 becomes 10, upwards, and 10 becomes -10.
    rotationY = x > 180.0f ? 360.0f - x : -x;
}

void SmoothLook::RestoreViewAngles(Vec2 angles) {
    // A tween left running would overwrite the restored angles on its next step.
    StopLookAtTween();
    rotationX = angles.x;
    rotationY = angles.y;
    const float rotationZ = player->controller->rotationLeanAmt * -player->controller->leanPos;
    entity->SetRotation(originalRotation * FromEuler({-rotationY, rotationX, rotationZ}));
}

void SmoothLook::Recenter(Quat heading) {
    // Base and angles change together, so angles read from `ViewAngles` before this call no longer
    // describe the same direction.
    rotationX = rotationY = 0.0f;
    originalRotation = heading;
    entity->SetRotation(heading);
}

void SmoothLook::LookAt(Vec3 pos, float tweenDur, float startDelay) {
    StopLookAtTween();
    // The angles to turn by are worked out when the delay is over, from wherever the view points
    // by then.
    lookAtDelayLTID = After(startDelay, [=, this] { TurnTowards(pos, tweenDur); });
}

void SmoothLook::StopLookAtTween() {
    for (TweenId* id : {&lookAtDelayLTID, &lookAtXLTID, &lookAtYLTID}) Cancel(std::exchange(*id, {}));
}

void SmoothLook::TurnTowards(Vec3 pos, float tweenDur) {
    const Quat target = LookRotation(pos - Position());
    // Nothing to do within about 0.16 degrees of the target. The absolute value accepts the
    // negated quaternion as well.
    if (std::abs(glm::dot(target, entity->Rotation())) > 0.999999f) return;

    const Vec3 angles = ToEuler(target);
    // The target yaw is written as the present one plus the shortest difference, since the tween
    // runs straight between two numbers. From 170 to a heading of -170 it gives 190, a turn of 20
    // degrees and not of 340.
    const float yaw = rotationX + DeltaAngle(rotationX, angles.y - ToEuler(originalRotation).y);
    const float pitch = -DeltaAngle(0.0f, angles.x);
    lookAtXLTID =
        TweenValue(this, rotationX, yaw, tweenDur, [this](float value) { rotationX = value; }).Eased(Ease::InOutSine);
    lookAtYLTID =
        TweenValue(this, rotationY, pitch, tweenDur, [this](float value) { rotationY = value; }).Eased(Ease::InOutSine);
}

} // namespace quellora
