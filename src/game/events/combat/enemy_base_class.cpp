/*
 * Keeps the health, bars, movement and melee cycle that enemies share, and leaves the states
 * themselves to subclasses. In the cycle, ChooseAttack draws an attack and its delay, IsAttackDue
 * counts the delay down while the target is in range, and the clip's events then land the blow and
 * return to targeting. Damage goes the other way, from TakeDamage to the bar and, at zero health,
 * to OnDead. The attack delay and the flinch share `_timer`, so only one of them can run at a
 * time. InitializeEnemy must run before a fight, because it copies the stats.
 */
#include "game/events/combat/enemy_base_class.h"

#include "engine/base/random.h"
#include "engine/base/strings.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/timing/clock.h"
#include "engine/timing/tween.h"
#include "engine/ui/alpha_group.h"
#include "engine/ui/slider.h"
#include "game/core/audio/audio_manager.h"
#include "game/events/combat/buff_manager.h"
#include "game/events/combat/enemy_animation_controller.h"
#include "game/events/combat/how_to_fight.h"
#include "game/items/tools/baseball_bat.h"
#include "game/player/controller/ragdoll_controller.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/player/health/player_health_system.h"
#include "game/player/player_script.h"
#include "game/ui/animation/animation_open_close.h"
#include "game/ui/localization/language_text.h"
#include "game/ui/screens/game_ui_screens_manager.h"

#include <fmt/format.h>

