/*
 * Runs the bare-handed punch on the timing of its animation clip. StartPunch takes the isPunching
 * lock and triggers the clip; the clip's events come back through a relay component on the hand
 * model, which finds the player's scripts by way of PlayerScript. Those events play the swish,
 * cast the ray that lands the blow, and release the lock.
 */
#include "game/player/hands/player_punch_script.h"

#include "engine/animation/animator.h"
#include "engine/physics/queries.h"
#include "game/core/audio/audio_manager.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/player/player_script.h"

namespace quellora {
namespace {

/// On the hand model: passes its clips' events on to the player.
class PlayerHandAnimEventHandler final : public Component {
public:
    void Describe(Fields& fields) override {
        fields.Operation("AnimEventPlaySFXSwish", [] { Punch().PlaySwishSFXAnimEvent(); });
        fields.Operation("AnimEventApplyPunch", [] { Punch().PunchAnimEvent(); });
        fields.Operation("AnimEventPunchDone", [] { Punch().PunchingAnimDone(); });
        fields.Operation("AnimEventStartInteractPickable", [] { Hand().AnimEventStartInteractPickable(); });
        fields.Operation("AnimEventDoneInteractPickable", [] { Hand().AnimEventDoneInteractPickable(); });
    }

private:
    static PlayerPunchScript& Punch() { return *PlayerScript::Instance()->playerPunchScript; }
    static PickupPlaceScript& Hand() { return *PlayerScript::Instance()->pickupScript; }
};

REGISTER_COMPONENT(PlayerHandAnimEventHandler);

} // namespace

REGISTER_COMPONENT(GenericPunchableScript);
REGISTER_COMPONENT(PlayerPunchScript);

void GenericPunchableScript::Describe(Fields& fields) { fields.Value("OnPunched", OnPunched); }

// Ignores the one-hit flag and counts each punch, so the puncher's hit particle and sound follow
// every time.
bool GenericPunchableScript::Punched(bool) {
    OnPunched.Invoke();
    return true;
}

void PlayerPunchScript::Describe(Fields& fields) {
    fields.Required("playerCamera", playerCamera);
    fields.Required("raycastLayerMask", raycastLayerMask);
    fields.Value("raycastDist", raycastDist);
    fields.Required("hitParticle", hitParticle);
    fields.Value("timeOut", timeOut);
}

void PlayerPunchScript::StartPunch() {
    // The exchange sets the flag and reads its old value in one step, so a call during a punch
    // neither triggers the clip again nor starts a second timer.
    if (std::exchange(isPunching, true)) return;
    ltID = After(timeOut, [this] { isPunching = false; });
    PlayerScript::Instance()->mainPlayerHandAnimator->SetTrigger("Punch");
}

// Casts when the blow lands, so what counts is where the camera points then, not where it pointed
// at StartPunch. A target that answers false gets neither particle nor sound.
void PlayerPunchScript::PunchAnimEvent() {
    const auto hit = Raycast(playerCamera->Position(), playerCamera->Forward(), raycastDist, raycastLayerMask);
    auto* target = hit ? hit->BodyEntity()->Get<IPunchableObject>() : nullptr;
    if (!target || !target->Punched(is1HitPunch)) return;
    // Off and on again, which restarts it.
    hitParticle->SetActive(false);
    hitParticle->SetPosition(hit->point);
    hitParticle->SetActive(true);
    AudioManager::Instance()->PlaySFX("PunchHit");
}

void PlayerPunchScript::PunchingAnimDone() {
    isPunching = false;
    // Left running, the timer would free the hands in the middle of the next punch: with a timeOut
    // of 1, a punch done at 0.4 s and another begun at 0.6 s, the second would lose its lock at
    // 1.0 s.
    Cancel(ltID);
}

void PlayerPunchScript::PlaySwishSFXAnimEvent() { AudioManager::Instance()->PlaySFX("PunchSwish"); }

} // namespace quellora
