/*
 * Lets the player swing, block and parry. A secondary press starts a block, which ends by time or,
 * on a press of Interact, becomes a parry; without a block that press is a swing, which strikes
 * when its animation event arrives. DoParryOrBlock answers an attacker through a callback picked
 * by isParry and _timer. SetBlocking restarts that timer, so it measures first the block and then
 * the parry.
 */
#include "game/items/tools/baseball_bat.h"

#include "engine/animation/animator.h"
#include "engine/render/effects/particle_system.h"
#include "game/core/audio/audio_manager.h"
#include "game/events/combat/slow_motion_manager.h"
#include "game/items/tools/everyday_tools.h"
#include "game/player/health/player_health_system.h"
#include "game/player/player_script.h"

namespace quellora {

REGISTER_COMPONENT(BaseballBat);

void BaseballBat::Describe(Fields& fields) {
    MultiInteractablePickableWithAnimRaycastBaseClass::Describe(fields);
    fields.Value("damage", damage);
    fields.Value("damageReduction", damageReduction);
    fields.Value("returnDamagePercentage", returnDamagePercentage);
    fields.Value("blockFX", blockFX);
    fields.Value("parryFX", parryFX);
    fields.Value("hitFX", hitFX);
    fields.Required("hitLayer", hitLayer);
    fields.Value("_blockDuration", _blockDuration);
    fields.Value("_parryTreshold", _parryTreshold);
    fields.Value("slowmotionEffect", slowmotionEffect);
    fields.Value("useSlowmotion", useSlowmotion);
    fields.Operation("AnimParryDone", &BaseballBat::AnimParryDone);
}

float BaseballBat::ReturnDamagePercentage() const {
    const PlayerScript* player = PlayerScript::Existing();
    // A buff above 0 replaces the bat's own percentage and is not added to it: 150 gives 150,
    // while 0 gives the default of 100.
    return player && player->parryDmgReturnSkillBuff > 0 ? player->parryDmgReturnSkillBuff : returnDamagePercentage;
}

void BaseballBat::SetCurrentlyHeld(bool isHeld) {
    currentlyHeld = isHeld;
    // The animator may still be unset here; the flag is kept so that OnEnable can pass it on.
    if (anim) anim->SetBool("isIdle", isHeld);
}

void BaseballBat::OnEnable() {
    // Put away in the middle of a block, it must not come back still blocking.
    SetBlocking(false);
    AnimParryDone();
    anim->SetBool("isIdle", currentlyHeld);
}

void BaseballBat::SetBlocking(bool value) {
    isBlocking = value;
    _timer = 0;
    anim->SetBool("isBlocking", value);
}

void BaseballBat::Interact() {
    if (std::exchange(isInteracting, true)) return;
    if (!_isSecondaryInteracting) return anim->SetTrigger("Hit");
    // Restarts _timer, so the parry window counts from this press and not from the start of the
    // block.
    SetBlocking(false);
    isParry = true;
    anim->SetTrigger("Parry");
    anim->SetFloat("ParryStatus", 0);
}

void BaseballBat::SecondaryInteract() {
    if (isInteracting || _isSecondaryInteracting) return;
    _isSecondaryInteracting = true;
    SetBlocking(true);
}

void BaseballBat::OnUpdate() {
    MultiInteractablePickableWithAnimRaycastBaseClass::OnUpdate();
    if (isBlocking || isParry) _timer += Time().Delta();
    // A block ends by itself here, after 2 seconds by default, and frees the secondary action. A
    // parry also runs the timer but is ended by AnimParryDone.
    if (!isBlocking || _timer < _blockDuration) return;
    SetBlocking(false);
    AnimEventDoneSecondaryInteract();
}

void BaseballBat::AnimEventDoneInteract() {
    CheckRaycastAndInteract();
    isInteracting = false;
}

void BaseballBat::AnimParryDone() { isParry = _isSecondaryInteracting = isInteracting = false; }

void BaseballBat::CheckRaycastAndInteract() {
    const PlayerHealthSystem* health = PlayerHealthSystem::Existing();
    // A player without health left deals no blow, even if the swing's event still arrives.
    if (health && health->HealthPoint() <= 0) return;
    const RaycastHit hit = aim.Cast(hitLayer);
    TargetInteractablePickableBaseClass* target = aim.TargetOf(hit);
    if (!target) return;
    target->Interacted(damage);
    PlayEffectAt(hitFX, hit.point);
    AudioManager::Instance()->PlaySFX("bat-bonk");
}

void BaseballBat::ShowImpact(const ParticleSystem* effect) const {
    const RaycastHit hit = aim.Cast(hitLayer);
    PlayEffectAt(effect, hit.collider ? hit.point : Position());
}

void BaseballBat::DoParryOrBlock() {
    // The answer unless a case below changes it. With the default threshold of 0.5, a blow 0.3
    // seconds into a parry succeeds and one at 0.7 does not.
    Callback answer = onUnsuccessParry;
    if (!isParry) {
        ShowImpact(blockFX);
        AudioManager::Instance()->PlaySFXAtPoint("Bat_Block", Position());
        answer = onBlock;
    } else if (_timer < _parryTreshold) {
        anim->SetFloat("ParryStatus", 1);
        ShowImpact(parryFX);
        AudioManager::Instance()->PlaySFXAtPoint("Bat_Parry", Position());
        if (SlowMotionManager* slow = slowmotionEffect ? slowmotionEffect.Get() : FindComponent<SlowMotionManager>();
            useSlowmotion && slow)
            slow->SlowDownTime(0);
        answer = onSuccessParry;
    }
    // Cleared before the call, so that the answer can set callbacks for the next blow without
    // losing them.
    onSuccessParry = onUnsuccessParry = onBlock = nullptr;
    if (answer) answer(*this);
}

} // namespace quellora
