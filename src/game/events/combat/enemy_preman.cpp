/*
 * Runs a guard who asks the player for money and fights when refused or hit. OnUpdate lets the
 * state machine decide what he does, then Move steers him in the states that CanMove allows.
 * Sightings, talk options, punches and cutscene starts reach him as calls that change the state.
 * Waiting, healing and despawning share one _timer, so a state that uses it sets it on entry.
 * Being wild is noted in _isWild for this thug and in GameManager for the others to see.
 */
#include "game/events/combat/enemy_preman.h"

#include "engine/animation/animator.h"
#include "engine/base/random.h"
#include "engine/base/strings.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/render/effects/particle_system.h"
#include "engine/timing/clock.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/game_input_manager.h"
#include "game/core/game_manager.h"
#include "game/events/combat/enemy_animation_controller.h"
#include "game/events/combat/enemy_spawner.h"
#include "game/events/combat/how_to_fight.h"
#include "game/player/controller/player.h"
#include "game/player/controller/ragdoll_controller.h"
#include "game/player/health/player_health_system.h"
#include "game/player/player_script.h"
#include "game/story/dialogue/quest_dialog_script.h"

namespace quellora {

REGISTER_COMPONENT(EnemyPreman);
REGISTER_COMPONENT(EnemyPremanSementara);

namespace {

constexpr float kWildAngularSpeed = 1000;
// Seconds between two heals; at 1, healPerSec really is an amount per second.
constexpr float kHealTick = 1;

Entity* PlayerBody() {
    const PlayerScript* player = PlayerScript::Existing();
    return player && player->playerMovementScript ? player->playerMovementScript->GetEntity() : nullptr;
}

void SetPremanWild(bool value) {
    if (auto* game = GameManager::Existing()) game->isPremanWild = value;
}

bool IsPremanWild() {
    const GameManager* game = GameManager::Existing();
    return game && game->isPremanWild;
}

} // namespace

void EnemyPreman::Describe(Fields& fields) {
    EnemyBaseClass::Describe(fields);
    fields.Value("maxChaseDistance", maxChaseDistance);
    fields.Value("backToIdleDelay", backToIdleDelay);
    fields.Value("premanModel", premanModel);
    fields.Value("despawnParticle", despawnParticle);
    fields.Value("payValue", payValue);
    fields.Value("dialogue", dialogue);
    fields.Operation("GiveMoney", &EnemyPreman::GiveMoney);
    fields.Operation("ReturnToSpawn", &EnemyPreman::ReturnToSpawn);
}

void EnemyPreman::Spawn(Entity& spawnPos, EnemySpawner* enemyspawner) {
    EnemyBaseClass::Spawn(spawnPos, enemyspawner);
    spawner = &spawnPos;
    enemySpawner = enemyspawner;
    InitializeEnemy(false);
}

void EnemyPreman::InitializeEnemy(bool reset) {
    EnemyBaseClass::InitializeEnemy(reset);
    // Each state has an enter and an update callback. Idle has neither, so he stays in it until a
    // call such as a sighting or a punch moves him on.
    _fsm.Initialize({
        {EnemyState::Idle, {}},
        {EnemyState::WalkToDespawn, {[this] { walkToDespawnEnter(); }, [this] { walkToDespawnUpdate(); }}},
        {EnemyState::WalkToSpawn, {[this] { walkToSpawnEnter(); }, [this] { walkToSpawnUpdate(); }}},
        {EnemyState::ApproachTarget, {{}, [this] { approachTargetUpdate(); }}},
        {EnemyState::Targeting, {[this] { targetingEnter(); }, [this] { targetingUpdate(); }}},
        {EnemyState::Punching, {[this] { punchingEnter(); }, [this] { punchingUpdate(); }}},
        {EnemyState::HeavyPunching, {[this] { heavyPunchingEnter(); }, [this] { heavyPunchingUpdate(); }}},
        {EnemyState::Flinched, {[this] { flinchedEnter(); }, [this] { flinchedUpdate(); }}},
        {EnemyState::Regenerating, {[this] { regeneratingEnter(); }, [this] { regeneratingUpdate(); }}},
        {EnemyState::Dead, {[this] { deadEnter(); }, [this] { deadUpdate(); }}},
    });
    _fsm.ChangeState(EnemyState::Idle);
    // The sum is drawn when he first asks, so that a thug standing by draws nothing.
    _requestedPayAmount = 0;
    isPayDrawn = false;
    _isDialogueStarted = _isWild = _onReachDespawnPoint = false;
    // The flag keeps a repeated InitializeEnemy from adding OnPlayerDie twice. With no health
    // system yet it stays false, and the next call tries again.
    if (!listensToPlayerDeath) {
        if (auto* health = PlayerHealthSystem::Existing()) {
            health->onZeroHP.Add(this, &EnemyPreman::OnPlayerDie);
            listensToPlayerDeath = true;
        }
    }
}

int EnemyPreman::GetPayValue() const { return payValue.empty() ? -1 : Random().Index(payValue); }

void EnemyPreman::onPlayerSighted() {
    if (isDead) return;
    // A rampage begun by another thug reaches this one here: he skips the talk and fights at once.
    // His own _isWild stays false, so the leash still holds him until he is punched himself.
    if (IsPremanWild()) {
        isCombating = true;
        _isDialogueStarted = true;
    }
    ListenToCutscenes();
    if (isCombating)
        AttackTarget();
    else if (!_isDialogueStarted)
        ApproachTarget();
}

void EnemyPreman::ApproachTarget() {
    target = PlayerBody();
    _hasInteractWithPlayer = false;
    _fsm.ChangeState(EnemyState::ApproachTarget);
}

void EnemyPreman::approachTargetUpdate() {
    FaceTarget();
    if (_hasInteractWithPlayer || !IsTargetInReach()) return;
    _hasInteractWithPlayer = true;
    TalkToTarget();
}

void EnemyPreman::TalkToTarget() {
    StartDialogue();
    // Set after StartDialogue so that Idle has the last word, even if the start of the talk calls
    // ReturnToSpawn through the cutscene events.
    _fsm.ChangeState(EnemyState::Idle);
}

void EnemyPreman::StartDialogue() {
    if (!isPayDrawn) {
        // This is an index, not a sum: with payValue {20, 50} an index of 1 asks for 50, and -1
        // for an empty list asks for 0. It is drawn once per InitializeEnemy, so a later talk
        // names the same sum.
        const int pay = GetPayValue();
        _requestedPayAmount = pay < 0 ? 0 : payValue[pay];
        isPayDrawn = true;
    }
    if (animator) animator->SetInDialogue(true);
    CutsceneRequest request{.additionalSubstituteText = {{"{money}", FloatText(_requestedPayAmount)}}};
    const GameManager* game = GameManager::Existing();
    if (dialogue) {
        // Exactly enough counts as enough: asked for 50, a player with 50 gets a starting dialogue
        // and one with 49 an ending one. A missing GameManager also leads to the ending one.
        if (game && game->GetCurrency(MoneyType::Lp) >= _requestedPayAmount)
            dialogue->StartStartingCutscene(GetRandomStartingDialog(), std::move(request));
        else
            dialogue->StartEndingCutscene(GetRandomEndingDialog(), std::move(request));
    }
    _isDialogueStarted = true;
}

void EnemyPreman::GiveMoney(bool isGiven) {
    if (animator) animator->SetInDialogue(false);
    if (!isGiven) return AttackTarget();
    if (enemySpawner) enemySpawner->SetSpawnerState(0);
    // Too little money at this moment: nothing is taken, and he leaves all the same.
    if (auto* game = GameManager::Existing(); game && game->GetCurrency(MoneyType::Lp) >= _requestedPayAmount)
        game->ReduceCurrency(MoneyType::Lp, _requestedPayAmount, false);
    _fsm.ChangeState(EnemyState::WalkToDespawn);
}

void EnemyPreman::walkToDespawnEnter() {
    if (enemySpawner && enemySpawner->guardingArea) enemySpawner->guardingArea->SetEnabled(false);
    if (animator) animator->PlayMoveAnim(false, false);
    if (!enemySpawner || !enemySpawner->despawnPos || !nmAgent) return;
    nmAgent->SetEnabled(true);
    nmAgent->SetDestination(enemySpawner->despawnPos->Position());
}

void EnemyPreman::walkToDespawnUpdate() {
    if (!enemySpawner || !enemySpawner->despawnPos) return;
    if (DistanceTo(*enemySpawner->despawnPos) >= distanceToTarget) return;
    // Set before the despawn, so that a late punch can no longer pull a wild thug back into the
    // fight through Punched.
    _onReachDespawnPoint = true;
    enemySpawner->DespawnEnemy();
}

// The common way into a fight after a refusal, a sighting, a punch or a staged scene. It sets
// isCombating and isPunchable, without which hits are dropped, and target, without which Move does
// nothing, before it changes the state.
void EnemyPreman::AttackTarget() {
    TellHowToFightOnce();
    isCombating = true;
    if (nmAgent) {
        nmAgent->speed = mobileSpeed;
        nmAgent->angularSpeed = kWildAngularSpeed;
    }
    isPunchable = true;
    target = PlayerBody();
    if (healthDisplay) healthDisplay->DisplayHealth();
    _fsm.ChangeState(EnemyState::Targeting);
}

void EnemyPreman::targetingEnter() {
    PlayCombatIdle();
    ChooseAttack();
}

void EnemyPreman::targetingUpdate() {
    if (const PlayerHealthSystem* health = PlayerHealthSystem::Existing(); health && health->IsDead())
        return ReturnToSpawn();
    if (IsAttackDue()) StartAttack(attackType == 1);
}

void EnemyPreman::StartAttack(bool heavy) {
    _fsm.ChangeState(heavy ? EnemyState::HeavyPunching : EnemyState::Punching);
}

void EnemyPreman::flinchedUpdate() {
    if (!IsFlinchOver()) return;
    const auto was = static_cast<EnemyState>(lastState);
    // An interrupted punch is entered again, which plays its attack animation anew; after any
    // other state he goes to Targeting, where a new attack is chosen.
    _fsm.ChangeState(was == EnemyState::Punching || was == EnemyState::HeavyPunching ? was : EnemyState::Targeting);
}

// The walks to the post and to the despawn point are left out because they set their own
// destination, which Move would overwrite with the target's.
bool EnemyPreman::CanMove() const {
    switch (_fsm.currentstate) {
    case EnemyState::ApproachTarget:
    case EnemyState::Targeting:
    case EnemyState::Punching:
    case EnemyState::HeavyPunching: return true;
    default: return false;
    }
}

void EnemyPreman::FaceTarget() {
    if (target) LookAtTarget(*target);
}

// Without a post the distance is 0, so a leash of 0 or more never pulls him back.
float EnemyPreman::DistanceToPost() const { return spawner ? DistanceTo(*spawner) : 0; }

void EnemyPreman::Move() {
    if (!CanMove() || !target) return;
    // Reach is tested before the leash: with maxChaseDistance 10, a calm thug 12 metres out stays
    // while the player is in reach and turns back once he steps away. A wild one goes on chasing.
    if (IsTargetInReach()) {
        targetInRange = true;
        StopMoving(false);
        PlayCombatIdle();
    } else if (DistanceToPost() > maxChaseDistance && !_isWild) {
        targetInRange = false;
        ReturnToSpawn();
    } else {
        targetInRange = false;
        SetDestinationToTarget(*target);
        PlayCombatMove();
    }
}

void EnemyPreman::ReturnToSpawn() {
    // This method is itself the cutscene callback. Unsubscribing keeps later cutscenes from
    // restarting the walk; the next sighting subscribes again.
    StopListeningToCutscenes();
    StopMoving(false);
    _fsm.ChangeState(EnemyState::WalkToSpawn);
}

void EnemyPreman::walkToSpawnEnter() {
    if (nmAgent) nmAgent->speed = defaultSpeed;
    StopAttackAnimation();
    if (animator) animator->PlayIdleAnim(false);
    _waitToReturnToSpawn = true;
    // The timer first counts the wait, then walkToSpawnUpdate reuses it for healing. With a delay
    // of 3 he stands for 3 seconds, sets off, and gets his first heal a second later.
    _timer = backToIdleDelay;
}

void EnemyPreman::walkToSpawnUpdate() {
    if (_waitToReturnToSpawn) {
        _timer -= Time().Delta();
        if (_timer > 0) return;
        _waitToReturnToSpawn = false;
        _timer = kHealTick;
        if (animator) animator->PlayMoveAnim(false, false);
        if (spawner && nmAgent) {
            nmAgent->SetEnabled(true);
            nmAgent->SetDestination(spawner->Position());
        }
        return;
    }
    Heal();
    if (!spawner || DistanceToPost() >= distanceToTarget) return;
    StopMoving(false);
    if (animator) animator->PlayIdleAnim(false);
    SnapToPosition(*spawner);
    if (healthDisplay && healthDisplay->IsHealthBarActive()) healthDisplay->HideHealth(false);
    _fsm.ChangeState(EnemyState::Regenerating);
}

// Heals at most once per call, however long the frame was. With health 95, healPerSec 10 and
// maxHealth 100, the sum of 105 is cut to 100 and the result is true. Between ticks it is false
// even at full health, so regeneration lasts at least one tick.
bool EnemyPreman::Heal() {
    _timer -= Time().Delta();
    if (_timer > 0) return false;
    _timer = kHealTick;
    health += healPerSec;
    const bool whole = health >= maxHealth;
    if (whole) health = maxHealth;
    if (healthDisplay) healthDisplay->UpdateHealthUI(static_cast<float>(health));
    return whole;
}

void EnemyPreman::regeneratingEnter() { _timer = kHealTick; }

void EnemyPreman::regeneratingUpdate() {
    if (Heal()) _fsm.ChangeState(EnemyState::Idle);
}

bool EnemyPreman::Punched(bool) {
    if (isDead) return true;
    const EnemyState state = _fsm.currentstate;
    // The first punch turns a calm thug wild, whatever he was doing. A wild one is roused only
    // when he is walking off, since in a fight AttackTarget would break off his current blow. This
    // comes before TakeDamage, so the first punch already hurts.
    if (!_isWild) {
        AttackTarget();
        SetWild(true);
    } else if (state == EnemyState::WalkToSpawn || (state == EnemyState::WalkToDespawn && !_onReachDespawnPoint)) {
        AttackTarget();
    }
    if (isPunchable) TakeDamage(punchedDamage);
    return true;
}

void EnemyPreman::TakeDamage(int value) {
    const EnemyState state = _fsm.currentstate;
    if (state == EnemyState::Regenerating || !isCombating || isDead) return;
    // On the way home he can be hurt only within half the leash: with maxChaseDistance 10, a hit 6
    // metres from the post is ignored, while one at 4 counts and brings him back into the fight.
    // Punched calls AttackTarget first, so this matters for other callers such as OnParried.
    const float halfLeash = maxChaseDistance / 2;
    if (state == EnemyState::WalkToSpawn && DistanceToPost() > halfLeash) return;
    EnemyBaseClass::TakeDamage(value);
    AudioManager::Instance()->PlaySFXAtPoint("Preman Hit", Position());
    if (isDead) return;
    if (state == EnemyState::WalkToSpawn)
        AttackTarget();
    else
        FlinchIfAllowed(static_cast<int>(_fsm.currentstate));
}

void EnemyPreman::OnParried(int damageTaken, float unrounded) {
    TakeDamage(damageTaken);
    if (isDead || unrounded > static_cast<float>(health)) return;
    // The parried blow is over: after the flinch he takes aim again.
    StopAttackAnimation();
    // flinchedUpdate goes back into a punch it finds in lastState, so the value is overwritten
    // here, after TakeDamage has had its own chance to start a flinch.
    lastState = static_cast<int>(EnemyState::Targeting);
    _fsm.ChangeState(EnemyState::Flinched);
}

void EnemyPreman::OnDead() {
    isDead = true;
    StopAttackAnimation();
    if (animator) animator->SetBlendShapeEyeClosed(true);
    _fsm.ChangeState(EnemyState::Dead);
}

void EnemyPreman::deadEnter() {
    StopMoving(false);
    if (nmAgent) nmAgent->SetEnabled(false);
    _timer = despawnDelay;
    _isWaitingForDespawn = true;
    if (healthDisplay) healthDisplay->HideHealth(false);
    // The animator has to be off before the ragdoll is on, or it would keep posing the bones that
    // physics should move.
    if (animator && animator->animator) animator->animator->SetEnabled(false);
    if (hitBox) hitBox->SetEnabled(false);
    if (ragdollController) ragdollController->SetRagdoll(true);
    StopListeningToCutscenes();
    if (_isWild) SetWild(false);
}

void EnemyPreman::deadUpdate() {
    _timer -= Time().Delta();
    if (_timer > 0) return;
    // Two stages share the timer: with despawnDelay 3 the model gives way to the puff after 3
    // seconds and DespawnEnemy follows at 4, which leaves the particles a second to play.
    if (_isWaitingForDespawn) {
        _isWaitingForDespawn = false;
        if (premanModel) premanModel->SetActive(false);
        if (despawnParticle) {
            // The ragdoll may have come to rest away from the entity, so the puff is moved to the
            // body.
            if (ragdollController) despawnParticle->GetEntity()->SetPosition(ragdollController->BodyPosition());
            despawnParticle->Play();
        }
        _timer = 1;
        return;
    }
    _timer = 1;
    if (enemySpawner) enemySpawner->DespawnEnemy();
}

// Calm listeners run this too. With _isWild cleared the leash holds again, and targetingUpdate
// sends a fighting thug home once it sees that the player is dead.
void EnemyPreman::OnPlayerDie() {
    SetPremanWild(false);
    _isWild = false;
}

std::string EnemyPreman::GetRandomStartingDialog() const {
    const auto& pool = dialogue ? dialogue->StartingCutscenes() : std::vector<MultiNPCCutsceneStuff>{};
    return pool.empty() ? std::string{} : pool[Random().Index(pool)].questID;
}

std::string EnemyPreman::GetRandomEndingDialog() const {
    const auto& pool = dialogue ? dialogue->FinishingCutscenes() : std::vector<MultiNPCCutsceneStuff>{};
    return pool.empty() ? std::string{} : pool[Random().Index(pool)].questID;
}

void EnemyPreman::ListenToCutscenes() {
    // Once: each sighting would otherwise add another call for the next cut-scene.
    if (listensToCutscenes) return;
    auto* input = GameInputManager::Existing();
    if (!input) return;
    input->OnStartDialogueCutscene.Add(this, &EnemyPreman::ReturnToSpawn);
    input->OnStartTimelineCutscene.Add(this, &EnemyPreman::ReturnToSpawn);
    listensToCutscenes = true;
}

void EnemyPreman::StopListeningToCutscenes() {
    if (!listensToCutscenes) return;
    listensToCutscenes = false;
    if (auto* input = GameInputManager::Existing()) {
        input->OnStartDialogueCutscene.Remove(this);
        input->OnStartTimelineCutscene.Remove(this);
    }
}

void EnemyPreman::SetWild(bool value) {
    _isWild = value;
    SetPremanWild(value);
}

void EnemyPreman::OnUpdate() {
    if (!_fsm.StateInitialized) return;
    _fsm.Update();
    if (_fsm.currentstate != EnemyState::Dead) Move();
}

void EnemyPreman::OnDestroy() {
    // The events hold a pointer to this thug, so he must be off their lists before he is gone.
    StopListeningToCutscenes();
    if (listensToPlayerDeath)
        if (auto* health = PlayerHealthSystem::Existing()) health->onZeroHP.Remove(this);
    // A wild thug who leaves, paid or removed, ends the rampage with him.
    if (_isWild) SetWild(false);
}

void EnemyPremanSementara::Describe(Fields& fields) {
    fields.Value("dialouge", dialouge);
    fields.Value("dialoguePreman", dialoguePreman);
    fields.Value("enemyPreman", enemyPreman);
    fields.Operation("StartDialouge", &EnemyPremanSementara::StartDialouge);
    fields.Operation("InitEnemyPreman", &EnemyPremanSementara::InitEnemyPreman);
}

void EnemyPremanSementara::StartDialouge() {
    if (dialouge) dialouge->StartStartingCutscene("test-dialouge-npc");
}

void EnemyPremanSementara::InitEnemyPreman() {
    if (dialoguePreman) dialoguePreman->SetActive(false);
    if (!enemyPreman) return;
    enemyPreman->SetActive(true);
    if (auto* thug = enemyPreman->Get<EnemyPreman>()) {
        // Must come before AttackTarget, because it fills the state table and ends in Idle. Spawn
        // is not called on this path, so it assigns no post, and without one the leash does not
        // apply.
        thug->InitializeEnemy(false);
        thug->AttackTarget();
    }
}

} // namespace quellora
