#pragma once

#include "game/story/chapters/base_story_scene_instance.h"

namespace quellora {

/// The tools lesson: the tools app opened on the PC, then the wrench's first upgrade.
class QuestTutorialUpgradeToolSceneInstance final : public BaseStorySceneInstance {
public:
    /// The lesson, when step `step` - 1 is claimed and `step` is not; step 1 only asks that it is not claimed.
    static QuestTutorialUpgradeToolSceneInstance* AtStep(int step);

    void Describe(Fields& fields) override;

    /// A wrench that is upgraded already finishes the second step as well.
    void OpenPcProgressQ1();
    void UpgradeWrenchProgressQ2() { StartAndAutoCompleteQuest("tutorial-upgrade-tools-2"); }
};

} // namespace quellora
