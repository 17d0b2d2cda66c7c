#include "game/events/combat/boss_fight_chain.h"

#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_queries.h"
#include "engine/physics/collider.h"
#include "engine/physics/queries.h"
#include "engine/render/camera.h"
#include "engine/scene/entity.h"
#include "engine/timing/tween.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/game_manager.h"
#include "game/events/combat/boss_base_class.h"
#include "game/items/item_data.h"
#include "game/player/controller/camera/smooth_look.h"
#include "game/player/controller/player.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/player/health/player_health_system.h"
#include "game/save/offline_data_manager.h"
#include "game/ui/notices/notices.h"
#include "game/ui/screens/game_ui_screens_manager.h"

#include <cmath>

namespace quellora {

REGISTER_COMPONENT(BossFightChain);

namespace {

/// How far off the middle of the view a boss who comes out still stands well in sight.
constexpr float kInSightDegrees = 25;
/// What hides a boss from the player's eye.
constexpr LayerMask kSolid = LayerMask::Of(0, 1, 2, 7, 8, 12, 17);
/// The height of a boss without a body to measure, and how long the view takes to turn to one who comes on unseen.
constexpr float kStandingHeight = 1.9f;
constexpr float kBringIntoViewSeconds = 0.5f;

/// A boss who comes out for his first fight comes out where the player sees him: at his start when the player looks
/// that way, else as far from the player but straight ahead of him (or a little to a side where that is not open
/// ground), turned to him. A thrower throws at once, and a bottle from outside the view is not a fight.
void ComeOutInSight(Entity& boss, Vec3 start) {
    const Camera* eye = Camera::Main();
    if (!eye) return;
    const Vec3 from = eye->GetEntity()->Position();
    const Vec3 ahead = Flat(eye->GetEntity()->Forward());
    const Vec3 toStart = Flat(start - from);
    if (glm::length(ahead) < 0.1f || glm::length(toStart) < 0.1f || Angle(ahead, toStart) <= kInSightDegrees) return;
    const float distance = std::clamp(glm::length(toStart), 4.0f, 7.0f);
    for (const float turn : {0.0f, 10.0f, -10.0f, 20.0f, -20.0f}) {
        const Vec3 wanted = Flat(from) + AngleAxis(turn, kUp) * glm::normalize(ahead) * distance + kUp * start.y;
        const std::optional<Vec3> floor = SampleNavMesh(wanted, 1);
        if (!floor || glm::length(Flat(*floor - wanted)) > 0.3f || std::abs(floor->y - start.y) > 0.5f) continue;
        if (Linecast(from, *floor + kUp * 1.2f, kSolid, Triggers::Ignore)) continue;
        boss.SetPosition(*floor);
        boss.SetRotation(LookRotation(Flat(from - *floor)));
        return;
    }
}

/// The view turns to a boss who comes on outside it, feet or crown, as for one who looked down at the ring to take it.
void BringIntoView(const Entity& boss) {
    const Player* player = Player::Instance();
    const Camera* eye = Camera::Main();
    if (!player || !player->smoothLook || !eye) return;
    const Collider* body = boss.Get<CapsuleCollider>();
    const float height = body ? body->WorldBounds().max.y - boss.Position().y : kStandingHeight;
    const auto inView = [&](float up) {
        const Vec3 seen = eye->WorldToViewportPoint(boss.Position() + kUp * up);
        return seen.z > 0 && seen.y > 0 && seen.y < 1;
    };
    if (inView(0) && inView(height)) return;
    player->smoothLook->LookAt(boss.Position() + kUp * (height / 2), kBringIntoViewSeconds);
}

} // namespace

void ChainFight::Describe(Fields& fields) {
    fields.Required("boss", boss);
    fields.Required("startMark", startMark);
}

void BossFightChain::Describe(Fields& fields) {
    fields.Value("fights", fights);
    fields.Value("endScreen", endScreen);
    fields.Value("endScreenDuration", endScreenDuration);
    fields.Value("onChainComplete", onChainComplete);
    fields.Value("food", food);
    fields.Value("foodPerFight", foodPerFight);
    fields.Value("foodPile", foodPile);
    fields.Operation("StartFight", &BossFightChain::StartFight);
    fields.Operation("FightWon", &BossFightChain::FightWon);
    fields.Operation("TakeFood", &BossFightChain::TakeFood);
}

void BossFightChain::OnStart() {
    for (const ChainFight& fight : fights) {
        const Entity* boss = fight.boss ? fight.boss->GetEntity() : nullptr;
        starts.push_back(boss ? Start{boss->Position(), boss->Rotation()} : Start{});
    }
    ShowMarks();
    GameManager::WaitUntilInitialize(this, [this] {
        const float saved = OfflineDataManager::Instance()->LoadGenericFloatWithId(WON_FIGHTS_ID);
        // A damaged count opens no fight beyond the last.
        won = std::isfinite(saved) ? std::clamp(static_cast<int>(saved), 0, static_cast<int>(fights.size())) : 0;
        // A player who dies in a fight gets its mark back when he is up again, away from it.
        if (PlayerHealthSystem* health = PlayerHealthSystem::Existing())
            health->onRespawn.Add(this, &BossFightChain::ShowMarks);
        ShowMarks();
    });
}

void BossFightChain::OnDestroy() {
    ListenToPlayerDeath(false);
    if (PlayerHealthSystem* health = PlayerHealthSystem::Existing()) health->onRespawn.Remove(this);
}

bool BossFightChain::PlayerIsDown() {
    const PlayerHealthSystem* health = PlayerHealthSystem::Existing();
    return health && health->IsDead();
}

void BossFightChain::StartFight() {
    if (underWay || won >= static_cast<int>(fights.size()) || PlayerIsDown()) return;
    BossBaseClass* boss = fights[won].boss.Get();
    if (!boss) return;
    underWay = true;
    ShowMarks();
    GameManager::Instance()->overrideBGM = true;
    AudioManager::Instance()->PlayBGM("Fight Theme");
    ListenToPlayerDeath(true);
    // The first time, enabling him starts him; after a reset he waits for the call.
    if (!boss->GetEntity()->IsActive()) {
        ComeOutInSight(*boss->GetEntity(), starts[won].position);
        boss->GetEntity()->SetActive(true);
        if (!boss->InitializeOnEnable) boss->InitializeEnemy(false);
    } else {
        boss->AttackTarget();
        // The brawlers leave their bar to their initialisation, whose reset closed it.
        if (EnemyBossHealthDisplay* bar = GameUIScreensManager::Find<EnemyBossHealthDisplay>()) bar->DisplayHealth();
    }
    BringIntoView(*boss->GetEntity());
}

void BossFightChain::FightWon() {
    if (!underWay) return;
    underWay = false;
    ListenToPlayerDeath(false);
    ++won;
    OfflineDataManager::Instance()->SaveGenericFloatWithId(WON_FIGHTS_ID, static_cast<float>(won));
    OfflineDataManager::Instance()->MarkSaveIsRequired();
    if (EnemyBossHealthDisplay* bar = GameUIScreensManager::Find<EnemyBossHealthDisplay>()) bar->HideHealth(false);
    if (won == static_cast<int>(fights.size())) {
        ShowEndScreen();
    } else {
        GameManager::Instance()->overrideBGM = false;
        GameManager::Instance()->PlaySceneBGM();
        // The boss falls without a word of his own, and the next ring shows only after his despawn delay.
        ShowNotice("fight-chain-won", {{"{won}", std::to_string(won)}, {"{count}", std::to_string(fights.size())}});
    }
    // He lies where he fell for his despawn delay; then he is gone and the next mark shows.
    BossBaseClass* beaten = fights[won - 1].boss.Get();
    DelayedCall(this, beaten ? beaten->despawnDelay : 0, [this, boss = Ref<BossBaseClass>(beaten)] {
        if (boss) boss->GetEntity()->SetActive(false);
        ShowMarks();
    });
}

void BossFightChain::TakeFood() {
    if (!food || foodTakenFor == won || won >= static_cast<int>(fights.size())) return;
    const int left = PickupPlaceScript::StowBesideInUse(food.Get(), foodPerFight);
    if (left == foodPerFight) return ShowRefusal("popup-inventory-full");
    ShowObtained(food->ItemSprite(), static_cast<float>(foodPerFight - left));
    foodTakenFor = won;
    OfflineDataManager::Instance()->MarkSaveIsRequired();
    ShowMarks();
}

void BossFightChain::PlayerDied() {
    if (!underWay) return;
    underWay = false;
    // A new try brings new food.
    foodTakenFor = -1;
    ListenToPlayerDeath(false);
    if (BossBaseClass* boss = fights[won].boss.Get()) {
        boss->InitializeEnemy(true);
        const Start& start = starts[won];
        if (NavAgent* agent = boss->nmAgent.Get(); agent && agent->IsEnabled()) agent->Warp(start.position);
        boss->GetEntity()->SetPosition(start.position);
        boss->GetEntity()->SetRotation(start.rotation);
    }
    GameManager::Instance()->overrideBGM = false;
    GameManager::Instance()->PlaySceneBGM();
    ShowMarks();
}

void BossFightChain::ShowMarks() {
    for (int i = 0; i < static_cast<int>(fights.size()); ++i) {
        if (fights[i].startMark) fights[i].startMark->SetActive(i == won && !underWay && !PlayerIsDown());
    }
    if (foodPile) foodPile->SetActive(food && won < static_cast<int>(fights.size()) && foodTakenFor != won);
}

void BossFightChain::ListenToPlayerDeath(bool listening) {
    PlayerHealthSystem* health = PlayerHealthSystem::Existing();
    if (!health) return;
    health->onZeroHP.Remove(this);
    if (listening) health->onZeroHP.Add(this, &BossFightChain::PlayerDied);
}

void BossFightChain::ShowEndScreen() {
    AudioManager::Instance()->PlayBGM("bgmwin", 1, true);
    if (endScreen) endScreen->SetActive(true);
    DelayedCall(this, endScreenDuration, [this] {
        if (endScreen) endScreen->SetActive(false);
        GameManager::Instance()->overrideBGM = false;
        GameManager::Instance()->PlaySceneBGM();
        onChainComplete.Invoke();
    });
}

} // namespace quellora
