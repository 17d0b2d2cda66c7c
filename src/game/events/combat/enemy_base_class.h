#pragma once

#include "engine/base/asset.h"
#include "engine/timing/routine.h"
#include "game/items/tools/tool_targets.h"
#include "game/player/hands/player_punch_script.h"
#include "game/ui/effects/look_at_cam_script.h"

namespace quellora {

class AlphaGroup;
class AnimationOpenClose;
class BaseballBat;
class BuffManager;
class Collider;
class EnemyAnimationController;
class EnemySpawner;
class Label;
class LanguageText;
class NavAgent;
class RagdollController;
class Slider;

/// What one kind of enemy is made of.
class EnemyStatConfiguration final : public Asset {
public:
    void Describe(Fields& fields) override;

    /// A text id, shown on the boss bar.
    std::string enemyName;
    int healthPoint = 0;
    int baseDamage = 0;
    int heavyDamage = 0;
    /// Each tick of regeneration.
    int healPerSecond = 0;
    float attackInterval = 0;
    /// Divides the interval.
    float attackSpeed = 1;
    /// Shows the HUD's boss bar instead of its own.
    bool isBoss = false;
};

/// The bar that floats over an ordinary enemy.
class EnemyHealthDisplay final : public LookAtCamScript {
public:
    void Describe(Fields& fields) override;

    void DisplayHealth();
    void HideHealth(bool instant);
    void SetHP(float value);
    void UpdateHealthUI(float value);
    bool IsHealthBarActive() const { return isHealthBarActive; }

private:
    Ref<Slider> healthSlider;
    Ref<AnimationOpenClose> uiAnimator;
    Ref<AlphaGroup> canvasGroup;
    bool isHealthBarActive = false;
};

/// The HUD's one boss bar, with the boss's name and health.
class EnemyBossHealthDisplay final : public Component {
public:
    void Describe(Fields& fields) override;

    void DisplayHealth();
    void HideHealth(bool instant);
    void SetBossHP(int value, const std::string& enemyName);
    void UpdateBossHealthUI(int value);

private:
    void OnStart() override;
    void ShowNumbers();

    Ref<LanguageText> nameTag;
    Ref<Label> healtText;
    Ref<Slider> healthSlider;
    Ref<AnimationOpenClose> uiAnimator;
    Ref<AlphaGroup> canvasGroup;
};

/// Where the bat reaches an enemy: it passes the bat's damage on.
class EnemyTargetInteractable final : public TargetInteractablePickableBaseClass {
public:
    void Describe(Fields& fields) override;
    void Interacted(std::optional<int> param) override;

    Event<int> OnInteract;
};

/// Every character that fights the player. A subclass owns the state machine over its own states and binds them to
/// the handlers below; the base keeps the health, the bars, moving and turning, and the melee rules that the
/// punching enemies share.
class EnemyBaseClass : public Component, public IPunchableObject {
public:
    /// The damage of one punch of the player's fist.
    static constexpr int punchedDamage = 1;

    enum class EnemyState {
        Idle,
        WalkToDespawn,
        WalkToSpawn,
        ApproachTarget,
        Targeting,
        Punching,
        HeavyPunching,
        Shooting,
        ChargingAbility,
        Flinched,
        Regenerating,
        Stunned,
        Dead,
    };

    void Describe(Fields& fields) override;

    virtual void walkToDespawnEnter() {}
    virtual void walkToDespawnUpdate() {}
    virtual void walkToSpawnEnter() {}
    virtual void walkToSpawnUpdate() {}
    virtual void approachTargetUpdate() {}
    virtual void targetingEnter() {}
    virtual void targetingUpdate() {}
    virtual void punchingEnter() {}
    virtual void punchingUpdate() {}
    virtual void heavyPunchingEnter() {}
    virtual void heavyPunchingUpdate() {}
    virtual void flinchedEnter() {}
    virtual void flinchedUpdate() {}
    virtual void regeneratingEnter() {}
    virtual void regeneratingUpdate() {}
    virtual void deadEnter() {}
    virtual void deadUpdate() {}
    virtual void shootingEnter() {}
    virtual void shootingUpdate() {}
    virtual void chargingAbilityEnter() {}
    virtual void chargingAbilityUpdate() {}
    virtual void chargingAbilityExit() {}
    virtual void stunnedUpdate() {}
    virtual void stunnedExit() {}
    /// Starts fighting the player.
    virtual void AttackTarget() {}
    /// Places the enemy on the point, turned like it.
    virtual void Spawn(Entity& spawnPos, EnemySpawner* spawner);
    /// The movement step of a frame.
    virtual void Move() {}
    /// The player came into the guarded area.
    virtual void onPlayerSighted() {}
    /// Only while fighting, and never once dead.
    virtual void TakeDamage(int value);
    virtual void OnDead() {}
    /// The enemy's blow reaches the player.
    virtual void DealDamage() {}
    /// Copies the stats, and sets the bar up hidden (a boss's shown unless it is a reset).
    virtual void InitializeEnemy(bool reset);

