/*
 * Draws a reward from a case and slides a strip of cards until the drawn one lies at the centre. A
 * controller first links the visual to the case and builds the case's item list, then has the
 * strip measured and filled with fillers, shuffled rewards and fillers again. On opening, it picks
 * an index into the unshuffled list, which the visual translates into a card position and a slide
 * distance. Events report the start and end of the slide, and the one-button controller uses them
 * to disable its button in between.
 */
#include "game/phone/lootbox/case_opening.h"

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layouts.h"
#include "engine/ui/ui_tweens.h"
#include "game/ui/localization/language_text.h"

#include <cmath>

namespace quellora::Gachora {

REGISTER_COMPONENT(CaseItemBase);

void CaseItemBase::Describe(Fields& fields) {
    fields.Required("itemIcon", itemIcon);
    fields.Value("itemRarity", itemRarity);
    fields.Value("rarityText", rarityText);
    fields.Value("itemNameText", itemNameText);
    fields.Value("percentageText", percentageText);
}

void CaseItemBase::Setup(const Sprite& icon, const std::string&) { itemIcon->SetSprite(icon); }

void CaseItemBase::Setup(const Sprite& icon, const Sprite&, const std::string&, const std::string&) {
    itemIcon->SetSprite(icon);
}

REGISTER_COMPONENT(CaseOpeningVisualController);

void CaseOpeningVisualController::Describe(Fields& fields) {
    fields.Required("outerStrip", outerStrip);
    fields.Required("innerStrip", innerStrip);
    fields.Value("maxLandingPadding", maxLandingPadding);
    fields.Value("animationDuration", animationDuration);
    fields.Value("startingFillerCount", startingFillerCount);
    fields.Value("OnAnimationStart", OnAnimationStart);
    fields.Value("OnAnimationComplete", OnAnimationComplete);
    fields.Value("gridLayoutGroup", gridLayoutGroup);
    fields.Required("templateCase", templateCase);
}

void CaseOpeningVisualController::Init(CaseConfig* config, Base::CaseController* controller) {
    caseConfig = config;
    caseController = controller;
    // The grid on the inner strip's own entity is the fallback. UpdateGridSettings reads the cell
    // size from it without a test, so one of the two has to exist.
    if (!gridLayoutGroup) gridLayoutGroup = innerStrip->GetEntity()->Get<Grid>();
}

// The steps depend on each other: the cell size gives the number of edge cards, that number the
// strip's width, and the width its starting position. The filler count set in the fields is
// replaced here by the number of fillers in the case. The case's item list must have been built
// before.
void CaseOpeningVisualController::PopulateTheCaseWithNewItems() {
    ClearStrip();
    fillerItems = caseConfig->fillerItems;
    startingFillerCount = static_cast<int>(fillerItems.size());
    items = caseConfig->ItemList();
    totalItemCount = static_cast<int>(items.size());
    Setup();
    CalculateItemCountToFillStartingSection();
    SetStripWidth();
    PutStripToStartingPosition();
    PlaceStartingFillerItems();
    PlaceActualItems();
    PlaceAfterCursorFillerItems();
}

void CaseOpeningVisualController::PlaceFillerItemsStatic() {
    ClearStrip();
    fillerItems = caseConfig->fillerItems;
    for (const RewardData& filler : fillerItems) AddCard(filler);
}

void CaseOpeningVisualController::ClearStrip() {
    for (const Ref<Entity>& card : allItemsInStrip) {
        if (card) card->Destroy();
    }
    allItemsInStrip.clear();
}

void CaseOpeningVisualController::Setup() { UpdateGridSettings(); }

void CaseOpeningVisualController::UpdateGridSettings() {
    itemWidth = gridLayoutGroup->cell.x;
    itemPadding = gridLayoutGroup->gap;
    itemWidthWithPadding = itemWidth + itemPadding;
}

void CaseOpeningVisualController::CalculateItemCountToFillStartingSection() {
    // Half the window in whole cards, plus two. A window 1000 wide with cells of 180 and a gap of
    // 20 gives 500 / 200 = 2.5, so 2 + 2 = 4 cards at each end.
    const int precursor = static_cast<int>(std::floor(outerStrip->Width() * 0.5f / itemWidthWithPadding)) + 2;
    itemCountToFillPrecursorSection = precursor;
    itemCountToFillEndingSection = precursor;
}

void CaseOpeningVisualController::SetStripWidth() {
    const int cells =
        startingFillerCount + itemCountToFillEndingSection + itemCountToFillPrecursorSection + totalItemCount;
    innerStrip->SetWidth(itemWidthWithPadding * static_cast<float>(cells));
}

void CaseOpeningVisualController::PutStripToStartingPosition() {
    // Puts the card with the zero-based index itemCountToFillPrecursorSection at the window's
    // centre: with a count of 4 that is the fifth card, and four lie to its left. The landing
    // point is worked out from this position.
    stripStartingPosition = innerStrip->GivenSize().x * 0.5f - itemWidth * 0.5f -
                            itemWidthWithPadding * static_cast<float>(itemCountToFillPrecursorSection);
    innerStrip->SetAnchoredPosition({stripStartingPosition, innerStrip->AnchoredPosition().y});
}

void CaseOpeningVisualController::PlaceStartingFillerItems() {
    AddRandomFillers(startingFillerCount + itemCountToFillPrecursorSection);
}

void CaseOpeningVisualController::PlaceActualItems() {
    const std::vector<RewardData*> shuffled = FisherYatesShuffle(items);
    for (const RewardData* reward : shuffled) AddCard(*reward);
    // The map has to come from the same shuffled list as the cards; a second shuffle would send
    // the slide to the wrong card.
    MapDictionary(shuffled);
}

void CaseOpeningVisualController::PlaceAfterCursorFillerItems() { AddRandomFillers(itemCountToFillPrecursorSection); }

std::vector<RewardData*> CaseOpeningVisualController::FisherYatesShuffle(const std::vector<RewardData*>& list) {
    std::vector<RewardData*> shuffled = list;
    const int count = static_cast<int>(shuffled.size());
    // The partner comes from index onwards, so places already filled are not touched again.
    // Working on a copy keeps the case's own order, which the index from PickItem refers to.
    for (int index = 0; index < count; ++index) std::swap(shuffled[index], shuffled[Random().Range(index, count)]);
    return shuffled;
}

void CaseOpeningVisualController::MapDictionary(const std::vector<RewardData*>& shuffled) {
    itemDictionary.clear();
    for (const RewardData* reward : items) {
        // The key is the entry's address, so the map holds only while the case's groups keep their
        // rewards in place.
        itemDictionary[reward] =
            static_cast<int>(std::find(shuffled.begin(), shuffled.end(), reward) - shuffled.begin());
    }
}

int CaseOpeningVisualController::ShuffledPositionOf(int index) const {
    if (index < 0 || index >= std::ssize(items)) return -1;
    const auto found = itemDictionary.find(items[index]);
    return found == itemDictionary.end() ? -1 : found->second;
}

void CaseOpeningVisualController::PlayCaseOpening(int selectedItemIndex, float duration) {
    // Resolved before the start event, so that on a failure no listener hears of a start that has
    // no completion.
    const int position = ShuffledPositionOf(selectedItemIndex);
    if (position < 0) return LogError("{} has no card for entry {}", entity->DebugName(), selectedItemIndex);
    OnAnimationStart.Invoke();
    innerStrip->SetAnchoredPosition({stripStartingPosition, 0});
    const float center =
        CalculateLandingPointForSelectedItem(position + itemCountToFillPrecursorSection + startingFillerCount + 1);
    const float target = GetRangeWithinItem(center);
    Cancel(slide);
    slide = TweenAnchoredPosition(this, innerStrip.Get(), {target, 0}, duration)
                .Eased(Ease::OutQuad)
                .RealTime()
                .OnComplete([this] { OnAnimationComplete.Invoke(); });
}

// The index counts from 1. The edge cards cancel out, because the strip starts with that many
// already left of the centre. With a pitch of 200, 4 edge cards, 20 starting fillers and position
// 3, the index is 28 and the result is start - 5600 + 1000 = start - 4600, which is 23 cards
// further on.
float CaseOpeningVisualController::CalculateLandingPointForSelectedItem(int index) const {
    const float w = itemWidthWithPadding;
    return stripStartingPosition - w * static_cast<float>(index) +
           (w + w * static_cast<float>(itemCountToFillPrecursorSection));
}

float CaseOpeningVisualController::GetRangeWithinItem(float center) const {
    // The gap drops out, leaving half a card less the padding: 100 - 10 - 1 = 89 for cells of 180,
    // a gap of 20 and a padding of 1. The strip thus stops on the card and not in a gap. The
    // padding has to stay below half the cell width, or the range would be reversed.
    const float half = itemWidthWithPadding * 0.5f - itemPadding * 0.5f - maxLandingPadding;
    return Random().Range(center - half, center + half);
}

void CaseOpeningVisualController::AddCard(const RewardData& reward) {
    CaseItemBase* card = Instantiate(templateCase.Get(), innerStrip->GetEntity());
    card->Setup(reward.spriteImg(), reward.nameFinal());
    card->GetEntity()->SetActive(true);
    allItemsInStrip.push_back(card->GetEntity());
}

void CaseOpeningVisualController::AddRandomFillers(int count) {
    if (fillerItems.empty()) return;
    for (int made = 0; made < count; ++made) AddCard(Random().Pick(fillerItems));
}

namespace Base {

REGISTER_COMPONENT(CaseController);

void CaseController::Describe(Fields& fields) {
    fields.Value("showLogs", showLogs);
    fields.Value("caseConfig", caseConfig);
    fields.Value("caseOpeningVisualController", caseOpeningVisualController);
}

void CaseController::Initialize() {
    if (!caseOpeningVisualController) caseOpeningVisualController = entity->Get<CaseOpeningVisualController>();
}

// Without a case this returns false before it touches the visual, so callers must not go on. The
// item list is rebuilt here because filling the strip copies it; Populate alone does not renew it.
bool CaseController::Prepare() {
    if (!caseConfig) {
        LogWarning("You need to assign a case config to start.");
        return false;
    }
    Initialize();
    caseOpeningVisualController->Init(caseConfig.Get(), this);
    caseConfig->BuildItemList();
    return true;
}

void CaseController::SetUpCase() {
    if (Prepare()) caseOpeningVisualController->PopulateTheCaseWithNewItems();
}

void CaseController::SetUpStaticCase() {
    if (Prepare()) caseOpeningVisualController->PlaceFillerItemsStatic();
}

void CaseController::Populate() { caseOpeningVisualController->PopulateTheCaseWithNewItems(); }

int CaseController::PickItem() {
    const int group = caseConfig->SelectRandomGroupWithProbabilities();
    if (group < 0) return -1;
    // A reference, not a copy: the address of the drawn entry is looked up in the item list below,
    // where a copy's address would not be found. If two groups hold 2 and 3 entries, the second
    // entry of the latter has index 3.
    const std::vector<RewardData>& entries = caseConfig->probabilityGroups[group].items;
    if (entries.empty()) {
        LogError("{} drew group {}, which has no entries", caseConfig->DebugName(), group);
        return -1;
    }
    const RewardData* drawn = &entries[Random().Index(entries)];
    if (showLogs) {
        LogWarning("{} chosen with group probability of {}%", drawn->nameFinal(), drawn->ProbabilityInheritedFromGroup);
    }
    const std::vector<RewardData*>& list = caseConfig->ItemList();
    return static_cast<int>(std::find(list.begin(), list.end(), drawn) - list.begin());
}

void CaseController::OpenCase(bool skipRandomizing) {
    const int index = PickItem();
    if (index < 0) return;
    // Stored before the slide begins, so a listener to the start event can already read the
    // selection. A failed draw has returned above and leaves the previous selection in place.
    selectedItemIndex = index;
    selectedItem = caseConfig->ItemList()[index];
    // Filling the strip again changes the order of the cards but not the item list, so the index
    // stays right. With skipRandomizing the strip must have been filled earlier, as its map is
    // used again.
    if (!skipRandomizing) Populate();
    caseOpeningVisualController->PlayCaseOpening(index);
}

} // namespace Base

REGISTER_COMPONENT(LootboxConfig);
REGISTER_COMPONENT(GenericCaseController);

void GenericCaseController::Describe(Fields& fields) {
    CaseController::Describe(fields);
    fields.Required("openButton", openButton);
    fields.Operation("OpenCase", [this] { OpenCase(false); });
    fields.Operation("EvaluateCaseAvailability", &GenericCaseController::EvaluateCaseAvailability);
}

void GenericCaseController::OnEnable() {
    SetUpCase();
    IsOpenButtonInteractable(true);
    // The listener test keeps the handlers from being added again each time the component is
    // enabled. The visual can still be null here, because Prepare stops before looking it up when
    // there is no case.
    if (!caseOpeningVisualController || caseOpeningVisualController->OnAnimationStart.HasListener(this)) return;
    caseOpeningVisualController->OnAnimationStart.Add(this, &GenericCaseController::OnAnimationStarted);
    caseOpeningVisualController->OnAnimationComplete.Add(this, &GenericCaseController::OnAnimationCompleted);
}

void GenericCaseController::IsOpenButtonInteractable(bool value) { openButton->SetInteractable(value); }

} // namespace quellora::Gachora
