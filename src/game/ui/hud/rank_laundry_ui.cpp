/*
 * Shows the shop's rank as a number and, unless only the number is wanted, the progress to the
 * next rank as a bar with text. It waits for the game manager, draws once, and then redraws on
 * each change of experience. When the level has no more experience to collect, a message replaces
 * the figures.
 */
#include "engine/ui/image.h"
#include "game/core/game_manager.h"
#include "game/progression/rank/laundry_tier_system.h"
#include "game/ui/localization/language_text.h"

namespace quellora {

/// Shows the shop's rank, and how far the next one is.
class RankLaundryUI final : public Component {
public:
    void Describe(Fields& fields) override {
        fields.Required("lvlText", lvlText);
        fields.Value("onlyLevel", onlyLevel);
        fields.Value("expSlider", expSlider);
        fields.Value("xpProgressText", xpProgressText);
        fields.Value("maxLevelText", maxLevelText);
    }

private:
    static constexpr const char* MAX_TEXT_ID = "maximum";
    static constexpr const char* CHALLENGE_ID = "laundry-level-challenge-hud";

    void OnStart() override {
        GameManager::WaitUntilInitialize(this, [this] {
            LaundryTierSystem* rank = LaundryTierSystem::Existing();
            // Without a tier system nothing is drawn or subscribed, and UpdateXPVisual, which
            // relies on one, is never reached.
            if (!rank) return;
            // Drawn once by hand, because the event fires only on a later change.
            UpdateXPVisual();
            rank->OnXpChanged.Add(this, [this] { UpdateXPVisual(); });
        });
    }

    void UpdateXPVisual() {
        const LaundryTierSystem& rank = *LaundryTierSystem::Instance();
        lvlText->SetText(std::to_string(rank.CurrRank()));
        if (onlyLevel) return;

        // A capped top level still shows its progress until its experience is full; an uncapped
        // one counts as full at once.
        const bool isFull = (rank.IsMaxLevel() && !rank.IsLevelCapped()) || rank.IsCurrLevelXpMaxed();
        maxLevelText->SetActive(isFull);
        xpProgressText->SetActive(!isFull);
        if (isFull) {
            // Full below the top level means that a challenge stands before the next rank, so that
            // text is shown instead.
            maxLevelText->SetStringID(rank.IsMaxLevel() ? MAX_TEXT_ID : CHALLENGE_ID);
            return expSlider->SetFillAmount(1);
        }
        xpProgressText->SetText(fmt::format("{}/{}", rank.CurrXp(), rank.XpRequired()));
        // The casts keep the fraction: 30 of 120 fills 0.25 of the bar.
        expSlider->SetFillAmount(float(rank.CurrXp()) / float(rank.XpRequired()));
    }

    Ref<Label> lvlText;
    /// Shows the number alone, and needs none of the rest.
    bool onlyLevel = false;
    Ref<Image> expSlider;
    Ref<Label> xpProgressText;
    Ref<LanguageText> maxLevelText;
};

REGISTER_COMPONENT(RankLaundryUI);

} // namespace quellora
