/*
 * Sets the screen heights at which an entity's detail levels change, from percentages kept in one
 * place for the scene. Each LODGroupSetting looks up the LODGroupManager when it starts, picks the
 * values for its kind and writes them into the LodGroup beside it. The manager itself changes
 * nothing, and since the values are copied only at start, later changes to it do not reach
 * entities that have already started.
 */
#include "engine/render/lod_group.h"
#include "game/core/scene_instance.h"
#include "game/core/utility/lod_settings.h"

namespace quellora {

/// The percentages of the screen's height below which each kind of object gets simpler, and then vanishes.
class LODGroupManager final : public SceneInstance<LODGroupManager> {
public:
    void Describe(Fields& fields) override {
        fields.Value("enemyCullLODGroup", enemyCullLODGroup);
        fields.Value("enemyLevel1LODGroup", enemyLevel1LODGroup);
        fields.Value("pedistrianCullLODGroup", pedistrianCullLODGroup);
        fields.Value("pedistrianLevel1LODGroup", pedistrianLevel1LODGroup);
        fields.Value("generalCullLODGroup", generalCullLODGroup);
    }

    LODGroupPlatform enemyCullLODGroup;
    LODGroupPlatform enemyLevel1LODGroup;
    LODGroupPlatform pedistrianCullLODGroup;
    LODGroupPlatform pedistrianLevel1LODGroup;
    LODGroupPlatform generalCullLODGroup;
};

/// Gives the entity's LodGroup the scene's thresholds for its kind.
class LODGroupSetting final : public Component {
public:
    enum class LODTypeEnum { General, Pedestrian, Enemy };

    void Describe(Fields& fields) override { fields.Value("LODType", LODType); }

private:
    void OnStart() override {
        const LODGroupManager* manager = LODGroupManager::Existing();
        if (!manager) return LogError("LODGroupManager NOT FOUND");
        // This kind has a cull threshold only, so its other levels keep the heights they had.
        if (LODType == LODTypeEnum::General) return SetThreshold(1, manager->generalCullLODGroup);
        const bool isEnemy = LODType == LODTypeEnum::Enemy;
        SetThreshold(1, isEnemy ? manager->enemyCullLODGroup : manager->pedistrianCullLODGroup);
        SetThreshold(2, isEnemy ? manager->enemyLevel1LODGroup : manager->pedistrianLevel1LODGroup);
    }

    // Counts levels from the end, since groups may differ in length: with three levels, 1 is index
    // 2 and 2 is index 1. A group with too few levels is left unchanged. The percentage becomes a
    // fraction, so 5 is stored as 0.05. The entity must have a LodGroup.
    void SetThreshold(size_t fromLast, const LODGroupPlatform& percent) {
        std::vector<LodLevel>& levels = Get<LodGroup>()->levels;
        if (fromLast <= levels.size()) levels[levels.size() - fromLast].screenHeight = percent.lODGroupCullMobile / 100;
    }

    LODTypeEnum LODType = LODTypeEnum::Enemy;
};

REGISTER_COMPONENT(LODGroupManager);
REGISTER_COMPONENT(LODGroupSetting);

} // namespace quellora
