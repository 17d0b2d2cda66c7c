#pragma once

#include "game/core/scene_instance.h"
#include "game/story/chapters/base_story_scene_instance.h"

namespace quellora {

class QuestMarkableScript;
enum class QuestMarkableIDEnum;

/// Knows the chapters and the quest places that stand below it.
class StoryReferenceManager final : public SceneInstance<StoryReferenceManager> {
public:
    /// The chapter of exactly this type, for gameplay to report a step to. Null in a scene without one.
    template <class T>
    static T* GetStoryInstance() {
        if (!HasInstance()) return nullptr;
        for (BaseStorySceneInstance* chapter : Existing()->allStorySceneInstance) {
            if (chapter && typeid(*chapter) == typeid(T)) return static_cast<T*>(chapter);
        }
        return nullptr;
    }
    static BaseStorySceneInstance* GetStoryInstance(std::string_view storyID);
    static void SetStoryInitialize(std::string_view storyID, std::string questID);

    void Describe(Fields& fields) override;

    /// False hides the scenery that would be in a timeline's way.
    void SetObjectDuringTimeline(bool isActive);
    /// The first place with that id whose own switch is on.
    QuestMarkableScript* GetMarkablePos(QuestMarkableIDEnum e) const;
    void RefreshMarkableTargets();
    void ShowPartCompleteImage();

private:
    void OnCreate() override;

    std::vector<Ref<Entity>> objectsToDeactivateDuringTimeline;
    Ref<Entity> partCompleteScreen;
    float partCompleteScreenDur = 3;

    std::vector<Ref<BaseStorySceneInstance>> allStorySceneInstance;
    std::vector<Ref<QuestMarkableScript>> markableTargetsList;
};

} // namespace quellora
