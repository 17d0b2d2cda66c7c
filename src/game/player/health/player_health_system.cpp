/*
 * Keeps the player's health and maximum health, and carries the player through death and respawn.
 * Loading sets the maximum first and then the health under it, and subscribes to quest and skill
 * buffs, which recalculate the maximum and the damage reduction. A hit that brings health to zero
 * sets isDead and raises onZeroHP. OnPlayerDeath takes the controls away, drops the camera, fines
 * the player and shows the dead screen; Respawn undoes this, either in this scene's hospital or by
 * loading the hospital scene.
 */
#include "game/player/health/player_health_system.h"

#include "engine/base/strings.h"
#include "engine/scene/entity_tweens.h"
#include "engine/ui/label.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/game_input_manager.h"
#include "game/core/game_manager.h"
#include "game/core/scenes/scene_load_manager.h"
#include "game/items/tools/tools_wheel.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/player/health/hospital_manager.h"
#include "game/player/health/hud_player_hit_indicator.h"
#include "game/player/player_script.h"
#include "game/progression/skills/skill_manager.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/animation/animation_open_close.h"
#include "game/ui/screens/game_ui_screens_manager.h"
#include "game/ui/windows/ui_utility_manager.h"

namespace quellora {
namespace {

constexpr float kCollapseSeconds = 1;

// Turns the cursor off in both directions: after a collapse the dead screen turns it on again, and
// on waking the player must lose it to look around.
void SetDown(bool isDown) {
    PlayerScript& player = *PlayerScript::Existing();
    player.SetCursor(false);
    player.SetPlayerCanMove(!isDown);
    player.SetLook(!isDown);
    GameInputManager::Instance()->SetHUDDisabled(isDown);
    GameInputManager::Instance()->isInDead = isDown;
    player.SetDialogueCam(isDown);
}

} // namespace

REGISTER_COMPONENT(PlayerHealthSystem);

PlayerHealthSystem* PlayerHealthSystem::Existing() {
    const PlayerScript* player = PlayerScript::Existing();
    return player ? player->playerHealth.Get() : nullptr;
}

void PlayerHealthSystem::Describe(Fields& fields) {
    fields.Value("playerMaxHealth", playerMaxHealth);
    fields.Value("playerMaxHealthLimit", playerMaxHealthLimit);
    fields.Value("dmgReductionPercentage", dmgReductionPercentage);
    fields.Required("cameraDeadPos", cameraDeadPos);
    fields.Value("usePercentage", usePercentage);
    fields.Value("moneyFinedAmount", moneyFinedAmount);
    fields.Value("moneyFinedPercentage", moneyFinedPercentage);
    fields.Value("hospitalScene", hospitalScene);
    fields.Value("playerDeadScreen", playerDeadScreen);
    fields.Value("UIAnims", UIAnims);
    fields.Value("moneyFinedText", moneyFinedText);
    fields.Value("onMaxHealthValueChange", onMaxHealthValueChange);
    fields.Value("onHealthValueChange", onHealthValueChange);
    fields.Value("onZeroHP", onZeroHP);
    fields.Value("onRespawn", onRespawn);
    // Passes false for isBlockedValue, so damage dealt through this operation can kill.
    fields.Operation("ReduceHealth", [this](float value) { ReduceHealth(value, false); });
    fields.Operation("AddHealth", &PlayerHealthSystem::AddHealth);
    fields.Operation("AddMaxHealt", &PlayerHealthSystem::AddMaxHealt);
    fields.Operation("OnPlayerDeath", &PlayerHealthSystem::OnPlayerDeath);
    fields.Operation("Respawn", &PlayerHealthSystem::Respawn);
}

// Stores the value as given and notifies even if it is unchanged; keeping it within bounds is up
// to the callers.
void PlayerHealthSystem::SetHealthPoint(float value) {
    _healthPoint = value;
    onHealthValueChange.Invoke();
}

void PlayerHealthSystem::SetMaxHealthPoint(float value) {
    _maxHealthPoint = value;
    onMaxHealthValueChange.Invoke();
}

// The maximum has to be set before the health, which is filled from it. baseMaxHealth stays free
// of buffs, so that they can be applied afresh each time.
void PlayerHealthSystem::Initialize() {
    baseMaxHealth = playerMaxHealth;
    SetMaxHealthPoint(playerMaxHealth);
    SetHealthPoint(_maxHealthPoint);
}

void PlayerHealthSystem::LoadMaxHealth(float maxHealth) {
    // A saved maximum that is not finite, or lies below playerMaxHealth, falls back to
    // playerMaxHealth: 80 loads as 100 if that is the configured value.
    baseMaxHealth = std::isfinite(maxHealth) ? std::max(maxHealth, playerMaxHealth) : playerMaxHealth;
    RecalculateHealthQuestBuff();
    if (auto* quests = QuestManager::Existing()) {
        // Removing first keeps a repeated load from registering the listener twice.
        quests->OnTotalStatBuffChanged.Remove(this);
        quests->OnTotalStatBuffChanged.Add(this, &PlayerHealthSystem::QuestBuffChangedListener);
    }
}

void PlayerHealthSystem::LoadHealth(float currHealth) {
    // Needs LoadMaxHealth to have run, since it caps at the buffed maximum: 150 saved under a
    // maximum of 120 loads as 120. Zero, a negative number or NaN becomes 1, so nobody loads in
    // dead.
    SetHealthPoint(std::min(currHealth > 0 ? currHealth : 1, _maxHealthPoint));
    RecalculateDmgReductionSkillBuff();
    if (auto* skills = SkillManager::Existing()) {
        skills->OnTotalStatBuffChanged.Remove(this);
        skills->OnTotalStatBuffChanged.Add(this, &PlayerHealthSystem::SkillBuffChangedListener);
    }
}

void PlayerHealthSystem::RecalculateDmgReductionSkillBuff() {
    const auto* skills = SkillManager::Existing();
    if (!skills) return;
    for (const SkillStatBuff& buff : skills->GetStatBuff(SkillStatBuffTypeEnum::Defense)) {
        // Takes percentage buffs alone, as ReduceHealth reads this field as a percentage. Without
        // a skill manager the configured value stands.
        if (buff.valueType == SkillStatBuffValueType::Percentage) dmgReductionPercentage = buff.value;
    }
}

void PlayerHealthSystem::RecalculateHealthQuestBuff() {
    if (const auto* quests = QuestManager::Existing()) {
        for (const QuestStatBuff& buff : quests->GetStatBuff(QuestStatBuffTypeEnum::MaxHP)) {
            const bool isPoint = buff.valueType == QuestStatBuffValueType::Point;
            (isPoint ? maxHealthBuffPoint : maxHealthBuffPercentage) = buff.value;
        }
    }
    // Both buffs work on the unbuffed base, so recalculating does not compound them: a base of 100
    // with 20 percent and 15 points gives 100 + 20 + 15 = 135.
    SetMaxHealthPoint(baseMaxHealth + baseMaxHealth * maxHealthBuffPercentage / 100 + maxHealthBuffPoint);
}

void PlayerHealthSystem::QuestBuffChangedListener(QuestStatBuffTypeEnum buffType) {
    if (buffType == QuestStatBuffTypeEnum::MaxHP) RecalculateHealthQuestBuff();
}

void PlayerHealthSystem::SkillBuffChangedListener(SkillStatBuffTypeEnum buffType) {
    if (buffType == SkillStatBuffTypeEnum::Defense) RecalculateDmgReductionSkillBuff();
}

void PlayerHealthSystem::AddMaxHealt(float value) {
    baseMaxHealth = baseMaxHealth < playerMaxHealthLimit ? baseMaxHealth + value : playerMaxHealthLimit;
    RecalculateHealthQuestBuff();
}

void PlayerHealthSystem::ReduceHealth(float value, bool isBlockedValue) {
    if (auto* indicator = GameUIScreensManager::Find<HUDPlayerHitIndicator>()) indicator->TriggerIndicator();
    // Further hits on a player at zero must not raise onZeroHP a second time.
    if (_healthPoint <= 0) return;

    // With a reduction of 20, a hit of 50 costs 40. From 30 health that leaves -10, which becomes
    // 1 for a blocked hit and death for any other.
    const float left = _healthPoint - (100 - dmgReductionPercentage) / 100 * value;
    if (left > 0) return SetHealthPoint(left);
    if (isBlockedValue) return SetHealthPoint(1);
    SetHealthPoint(0);
    isDead = true;
    onZeroHP.Invoke();
}

void PlayerHealthSystem::AddHealth(float value) { SetHealthPoint(std::min(_healthPoint + value, _maxHealthPoint)); }

void PlayerHealthSystem::OnPlayerDeath() {
    // Closed later, a screen would give a dead player their controls back.
    if (auto* screens = GameUIScreensManager::Existing()) screens->CloseCurrOpenedScreen();
    AudioManager::Instance()->PlaySFX("playerDead");
    SetDown(true);

    Entity* rig = PlayerScript::Existing()->dialogueCamRig;
    // The rig moves after SetDown has switched to the dialogue camera, so the fall is seen through
    // it. The fine, the dead screen and the emptying of the hands wait for the rotation to
    // complete.
    TweenPosition(this, rig, cameraDeadPos->Position(), kCollapseSeconds);
    TweenRotation(this, rig, cameraDeadPos->Rotation(), kCollapseSeconds).OnComplete([this] {
        ShowDeadScreen(ApplyPenalty());
        // The first flag bypasses an inactive hotbar, so the switch to slot 0 is not refused on
        // that account.
        PickupPlaceScript::Existing()->TrySwitchItem(0, true, true);
        if (auto* wheel = GameUIScreensManager::Find<ToolsWheelUIScreen>()) wheel->OnClickHand();
    });
}

float PlayerHealthSystem::GetFinedValue() const {
    if (!usePercentage) return moneyFinedAmount;
    // Rounds up, so 10 percent of 255 is 26 rather than 25.5. The result can exceed a very small
    // wallet, which ApplyPenalty caps.
    return std::ceil(GameManager::Instance()->GetCurrency(MoneyType::Lp) * moneyFinedPercentage / 100);
}

// Returns what was really taken, for the dead screen to show: a fine of 500 against a wallet of
// 120 takes 120.
float PlayerHealthSystem::ApplyPenalty() {
    GameManager& game = *GameManager::Instance();
    // A wallet in debt has nothing to take.
    const float fine = std::max(0.0f, std::min(GetFinedValue(), game.GetCurrency(MoneyType::Lp)));
    game.ReduceCurrency(MoneyType::Lp, fine, false, false);
    return fine;
}

void PlayerHealthSystem::ShowDeadScreen(float fine) {
    if (!playerDeadScreen) return;
    playerDeadScreen->SetActive(true);
    if (moneyFinedText) moneyFinedText->SetText(FloatText(fine));
    for (AnimationOpenClose* anim : UIAnims)
        anim->AnimationOpen({}, {}, [] { PlayerScript::Existing()->SetCursor(true); });
}

void PlayerHealthSystem::HideDeadScreen() {
    if (UIAnims.empty() && playerDeadScreen) playerDeadScreen->SetActive(false);
    for (AnimationOpenClose* anim : UIAnims) {
        // The screen goes off with the callback of the list's last animation; switching it off in
        // each callback would let the first one cut off the rest. Without animations it goes off
        // at once, above.
        anim->AnimationClose({}, {}, [this, isLast = anim == UIAnims.back()] {
            if (isLast) playerDeadScreen->SetActive(false);
        });
    }
}

void PlayerHealthSystem::Respawn() {
    // The button stays up while the picture fades.
    if (!std::exchange(isDead, false)) return;

    // Without a hospital here, the player is restored before the load begins, and the load options
    // carry the death and the teleport to the next scene.
    if (!HospitalManager::HasInstance()) {
        RespawnAddHealthDisableDeadScreen();
        SceneLoadManager::Instance()->LoadScene(hospitalScene, {.isDead = true, .isTeleport = true});
        return;
    }
    // Waits for the fade-in to finish before restoring and moving the player. The Ref is checked
    // because this component may be destroyed while the fade runs.
    const auto wake = [self = Ref<PlayerHealthSystem>(this)] {
        if (!self) return;
        self->RespawnAddHealthDisableDeadScreen();
        HospitalManager::Instance()->SpawnPlayer();
    };
    UIUtilityManager::Instance()->FadeTransition({.onFadeInDone = wake, .fadeInDur = 0.5f, .fadeOutDur = 1});
}

void PlayerHealthSystem::RespawnAddHealthDisableDeadScreen() {
    onRespawn.Invoke();
    PlayerScript::Existing()->ResetDialougeCamTransform();
    SetDown(false);
    // Adding the whole maximum fills up from whatever health is left, since AddHealth caps the
    // sum.
    AddHealth(_maxHealthPoint);
    HideDeadScreen();
}

} // namespace quellora
