/*
 * Fills a HUD panel with either the next rank's challenges or today's daily ones. SetDisplay picks
 * the kind, draws at once and subscribes Refresh to the progress events of that kind, so later
 * changes redraw the whole panel. Refresh switches the parts that belong to one kind, then the
 * matching Show method turns its challenges into Objective records. ShowObjectives spreads these
 * over the fixed grids without knowing where they came from.
 */
#include "game/progression/rank/marked_laundry_challenge_hud.h"

#include "engine/ui/image.h"
#include "game/progression/challenges/daily_challenge_manager.h"
#include "game/progression/rank/laundry_tier_system.h"
#include "game/ui/localization/language_text.h"

namespace quellora {

REGISTER_COMPONENT(MarkedLaundryChallengeHudGrid);
REGISTER_COMPONENT(MarkedLaundryChallengeHUD);

void MarkedLaundryChallengeHudGrid::Describe(Fields& fields) {
    fields.Required("objectiveDesc", objectiveDesc);
    fields.Required("objectiveProg", objectiveProg);
    fields.Required("line", line);
}

void MarkedLaundryChallengeHudGrid::Show(const std::string& descID, const std::string& progress,
                                         const std::string& target) {
    // With progress "3" and target "10", the description has 10 in place of {value} and the
    // counter reads 3/10.
    objectiveDesc->SetStringIDText(descID, {{"{value}", target}});
    objectiveProg->SetText(progress + "/" + target);
}

void MarkedLaundryChallengeHUD::Describe(Fields& fields) {
    fields.Required("title", title);
    fields.Required("dailyChallengeTitle", dailyChallengeTitle);
    fields.Required("dailyChallengeTimeRemaining", dailyChallengeTimeRemaining);
    fields.Required("rankIcon", rankIcon);
    fields.Required("ribbon", ribbon);
    fields.Required("background", background);
    fields.Required("rankChallengeBackground", rankChallengeBackground);
    fields.Required("taskBackground", taskBackground);
    fields.Value("objectsOnChallengesComplete", objectsOnChallengesComplete);
    fields.Required("grids", grids);
}

void MarkedLaundryChallengeHUD::SetDisplay(Type shown) {
    type = shown;
    // Activation comes before Refresh, because ShowDailyChallenges switches the panel off again
    // when there is no daily manager; the other way round would undo that.
    SetActive(true);
    Refresh();

    Event<>& rankProgressed = LaundryTierSystem::Instance()->OnChallengedProgressed;
    // Removed before it is added, so that repeated calls leave one subscription and a switch to
    // the daily kind leaves none.
    rankProgressed.Remove(this);
    if (type == Type::RankChallenges) rankProgressed.Add(this, &MarkedLaundryChallengeHUD::Refresh);

    DailyChallengeManager* daily = DailyChallengeManager::Existing();
    // Without a daily manager there are no events to join, and Refresh has already hidden a panel
    // of the daily kind.
    if (!daily) return;
    for (Event<>* progressed : {&daily->OnChallengeProgressed, &daily->OnResetTimeProgressed}) {
        progressed->Remove(this);
        if (type == Type::DailyChallenges) progressed->Add(this, &MarkedLaundryChallengeHUD::Refresh);
    }
}

void MarkedLaundryChallengeHUD::Refresh() {
    const bool isRank = type == Type::RankChallenges;
    title->SetActive(isRank);
    rankIcon->SetActive(isRank);
    ribbon->SetActive(isRank);
    dailyChallengeTitle->SetActive(!isRank);
    dailyChallengeTimeRemaining->SetActive(!isRank);
    background->SetColor(isRank ? rankChallengeBackground : taskBackground);
    if (isRank) return ShowRankChallenges();
    ShowDailyChallenges();
}

void MarkedLaundryChallengeHUD::ShowRankChallenges() {
    const LaundryTierSystem& ranks = *LaundryTierSystem::Instance();
    title->SetStringIDText("marked-laundry-rank-challenge-title", {{"{value}", std::to_string(ranks.CurrRank())}});
    const LaundryTierContainer* next = ranks.GetNextTierProgression();
    if (!next) return;

    std::vector<Objective> objectives;
    for (const LaundryTierChallengeContainer& challenge : next->challenges) {
        objectives.push_back({challenge.DescriptionID(), challenge.Format(challenge.currProgress),
                              challenge.Format(challenge.MaxProgress()), challenge.IsComplete()});
    }
    ShowObjectives(objectives);
}

void MarkedLaundryChallengeHUD::ShowDailyChallenges() {
    const DailyChallengeManager* daily = DailyChallengeManager::Existing();
    if (!daily) return SetActive(false);
    dailyChallengeTitle->SetStringID("daily-challenge-title");
    dailyChallengeTimeRemaining->SetStringIDText("daily-challenge-time-left", daily->TimeLeftUntilReset("{value}"));
    std::vector<Objective> objectives;
    for (const DailyChallengeInProgressClass& challenge : daily->activeChallengesList) {
        objectives.push_back({challenge.DescriptionID(), std::to_string(challenge.currProg),
                              std::to_string(challenge.maxProg), challenge.IsComplete()});
    }
    ShowObjectives(objectives);
}

void MarkedLaundryChallengeHUD::ShowObjectives(const std::vector<Objective>& objectives) {
    // Runs over the grids, not the objectives, so that unused grids are hidden. With 3 grids and 2
    // objectives, the first has its line on, the second has it off as the last entry, and the
    // third is inactive. Objectives beyond the number of grids are not shown.
    for (std::size_t i = 0; i < grids.size(); ++i) {
        grids[i]->SetActive(i < objectives.size());
        if (i >= objectives.size()) continue;
        grids[i]->Show(objectives[i].descID, objectives[i].progress, objectives[i].target);
        grids[i]->SetLine(i + 1 < objectives.size());
    }
    // Judged on the full list, including objectives that found no grid; all_of is true for an
    // empty list.
    objectsOnChallengesComplete.ActivateDeactivateObjects(std::ranges::all_of(objectives, &Objective::isComplete));
}

} // namespace quellora
