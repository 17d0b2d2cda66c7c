#pragma once

#include "game/core/scene_instance.h"
#include "game/core/simple_fsm.h"
#include "game/player/interaction/trigger_event_base_class.h"
#include "game/story/characters/walking_character.h"
#include "game/ui/screens/ui_screen.h"

namespace quellora {

class MissingPersonNPC;
class MissingPersonPosterInteractScript;

/// The poster of somebody missing, and that person's one appearance: a while into a shift after the poster was read,
/// they come to stand somewhere and flee when the player comes near. Some days later the poster shows somebody else.
class MissingPersonSystem final : public SceneInstance<MissingPersonSystem> {
public:
    static constexpr std::string_view kPersonIdxKey = "missingPersonIdx";
    static constexpr std::string_view kDayCountKey = "missingPersonDayCount";
    static constexpr std::string_view kHasInteractPosterFlag = "missingPersonHasInteractPoster";
    static constexpr std::string_view kHasSpawnedFlag = "missingPersonHasSpawned";

    void Describe(Fields& fields) override;

    /// The shop opens for a shift.
    void StartShift();
    /// The shift ends at nightfall.
    void EndShift();
    /// After the day's save.
    void NextDay();
    void PosterInteracted();
    void SpawnNPC();
    void DespawnNPC(MissingPersonNPC& npc);

    int CurrPersonIdx() const { return currPersonIdx; }
    bool HasInteractPoster() const { return hasInteractPoster; }
    bool HasSpawned() const { return hasSpawned; }
    bool IsTimerCounting() const { return isTimerCounting; }
    float Timer() const { return timer; }

private:
    void OnStart() override;
    void OnUpdate() override;
    void Initialize();
    void DrawPerson();
    int PersonCount() const { return static_cast<int>(npcPrefabs.size()); }

    std::vector<Ref<Entity>> npcSpawnPos;
    std::vector<Ref<Entity>> npcDespawnPos;
    std::vector<Ref<Entity>> npcIdlePos;
    /// One for each missing person, in the order of the posters and the pages.
    std::vector<Ref<Entity>> npcPrefabs;
    Ref<MissingPersonPosterInteractScript> posterInteraction;
    float spawnDurAfterStartShift = 120;
    int dayForChangePoster = 5;

    float timer = 0;
    int currPersonIdx = -1;
    bool hasInteractPoster = false;
    bool hasSpawned = false;
    bool isTimerCounting = false;
    int dayCount = -1;
};

enum class MissingPersonState { WalkToIdle, Idle, WalkToDespawn };

/// The missing person, on the one walk that they take: to a standing place, then off at a run once seen.
class MissingPersonNPC final : public WalkingCharacter {
public:
    static constexpr float CONTINOUS_SET_DESTINATION_DELAY = 0.5f;
    static constexpr float DIST_TO_TARGET = 1;
    static constexpr float TWEEN_TO_IDLE_POS = 0.25f;

    MissingPersonNPC()
        : WalkingCharacter({.rerouteSeconds = CONTINOUS_SET_DESTINATION_DELAY,
                            .arrivalCheckSeconds = 0,
                            .arrivalDistance = DIST_TO_TARGET}) {}

    void Describe(Fields& fields) override;

    void Spawned(Entity& idlePos, Entity& despawnPoint);
    /// The detection trigger's enter.
    void PlayerEnterTrigger();
    MissingPersonState CurrState() const { return _fsm.currentstate; }

private:
    void OnCreate() override;
    void OnUpdate() override;
    void UpdateWalkToIdle();
    void IdleEnter();
    void IdleExit();
    void UpdateWalkToDespawn();

    Ref<Entity> idlePosTarget;
    Ref<Entity> despawnPos;
    /// Carries the person's sound; on from the spawn until they stop waiting.
    Ref<Entity> audioSource;
    Ref<Entity> playerDetectionTrigger;
    simpleFSM<MissingPersonState> _fsm;
};

/// The poster in the street. It shows the current person's sheet only.
class MissingPersonPosterInteractScript final : public TriggerEventBaseClass {
public:
    void Describe(Fields& fields) override;
    void SetPosterObjects(int idx);

protected:
    void OnExecute() override;

private:
    std::vector<Ref<Entity>> posterObjects;
};

/// The poster read close up, one page for each missing person.
class MissingPersonPosterUI final : public UIScreen {
public:
    void Describe(Fields& fields) override;
    void OpenMenu() override;
    /// Past the last page it shows the last.
    void SetPage(int idx);

private:
    std::vector<Ref<Entity>> pages;
};

} // namespace quellora
