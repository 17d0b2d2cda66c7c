#pragma once

#include "game/story/chapters/base_story_scene_instance.h"

#include "game/events/combat/boss_preman_category_a.h"

namespace quellora {

/// Chapter 1, the first story after the shop's first day. Its quests are all content; this adds the finale: the
/// timeline of step 15, the fight with the thugs' boss in the arena, started again each time the player dies in it,
/// and the chapter-complete screen. Content wires every operation below.
class ContohQuestSceneInstance final : public BaseStorySceneInstance {
public:
    static constexpr std::string_view kFinalQuestID = "Story1-15";

    void Describe(Fields& fields) override;

    void StartTimelineQ15();
    void TimelineQ15Finished();
    void StartBossFightQ16(bool isFade);
    void BossFightQ16();
    /// The boss is beaten.
    void BossQ16Dies();
    /// The player has died in the fight and been respawned.
    void BossFightPlayerDies();
    /// Sets the last quest up again, leaving the boss as he is.
    void InitializeQ16();
    void ShowChapterComplete();
    void AddAnalytics();

    bool IsBossFightRunning() const { return isListeningToRespawn; }

    Event<> OnQ15CutsceneFinished;
    Event<> OnBossQ16Dies;
    Event<> OnChCompleteFinished;

private:
    void OnDestroy() override;
    void ResetFinalQuest();
    void ListenToRespawn(bool isListening);

    Ref<Entity> timelineQ15;
    ObjectsToActivateDeactivate objectsDuringBossFightQ16;
    /// The boss of the arena, whose onDead the scene wires to BossQ16Dies.
    Ref<BossPremanCategoryA> bossQ16;
    Ref<Entity> playerBossFightQ16Pos;
    Ref<Entity> bossBossFightQ16Pos;
    Ref<Entity> bossFightQ16Stuff;
    Ref<Entity> trashAreaBossFightQ16;
    Ref<Entity> chapterCompleteImage;
    float chapterCompleteDur = 4;

    bool isListeningToRespawn = false;
};

} // namespace quellora