namespace quellora {

REGISTER_ASSET(EnemyStatConfiguration);
REGISTER_COMPONENT(EnemyBaseClass);
REGISTER_COMPONENT(EnemyHealthDisplay);
REGISTER_COMPONENT(EnemyBossHealthDisplay);
REGISTER_COMPONENT(EnemyTargetInteractable);

namespace {

constexpr float kSnapSeconds = 0.5f;
constexpr std::string_view kFlinchClip = "NPC Enemy Flinched";

/// The bat in the player's hand while it is raised against a blow.
BaseballBat* RaisedBat() {
    // Null at any step, whether there is no player, no pickup script, an empty hand or another
    // item, means that the blow goes to the player directly.
    const PlayerScript* player = PlayerScript::Existing();
    Entity* held = player && player->pickupScript ? player->pickupScript->GetCurrHeldItem() : nullptr;
    BaseballBat* bat = held ? held->Get<BaseballBat>() : nullptr;
    return bat && (bat->IsBlocking() || bat->IsParry()) ? bat : nullptr;
}

/// A share of a damage, in single precision, to the even neighbour on a tie.
int ShareOf(float percentage, float value) { return static_cast<int>(RoundToEven(percentage / 100.0f * value)); }

} // namespace

void EnemyStatConfiguration::Describe(Fields& fields) {
    fields.Value("enemyName", enemyName);
    fields.Value("healthPoint", healthPoint);
    fields.Value("baseDamage", baseDamage);
    fields.Value("heavyDamage", heavyDamage);
    fields.Value("healPerSecond", healPerSecond);
    fields.Value("attackInterval", attackInterval);
    fields.Value("attackSpeed", attackSpeed);
    fields.Value("isBoss", isBoss);
}

void EnemyHealthDisplay::Describe(Fields& fields) {
    fields.Required("healthSlider", healthSlider);
    fields.Required("uiAnimator", uiAnimator);
    fields.Required("canvasGroup", canvasGroup);
    fields.Operation("DisplayHealth", &EnemyHealthDisplay::DisplayHealth);
    fields.Operation("HideHealth", &EnemyHealthDisplay::HideHealth);
}

void EnemyHealthDisplay::DisplayHealth() {
    uiAnimator->AnimationOpen();
    isHealthBarActive = true;
}

void EnemyHealthDisplay::HideHealth(bool instant) {
    if (instant) {
        canvasGroup->SetAlpha(0);
        isHealthBarActive = false;
        return;
    }
    // The flag stays true until the closing animation ends, so IsHealthBarActive still answers
    // true while the bar is closing.
    uiAnimator->AnimationClose({}, {}, [this] { isHealthBarActive = false; });
}

void EnemyHealthDisplay::SetHP(float value) {
    // Both get the same number, so the bar starts full. The new maximum goes in first, so that the
    // value is not set against the old one.
    healthSlider->SetMaxValue(value);
    healthSlider->SetValue(value);
}

void EnemyHealthDisplay::UpdateHealthUI(float value) { healthSlider->SetValue(value); }

void EnemyBossHealthDisplay::Describe(Fields& fields) {
    fields.Required("nameTag", nameTag);
    fields.Required("healtText", healtText);
    fields.Required("healthSlider", healthSlider);
    fields.Required("uiAnimator", uiAnimator);
    fields.Required("canvasGroup", canvasGroup);
    fields.Operation("DisplayHealth", &EnemyBossHealthDisplay::DisplayHealth);
    fields.Operation("HideHealth", &EnemyBossHealthDisplay::HideHealth);
}

void EnemyBossHealthDisplay::OnStart() { canvasGroup->SetAlpha(0); }

void EnemyBossHealthDisplay::DisplayHealth() { uiAnimator->AnimationOpen(); }

void EnemyBossHealthDisplay::HideHealth(bool instant) {
    if (instant) return canvasGroup->SetAlpha(0);
    uiAnimator->AnimationClose();
}

void EnemyBossHealthDisplay::SetBossHP(int value, const std::string& enemyName) {
    nameTag->SetStringIDText(enemyName);
    healthSlider->SetMaxValue(static_cast<float>(value));
    healthSlider->SetValue(static_cast<float>(value));
    ShowNumbers();
}

void EnemyBossHealthDisplay::UpdateBossHealthUI(int value) {
    healthSlider->SetValue(static_cast<float>(value));
    ShowNumbers();
}

void EnemyBossHealthDisplay::ShowNumbers() {
    // Reads the numbers back from the slider, so the callers have to update the slider first.
    healtText->SetText(fmt::format("{}/{}", FloatText(healthSlider->Value()), FloatText(healthSlider->MaxValue())));
}

void EnemyTargetInteractable::Describe(Fields& fields) {
    TargetInteractablePickableBaseClass::Describe(fields);
    fields.Value("OnInteract", OnInteract);
}

void EnemyTargetInteractable::Interacted(std::optional<int> param) {
    // A hit that carries no damage value raises nothing.
    if (param) OnInteract.Invoke(*param);
}

void EnemyBaseClass::Describe(Fields& fields) {
    fields.Value("stat", stat);
    fields.Value("animator", animator);
    fields.Value("nmAgent", nmAgent);
    fields.Value("turnRate", turnRate);
    fields.Value("defaultSpeed", defaultSpeed);
    fields.Value("mobileSpeed", mobileSpeed);
    fields.Value("setDestinationInterval", setDestinationInterval);
    fields.Value("distanceToTarget", distanceToTarget);
    fields.Value("healthDisplay", healthDisplay);
    fields.Value("despawnDelay", despawnDelay);
    fields.Value("hitBox", hitBox);
    fields.Value("buffManager", buffManager);
    fields.Value("ragdollController", ragdollController);
    fields.Value("heavyAttackChance", heavyAttackChance);
    fields.Value("health", health);
    fields.Value("isCombating", isCombating);
    fields.Value("isPunchable", isPunchable);
    fields.Operation("InitializeEnemy", &EnemyBaseClass::InitializeEnemy);
    fields.Operation("TakeDamage", &EnemyBaseClass::TakeDamage);
    fields.Operation("AttackTarget", [this] { AttackTarget(); });
    fields.Operation("onPlayerSighted", [this] { onPlayerSighted(); });
    fields.Operation("OnAttackAnimStart", &EnemyBaseClass::OnAttackAnimStart);
    fields.Operation("OnPunchDealDamage", &EnemyBaseClass::OnPunchDealDamage);
    // Both clips' events share one handler, because AttackDamage tells the light blow from the
    // heavy one by `attackType`.
    fields.Operation("OnHeavyPunchDealDamage", &EnemyBaseClass::OnPunchDealDamage);
    fields.Operation("OnAttackAnimDone", &EnemyBaseClass::OnAttackAnimDone);
}

void EnemyBaseClass::InitializeEnemy(bool reset) {
    isPunchable = false;
    // Without stats the health and damage fields keep their former values, and no bar is touched.
    if (!stat) return;
    maxHealth = health = stat->healthPoint;
    damage = stat->baseDamage;
    heavyDamage = stat->heavyDamage;
    healPerSec = stat->healPerSecond;
    attackSpeed = stat->attackSpeed;
    attackInterval = stat->attackInterval;
    if (stat->isBoss) {
        EnemyBossHealthDisplay* bar = BossBar();
        if (!bar) return;
        bar->SetBossHP(health, stat->enemyName);
        if (reset)
            bar->HideHealth(false);
        else
            bar->DisplayHealth();
    } else if (healthDisplay) {
        healthDisplay->SetHP(static_cast<float>(stat->healthPoint));
        healthDisplay->HideHealth(true);
    }
}

void EnemyBaseClass::TakeDamage(int value) {
    // A dead enemy stays dead: another hit must not raise its death again.
    if (!isCombating || IsEnemyDead()) return;
    health -= value;
    if (stat && stat->isBoss) {
        if (EnemyBossHealthDisplay* bar = BossBar()) bar->UpdateBossHealthUI(health);
    } else if (healthDisplay) {
        healthDisplay->UpdateHealthUI(static_cast<float>(health));
    }
    // Health is whole, so below 1 means used up: 3 health and a hit of 5 give -2, which is set to
    // 0 before OnDead runs.
    if (health >= 1) return;
    health = 0;
    // `isDead` is not set here. The subclass has to make IsEnemyDead answer true from here on, or
    // the next hit would run OnDead again.
    OnDead();
    EndHowToFight();
}

// An interval of 3 at speed 1.5 gives 2 seconds. The divisor is the copied field, which is 0 until
// InitializeEnemy has run.
float EnemyBaseClass::GetAttackTime() const { return stat ? attackInterval / attackSpeed : 1; }

void EnemyBaseClass::LookAtTarget(const Entity& towards) {
    const Vec3 direction = Flat(towards.Position() - Position());
    // Straight above or below the target no direction is left in the ground plane, so the enemy
    // keeps its rotation.
    if (direction == Vec3{}) return;
    // Covers a share of the remaining turn each frame, so the turn slows towards its end: at rate
    // 2 and a frame of 0.02 s the share is 4 percent.
    entity->SetRotation(Lerp(entity->Rotation(), LookRotation(direction), Time().Delta() * turnRate));
}

void EnemyBaseClass::SetDestinationToTarget(Entity& towards) {
    target = &towards;
    nmAgent->SetEnabled(true);
    // Ends the loop of an earlier call, so that only one loop steers the agent.
    StopRoutine(destinationRoutine);
    destinationRoutine = StartRoutine([this]() -> Routine {
        while (true) {
            // Reads `target` anew each round: a moving or changed target is followed, and a
            // cleared one gets no new destination.
            if (target) nmAgent->SetDestination(target->Position());
            co_await Seconds(setDestinationInterval);
        }
    });
}

void EnemyBaseClass::StopMoving(bool) {
    // The loop stops before the agent is disabled, or it would go on giving destinations to a
    // disabled agent.
    StopRoutine(destinationRoutine);
    nmAgent->SetEnabled(false);
}

void EnemyBaseClass::SnapToPosition(const Entity& position) {
    // The point's position and rotation are read once, at the call; if the point moves during the
    // glide, the enemy does not follow it.
    TweenProperty(
        this, [this] { return Position(); }, position.Position(), kSnapSeconds,
        [this](Vec3 at) { entity->SetPosition(at); });
    TweenProperty(
        this, [this] { return entity->Rotation(); }, position.Rotation(), kSnapSeconds,
        [this](Quat at) { entity->SetRotation(at); });
}

void EnemyBaseClass::TeleportToPos(const Entity& position) {
    // An enabled agent has to make the jump itself; otherwise the entity is placed directly.
    if (nmAgent && nmAgent->IsEnabled())
        nmAgent->Warp(position.Position());
    else
        entity->SetPosition(position.Position());
    entity->SetRotation(position.Rotation());
}

void EnemyBaseClass::Spawn(Entity& spawnPos, EnemySpawner*) {
    entity->SetPosition(spawnPos.Position());
    entity->SetEuler(spawnPos.Euler());
}

EnemyBossHealthDisplay* EnemyBaseClass::BossBar() { return GameUIScreensManager::Find<EnemyBossHealthDisplay>(); }

float EnemyBaseClass::DistanceTo(const Entity& other) const { return glm::length(Flat(other.Position() - Position())); }

void EnemyBaseClass::ChooseAttack() {
    // Coming back to targeting keeps an attack that is already drawn. If a flinch came between, it
    // has run `_timer` down, so that attack is due as soon as the target is in range.
    if (isAttackTypeSet) return;
    const int draw = Random().Range(0, 100);
    // With a chance of 30, a draw of 29 is heavy and a draw of 30 is not; with a chance of 0 no
    // draw is heavy.
    attackType = heavyAttackChance > static_cast<float>(draw) ? 1 : 0;
    isAttackTypeSet = true;
    _timer = GetAttackTime();
}

// The first damage takes health below the maximum and ends the hold, even if the lesson is still
// open.
bool EnemyBaseClass::IsHeldByTheLesson() const { return health >= maxHealth && IsTellingHowToFight(); }

bool EnemyBaseClass::IsAttackDue() {
    if (target) LookAtTarget(*target);
    // Out of range or during the lesson the countdown pauses where it is; it does not start over.
    if (!targetInRange) return false;
    if (IsHeldByTheLesson()) return false;
    // Once the time is up the answer stays true on each call until the blow clears
    // `isAttackTypeSet`, so the subclass has to leave targeting when it gets it.
    if (_timer <= 0) return isAttackTypeSet;
    _timer -= Time().Delta();
    return _timer <= 0;
}

void EnemyBaseClass::OnAttackAnimStart() {
    if (!SwingSound().empty()) AudioManager::Instance()->PlaySFXAtPoint(SwingSound(), Position());
}

void EnemyBaseClass::OnPunchDealDamage() {
    // Reach is measured when the blow lands, not when the swing starts, so a player who has
    // stepped back in time is missed. The attack is spent either way.
    if (IsTargetInReach()) DealDamage();
    isAttackTypeSet = false;
    // Each blow of its own, landed or missed, allows one more flinch; BeginFlinch takes the
    // permission away again.
    canFlinched = true;
}

void EnemyBaseClass::OnAttackAnimDone() {
    StopAttackAnimation();
    // An enemy that died during its swing must not be brought back into targeting by the end of
    // the clip.
    if (!IsEnemyDead()) ReturnToTargeting();
}

void EnemyBaseClass::DealMeleeDamage() {
    if (BaseballBat* bat = RaisedBat()) {
        // All three answers are set before DoParryOrBlock, so that the bat reports to this enemy
        // and not to one that struck earlier.
        bat->onSuccessParry = [this](BaseballBat& raised) { AttackParry(raised); };
        bat->onUnsuccessParry = [this](BaseballBat&) { FailedParry(); };
        bat->onBlock = [this](BaseballBat& raised) { AttackBlocked(raised); };
        return bat->DoParryOrBlock();
    }
    if (!HitSound().empty()) AudioManager::Instance()->PlaySFXAtPoint(HitSound(), Position());
    if (auto* health = PlayerHealthSystem::Existing()) health->ReduceHealth(static_cast<float>(AttackDamage()), false);
}

void EnemyBaseClass::AttackBlocked(const BaseballBat& bat) {
    // Rounds to a whole number, with ties going to the even one: at 50 percent, a blow of 5 gives
    // 2.5 and costs the player 2, while a blow of 7 gives 3.5 and costs 4.
    const int blocked = ShareOf(static_cast<float>(bat.damageReduction), static_cast<float>(AttackDamage()));
    if (auto* health = PlayerHealthSystem::Existing()) health->ReduceHealth(static_cast<float>(blocked), true);
}

void EnemyBaseClass::FailedParry() {
    if (auto* health = PlayerHealthSystem::Existing()) health->ReduceHealth(static_cast<float>(AttackDamage()), false);
}

void EnemyBaseClass::AttackParry(const BaseballBat& bat) {
    // The returned damage comes from the bat's own damage, not from the enemy's blow. At 50
    // percent of a bat damage of 5, the subclass gets both the rounded 2 and the exact 2.5.
    const float unrounded = bat.ReturnDamagePercentage() / 100.0f * static_cast<float>(bat.damage);
    OnParried(static_cast<int>(RoundToEven(unrounded)), unrounded);
}

void EnemyBaseClass::FlinchIfAllowed(int currentState) {
    if (!canFlinched) return;
    StopAttackAnimation();
    // Recorded before EnterFlinched, which is where the subclass changes its state.
    lastState = currentState;
    EnterFlinched();
}

void EnemyBaseClass::BeginFlinch() {
    StopMoving(false);
    canFlinched = false;
    PlayFlinchAnimation();
    // Overwrites whatever was left of the attack delay.
    _timer = FlinchLength();
}

bool EnemyBaseClass::IsFlinchOver() {
    // Only a positive clip length ends it.
    if (_timer <= 0) return false;
    _timer -= Time().Delta();
    return _timer <= 0;
}

bool EnemyBaseClass::Punched(bool) {
    if (isPunchable) TakeDamage(punchedDamage);
    return true;
}

void EnemyBaseClass::ChaseTarget() {
    if (!target) return;
    if (IsTargetInReach()) {
        // IsAttackDue reads this flag and does not measure for itself, so attacks come due only if
        // this step keeps running during targeting.
        targetInRange = true;
        StopMoving(false);
        PlayCombatIdle();
        return;
    }
    targetInRange = false;
    // Sets up the following anew on each call out of reach, which also enables the agent again
    // after StopMoving.
    SetDestinationToTarget(*target);
    PlayCombatMove();
}

void EnemyBaseClass::PlayAttackAnimation(bool heavy) {
    if (animator) animator->PlayAttackAnim(heavy);
}

void EnemyBaseClass::StopAttackAnimation() {
    if (animator) animator->StopAttackAnim();
}

void EnemyBaseClass::PlayFlinchAnimation() {
    if (animator) animator->PlayFlincedAnim();
}

// Without an animator the answer is 0, while IsFlinchOver needs a length above 0 to end the
// flinch, so such an enemy has to answer with a length of its own.
float EnemyBaseClass::FlinchLength() const { return animator ? animator->GetAnimationDuration(kFlinchClip) : 0; }

void EnemyBaseClass::PlayCombatIdle() {
    if (animator) animator->PlayIdleAnim(true);
}

void EnemyBaseClass::PlayCombatMove() {
    // In combat only the first argument counts; PlayMoveAnim reads the second one outside combat.
    if (animator) animator->PlayMoveAnim(true, true);
}

} // namespace quellora