    /// The player's fist: 1 damage while punchable. It always counts as a hit.
    bool Punched(bool is1HitPunch) override;
    /// Bosses keep their own flag.
    virtual bool IsEnemyDead() const { return isDead; }
    /// Seconds between attacks; 1 without stats.
    float GetAttackTime() const;
    /// Turns about the vertical axis, a little each frame.
    void LookAtTarget(const Entity& towards);
    /// Walks after it, asking for its position again every `setDestinationInterval`.
    void SetDestinationToTarget(Entity& towards);
    void StopMoving(bool isSitting);
    /// Glides onto the point in half a second.
    void SnapToPosition(const Entity& position);
    void TeleportToPos(const Entity& position);
    void SetInvincible(bool value) { invincible = value; }

    Ref<EnemyStatConfiguration> stat;
    Ref<EnemyAnimationController> animator;
    Ref<NavAgent> nmAgent;
    float turnRate = 2;
    float defaultSpeed = 1.5f;
    float mobileSpeed = 3;
    float setDestinationInterval = 0.5f;
    /// Nearer than this, in the ground plane, the target is in reach.
    float distanceToTarget = 0.75f;
    Ref<EnemyHealthDisplay> healthDisplay;
    float despawnDelay = 0;
    Ref<Collider> hitBox;
    /// The enemy's buffs.
    Ref<BuffManager> buffManager;
    Ref<RagdollController> ragdollController;
    /// The spawner that made the enemy, set by the subclass's Spawn.
    Ref<EnemySpawner> enemySpawner;
    bool invincible = false;
    Ref<Entity> target;
    bool targetInRange = false;
    bool isDead = false;
    int maxHealth = 0;
    int health = 0;
    int damage = 0;
    int heavyDamage = 0;
    int healPerSec = 0;
    float attackSpeed = 0;
    float attackInterval = 0;
    bool isCombating = false;
    bool isPunchable = false;

protected:
    /// The boss bar of the HUD, or null.
    static EnemyBossHealthDisplay* BossBar();
    /// In the ground plane.
    float DistanceTo(const Entity& other) const;
    bool IsTargetInReach() const { return target && DistanceTo(*target) < distanceToTarget; }

    // The melee rules. A punching subclass calls them from its handlers and answers the hooks below.

    /// Entering targeting: draws the next attack and its timer, unless one is drawn already.
    void ChooseAttack();
    /// Targeting, every frame: turns to the target, and answers whether the attack starts now.
    bool IsAttackDue();
    /// Whether he squares up without striking: while the lesson on how to fight is read, until he is hit himself.
    bool IsHeldByTheLesson() const;
    /// The attack clip's three moments.
    void OnAttackAnimStart();
    void OnPunchDealDamage();
    void OnAttackAnimDone();
    /// The blow reaches the player, or the bat that is raised against it.
    void DealMeleeDamage();
    /// After damage: flinches once between two of its own blows. `currentState` is the subclass's.
    void FlinchIfAllowed(int currentState);
    /// Entering the flinched state.
    void BeginFlinch();
    /// The flinched state, every frame: true once the flinch is over.
    bool IsFlinchOver();
    /// The shared step of `Move`: stands in reach, or follows.
    void ChaseTarget();

    virtual std::string_view SwingSound() const { return {}; }
    virtual std::string_view HitSound() const { return {}; }
    virtual void StartAttack(bool /*heavy*/) {}
    virtual void ReturnToTargeting() {}
    virtual void EnterFlinched() {}
    /// The enemy's share of a parried blow; the order of damage and flinch is the subclass's.
    virtual void OnParried(int /*damageTaken*/, float /*unrounded*/) {}
    // The animations of ordinary enemies; bosses answer with their own.
    virtual void PlayAttackAnimation(bool heavy);
    virtual void StopAttackAnimation();
    virtual void PlayFlinchAnimation();
    virtual float FlinchLength() const;
    virtual void PlayCombatIdle();
    virtual void PlayCombatMove();

    /// The damage that the current attack does.
    int AttackDamage() const { return attackType == 1 ? heavyDamage : damage; }
    void AttackBlocked(const BaseballBat& bat);
    void AttackParry(const BaseballBat& bat);
    void FailedParry();

    float heavyAttackChance = 0;
    /// 0 normal, 1 heavy.
    int attackType = 0;
    bool isAttackTypeSet = false;
    bool canFlinched = false;
    int lastState = 0;
    /// The countdown of the current state.
    float _timer = 0;

private:
    RoutineId destinationRoutine{};
};

} // namespace quellora
