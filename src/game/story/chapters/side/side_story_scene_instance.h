#pragma once

#include "game/story/chapters/base_story_scene_instance.h"

namespace quellora {

class BuildItem;

/// What the side stories share: a timeline cut-scene behind a fade, the laundry basket that a character hands in to be
/// washed, and putting back a reward item that the player has lost.
class SideStorySceneInstance : public BaseStorySceneInstance {
public:
    /// The timeline that is playing, if any.
    Entity* CurrentActiveTimeline() const { return currentActiveTimeline.Get(); }

protected:
    /// Plays the copy of `timeline` at full black, or closes at once when there is none.
    void StartTimeline(const Ref<Entity>& timeline, Event<>& onFinished);
    /// The timeline's end: the scene comes back, and `onFinished` is raised a moment after the fade.
    void FinishTimeline(Event<>& onFinished);

    /// A dirty basket of the story's number, at the spot.
    void SpawnLaundryBasket(const Ref<BuildItem>& basketToSpawn, const Ref<Entity>& basketSpawnPos, int basketNumber);
    /// Spawns it again while the giving quest is done and the hand-back one is not.
    void RespawnLaundryBasket(const Ref<BuildItem>& basketToSpawn, const Ref<Entity>& basketSpawnPos, int basketNumber,
                              std::string_view givingQuestID, std::string_view handBackQuestID);
    /// A folded basket of the number finishes the quest and leaves the hand; others are turned down with a notice.
    void CheckLaundryState(Entity* given, int basketNumber, const std::string& handBackQuestID);
    /// Once in a game, and only once the placed items are known: gives the reward item back unless it is kept
    /// somewhere. A full bag puts this off to the next time.
    void CheckRewardOnce(const Ref<BuildItem>& questRewardToCheck, std::string flag);

private:
    Ref<Entity> currentActiveTimeline;
};

} // namespace quellora
