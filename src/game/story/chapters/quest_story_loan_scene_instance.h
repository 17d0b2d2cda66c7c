#pragma once

#include "game/story/chapters/base_story_scene_instance.h"

namespace quellora {

/// The bank's loan, which the player pays off in the bills app.
class QuestStoryLoanSceneInstance final : public BaseStorySceneInstance {
public:
    static constexpr std::string_view kQuestID = "story-hutang-1";

    void Describe(Fields& fields) override;

    /// The loan is paid off.
    void PayLoanQ1();
    void ShowPopupQ3();
};

} // namespace quellora
