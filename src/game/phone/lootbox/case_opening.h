#pragma once

#include "engine/scene/component.h"
#include "engine/scene/templates.h"
#include "engine/timing/tween.h"
#include "game/phone/lootbox/case_config.h"

#include <map>

namespace quellora {

class Button;
class Grid;
class Icon;
class Image;
class Label;
class LanguageText;
class Rectangle;

namespace Gachora {

namespace Base {
class CaseController;
}

/// One card of a case's strip. Only its picture changes.
class CaseItemBase : public Component {
public:
    void Describe(Fields& fields) override;

    virtual void Setup(const Sprite& icon, const std::string& nameID);
    virtual void Setup(const Sprite& icon, const Sprite& rareIcon, const std::string& rareID,
                       const std::string& nameID);

    float ProbabilityInheritedFromGroup() const { return probabilityInheritedFromGroup; }
    void SetProbabilityInheritedFromGroup(float value) { probabilityInheritedFromGroup = value; }

    Ref<Icon> itemIcon;
    Ref<Image> itemRarity;
    Ref<LanguageText> rarityText;
    Ref<Label> itemNameText;
    Ref<Label> percentageText;

private:
    float probabilityInheritedFromGroup = 0;
};

/// The strip of cards that slides until the drawn entry stops under the marker at the window's centre.
///
/// The inner strip is centred in the outer one, and its grid fills it from the left edge without a margin.
class CaseOpeningVisualController final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Keeps links that are already set.
    void Init(CaseConfig* config, Base::CaseController* controller);
    /// Random fillers, the entries shuffled, and random fillers again, measured for a slide.
    void PopulateTheCaseWithNewItems();
    /// The fillers in their order, as they are.
    void PlaceFillerItemsStatic();
    void PlayCaseOpening(int selectedItemIndex) { PlayCaseOpening(selectedItemIndex, animationDuration); }
    void PlayCaseOpening(int selectedItemIndex, float duration);

    void ClearStrip();
    void Setup();
    void UpdateGridSettings();
    void CalculateItemCountToFillStartingSection();
    void SetStripWidth();
    void PutStripToStartingPosition();
    void PlaceStartingFillerItems();
    void PlaceActualItems();
    void PlaceAfterCursorFillerItems();
    static std::vector<RewardData*> FisherYatesShuffle(const std::vector<RewardData*>& list);
    void MapDictionary(const std::vector<RewardData*>& shuffled);
    float CalculateLandingPointForSelectedItem(int index) const;
    float GetRangeWithinItem(float center) const;

    const std::vector<Ref<Entity>>& AllItemsInStrip() const { return allItemsInStrip; }
    float StripStartingPosition() const { return stripStartingPosition; }
    int PrecursorCount() const { return itemCountToFillPrecursorSection; }
    /// Where entry `index` of the case lies among the shuffled cards.
    int ShuffledPositionOf(int index) const;

    Event<> OnAnimationStart;
    Event<> OnAnimationComplete;

private:
    void AddCard(const RewardData& reward);
    void AddRandomFillers(int count);

    Ref<Rectangle> outerStrip;
    Ref<Rectangle> innerStrip;
    float maxLandingPadding = 1;
    float animationDuration = 1.5f;
    int startingFillerCount = 20;

    Ref<CaseConfig> caseConfig;
    Ref<Component> caseController;

    float itemWidth = 0;
    float itemWidthWithPadding = 0;
    float itemPadding = 0;
    float stripStartingPosition = 0;
    int itemCountToFillPrecursorSection = 0;
    int itemCountToFillEndingSection = 0;
    int totalItemCount = 0;

    std::vector<RewardData> fillerItems;
    std::vector<RewardData*> items;
    std::map<const RewardData*, int> itemDictionary;
    std::vector<Ref<Entity>> allItemsInStrip;
    Ref<Grid> gridLayoutGroup;
    Ref<CaseItemBase> templateCase;
    TweenId slide{};
};

namespace Base {

/// Draws from a case and slides its strip to the draw.
class CaseController : public Component {
public:
    void Describe(Fields& fields) override;

    void Initialize();
    /// Ready to slide. Warns and does nothing without a case.
    void SetUpCase();
    /// The case's fillers in a row.
    void SetUpStaticCase();
    void Populate();
    /// The index in the case's list of the drawn entry, or -1 when the case has nothing to draw.
    virtual int PickItem();
    virtual void OpenCase(bool skipRandomizing);

    CaseConfig* Case() const { return caseConfig.Get(); }
    void SetCase(CaseConfig* config) { caseConfig = config; }
    RewardData* SelectedItem() const { return selectedItem; }
    void SetSelectedItem(RewardData* item) { selectedItem = item; }
    int SelectedItemIndex() const { return selectedItemIndex; }
    void SetSelectedItemIndex(int index) { selectedItemIndex = index; }
    CaseOpeningVisualController* Visual() const { return caseOpeningVisualController.Get(); }

protected:
    bool Prepare();

    bool showLogs = false;
    Ref<CaseConfig> caseConfig;
    Ref<CaseOpeningVisualController> caseOpeningVisualController;

private:
    RewardData* selectedItem = nullptr;
    int selectedItemIndex = -1;
};

} // namespace Base

/// A case on its own, with one button that opens it.
class GenericCaseController final : public Base::CaseController {
public:
    void Describe(Fields& fields) override;

    void IsOpenButtonInteractable(bool value);
    void OnAnimationStarted() { IsOpenButtonInteractable(false); }
    void OnAnimationCompleted() { IsOpenButtonInteractable(true); }
    void EvaluateCaseAvailability() { IsOpenButtonInteractable(true); }

private:
    void OnEnable() override;

    Ref<Button> openButton;
};

/// Marks a case's prefab; it holds nothing.
class LootboxConfig final : public Component {};

} // namespace Gachora
} // namespace quellora
