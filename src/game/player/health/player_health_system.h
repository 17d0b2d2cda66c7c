#pragma once

#include "engine/scene/component.h"

namespace quellora {

class AnimationOpenClose;
class Label;
enum class QuestStatBuffTypeEnum;
enum class SkillStatBuffTypeEnum;

/// The player's health points, and what follows when they run out: a fine, the dead screen and the hospital.
class PlayerHealthSystem final : public Component {
public:
    /// The player's, or null in a scene without one.
    static PlayerHealthSystem* Existing();

    void Describe(Fields& fields) override;

    float HealthPoint() const { return _healthPoint; }
    /// With the effects of quests.
    float MaxHealthPoint() const { return _maxHealthPoint; }
    float MaxHealthPointLimit() const { return playerMaxHealthLimit; }
    bool IsDead() const { return isDead; }

    /// A blocked blow never kills.
    void ReduceHealth(float value, bool isBlockedValue);
    void AddHealth(float value);
    /// The step that reaches the limit may pass it; the next one falls back to it.
    void AddMaxHealt(float value);

    void Initialize();
    /// Comes before `LoadHealth`, which is capped by it.
    void LoadMaxHealth(float maxHealth);
    void LoadHealth(float currHealth);
    /// A dead player is saved alive.
    float SaveHealth() const { return _healthPoint > 0 ? _healthPoint : 1; }
    float SaveMaxHealth() const { return baseMaxHealth; }

    void OnPlayerDeath();
    void Respawn();
    float GetFinedValue() const;

    Event<> onMaxHealthValueChange;
    Event<> onHealthValueChange;
    Event<> onZeroHP;
    Event<> onRespawn;

private:
    void OnCreate() override { Initialize(); }
    void SetHealthPoint(float value);
    void SetMaxHealthPoint(float value);
    void RecalculateDmgReductionSkillBuff();
    void RecalculateHealthQuestBuff();
    void QuestBuffChangedListener(QuestStatBuffTypeEnum buffType);
    void SkillBuffChangedListener(SkillStatBuffTypeEnum buffType);

    /// Answers what was taken, which is never more than the wallet held.
    float ApplyPenalty();
    void ShowDeadScreen(float fine);
    void HideDeadScreen();
    void RespawnAddHealthDisableDeadScreen();

    /// The starting and lowest base maximum.
    float playerMaxHealth = 100;
    float playerMaxHealthLimit = 200;
    float dmgReductionPercentage = 0;
    Ref<Entity> cameraDeadPos;
    bool usePercentage = false;
    float moneyFinedAmount = 0;
    float moneyFinedPercentage = 0;
    /// Loaded on respawn when this scene has no hospital.
    std::string hospitalScene;
    Ref<Entity> playerDeadScreen;
    std::vector<Ref<AnimationOpenClose>> UIAnims;
    Ref<Label> moneyFinedText;

    bool isDead = false;
    float _healthPoint = 0;
    float _maxHealthPoint = 0;
    float baseMaxHealth = 100;
    float maxHealthBuffPercentage = 0;
    float maxHealthBuffPoint = 0;
};

} // namespace quellora
