/*
 * Declares a HUD panel and the row component that it repeats for its challenges. SetDisplay is the
 * way in: it stores the kind in type, which the private Refresh reads on each redraw. Both kinds
 * are reduced to Objective before they reach the rows.
 */
#pragma once

#include "engine/scene/component.h"
#include "game/core/objects_to_activate_deactivate.h"

namespace quellora {

class Image;
class Label;
class LanguageText;

/// One challenge on the HUD.
class MarkedLaundryChallengeHudGrid final : public Component {
public:
    void Describe(Fields& fields) override;

    /// `descID` has a "{value}" for the target.
    void Show(const std::string& descID, const std::string& progress, const std::string& target);
    // Separate from Show, because the line depends on whether another objective follows, which the
    // row can't tell.
    void SetLine(bool active) { line->SetActive(active); }

private:
    Ref<LanguageText> objectiveDesc;
    Ref<Label> objectiveProg;
    Ref<Entity> line;
};

/// Shows the rank's or the day's challenges where the marked quest would be.
class MarkedLaundryChallengeHUD final : public Component {
public:
    enum class Type { RankChallenges, DailyChallenges };

    void Describe(Fields& fields) override;
    void SetDisplay(Type shown);

private:
    struct Objective {
        std::string descID;
        std::string progress;
        std::string target;
        // Kept beside the texts, which are already formatted for display and no longer comparable
        // as numbers.
        bool isComplete = false;
    };

    void Refresh();
    void ShowRankChallenges();
    void ShowDailyChallenges();
    void ShowObjectives(const std::vector<Objective>& objectives);

    Ref<LanguageText> title;
    Ref<LanguageText> dailyChallengeTitle;
    Ref<LanguageText> dailyChallengeTimeRemaining;
    Ref<Entity> rankIcon;
    Ref<Entity> ribbon;
    Ref<Image> background;
    Color rankChallengeBackground;
    Color taskBackground;
    ObjectsToActivateDeactivate objectsOnChallengesComplete;
    // Their number limits how many objectives are visible at once.
    std::vector<Ref<MarkedLaundryChallengeHudGrid>> grids;
    Type type = Type::RankChallenges;
};

} // namespace quellora
