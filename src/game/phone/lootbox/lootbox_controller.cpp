/*
 * Draws prizes from a weighted case, grants and charges them, and then shows them one after
 * another in a cut-scene. A purchase runs from the confirmation through the bag and balance checks
 * to the draw, and the reveal starts only once grant and charge are done. The controller hands its
 * row of drawn rewards to the timeline component, which reports back through an event so that the
 * store's canvas, the delivery crates and the lesson can follow. A second path spins a visible
 * strip and fills the claim panel after every stop. Both paths share the same drawn row, so a new
 * draw replaces the previous one.
 */
#include "game/phone/lootbox/lootbox_controller.h"

#include "engine/animation/timeline.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/timing/clock.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/data_manager.h"
#include "game/core/game_input_manager.h"
#include "game/core/game_manager.h"
#include "game/items/inventory/inventory_manager.h"
#include "game/items/item_data.h"
#include "game/items/world/pickables_script.h"
#include "game/phone/deliveries/delivery_system.h"
#include "game/phone/lootbox/quest_tutorial_gacha_scene_instance.h"
#include "game/phone/smartphone_system.h"
#include "game/player/player_script.h"
#include "game/save/offline_data_manager.h"
#include "game/story/chapters/story_reference_manager.h"
#include "game/story/chapters/tutorial_ui_blocker_script.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/animation/animation_open_close.h"
#include "game/ui/localization/language_library_manager.h"
#include "game/ui/localization/language_text.h"
#include "game/ui/localization/text_format.h"
#include "game/ui/notices/notices.h"
#include "game/ui/screens/game_ui_screens_manager.h"
#include "game/ui/windows/ui_single_pop_up_confirmation.h"
#include "game/ui/windows/ui_utility_manager.h"

