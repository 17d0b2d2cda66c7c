/*
 * Asks the quest manager about ids such as `chain`-2 and joins the numbers of the claimed steps
 * with spaces, skipping gaps.
 */
#include "support/lessons.h"

#include "game/story/quests/quest_manager.h"

namespace quellora {

std::string ClaimedSteps(std::string_view chain, int steps) {
    std::string claimed;
    for (int step = 1; step <= steps; ++step) {
        if (QuestManager::IsClaimed(fmt::format("{}-{}", chain, step)))
            claimed += (claimed.empty() ? "" : " ") + std::to_string(step);
    }
    return claimed;
}

} // namespace quellora
