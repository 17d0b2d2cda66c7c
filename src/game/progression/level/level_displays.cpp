/*
 * Shows level, XP, health and rating on labels and bars. Each display fills itself once and then
 * listens to its manager's change event, because the event tells only of later changes. The
 * displays keep no figures of their own and read the manager afresh at each update. The badge and
 * the rating start at once if their manager exists, while the panels wait until the game is
 * initialized.
 */
#include "engine/base/strings.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/core/game_manager.h"
#include "game/player/health/player_health_system.h"
#include "game/progression/level/level_xp_manager.h"
#include "game/progression/level/rating_manager.h"

namespace quellora {
namespace {

float Fraction(const XPLadder& ladder) {
    // A requirement of 0 gives an empty bar and no division by zero. With 30 of 120 XP the bar is
    // filled to 0.25.
    return ladder.currXPRequired > 0 ? ladder.currXPThisLevel / ladder.currXPRequired : 0;
}

std::string ProgressText(const XPLadder& ladder) {
    return fmt::format("{}/{}", ladder.GetCurrXPForCurrLvl(), ladder.GetCurrXPNeeded());
}

} // namespace

/// The compact badge. Unlike the panels it keeps its figures at the ceiling.
class LevelXPUI final : public Component {
public:
    void Describe(Fields& fields) override {
        fields.Required("lvlText", lvlText);
        // The fields read with Value may be missing, and UpdateProgress checks each of them before
        // use.
        fields.Value("xpBar", xpBar);
        fields.Value("xpProgressText", xpProgressText);
        fields.Value("_maxLvel", _maxLvel);
    }

private:
    void OnStart() override {
        if (!LevelXPManager::HasInstance()) return;
        UpdateProgress();
        // The badge may start before the save is loaded. The first LoadLevel raises this event,
        // which then corrects the figures.
        LevelXPManager::Instance()->OnXPChanged.Add(this, [this] { UpdateProgress(); });
    }

    void UpdateProgress() {
        const LevelXPManager& level = *LevelXPManager::Instance();
        lvlText->SetText(fmt::format("Lvl {}", level.currPlayerLevel));
        if (xpBar) xpBar->SetFillAmount(Fraction(level));
        if (xpProgressText) xpProgressText->SetText(ProgressText(level));
        if (_maxLvel) _maxLvel->SetActive(level.IsCurrXPMaxed());
    }

    Ref<Label> lvlText;
    Ref<Image> xpBar;
    Ref<Label> xpProgressText;
    Ref<Entity> _maxLvel;
};

/// The level panel of the player's menus.
class LevelPlayerUI : public Component {
public:
    void Describe(Fields& fields) override {
        fields.Required("lvlText", lvlText);
        fields.Value("onlyLevel", onlyLevel);
        // This may stay unset only together with onlyLevel, since UpdateXPVisual otherwise uses it
        // without a check. In the same way, a panel with maxLevelText also needs xpProgressText.
        fields.Value("expSlider", expSlider);
        fields.Value("xpProgressText", xpProgressText);
        fields.Value("maxLevelText", maxLevelText);
    }

protected:
    // Runs once the game is initialized. An override has to call this one to keep the level part
    // up to date.
    virtual void Initialize() {
        UpdateXPVisual();
        LevelXPManager::Instance()->OnXPChanged.Add(this, [this] { UpdateXPVisual(); });
    }

private:
    void OnStart() override {
        GameManager::WaitUntilInitialize(this, [this] { Initialize(); });
    }

    void UpdateXPVisual() {
        const LevelXPManager& level = *LevelXPManager::Instance();
        lvlText->SetText(std::to_string(level.currPlayerLevel));
        if (onlyLevel) return;
        expSlider->SetFillAmount(Fraction(level));
        // Without a label for the ceiling the progress text is not touched either. With one, the
        // two take turns: below the ceiling the figures show, at it the label.
        if (!maxLevelText) return;
        maxLevelText->SetActive(level.IsCurrXPMaxed());
        xpProgressText->SetActive(!level.IsCurrXPMaxed());
        xpProgressText->SetText(ProgressText(level));
    }

    Ref<Label> lvlText;
    bool onlyLevel = false;
    Ref<Image> expSlider;
    Ref<Label> xpProgressText;
    Ref<Entity> maxLevelText;
};

/// The level panel with the player's health.
class PlayerStatUI final : public LevelPlayerUI {
public:
    void Describe(Fields& fields) override {
        LevelPlayerUI::Describe(fields);
        fields.Value("healtPointSlide", healtPointSlide);
        fields.Value("healthText", healthText);
    }

    void UpdateHPVisual(float health, float maxHealth) {
        // A panel needs both parts to show health. With one missing, neither is updated.
        if (!healtPointSlide || !healthText) return;
        // Health is rounded up, so a player with 0.2 of 100 left sees "1" and a bar at 0.01, and 0
        // appears only when nothing is left.
        healtPointSlide->SetFillAmount(std::ceil(health) / maxHealth);
        healthText->SetText(fmt::format("{0}/{1}", CeilToInt(health), FloatText(maxHealth)));
    }

private:
    void Initialize() override {
        // The level part comes first, because a scene without a health system returns just below
        // and must still show the level.
        LevelPlayerUI::Initialize();
        PlayerHealthSystem* health = PlayerHealthSystem::Existing();
        if (!health) return;
        const auto update = [this, health] { UpdateHPVisual(health->HealthPoint(), health->MaxHealthPoint()); };
        update();
        health->onHealthValueChange.Add(this, update);
        // A new maximum changes both the bar and the text even when health stays the same, so both
        // events lead to the same update.
        health->onMaxHealthValueChange.Add(this, update);
    }

    Ref<Image> healtPointSlide;
    Ref<Label> healthText;
};

/// The shop's popularity as a number of stars, such as "2.45".
class RatingUI final : public Component {
public:
    void Describe(Fields& fields) override { fields.Required("ratingText", ratingText); }

private:
    void OnStart() override {
        if (!RatingManager::HasInstance()) return;
        UpdateRating();
        RatingManager::Instance()->OnXPChanged.Add(this, [this] { UpdateRating(); });
    }

    void UpdateRating() {
        const RatingManager& rating = *RatingManager::Instance();
        // The value is capped before it is formatted. With a maxLevel of 5, a rating of 5.3 shows
        // as "5.00".
        ratingText->SetText(FixedText(std::min<float>(rating.GetCurrRatingLevelDecimal(), rating.maxLevel), 2));
    }

    Ref<Label> ratingText;
};

REGISTER_COMPONENT(LevelXPUI);
REGISTER_COMPONENT(LevelPlayerUI);
REGISTER_COMPONENT(PlayerStatUI);
REGISTER_COMPONENT(RatingUI);

} // namespace quellora
