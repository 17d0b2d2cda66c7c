/*
 * Aims head and body through two constraints: their target lists say where to look, their weights
 * how strongly. Entering the trigger aims both at the player's dialogue camera and fades in the
 * parts that are switched on; leaving fades them out. Cut-scenes can set targets and fades
 * directly, with the reactions to the player turned off meanwhile.
 */
#include "game/story/characters/npc_rig_system.h"

#include "engine/animation/aim_constraint.h"
#include "game/player/player_script.h"

namespace quellora {

REGISTER_COMPONENT(NPCRigSystem);

namespace {
constexpr float kFadeInSeconds = 0.5f;
constexpr float kFadeOutSeconds = 0.25f;
} // namespace

void NPCRigSystem::Describe(Fields& fields) {
    fields.Required("headConstraint", headConstraint);
    fields.Required("bodyConstraint", bodyConstraint);
    fields.Value("onlyHead", onlyHead);
    fields.Value("onlyBody", onlyBody);
    fields.Value("useCustomWeight", useCustomWeight);
    fields.Value("headWeight", headWeight);
    fields.Value("bodyWeight", bodyWeight);
    fields.Operation("SetPlayerDetection", &NPCRigSystem::SetPlayerDetection);
    fields.Operation("PlayerTriggerEnter", &NPCRigSystem::PlayerTriggerEnter);
    fields.Operation("PlayerTriggerExit", &NPCRigSystem::PlayerTriggerExit);
    fields.Operation("RiggingBodyHeadAnimation", &NPCRigSystem::RiggingBodyHeadAnimation);
    fields.Operation("SetOnlyOneTarget", [this](Entity* target) { SetOnlyOneTarget(target); });
}

// Both weights start at zero, so nothing turns before the first fade. Detection is switched on
// here, which overrides a SetPlayerDetection call made earlier.
void NPCRigSystem::OnStart() {
    disablePlayerDetection = false;
    DisableHeadRigging();
    DisableBodyRigging();
}

void NPCRigSystem::PlayerTriggerEnter() {
    if (disablePlayerDetection) return;
    // Without a player the previous targets stay, and the fades below still run.
    if (const auto* player = PlayerScript::Existing()) SetOnlyOneTarget(player->dialogueCamera);
    if (onlyBody) RiggingBodyAnimation(false);
    if (onlyHead) RiggingHeadAnimation(false);
}

void NPCRigSystem::PlayerTriggerExit() {
    // With detection off, leaving does not fade out an aim that a cut-scene holds. The target
    // stays listed in either case.
    if (disablePlayerDetection) return;
    if (onlyBody) RiggingBodyAnimation(true);
    if (onlyHead) RiggingHeadAnimation(true);
}

void NPCRigSystem::RiggingBodyHeadAnimation(bool reverse) {
    RiggingBodyAnimation(reverse);
    RiggingHeadAnimation(reverse);
}

void NPCRigSystem::SetOnlyOneTarget(Entity* target, float defaultWeight) {
    headConstraint->targets = bodyConstraint->targets = {{target, defaultWeight}};
}

void NPCRigSystem::AddMoreTarget(Entity* target, float defaultWeight) {
    headConstraint->targets.push_back({target, defaultWeight});
    bodyConstraint->targets.push_back({target, defaultWeight});
}

void NPCRigSystem::RemoveATarget(Entity* target) {
    // Removes every entry for this target, so one that was added twice goes completely.
    const auto matches = [target](const AimTarget& entry) { return entry.target.Get() == target; };
    std::erase_if(headConstraint->targets, matches);
    std::erase_if(bodyConstraint->targets, matches);
}

// Goes to the full weight of 1 even when useCustomWeight is set; the custom weights apply to
// fades.
void NPCRigSystem::EnableHeadRigging() { headConstraint->weight = DefaultWeight; }

void NPCRigSystem::DisableHeadRigging() { headConstraint->weight = MinWeight; }

void NPCRigSystem::EnableBodyRigging() { bodyConstraint->weight = DefaultWeight; }

void NPCRigSystem::DisableBodyRigging() { bodyConstraint->weight = MinWeight; }

void NPCRigSystem::Fade(Ref<AimConstraint> constraint, TweenId& running, float customWeight, bool reverse) {
    // Two tweens on one weight would overwrite each other. The new one starts from the present
    // weight: leaving when the head is at 0.6 fades from 0.6 to 0 in a quarter of a second,
    // without a jump.
    Cancel(running);
    const float fullWeight = useCustomWeight ? customWeight : DefaultWeight;
    running = TweenValue(this, constraint->weight, reverse ? MinWeight : fullWeight,
                         reverse ? kFadeOutSeconds : kFadeInSeconds,
                         [constraint](float weight) { constraint->weight = weight; });
}

} // namespace quellora