namespace quellora::Gachora {
namespace {

void Play(std::string_view sound) { AudioManager::Instance()->PlaySFX(sound); }

// Accepts null, so that the optional parts of a panel can be switched without a test at every
// call.
void ShowIf(Entity* entity, bool active) {
    if (entity) entity->SetActive(active);
}

/// The most that a prize may measure on the reveal's stage, in metres, so that its shot shows it whole.
constexpr float kMostPrizeHeight = 1.3f;
constexpr float kMostPrizeWidth = 1.5f;

/// What a prize's model covers as drawn, hidden parts included.
Bounds DrawnBounds(const Entity& model) {
    // A model without renderers is measured as a single point at its position, with a size of
    // zero.
    Bounds covered{model.Position(), model.Position()};
    bool first = true;
    for (const Renderer* part : model.GetAllInChildren<Renderer>(true)) {
        const Bounds bounds = part->WorldBounds();
        // The first part replaces the starting point instead of joining it. Otherwise a model
        // whose origin lies far from its mesh would measure too large.
        if (std::exchange(first, false)) covered = bounds;
        covered.Include(bounds);
    }
    return covered;
}

/// Shrinks a prize that is too tall or too wide for the shot, and stands it on the stage's spot, its middle over the
/// spot: a piece that hangs from a ceiling or a model whose origin is not at its foot stands there as the rest do.
void StandOnTheStage(Entity& prize, const Entity& spot) {
    const Vec3 size = DrawnBounds(prize).Size();
    // The leading 1 means that a prize is only ever shrunk, never enlarged. A prize 2.6 tall and 1
    // wide gives min(1, 0.5, 1.5), so it is halved; one 0.5 tall and wide keeps its size. The
    // floor of 0.001 avoids a division by zero for flat or empty models.
    const float fits = std::min(
        {1.0f, kMostPrizeHeight / std::max(size.y, 0.001f), kMostPrizeWidth / std::max({size.x, size.z, 0.001f})});
    prize.SetLocalScale(prize.LocalScale() * fits);
    // Measured again, because scaling works from the model's origin and so also moves the box
    // relative to it.
    const Bounds placed = DrawnBounds(prize);
    const Vec3 foot(placed.Center().x, placed.min.y, placed.Center().z);
    // Moves the prize by the distance from its foot to the spot, not its origin onto the spot.
    // With the origin at height 3, the foot at 2 and the spot at 0, the prize ends at height 1 and
    // its foot at 0.
    prize.SetPosition(prize.Position() + spot.Position() - foot);
}

/// The lesson's overlays over the store and its buttons.
TutorialUIBlockerScript* Blocker() {
    return TutorialUIBlockerScript::Holding(TutorialUIBlockerIDEnum::GachaTutorialYesBtn);
}

/// Every prize claimed, whether from the reveal or from the strip's last panel.
void ClaimedInLesson() {
    // Does nothing when there is no such lesson instance, as in an ordinary spin.
    if (auto* lesson = StoryReferenceManager::GetStoryInstance<QuestTutorialGachaSceneInstance>())
        lesson->UnboxGachaQ3();
}

} // namespace

REGISTER_COMPONENT(ClaimPanel);

// The parts registered with Value may be absent, and Setup tests them before use. Those registered
// with Required are used without a test.
void ClaimPanel::Describe(Fields& fields) {
    UIScreen::Describe(fields);
    fields.Required("iconImage", iconImage);
    fields.Required("itemNameText", itemNameText);
    fields.Required("duplicateText", duplicateText);
    fields.Required("duplicateCurrency", duplicateCurrency);
    fields.Value("duplicateAnime", duplicateAnime);
    fields.Value("additionalText", additionalText);
    fields.Value("animationEffect", animationEffect);
    fields.Required("btn", btn);
    fields.Operation("ClaimItem", &ClaimPanel::ClaimItem);
}

// Fills the panel for one reward but does not open it; the caller does that. The two branches must
// set the same labels and effects on or off, because one panel is reused for reward after reward
// and would otherwise keep the look of the last one.
void ClaimPanel::Setup(LootboxController*, const RewardData& reward, bool isNew, bool showBtn) {
    btn->SetActive(showBtn);
    ShowIf(additionalText.Get(), true);
    if (isNew) {
        const std::string name = reward.nameFinal();
        itemNameText->GetEntity()->SetActive(!name.empty());
        itemNameText->SetText("<b>" + name);
        // Epic and Legendary get the effect, as they are the values above Rare.
        ShowIf(animationEffect.Get(), reward.itemRarity > RarityEnum::Rare);
        duplicateText->GetEntity()->SetActive(false);
        duplicateCurrency->GetEntity()->SetActive(false);
        ShowIf(duplicateAnime ? duplicateAnime->GetEntity() : nullptr, false);
    } else {
        if (reward.RewardType == RewardTypeEnum::Lp) {
            constexpr float kDuplicateLp = 4;
            // The currency is added while the panel is being filled, so each call with a duplicate
            // of this type adds 4 again. Filling the panel is not a pure display step here.
            GameManager::Instance()->AddCurrency(MoneyType::Lp, kDuplicateLp, false);
            itemNameText->GetEntity()->SetActive(false);
            duplicateText->SetText(FloatText(kDuplicateLp));
            duplicateCurrency->SetSprite(GameManager::Instance()->GetSpriteCurrency(MoneyType::Lp));
        } else {
            itemNameText->GetEntity()->SetActive(true);
            itemNameText->SetText(LanguageLibraryManager::GetText("lootbox_reward_duplicate") + " <b>" +
                                  reward.nameFinal());
            // There is no item for a reward with an empty ID, so a default price stands in. The
            // sell price is only displayed; this branch adds nothing to the balance.
            const BuildItem* item = LootboxController::GetItemData(reward);
            const ItemPrice price = item ? item->Price() : ItemPrice{};
            duplicateText->SetText(TextFormat::CurrencyDigit(price.SellPrice(), true));
            duplicateCurrency->SetSprite(GameManager::Instance()->GetSpriteCurrency(price.moneyTypeSell));
        }
        ShowIf(animationEffect.Get(), false);
        duplicateText->GetEntity()->SetActive(true);
        duplicateCurrency->GetEntity()->SetActive(true);
        if (duplicateAnime) duplicateAnime->ButtonAnimationOpen();
    }
    // Chosen by rarity alone, so a new reward and a duplicate sound the same. The three middle
    // rarities share one sound.
    switch (reward.itemRarity) {
    case RarityEnum::Common: Play("Lootbox Common"); break;
    case RarityEnum::Uncommon:
    case RarityEnum::Rare:
    case RarityEnum::Epic: Play("Lootbox Rare"); break;
    case RarityEnum::Legendary: Play("Lootbox Legendary"); break;
    }
    iconImage->GetEntity()->SetActive(isNew);
    if (isNew) iconImage->SetSprite(reward.spriteImg());
}

// Gives the escape key back, which SetUpSpinLootboxAmount takes away for the length of a spin, and
// tells the lesson if one is running.
void ClaimPanel::ClaimItem() {
    GameInputManager::Instance()->isEscapeDisabled = false;
    if (auto* lesson = StoryReferenceManager::GetStoryInstance<QuestTutorialGachaSceneInstance>())
        lesson->UnboxGachaQ3();
}

REGISTER_COMPONENT(TimelineLootboxScript);

void TimelineLootboxScript::Describe(Fields& fields) {
    fields.Required("timeline1", timeline1);
    fields.Required("timeline2", timeline2);
    fields.Required("uncommonCrate", uncommonCrate);
    fields.Required("rareCrate", rareCrate);
    fields.Required("epicCrate", epicCrate);
    fields.Required("legendaryCrate", legendaryCrate);
    fields.Required("uncommonCrateFloor", uncommonCrateFloor);
    fields.Required("rareCrateFloor", rareCrateFloor);
    fields.Required("epicCrateFloor", epicCrateFloor);
    fields.Required("legendaryCrateFloor", legendaryCrateFloor);
    fields.Required("spawnPos", spawnPos);
    fields.Required("skipBtn", skipBtn);
    fields.Value("rewardNameText", rewardNameText);
    fields.Value("rewardIcon", rewardIcon);
    fields.Value("onTimelineDone", onTimelineDone);
    fields.Operation("PlayTimeline2", &TimelineLootboxScript::PlayTimeline2);
    fields.Operation("SkipTimeline", &TimelineLootboxScript::SkipTimeline);
}

// Starts the reveal with the first reward on timeline1; PlayTimeline2 then brings each further one
// on timeline2. What is switched here, namely music, player objects and cut-scene input, is
// switched back in EndCutscene, so the two must be changed together.
void TimelineLootboxScript::SetTimelineReal(const std::vector<RewardData*>& rewards) {
    AudioManager::Instance()->PauseBGM();
    if (auto* player = PlayerScript::Existing()) player->SetObjectDuringTimeline(false);
    GameInputManager::Instance()->SetInTimelineCutscene(true);
    Time().SetScale(1);
    // Copies the row of pointers, not the rewards, so the rewards have to stay alive until the
    // reveal ends.
    items = rewards;
    index = 0;
    if (!items.empty()) Show(*items.front());
    timeline1->GetEntity()->SetActive(true);
    timeline1->Play();
    skipBtn->SetActive(true);
    // Comes after Show, which has already placed the first model under this spot, so the model is
    // hidden along with it.
    spawnPos->SetActive(false);
}

void TimelineLootboxScript::Show(const RewardData& reward) {
    const BuildItem* item = LootboxController::GetItemData(reward);
    // Must come before the icon is chosen below, which depends on whether a model was spawned. A
    // reward without an item passes null and changes only the crates.
    SetTimeline(reward.itemRarity, item ? item->TemplateObject() : nullptr);
    if (rewardNameText) rewardNameText->SetLiteral(reward.nameFinal());
    if (rewardIcon) {
        // A model shows itself; money and the like show their picture.
        rewardIcon->SetSprite(spawnedItem ? Sprite() : reward.spriteImg());
    }
}

// Shows the crate and floor of one rarity, then puts a copy of the model on the stage. With a null
// model spawnedItem is left untouched, so the caller has to have cleared the previous one.
void TimelineLootboxScript::SetTimeline(RarityEnum rarity, Entity* model) {
    const std::array<std::pair<Entity*, Entity*>, 4> crates{{{uncommonCrate.Get(), uncommonCrateFloor.Get()},
                                                             {rareCrate.Get(), rareCrateFloor.Get()},
                                                             {epicCrate.Get(), epicCrateFloor.Get()},
                                                             {legendaryCrate.Get(), legendaryCrateFloor.Get()}}};
    // The table starts at Uncommon, which has the value 1. Epic, at 3, gives 2 and so the third
    // pair, while Common gives -1 and fails the range test below.
    const int shown = static_cast<int>(rarity) - 1;
    if (shown >= 0 && shown < std::ssize(crates)) {
        for (int pair = 0; pair < std::ssize(crates); ++pair) {
            crates[pair].first->SetActive(pair == shown);
            crates[pair].second->SetActive(pair == shown);
        }
    }
    if (!model) return;
    spawnedItem = Instantiate(model, spawnPos.Get());
    spawnedItem->SetLocalPosition({});
    spawnedItem->SetLocalRotation({});
    // Keeps physics from pulling the prize off the stage during the shot.
    if (auto* body = spawnedItem->Get<Rigidbody>()) body->SetKinematic(true);
    const PickablesScript* pickable = spawnedItem->Get<PickablesScript>();
    if (pickable && pickable->itemToPlace && pickable->itemToPlace->isCeilingObject) {
        // Half a turn about the z axis puts a ceiling piece upside down, so that the side it hangs
        // from becomes its foot.
        spawnedItem->SetLocalRotation(spawnedItem->LocalRotation() * AngleAxis(180, {0, 0, 1}));
    }
    // Last, because the measured box depends on the rotation set above.
    StandOnTheStage(*spawnedItem, *spawnPos);
}

// Moves on by one reward per call. With three rewards the first is already on show, two calls show
// the second and third, and the next call raises index to 3 and starts the closing fade. Once
// EndCutscene has emptied the row, a late call returns at once.
void TimelineLootboxScript::PlayTimeline2() {
    if (items.empty()) return;
    // Forgotten at once, as it goes only at the end of the frame: a prize without a model shows its picture instead.
    if (spawnedItem) std::exchange(spawnedItem, nullptr)->Destroy();
    ++index;
    if (index < std::ssize(items)) {
        timeline2->GetEntity()->SetActive(true);
        Show(*items[index]);
        // A timeline still running for the previous reward is stopped first, so that this one
        // starts afresh.
        if (timeline2->IsPlaying()) timeline2->Stop();
        timeline2->Play();
        return;
    }
    // The cut-scene is taken down when the screen is fully covered, so the change back to the
    // store is not seen. The callback holds a Ref and tests it, since this component may be gone
    // by then.
    UIUtilityManager::Instance()->FadeTransition({
        .onFadeInDone =
            [self = Ref<TimelineLootboxScript>(this)] {
                if (self) self->EndCutscene();
            },
        .fadeInStartDelay = -1,
        .fadeInDur = 0.1f,
        .fadeOutStartDelay = 1,
        .fadeOutDur = 0.5f,
        .fadeInType = TweenEaseType::easeInSine,
        .fadeOutType = TweenEaseType::easeOutSine,
    });
}

void TimelineLootboxScript::SkipTimeline() {
    // An empty row means that no reveal is running, so a press after the end does nothing.
    if (items.empty()) return;
    if (spawnedItem) spawnedItem->Destroy();
    EndCutscene();
}

void TimelineLootboxScript::EndCutscene() {
    // Emptied first, so that PlayTimeline2 and SkipTimeline return early if anything below leads
    // back into them.
    items.clear();
    timeline1->Stop();
    timeline2->Stop();
    timeline1->GetEntity()->SetActive(false);
    timeline2->GetEntity()->SetActive(false);
    if (auto* player = PlayerScript::Existing()) player->SetObjectDuringTimeline(true);
    GameInputManager::Instance()->SetInTimelineCutscene(false);
    skipBtn->SetActive(false);
    // Comes after the cut-scene input is released. The controller's listener puts the input back
    // into panel mode, and releasing it later would undo that.
    onTimelineDone.Invoke();
    AudioManager::Instance()->ResumeBGM();
}

REGISTER_COMPONENT(LootboxController);

void LootboxController::Describe(Fields& fields) {
    CaseController::Describe(fields);
    using Self = LootboxController;
    fields.Value("openButton", openButton);
    fields.Required("claimPanel", claimPanel);
    fields.Required("buyPanel", buyPanel);
    fields.Required("buyPanel2", buyPanel2);
    fields.Value("freeSpinNote", freeSpinNote);
    fields.Value("delayShowWinDuration", delayShowWinDuration);
    fields.Value("blackBG", blackBG);
    fields.Required("spinBtn", spinBtn);
    fields.Required("spinBtn2", spinBtn2);
    fields.Value("contentBtn", contentBtn);
    fields.Value("infoBtn", infoBtn);
    fields.Value("pointer", pointer);
    fields.Value("blocker", blocker);
    fields.Value("focusObj", focusObj);
    fields.Value("focusBG", focusBG);
    fields.Required("infoTemplateCase", infoTemplateCase);
    fields.Required("infoParent", infoParent);
    fields.Value("canSpinAmount", canSpinAmount);
    fields.Value("isEnterInventory", isEnterInventory);
    fields.Required("tipsText", tipsText);
    fields.Required("timelineLootboxScript", timelineLootboxScript);
    fields.Required("parentCanvas", parentCanvas);
    fields.Operation("BuySpinOnClick", &Self::BuySpinOnClick);
    fields.Operation("TryBuy", [this](int count) { TryBuy(count); });
    // The lambda fixes the default for isCharged, so a spin started through this operation is a
    // charged one.
    fields.Operation("TrySpin", [this](int count) { TrySpin(count); });
    fields.Operation("CreateInfoList", &Self::CreateInfoList);
    fields.Operation("EvaluateCaseAvailability", &Self::EvaluateCaseAvailability);
}

// BuySpinOnClick uses the confirmation parts of both panels without a test, so a panel that lacks
// them is reported here.
void LootboxController::CheckContent() {
    for (OpenClosePopUp* panel : {buyPanel.Get(), buyPanel2.Get()}) {
        if (panel && !panel->GetEntity()->GetInChildren<UISinglePopUpConfirmationWithoutTitle>(true))
            LogError("{} has no confirmation parts", panel->GetEntity()->DebugName());
    }
}

void LootboxController::CloseBuyPanels() {
    for (OpenClosePopUp* panel : {buyPanel.Get(), buyPanel2.Get()}) {
        if (panel && panel->IsOpen()) panel->CloseMenu();
    }
}

// The stretch of the lesson between two quest claims. While it lasts, spins skip the balance check
// and the charge.
bool LootboxController::IsInTutorialWindow() {
    return QuestManager::IsClaimed("tutorial-gacha-1") && !QuestManager::IsClaimed("tutorial-gacha-2");
}

bool LootboxController::CanDraw() const {
    if (!caseConfig) return false;
    bool anyWeight = false;
    for (const CaseConfig::ProbabilityGroup& group : caseConfig->probabilityGroups) {
        // A group without weight cannot be drawn, so it may be empty. With weights 70 and 30, an
        // empty second group makes the whole case unusable, because a draw could land in it. If
        // all weights are zero, the result is false as well.
        if (group.probability <= 0) continue;
        if (group.items.empty()) return false;
        anyWeight = true;
    }
    return anyWeight;
}

// Only fills in the question; the purchase itself starts in TryBuy. The price shown is the unit
// price times the count, so a case at 50 shows 500 for ten.
void LootboxController::BuySpinOnClick(bool onlyOne) {
    const int count = onlyOne ? 1 : 10;
    OpenClosePopUp* panel = onlyOne ? buyPanel.Get() : buyPanel2.Get();
    if (IsInTutorialWindow()) {
        if (auto* tutorial = Blocker()) tutorial->ActivateBlocker(TutorialUIBlockerIDEnum::GachaTutorialYesBtn);
    }
    if (freeSpinNote) freeSpinNote->SetActive(onlyOne && IsInTutorialWindow());
    if (!caseConfig) return;
    auto* parts = panel->GetEntity()->GetInChildren<UISinglePopUpConfirmationWithoutTitle>(true);
    const std::string name = LanguageLibraryManager::GetText(caseConfig->caseNameID);
    // Sets the label's own string ID again with a new substitute, so the wording stays with the
    // label and only the name and count change.
    parts->descText->SetStringIDText(parts->descText->StringID(),
                                     SubstituteText{"{itemName}", fmt::format("{} {}x", name, count)});
    parts->priceText->SetText(TextFormat::CurrencyMoney(caseConfig->Price().BuyPrice() * static_cast<float>(count),
                                                        caseConfig->Price().moneyType, true));
}

void LootboxController::TryBuy(int count) {
    if (!caseConfig) return;
    // The store hides the HUD, and with it the ordinary notices, so every refusal here is forced.
    if (isEnterInventory && InventoryManager::Instance()->CheckInventoryIsFull(InventoryTypeEnum::GlobalBag, count))
        return ShowForcedRefusal("popup-inventory-full");
    if (IsInTutorialWindow()) {
        Play("Buy Lootbox");
        TrySpin(count);
        if (auto* tutorial = Blocker()) tutorial->DeactivateBlocker();
        // The lesson is told only after the spin. SetUpSpinLootboxAmount asks IsInTutorialWindow
        // again to decide on the charge, so the window must still be open while TrySpin runs.
        if (auto* lesson = QuestTutorialGachaSceneInstance::AtStep(2)) lesson->BuyGachaQ2();
        return;
    }
    const ItemPrice& price = caseConfig->Price();
    PurchaseCode code{};
    // Compares the balance with the price of all the spins together. The money is taken later, in
    // SetUpSpinLootboxAmount, once the draw has succeeded.
    if (caseConfig->CheckPurchase(static_cast<float>(count), {GameManager::Instance()->GetCurrency(price.moneyType)},
                                  code)) {
        Play("Buy Lootbox");
        return TrySpin(count);
    }
    ShowSpinButtons();
    ShowForcedRefusal("popup-no-money");
}

void LootboxController::TrySpin(int count, bool isCharged) {
    // Also false when no case is set, which is why the lines below use caseConfig without a test.
    if (!CanDraw()) {
        LogError("{} cannot draw from its case", entity->DebugName());
        return ShowForcedRefusal("popup-error");
    }
    if (caseConfig->Price().moneyType == MoneyType::Crystal && caseConfig->isReceiveStarOnSpin) {
        // Tickets are counted per spin: ten spins with a value of 2 add 20.
        for (int spin = 0; spin < count; ++spin)
            GameManager::Instance()->AddCurrency(MoneyType::Ticket, caseConfig->receiveStarValue, false);
    }
    SetUpSpinLootboxAmount(count, isCharged);
    // Saved after the grant and the charge, so that one save holds both the prizes and the
    // payment. The reveal has only just begun at this point and is not waited for.
    OfflineDataManager::Instance()->SaveAllData(
        {.getAllData = true, .saveToCloud = true, .showAutoSaveIcon = false, .forceSaveEvenWhenLaundryOpen = true});
}

// Keeps a fixed order: draw, grant, charge, reveal. A failed draw leaves before anything is
// granted or charged.
void LootboxController::SetUpSpinLootboxAmount(int count, bool isCharged) {
    // Stays disabled through the whole reveal; ReturnBack releases it at the end, and the failure
    // branch below does so at once.
    GameInputManager::Instance()->isEscapeDisabled = true;
    if (!OpenCaseWithCutscene(count)) {
        GameInputManager::Instance()->isEscapeDisabled = false;
        return;
    }
    for (std::size_t drawn = 0; drawn < selectedItems.size(); ++drawn) {
        SetSelectedItem(selectedItems[drawn]);
        isNewItems[drawn] = true;
        selectedItems[drawn]->ReceiveReward(false);
    }
    // The lesson's spin is free even when the caller asks for a charge.
    if (isCharged && !IsInTutorialWindow()) {
        const ItemPrice& price = caseConfig->Price();
        GameManager::Instance()->ReduceCurrency(price.moneyType, price.BuyPrice() * static_cast<float>(count), false,
                                                false);
    }
    // Listeners would otherwise pile up with every spin, and the second spin would spawn its
    // crates twice. This also drops any listener that other code has added.
    timelineLootboxScript->onTimelineDone.RemoveAll();
    timelineLootboxScript->onTimelineDone.Add(this, [this] {
        ReturnBack();
        SpawnCrates();
        ClaimedInLesson();
    });
    timelineLootboxScript->SetTimelineReal(selectedItems);
    // The store is hidden for the cut-scene, and ReturnBack shows it again.
    parentCanvas->SetActive(false);
    if (auto* phone = SmartphoneSystem::Existing()) phone->CloseSmartphone();
    // Set once more after the phone is closed, so that the reveal runs at normal speed whatever
    // closing it does to the time scale.
    Time().SetScale(1);
}

bool LootboxController::OpenCaseWithCutscene(int amount, float) {
    // Collected locally and stored only when every draw has succeeded, so a failure halfway leaves
    // the previous row, its flags and its counters as they were.
    std::vector<int> indexes;
    for (int draw = 0; draw < amount; ++draw) {
        const int index = PickItem();
        if (index < 0) return false;
        indexes.push_back(index);
    }
    maxAmount = amount;
    selectedIndexes = std::move(indexes);
    // These stay false unless SetUpSpinLootboxAmount grants the rewards, so for a strip opening
    // the claim panel gets false.
    isNewItems.assign(amount, false);
    selectedItems.clear();
    for (const int index : selectedIndexes) selectedItems.push_back(caseConfig->ItemList()[index]);
    // Counts the strip runs still to come after the current one: 9 for ten rewards, 0 for a single
    // one.
    maxAmount -= 1;
    currentIndex = 0;
    return true;
}

void LootboxController::OpenCase(bool skipRandomizing) {
    CaseController::OpenCase(skipRandomizing);
    Play("Spin Lootbox");
}

void LootboxController::OpenCase(int amount, float duration) {
    // An amount below 1 must be refused here, as the draw would succeed with an empty row and
    // front() needs at least one entry.
    if (amount < 1 || !OpenCaseWithCutscene(amount)) return;
    SetSelectedItemIndex(selectedIndexes.front());
    caseOpeningVisualController->PlayCaseOpening(SelectedItemIndex(), duration);
}

void LootboxController::OnAnimationStart() { IsOpenButtonInteractable(false); }

// Called each time the strip stops. For three rewards maxAmount starts at 2: the first stop shows
// reward 0 and restarts the strip, the second shows reward 1 and restarts it, and the third finds
// maxAmount at 0 and shows reward 2 with the claim button.
void LootboxController::OnAnimationComplete() {
    if (selectedItems.empty()) return;
    if (maxAmount != 0) {
        --maxAmount;
        claimPanel->Setup(this, *selectedItems[currentIndex], isNewItems[currentIndex], false);
        claimPanel->OpenMenu();
        // ReturnBack leaves the store at time scale 0, where a delay in game time would not run
        // out, so this one counts real time.
        DelayedCall(this, 1, [this] { claimPanel->CloseMenu(); }).RealTime();
        ++currentIndex;
        // currentIndex has already moved on, so this picks the next reward for the strip. It stays
        // in range because maxAmount was above zero.
        SetSelectedItemIndex(selectedIndexes[currentIndex]);
        caseOpeningVisualController->PlayCaseOpening(SelectedItemIndex(), 2);
        return;
    }
    IsOpenButtonInteractable(true);
    DelayedCall(this, delayShowWinDuration, [this] {
        if (focusObj) focusObj->AnimationClose();
        // The reward on which the strip stopped: the last of the row.
        claimPanel->Setup(this, *selectedItems[currentIndex], isNewItems[currentIndex], true);
        claimPanel->OpenMenu();
        ShowIf(blocker.Get(), false);
        ShowIf(pointer.Get(), false);
        ShowIf(blackBG.Get(), true);
        ShowSpinButtons();
        ShowIf(contentBtn.Get(), true);
    }).RealTime();
}

// Brings the store back after the reveal: canvas visible, game time stopped, input in panel mode
// and the escape key working again.
void LootboxController::ReturnBack() {
    Play("Claim Reward HP");
    parentCanvas->SetActive(true);
    Time().SetScale(0);
    GameInputManager& input = *GameInputManager::Instance();
    // The end of the cut-scene gave the HUD back, which the screen hides again.
    input.SetInUIPanel(true);
    input.isEscapeDisabled = false;
}

// Uses the row of the latest draw, so it has to run before another draw replaces it. Without a
// delivery system no crates appear.
void LootboxController::SpawnCrates() {
    DeliverySystem* deliveries = DeliverySystem::Existing();
    if (!deliveries) return;
    for (const RewardData* reward : selectedItems) deliveries->SpawnLootCrateItem(reward->RewardID);
}

// Null for a reward with an empty ID. Callers have to allow for that, as ClaimPanel::Setup does
// with a default price and Show does by spawning no model.
BuildItem* LootboxController::GetItemData(const RewardData& reward) {
    return reward.RewardID.empty() ? nullptr : DataManager::Instance()->GetBuildItemData(reward.RewardID);
}

void LootboxController::CreateInfoList() {
    if (!caseConfig) return;
    // Points into the case's own groups, so the case must not change while the list is built.
    // Groups with a weight of zero are listed too.
    std::vector<const RewardData*> entries;
    for (const CaseConfig::ProbabilityGroup& group : caseConfig->probabilityGroups) {
        for (const RewardData& reward : group.items) entries.push_back(&reward);
    }
    // The callback captures the local list by reference, so it is valid only while this call lasts
    // and must not be kept by the pool.
    poolInfoTemplate.InitializePooledMono(static_cast<int>(entries.size()), infoTemplateCase.Get(), infoParent.Get(),
                                          [&entries](int index, CaseItemBase& card) {
                                              const RewardData& reward = *entries[index];
                                              card.Setup(reward.spriteImg(), reward.nameFinal());
                                              if (card.itemNameText) card.itemNameText->SetText(reward.nameFinal());
                                              card.GetEntity()->SetActive(true);
                                          });
}

void LootboxController::SetTipsInfo() {
    if (!caseConfig) return;
    tipsText->SetStringIDText("lootbox_tips_desc", SubstituteText{"{value}", FloatText(caseConfig->receiveStarValue)});
}

void LootboxController::IsOpenButtonInteractable(bool value) {
    if (openButton) openButton->SetInteractable(value);
}

void LootboxController::ShowSpinButtons() {
    spinBtn->SetActive(true);
    // The button for several spins appears only where this controller allows them.
    if (canSpinAmount) spinBtn2->SetActive(true);
}

// Listens to the strip and resets the store's controls, so that an opening interrupted by closing
// the screen does not leave them hidden.
void LootboxController::OnEnable() {
    if (caseOpeningVisualController) {
        caseOpeningVisualController->OnAnimationStart.Add(this, &LootboxController::OnAnimationStart);
        caseOpeningVisualController->OnAnimationComplete.Add(this, &LootboxController::OnAnimationComplete);
    }
    ShowIf(blocker.Get(), false);
    ShowIf(pointer.Get(), false);
    ShowIf(blackBG.Get(), true);
    ShowSpinButtons();
    ShowIf(contentBtn.Get(), true);
}

// Counterpart of OnEnable. Without it, every reopening would add another pair of listeners, and
// one stop of the strip would be handled several times.
void LootboxController::OnDisable() {
    if (!caseOpeningVisualController) return;
    caseOpeningVisualController->OnAnimationStart.Remove(this);
    caseOpeningVisualController->OnAnimationComplete.Remove(this);
}

} // namespace quellora::Gachora
