/*
 * Keeps a laundry basket's visible parts in step with its values: the pile of clothes, the number,
 * the fur and its bar, the model for the upgrade tier and the delivery material. SetProperties
 * applies a whole set of values through the single setters, and Properties gathers them again,
 * which is how a basket survives being destroyed and remade. The pile variant is the shared piece:
 * SetActiveVariant chooses it and SetState then dresses it. Roller strokes come in through
 * ReduceBuluHealth, which also hands out the rewards when the fur is gone.
 */
#include "game/laundry/baskets/laundry_basket_pickable_script.h"

#include "engine/base/random.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/label.h"
#include "game/laundry/baskets/laundry_basket_pile_variant_script.h"
#include "game/progression/achievements/achievement_manager.h"
#include "game/progression/challenges/daily_challenge_manager.h"
#include "game/progression/level/level_xp_manager.h"
#include "game/progression/records/laundry_stat_tracking_system.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/ui/widgets/obstacle_health_indicator.h"

namespace quellora {
namespace {

constexpr std::string_view kDeliveryLabel = R"(<sprite="Delivery Basket Icon" index=0>)";
constexpr int kFirstStoryNumber = 90;
constexpr std::string_view kStoryLabels[] = {"DJ", "Police", "Kun", "Nerd"};

void ShowAll(const std::vector<Ref<Entity>>& objects, bool show) {
    for (const Ref<Entity>& object : objects) {
        if (object) object->SetActive(show);
    }
}

// Delivery hides the number altogether. Otherwise 90 gives "DJ" and 93 gives "Nerd", while 89 and
// 94 are printed as they are.
std::string LabelOf(int num, bool isDelivery) {
    if (isDelivery) return std::string(kDeliveryLabel);
    const int story = num - kFirstStoryNumber;
    return story >= 0 && story < std::ssize(kStoryLabels) ? std::string(kStoryLabels[story]) : std::to_string(num);
}

} // namespace

REGISTER_COMPONENT(LaundryBasketPickableScript);

void LaundryBasketBuluThreshold::Describe(Fields& fields) {
    fields.Required("buluHealth", buluHealth);
    fields.Value("objectsActive", objectsActive);
}

void LaundryBasketModelForDelivery::Describe(Fields& fields) {
    fields.Value("mesh", mesh);
    fields.Value("matIdxToChange", matIdxToChange);
}

void LaundryBasketPickableScript::Describe(Fields& fields) {
    fields.Value("state", state);
    fields.Value("custNum", custNum);
    fields.Value("numberCanvas", numberCanvas);
    fields.Value("numberText", numberText);
    fields.Value("pileVariantList", pileVariantList);
    fields.Value("currPileIdx", currPileIdx);
    fields.Value("laundryType", laundryType);
    fields.Value("basketModels", basketModels);
    fields.Value("basketSize", basketSize);
    fields.Value("bayarAmount", bayarAmount);
    fields.Value("bayarAmountAutoLaundry", bayarAmountAutoLaundry);
    fields.Value("activeWhenBerbulu", activeWhenBerbulu);
    fields.Required("buluHealthBar", buluHealthBar);
    fields.Value("particleBulu", particleBulu);
    fields.Value("activeWhenBuluHealth", activeWhenBuluHealth);
    fields.Value("buluMaxHealth", buluMaxHealth);
    fields.Value("buluHealth", buluHealth);
    fields.Value("deliveryBasketMat", deliveryBasketMat);
    fields.Value("basketMesh", basketMesh);
    fields.Value("isDeliveryBasket", isDeliveryBasket);
    fields.Operation("SetItemProperties", &LaundryBasketPickableScript::SetItemProperties);
    fields.Operation("ReduceBuluHealth", &LaundryBasketPickableScript::ReduceBuluHealth);
    fields.Operation("DisplayHealthBar", &LaundryBasketPickableScript::DisplayHealthBar);
}

// Makes sure a pile is chosen early, so that a later SetState has one to work on.
void LaundryBasketPickableScript::OnCreate() { SetActiveVariant(currPileIdx); }

void LaundryBasketPickableScript::OnStart() {
    ShowModelOfTier();
    if (auto* upgrades = LaundryUpgradeManager::Existing()) {
        upgrades->OnFeatureUpgraded.Add(this, [this] { ShowModelOfTier(); });
    }
}

// The size's value doubles as the index of its upgrade feature. A tier beyond the list leaves
// every model hidden.
void LaundryBasketPickableScript::ShowModelOfTier() {
    const int tier = LaundryUpgradeManager::CurrTier(BasketFeature(static_cast<int>(basketSize)));
    for (int index = 0; index < std::ssize(basketModels); ++index) basketModels[index]->SetActive(index == tier);
}

BasketProperties LaundryBasketPickableScript::Properties() const {
    // Filled by position, so the order must match the fields of BasketProperties.
    return {state, custNum, currPileIdx, buluHealth, buluMaxHealth, isDeliveryBasket};
}

// The order matters: the pile is chosen before SetState, which dresses only the current one, and
// the delivery flag is stored before SetCustNum reads it.
void LaundryBasketPickableScript::SetProperties(const BasketProperties& properties) {
    SetActiveVariant(properties.pileIdx);
    buluMaxHealth = properties.buluMaxHealth;
    SetBuluHealth(properties.buluHealth);
    isDeliveryBasket = properties.isDelivery;
    SetCustNum(properties.custNum, isDeliveryBasket);
    SetState(properties.state);
    if (isDeliveryBasket) SetDeliveryBasketMesh();
}

void LaundryBasketPickableScript::SetItemProperties(const std::string& itemProperties) {
    // Text that does not parse leaves the basket untouched. The current values are passed along to
    // fill in for missing fields.
    if (const auto read = BasketProperties::Parse(itemProperties, Properties())) SetProperties(*read);
}

void LaundryBasketPickableScript::SetState(LaundryBasketStateEnum newState) {
    state = newState;
    if (currPileVariant) currPileVariant->SetState(state);
}

void LaundryBasketPickableScript::SetCustNum(int num, bool isDelivery) {
    custNum = num;
    // A delivery basket goes on without a number, because its label is an icon.
    if (num < 0 && !isDelivery) return ShowAll(numberCanvas, false);
    for (const Ref<Label>& text : numberText) text->SetText(LabelOf(num, isDelivery));
}

void LaundryBasketPickableScript::SetDeliveryBasketMesh() {
    for (const auto& model : basketMesh) {
        if (model.mesh) model.mesh->SetMaterial(deliveryBasketMat, model.matIdxToChange);
    }
}

// With three piles, 1 takes the second, while -1 or 3 picks at random. The index actually used is
// stored, so Properties passes it on and the remade basket shows the same pile. The new pile is
// not given the state here; SetState has to follow.
void LaundryBasketPickableScript::SetActiveVariant(int idx) {
    if (pileVariantList.empty()) return;
    DeactivateClothesPile();
    currPileIdx = idx >= 0 && idx < std::ssize(pileVariantList) ? idx : Random().Index(pileVariantList);
    currPileVariant = pileVariantList[currPileIdx];
    ActivateClothesPile();
}

std::string LaundryBasketPickableScript::PileVariantID() const {
    return currPileVariant ? currPileVariant->pileVariantID : std::string();
}

void LaundryBasketPickableScript::ActivateClothesPile() {
    if (currPileVariant) currPileVariant->SetActive(true);
}

void LaundryBasketPickableScript::DeactivateClothesPile() {
    for (const auto& variant : pileVariantList) variant->SetActive(false);
}

void LaundryBasketPickableScript::SpawnSetBulu(int health) {
    buluMaxHealth = health;
    SetBuluHealth(health);
}

void LaundryBasketPickableScript::SetBuluHealth(int health) {
    buluHealth = health;
    // Only the three bar lengths switch the bar; any other health keeps the one it has.
    using enum HealthIndicatorType;
    if (health == 7) buluHealthBar->indicatorType = BarOf7;
    if (health == 5) buluHealthBar->indicatorType = BarOf5;
    if (health == 3) buluHealthBar->indicatorType = BarOf3;
    // The bar is set up after its type is chosen and buluHealth is stored.
    buluHealthBar->InitBar();
    RefreshBuluObjects();
}

// A basket without fur returns at once, so the rewards below come only with the stroke that takes
// the last of it. With 3 left and strokes of 2, the first leaves 1 and the second ends below zero,
// which counts as clean.
void LaundryBasketPickableScript::ReduceBuluHealth(int value) {
    if (!IsBerbulu()) return;
    buluHealth -= value;
    buluHealthBar->UpdateBarVisual(value);
    RefreshBuluObjects();
    if (IsBerbulu()) return;
    buluHealthBar->ShowComplete(true);
    if (auto* level = LevelXPManager::Existing()) level->AddXP(level->xp_RollerUsed);
    DailyChallengeManager::Credit(DailyChallengeObjEnum::CleanBulu);
    LaundryStatTrackingSystem::Instance()->AddTotalAndDailyStat(LaundryStatTypeEnum::RollerUsed, 1);
    AchievementManager::Credit(AchievementGroup::UseRoller);
}

void LaundryBasketPickableScript::DisplayHealthBar(bool show) {
    // Without fur, even a call to hide does nothing, so the completed display is left alone.
    if (IsBerbulu()) show ? buluHealthBar->ShowBar(false) : buluHealthBar->HideBar(false);
}

void LaundryBasketPickableScript::RefreshBuluObjects() {
    if (particleBulu) particleBulu->SetActive(IsBerbulu());
    ShowAll(activeWhenBerbulu, IsBerbulu());

    // Thresholds ascend, so the last one that fits is the highest reached: with 1, 3 and 5 and a
    // health of 4, it is 3. Its objects are shown after the loop, since a later threshold may
    // share and hide them.
    const LaundryBasketBuluThreshold* reached = nullptr;
    for (const auto& threshold : activeWhenBuluHealth) {
        ShowAll(threshold.objectsActive, false);
        if (threshold.buluHealth <= buluHealth) reached = &threshold;
    }
    if (reached && IsBerbulu()) ShowAll(reached->objectsActive, true);
}

} // namespace quellora
