#pragma once

#include "game/core/scene_instance.h"

namespace quellora {

class Label;
class OpenClosePopUp;

/// Announces a new level or rank. A request while one shows or closes is dropped.
class PlayerProgressionUI final : public SceneInstance<PlayerProgressionUI> {
public:
    void Describe(Fields& fields) override;

    void ShowLevelUp(int level, int goldTicketReward);
    void ShowRankUp(int rank);

private:
    Routine Show(Ref<OpenClosePopUp> popUp, bool withReward);

    /// Seconds.
    float dipslayDuration = 3;
    Ref<Label> levelDisplayText;
    Ref<Label> rankDisplayText;
    Ref<Label> rewardDisplayText;
    Ref<OpenClosePopUp> levelUpAnim;
    Ref<OpenClosePopUp> rankUpAnim;
    Ref<OpenClosePopUp> rewardAnim;
    RoutineId showing{};
};

} // namespace quellora
