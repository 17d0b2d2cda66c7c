#pragma once

#include "game/story/chapters/base_story_scene_instance.h"

namespace quellora {

/// The lootbox lesson: the exclusive store opened, one free spin, and its prize claimed.
class QuestTutorialGachaSceneInstance final : public BaseStorySceneInstance {
public:
    /// The lesson, when step `step` - 1 is claimed and `step` is not; step 1 only asks that it is not claimed.
    static QuestTutorialGachaSceneInstance* AtStep(int step);

    void Describe(Fields& fields) override;

    void OpenGachaUIQ1() { StartAndAutoCompleteQuest("tutorial-gacha-1"); }
    /// Also saves everything at once, to the cloud as well, even while the shop is open.
    void BuyGachaQ2();
    /// Once the prize is claimed; a later claim leaves the finished lesson alone.
    void UnboxGachaQ3();
};

} // namespace quellora
