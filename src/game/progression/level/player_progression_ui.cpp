/*
 * Shows the level and rank pop-ups one at a time. Each request fills in its texts and starts the
 * Show routine, whose id is kept in a field shared by both kinds, so either one blocks the other
 * until its pop-up has closed.
 */
#include "game/progression/level/player_progression_ui.h"

#include "engine/ui/label.h"
#include "game/ui/screens/open_close_pop_up.h"

namespace quellora {

REGISTER_COMPONENT(PlayerProgressionUI);

void PlayerProgressionUI::Describe(Fields& fields) {
    fields.Value("dipslayDuration", dipslayDuration);
    fields.Required("levelDisplayText", levelDisplayText);
    fields.Required("rankDisplayText", rankDisplayText);
    fields.Required("rewardDisplayText", rewardDisplayText);
    fields.Required("levelUpAnim", levelUpAnim);
    fields.Required("rankUpAnim", rankUpAnim);
    fields.Required("rewardAnim", rewardAnim);
    fields.Operation("ShowRankUp", &PlayerProgressionUI::ShowRankUp);
}

void PlayerProgressionUI::ShowLevelUp(int level, int goldTicketReward) {
    // Tested before the texts are set, so that a dropped request can't change the numbers on a
    // visible pop-up.
    if (IsRunning(showing)) return;
    levelDisplayText->SetText(std::to_string(level));
    rewardDisplayText->SetText(std::to_string(goldTicketReward));
    showing = quellora::StartRoutine(this, Show(levelUpAnim, goldTicketReward > 0));
}

void PlayerProgressionUI::ShowRankUp(int rank) {
    if (IsRunning(showing)) return;
    rankDisplayText->SetText(std::to_string(rank));
    showing = quellora::StartRoutine(this, Show(rankUpAnim, false));
}

Routine PlayerProgressionUI::Show(Ref<OpenClosePopUp> popUp, bool withReward) {
    popUp->OpenMenu();
    if (withReward) rewardAnim->OpenMenu();
    co_await Seconds(dipslayDuration);
    popUp->CloseMenu();
    if (withReward) rewardAnim->CloseMenu();
    // The routine lasts until the entity is inactive, not just until closing begins, so IsRunning
    // still refuses requests during the closing.
    co_await Until([popUp] { return !popUp->GetEntity()->IsActiveSelf(); });
}

} // namespace quellora
