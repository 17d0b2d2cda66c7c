#pragma once

#include "game/core/pooled_component.h"
#include "game/phone/lootbox/case_opening.h"
#include "game/ui/screens/ui_screen.h"

namespace quellora {

class AnimationOpenClose;
class Label;
class LanguageText;
class Timeline;

namespace Gachora {

class LootboxController;

/// Shows one reward of a strip opening: new, or a duplicate with what it is worth.
class ClaimPanel final : public UIScreen {
public:
    void Describe(Fields& fields) override;

    void Setup(LootboxController* controller, const RewardData& reward, bool isNew, bool showBtn);
    void ClaimItem();

private:
    Ref<Icon> iconImage;
    Ref<Label> itemNameText;
    Ref<Label> duplicateText;
    Ref<Icon> duplicateCurrency;
    Ref<AnimationOpenClose> duplicateAnime;
    Ref<Entity> additionalText;
    Ref<Entity> animationEffect;
    Ref<Entity> btn;
};

/// The reveal: each reward's crate, by its rarity, and then the reward itself.
class TimelineLootboxScript final : public Component {
public:
    void Describe(Fields& fields) override;

    void SetTimelineReal(const std::vector<RewardData*>& rewards);
    /// Common, or a value beyond the four, leaves the crates as they were.
    void SetTimeline(RarityEnum rarity, Entity* model);
    /// The next reward, or the end behind a fade after the last.
    void PlayTimeline2();
    void SkipTimeline();

    Entity* SpawnedItem() const { return spawnedItem.Get(); }

    Event<> onTimelineDone;

private:
    void Show(const RewardData& reward);
    void EndCutscene();

    Ref<Timeline> timeline1;
    Ref<Timeline> timeline2;
    Ref<Entity> uncommonCrate;
    Ref<Entity> rareCrate;
    Ref<Entity> epicCrate;
    Ref<Entity> legendaryCrate;
    Ref<Entity> uncommonCrateFloor;
    Ref<Entity> rareCrateFloor;
    Ref<Entity> epicCrateFloor;
    Ref<Entity> legendaryCrateFloor;
    Ref<Entity> spawnPos;
    Ref<Entity> skipBtn;
    /// What is revealed, for a reward that has no model.
    Ref<LanguageText> rewardNameText;
    Ref<Icon> rewardIcon;

    std::vector<RewardData*> items;
    Ref<Entity> spawnedItem;
    int index = 0;
};

/// Sells spins of the case that the store has chosen: checks, draws, grants, charges, then reveals.
class LootboxController final : public Base::CaseController {
public:
    void Describe(Fields& fields) override;
    void CheckContent() override;

    /// Fills the confirmation of one spin, or of ten.
    void BuySpinOnClick(bool onlyOne);
    void TryBuy(int count);
    /// Spins without the bag and balance checks of TryBuy. A spin that is not charged costs nothing whatever the
    /// balance, as the one that an advert pays for.
    void TrySpin(int count, bool isCharged = true);
    void SetUpSpinLootboxAmount(int count, bool isCharged = true);
    /// The draw alone: false, with nothing drawn, when the case has nothing to draw.
    bool OpenCaseWithCutscene(int amount, float duration = 0);
    void OpenCase(bool skipRandomizing) override;
    /// Several rewards in a row on the strip; nothing is granted.
    void OpenCase(int amount, float duration);
    void OnAnimationStart();
    void OnAnimationComplete();
    void EvaluateCaseAvailability() { IsOpenButtonInteractable(true); }
    void ReturnBack();
    bool CheckItemNew(const RewardData&) const { return true; }
    static BuildItem* GetItemData(const RewardData& reward);
    void CreateInfoList();
    void SetTipsInfo();

    void IsOpenButtonInteractable(bool value);
    /// Takes back a question left unanswered, so that it does not wait under a closed store for its next opening.
    void CloseBuyPanels();
    /// Whether a draw can find an entry: a group with a weight, and entries in every such group.
    bool CanDraw() const;
    static bool IsInTutorialWindow();

    const std::vector<RewardData*>& SelectedItems() const { return selectedItems; }
    const std::vector<bool>& IsNewItems() const { return isNewItems; }

private:
    void OnCreate() override { Initialize(); }
    void OnEnable() override;
    void OnDisable() override;
    void SpawnCrates();
    void ShowSpinButtons();

    Ref<Button> openButton;
    Ref<ClaimPanel> claimPanel;
    Ref<OpenClosePopUp> buyPanel;
    Ref<OpenClosePopUp> buyPanel2;
    /// In the question of `buyPanel`: that the lesson's spin takes nothing, though the price stands there.
    Ref<Entity> freeSpinNote;
    float delayShowWinDuration = 1;
    Ref<Entity> blackBG;
    Ref<Entity> spinBtn;
    Ref<Entity> spinBtn2;
    Ref<Entity> contentBtn;
    Ref<Entity> infoBtn;
    Ref<Entity> pointer;
    Ref<Entity> blocker;
    Ref<AnimationOpenClose> focusObj;
    Ref<Image> focusBG;
    Ref<CaseItemBase> infoTemplateCase;
    Ref<Entity> infoParent;
    PooledComponent<CaseItemBase> poolInfoTemplate;
    bool canSpinAmount = true;
    bool isEnterInventory = true;
    Ref<LanguageText> tipsText;
    Ref<TimelineLootboxScript> timelineLootboxScript;
    Ref<Entity> parentCanvas;

    int maxAmount = 0;
    int currentIndex = 0;
    std::vector<int> selectedIndexes;
    std::vector<bool> isNewItems;
    std::vector<RewardData*> selectedItems;
};

} // namespace Gachora
} // namespace quellora
