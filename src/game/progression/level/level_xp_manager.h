#pragma once

#include "engine/ui/sprite.h"
#include "game/core/singleton_scene_specific.h"
#include "game/progression/level/xp_ladder.h"

namespace quellora {

/// The player's level, and what each chore is worth.
class LevelXPManager final : public SingletonSceneSpecific<LevelXPManager>, public XPLadder {
public:
    void Describe(Fields& fields) override;

    /// Gives what was really added, which is 0 or less at the ceiling.
    float AddXP(float xpToAdd, bool doubleXP = true);
    /// The total is applied only the first time. Pays and announces nothing.
    void LoadLevel(float totalExp);

    bool IsRequiredLevelMet(int requiredLvl) const { return currPlayerLevel >= requiredLvl; }
    bool IsCurrLevelWithinRange(Vec2 rangeLvl) const {
        return rangeLvl.x <= currPlayerLevel && currPlayerLevel <= rangeLvl.y;
    }

    /// Both do nothing outside the shop's scene.
    void AddXPMultiplierItem(std::string_view itemID, int instanceID, float multiplier, bool isOnLoaded);
    void RemoveXPMultiplierItem(std::string_view itemID, int instanceID);

    int currPlayerLevel = 1;
    Sprite xpPopupIcon;

    // Each chore passes its amount to AddXP.
    int xp_WashingMachineUsed = 0;
    int xp_DryingMachineUsed = 0;
    int xp_IroningUsed = 0;
    int xp_FoldingUsed = 0;
    int xp_BroomUsed = 0;
    int xp_WrenchUsed = 0;
    int xp_RollerUsed = 0;
    int xp_BajuKetinggalanSolved = 0;
    int xp_GrafitiSolved = 0;
    int xp_MuntahSolved = 0;
    int xp_SmokingSolved = 0;
    int xp_BombySolved = 0;
    int xp_ObstacleNakedSolved = 0;

private:
    void InitializeAwake() override;

    const std::vector<LevelProperty>& Levels() const;
    bool IsInLaundryScene() const;
    void CalculateCurrLevel(bool isCalledOnLoad);
    void CelebrateLevel(bool withSound);

    std::string laundryScene;
    Ref<LevelXpData> levelData;
};

} // namespace quellora
