/*
 * Turns requests for a pose, a gait or a mood into parameters of the body's animator. MoveState
 * and IdleType say what the body does, a variant number says in which manner, and the reactions
 * are flags on top. Some parameters are written at once; others glide there through tweens whose
 * ids collect in ltID, so a request that cancels has to do so before it starts its own. Movements
 * and poses end by clearing the reactions. The face flags go to a second, optional animator and
 * are not touched by that.
 */
#include "game/story/characters/npc_animator_controller_script.h"

#include "engine/animation/animator.h"
#include "engine/base/random.h"

namespace quellora {

REGISTER_COMPONENT(NPCAnimatorControllerScript);

namespace {

// How many variants a random request chooses from.
constexpr int kStandingVariants = 4;
constexpr int kSittingVariants = 1;
constexpr int kWalkingVariants = 1;
constexpr int kRunningVariants = 2;
constexpr int kTalkingVariants = 4;
constexpr int kHappyVariants = 2;
constexpr int kAngryVariants = 2;

// Standing variants that mean something.
constexpr int kStandingCarrying = 1, kStandingOnStrike = 3;

// Values of "MoveState" and of "IdleType".
constexpr float kStill = 0, kWalking = 0.5f, kRunning = 1;
constexpr float kStanding = 0, kSitting = 1, kOnObstacle = 2, kDoingAction = 3;
/// The seated idle of a hand who rests.
constexpr float kSittingResting = 4;

// SwitchReaction keeps these exclusive by way of this list. A new reaction has to be added here,
// or movements and other reactions will not switch it off.
constexpr std::string_view kReactions[] = {"IsTalking", "IsHappy", "IsAngry", "IsInteracting"};

// A request that is not random gets `given` unchanged, even if the character has a fixed variant.
// In a random one the fixed variant wins over the draw: with 2 fixed the answer is 2. Without one,
// a count of 4 gives 0 to 3, and a count of 1 gives 0.
float Variant(bool isRandom, float given, int count, bool hasFixed = false, int fixed = 0) {
    if (!isRandom) return given;
    return static_cast<float>(hasFixed ? fixed : Random().Range(0, count));
}

} // namespace

void NPCAnimatorControllerScript::Describe(Fields& fields) {
    using Self = NPCAnimatorControllerScript;
    fields.Value("animController", animController);
    fields.Value("notRandomStandingIdle", notRandomStandingIdle);
    fields.Value("standingIdleAnimType", standingIdleAnimType);
    fields.Value("notRandomSittingIdle", notRandomSittingIdle);
    fields.Value("sittingIdleAnimType", sittingIdleAnimType);
    fields.Value("notRandomWalking", notRandomWalking);
    fields.Value("walkingAnimType", walkingAnimType);
    fields.Value("notRandomRunning", notRandomRunning);
    fields.Value("runningAnimType", runningAnimType);
    fields.Value("blendShapeAnimator", blendShapeAnimator);
    fields.Value("restSeat", restSeat);
    // Wired calls name the variant.
    fields.Operation("PlayIdleStanding", [this](int variant) { PlayIdleStanding(false, variant); });
    fields.Operation("PlayIdleSitting", [this](float variant) { PlayIdleSitting(false, variant); });
    fields.Operation("PlayWalking", [this](int variant) { PlayWalking(false, variant); });
    fields.Operation("PlayRunning", [this](int variant) { PlayRunning(false, variant); });
    // These four pass true, so wiring can start a reaction but not end it with the same call;
    // ResetAnimToDefaultIdleMoveState is the operation that ends it.
    fields.Operation("SetTalking", [this](int variant) { SetTalking(true, false, variant); });
    fields.Operation("SetHappy", [this](int variant) { SetHappy(true, false, variant); });
    fields.Operation("SetAngry", [this](int variant) { SetAngry(true, false, variant); });
    fields.Operation("SetInteracting", [this](int variant) { SetInteracting(true, false, variant); });
    fields.Operation("ResetAnimToDefaultIdleMoveState", &Self::ResetAnimToDefaultIdleMoveState);
    fields.Operation("PlayFallAnim", &Self::PlayFallAnim);
    fields.Operation("PlayStuckAnim", &Self::PlayStuckAnim);
    fields.Operation("SetBlendShapeSleeping", &Self::SetBlendShapeSleeping);
}

void NPCAnimatorControllerScript::OnCreate() {
    if (!animController) animController = Get<Animator>();
}

void NPCAnimatorControllerScript::ShowRestSeat(bool isShown) {
    if (restSeat) restSeat->SetActive(isShown);
}

void NPCAnimatorControllerScript::PlayIdleStanding(bool isRandom, int notRandomAnimType) {
    // Has to come first: a tween left from PlayIdleSitting would go on writing MoveState and
    // IdleType over the values set below.
    CancelAllLT();
    ShowRestSeat(false);
    animController->SetFloat("MoveState", kStill);
    animController->SetFloat("IdleType", kStanding);
    animController->SetFloat("IdleAnimTypes", Variant(isRandom, notRandomAnimType, kStandingVariants,
                                                      notRandomStandingIdle, standingIdleAnimType));
    ResetAnimToDefaultIdleMoveState();
}

void NPCAnimatorControllerScript::PlayIdleWaiting(int variant) {
    // Steps down by one from a reserved variant: 1 becomes 0 and 3 becomes 2, while 0 and 2 pass
    // unchanged.
    const bool isReserved = variant == kStandingCarrying || variant == kStandingOnStrike;
    PlayIdleStanding(false, isReserved ? variant - 1 : variant);
}

void NPCAnimatorControllerScript::PlayIdleSitting(bool isRandom, float notRandomAnimType) {
    CancelAllLT();
    // The body glides into the seat, unlike PlayIdleStanding, which jumps. The reset at the end
    // does not stop these tweens, because switching a reaction off cancels nothing.
    TweenParameter("MoveState", kStill);
    TweenParameter("IdleType", kSitting);
    // Comparing floats exactly works here because the variant is handed through without
    // arithmetic.
    ShowRestSeat(!isRandom && notRandomAnimType == kSittingResting);
    animController->SetFloat("SitAnimTypes", Variant(isRandom, notRandomAnimType, kSittingVariants,
                                                     notRandomSittingIdle, sittingIdleAnimType));
    ResetAnimToDefaultIdleMoveState();
}

void NPCAnimatorControllerScript::PlayWalking(bool isRandom, int notRandomAnimType) {
    ShowRestSeat(false);
    animController->SetFloat("MoveState", kWalking);
    animController->SetFloat("WalkAnimTypes",
                             Variant(isRandom, notRandomAnimType, kWalkingVariants, notRandomWalking, walkingAnimType));
    ResetAnimToDefaultIdleMoveState();
}

void NPCAnimatorControllerScript::PlayRunning(bool isRandom, int notRandomAnimType) {
    ShowRestSeat(false);
    animController->SetFloat("MoveState", kRunning);
    animController->SetFloat("RunAnimTypes",
                             Variant(isRandom, notRandomAnimType, kRunningVariants, notRandomRunning, runningAnimType));
    ResetAnimToDefaultIdleMoveState();
}

void NPCAnimatorControllerScript::PlayGrafitiAnim() {
    ShowRestSeat(false);
    animController->SetFloat("MoveState", kStill);
    animController->SetFloat("IdleType", kDoingAction);
    animController->SetFloat("IdleDoingAction", 0);
    ResetAnimToDefaultIdleMoveState();
}

void NPCAnimatorControllerScript::PlaySittingObstacle(int animType, bool isTweening) {
    ShowRestSeat(false);
    // All three parameters take the same route, so the pose either glides as a whole or jumps as a
    // whole. When it glides from standing, IdleType rises from 0 to 2 within a quarter of a
    // second.
    const std::pair<std::string_view, float> targets[] = {
        {"MoveState", kStill}, {"IdleType", kOnObstacle}, {"IdleSittingObstacle", animType}};
    for (const auto& [name, value] : targets) {
        if (isTweening) {
            TweenParameter(name, value);
        } else {
            animController->SetFloat(name, value);
        }
    }
    ResetAnimToDefaultIdleMoveState();
}

void NPCAnimatorControllerScript::SetTalking(bool isTalking, bool isRandom, int notRandomAnimType) {
    // Switching off ends here and leaves the variant as it was. Switching on cancels the running
    // tweens, so the tween for the new variant must start after this call.
    if (!SwitchReaction("IsTalking", isTalking)) return;
    TweenParameter("TalkingAnimTypes", Variant(isRandom, notRandomAnimType, kTalkingVariants));
}

void NPCAnimatorControllerScript::SetHappy(bool isHappy, bool isRandom, int notRandomAnimType) {
    if (!SwitchReaction("IsHappy", isHappy)) return;
    TweenParameter("HappyAnimTypes", Variant(isRandom, notRandomAnimType, kHappyVariants));
}

void NPCAnimatorControllerScript::SetAngry(bool isAngry, bool isRandom, int notRandomAnimType) {
    if (!SwitchReaction("IsAngry", isAngry)) return;
    TweenParameter("AngryAnimTypes", Variant(isRandom, notRandomAnimType, kAngryVariants));
}

void NPCAnimatorControllerScript::SetInteracting(bool isInteracting, bool isRandom, int notRandomAnimType) {
    if (!SwitchReaction("IsInteracting", isInteracting)) return;
    // An integer cannot glide, so it is written at once. A random request has no draw here and
    // gets 0.
    animController->SetInteger("InteractingAnimTypes", isRandom ? 0 : notRandomAnimType);
}

void NPCAnimatorControllerScript::SetInteractingSubType(float subtype) {
    animController->SetFloat("InteractingSubType", subtype);
}

// Clears the reactions and nothing else: MoveState, IdleType and the flags set through SetPose
// keep their values, which is why the movements can call it last.
void NPCAnimatorControllerScript::ResetAnimToDefaultIdleMoveState() {
    for (const std::string_view reaction : kReactions) SwitchReaction(reaction, false);
}

void NPCAnimatorControllerScript::ResetAllBlendShapeStates() {
    SetBlendShapeEyeClosed(false);
    SetBlendShapeAngry(false);
    SetBlendShapeSleeping(false);
    SetBlendShapeTalking(false);
}

float NPCAnimatorControllerScript::GetAnimationDuration(std::string_view animationName) const {
    return animController->ClipLength(animationName);
}

void NPCAnimatorControllerScript::CancelAllLT() {
    // Takes the ids out before the first Cancel, so the member is already empty while the loop
    // runs. Finished tweens are not removed from ltID on their own; their ids stay until this
    // call.
    for (const TweenId id : std::exchange(ltID, {})) Cancel(id);
}

void NPCAnimatorControllerScript::TweenParameter(std::string_view name, float to) {
    // The tween keeps `name` as a view, so the text must outlive it. The callers pass string
    // literals; a temporary string would leave the view dangling.
    const auto write = [this, name](float value) { animController->SetFloat(name, value); };
    // Starts from the current value, so a request that interrupts another carries on from where
    // the parameter stands.
    ltID.push_back(TweenValue(this, animController->GetFloat(name), to, BLEND_TREE_TWEEN_DUR, write).BoundTo(entity));
}

bool NPCAnimatorControllerScript::SwitchReaction(std::string_view reaction, bool isOn) {
    if (isOn) {
        CancelAllLT();
        // Calls back into this method with false for each reaction, which skips this branch, so
        // the recursion ends after one level. The wanted flag is set afterwards, or the reset
        // would clear it again.
        ResetAnimToDefaultIdleMoveState();
    }
    animController->SetBool(reaction, isOn);
    return isOn;
}

void NPCAnimatorControllerScript::SetPose(std::string_view name, bool value) {
    if (value) ShowRestSeat(false);
    animController->SetBool(name, value);
    // The pose flag is not among kReactions and so survives this. Ending a pose clears the
    // reactions as well.
    ResetAnimToDefaultIdleMoveState();
}

void NPCAnimatorControllerScript::SetFace(std::string_view name, bool value) {
    if (blendShapeAnimator) blendShapeAnimator->SetBool(name, value);
}

} // namespace quellora
