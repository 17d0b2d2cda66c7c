#pragma once

#include "game/core/simple_fsm.h"
#include "game/events/combat/enemy_base_class.h"

#include <vector>

namespace quellora {

class ParticleSystem;
class QuestDialogScript;

/// A thug who guards a post by day. He walks up to the player and demands money; paid, he leaves for the day;
/// refused, or punched, he fights. A calm thug gives up beyond his leash, walks back and heals; a punched one is wild
/// and follows anywhere. Beaten, he falls, vanishes in a puff and is gone for the day.
class EnemyPreman final : public EnemyBaseClass {
public:
    void Describe(Fields& fields) override;

    void Spawn(Entity& spawnPos, EnemySpawner* enemyspawner) override;
    void InitializeEnemy(bool reset) override;
    /// A uniformly drawn index of `payValue`, -1 for none.
    int GetPayValue() const;
    void onPlayerSighted() override;
    void ApproachTarget();
    void TalkToTarget();
    void StartDialogue();
    /// The options of his talk: true pays, false refuses.
    void GiveMoney(bool isGiven);
    void AttackTarget() override;
    void ReturnToSpawn();
    void OnPlayerDie();
    std::string GetRandomStartingDialog() const;
    std::string GetRandomEndingDialog() const;

    bool Punched(bool is1HitPunch) override;
    void TakeDamage(int value) override;
    void OnDead() override;
    void DealDamage() override { DealMeleeDamage(); }
    void Move() override;

    void walkToDespawnEnter() override;
    void walkToDespawnUpdate() override;
    void walkToSpawnEnter() override;
    void walkToSpawnUpdate() override;
    void approachTargetUpdate() override;
    void targetingEnter() override;
    void targetingUpdate() override;
    void punchingEnter() override { PlayAttackAnimation(false); }
    void punchingUpdate() override { FaceTarget(); }
    void heavyPunchingEnter() override { PlayAttackAnimation(true); }
    void heavyPunchingUpdate() override { FaceTarget(); }
    void flinchedEnter() override { BeginFlinch(); }
    void flinchedUpdate() override;
    void regeneratingEnter() override;
    void regeneratingUpdate() override;
    void deadEnter() override;
    void deadUpdate() override;

    EnemyState State() const { return _fsm.currentstate; }
    bool IsWild() const { return _isWild; }
    float RequestedPayAmount() const { return _requestedPayAmount; }

    /// Metres from the post beyond which a calm thug gives up.
    float maxChaseDistance = 10;
    /// Seconds he stands before walking back; above 0.
    float backToIdleDelay = 0;
    /// Hidden when the puff plays.
    Ref<Entity> premanModel;
    Ref<ParticleSystem> despawnParticle;
    /// The sums he may demand.
    std::vector<float> payValue;
    Ref<QuestDialogScript> dialogue;
    /// His post.
    Ref<Entity> spawner;

protected:
    std::string_view SwingSound() const override { return "Punch Swish"; }
    std::string_view HitSound() const override { return "Player Hit"; }
    void StartAttack(bool heavy) override;
    void ReturnToTargeting() override { _fsm.ChangeState(EnemyState::Targeting); }
    void EnterFlinched() override { _fsm.ChangeState(EnemyState::Flinched); }
    void OnParried(int damageTaken, float unrounded) override;

private:
    void OnUpdate() override;
    void OnDestroy() override;
    bool CanMove() const;
    void FaceTarget();
    float DistanceToPost() const;
    /// One tick of healing; true once he is whole again.
    bool Heal();
    void ListenToCutscenes();
    void StopListeningToCutscenes();
    void SetWild(bool value);

    simpleFSM<EnemyState> _fsm;
    bool _waitToReturnToSpawn = false;
    bool _hasInteractWithPlayer = false;
    bool _isWaitingForDespawn = false;
    bool _isWild = false;
    bool _onReachDespawnPoint = false;
    float _requestedPayAmount = 0;
    bool _isDialogueStarted = false;
    bool isPayDrawn = false;
    bool listensToCutscenes = false;
    bool listensToPlayerDeath = false;
};

/// A thug staged by a scene: first he only talks, then the scene turns him into a fighting one.
class EnemyPremanSementara final : public Component {
public:
    void Describe(Fields& fields) override;

    void StartDialouge();
    void InitEnemyPreman();

    Ref<QuestDialogScript> dialouge;
    Ref<Entity> dialoguePreman;
    Ref<Entity> enemyPreman;
};

} // namespace quellora
