/*
 * Fills the bowl on the cart, flies the meatballs into it and passes the result to the hand. Apart
 * from the broth itself, an ingredient is refused until the broth is in; its flag or count changes
 * at once, while its model is still growing or flying, so the bowl can count as finished before
 * the picture is. Both meatballs share one animator that holds a single flight, which is why they
 * go one after the other. The sambal count travels to the hand as text, from which the pickable
 * bowl scales its own model.
 */
#include "game/businesses/bakso/mangkok_bakso.h"

#include "engine/base/strings.h"
#include "engine/scene/entity_tweens.h"
#include "engine/timing/clock.h"
#include "engine/timing/ease.h"
#include "game/items/inventory/inventory_manager.h"
#include "game/items/item_data.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/retail/minishop/stock_item_movement.h"

namespace quellora {

REGISTER_COMPONENT(BaksoVisualAnimator);
REGISTER_COMPONENT(MangkokBakso);
REGISTER_COMPONENT(BaksoMangkokPickableScript);

void BaksoVisualAnimator::Describe(Fields& fields) { fields.Value("moveEaseType", moveEaseType); }

// Starting a flight overwrites the one before it, whose landing call is then never made. The item
// is put at the start before onStart runs, so a model shown there doesn't appear at its old place
// first.
void BaksoVisualAnimator::AnimateItem(Vec3 start, Vec3 end, float heigh, Entity* item, float duration,
                                      std::function<void()> onComplete, std::function<void()> onStart) {
    _itemPosition = start;
    _shelfPosition = end;
    _heigh = heigh;
    _objectToMove = item;
    _moveDuration = duration;
    _onComplete = std::move(onComplete);
    item->SetPosition(start);
    if (onStart) onStart();
    _timer = 0;
    _isAnimating = true;
    TweenLocalRotation(this, item, Quat(1, 0, 0, 0), duration);
}

void BaksoVisualAnimator::OnUpdate() {
    if (!_isAnimating) return;
    // With its model gone, the flight ends without a landing call.
    if (!_objectToMove) {
        _isAnimating = false;
        return;
    }
    // Clamped so that the last step is exact: at 0.44 of 0.45 seconds, a frame of 0.02 gives 0.45
    // and t = 1. A duration of zero lands on the first update.
    _timer = std::clamp(_timer + Time().Delta(), 0.0f, _moveDuration);
    const float t = _moveDuration > 0 ? _timer / _moveDuration : 1;
    _objectToMove->SetPosition(StockItemMovement::ParabolaMove(moveEaseType, _itemPosition, _shelfPosition, _heigh, t));
    if (_timer < _moveDuration) return;
    _isAnimating = false;
    _timer = 0;
    // The call is moved out of the member before it runs, so it runs once per flight.
    if (std::function<void()> landed = std::exchange(_onComplete, {})) landed();
    _objectToMove->SetPosition(_shelfPosition);
}

void MangkokBakso::Describe(Fields& fields) {
    fields.Required("baksoPickable", baksoPickable);
    fields.Value("mandatoryIngredient", mandatoryIngredient);
    fields.Required("baksoVisual", baksoVisual);
    fields.Required("kecapVisual", kecapVisual);
    fields.Required("sambalVisual", sambalVisual);
    fields.Required("micinVisual", micinVisual);
    fields.Required("kuahVisual", kuahVisual);
    fields.Required("startingPos", startingPos);
    fields.Required("baksoAnimator", baksoAnimator);
}

// Rest positions are read before any flight moves the models, and keep the order of baksoVisual,
// so one index serves both lists.
void MangkokBakso::OnCreate() {
    for (const Ref<Entity>& ball : baksoVisual) baksoRestPos.push_back(ball->LocalPosition());
}

// Sambal is counted rather than flagged and falls to the default: false even after three spoons.
// SambalCount tells how many are in.
bool MangkokBakso::HasIngredient(BaksoIngredient ingredient) const {
    switch (ingredient) {
    case BaksoIngredient::Micin: return _hasMicin;
    case BaksoIngredient::KecapManis: return _hasKecap;
    case BaksoIngredient::Kuah: return _hasKuah;
    case BaksoIngredient::Bakso: return _hasBakso;
    default: return false;
    }
}

void MangkokBakso::ResetMangkok() {
    // A meatball still on its way would land in the emptied bowl, and a growing model would show again.
    CancelTweens(this);
    baksoAnimator->StopAnimating();
    for (std::size_t i = 0; i < baksoVisual.size(); ++i) {
        baksoVisual[i]->SetActive(false);
        // A stopped flight leaves its ball in mid-air, so each goes back to its rest position,
        // once OnCreate has recorded it.
        if (i < baksoRestPos.size()) baksoVisual[i]->SetLocalPosition(baksoRestPos[i]);
    }
    for (const Ref<Entity>& model : {kecapVisual, sambalVisual, micinVisual, kuahVisual}) model->SetActive(false);
    _sambalCount = 0;
    _hasKecap = _hasKuah = _hasMicin = _hasBakso = false;
}

void MangkokBakso::AddIngredient(BaksoIngredient ingredient) {
    switch (ingredient) {
    case BaksoIngredient::Micin: return AddMicin();
    case BaksoIngredient::KecapManis: return AddKecap();
    case BaksoIngredient::Sambal: return AddSambal();
    case BaksoIngredient::Kuah: return AddKuah();
    case BaksoIngredient::Bakso: return AddBakso();
    case BaksoIngredient::Undefined: return;
    }
}

void MangkokBakso::ShowGrowing(Entity& model) {
    model.SetActive(true);
    model.SetLocalScale(Vec3(0));
    TweenScale(this, &model, Vec3(1), VISUAL_DURATION).Eased(Ease::OutCubic);
}

// The one ingredient that needs nothing before it; its flag opens the bowl to the others. The
// surface rises from 0.015 to 0.125 while it grows.
void MangkokBakso::AddKuah() {
    if (_hasKuah) return;
    _hasKuah = true;
    ShowGrowing(*kuahVisual);
    kuahVisual->SetLocalPosition(_kuahStartingPos);
    TweenLocalPosition(this, kuahVisual, _kuahEndingPos, VISUAL_DURATION).Eased(Ease::OutCubic);
}

void MangkokBakso::AddMicin() {
    if (!_hasKuah || _hasMicin) return;
    _hasMicin = true;
    ShowGrowing(*micinVisual);
}

void MangkokBakso::AddKecap() {
    if (!_hasKuah || _hasKecap) return;
    _hasKecap = true;
    ShowGrowing(*kecapVisual);
}

// Each spoon grows the model by a third: the second goes from 1/3 to 2/3, the third ends at full
// size, and a fourth is refused. IsBaksoFinish doesn't ask for any.
void MangkokBakso::AddSambal() {
    if (!_hasKuah || _sambalCount >= maxSambal) return;
    sambalVisual->SetActive(true);
    sambalVisual->SetLocalScale(CalculateSambalScale(_sambalCount));
    TweenScale(this, sambalVisual, CalculateSambalScale(_sambalCount + 1), VISUAL_DURATION).Eased(Ease::OutCubic);
    ++_sambalCount;
}

void MangkokBakso::AddBakso() {
    if (!_hasKuah || _hasBakso) return;
    _hasBakso = true;
    // The second ball is started by the first one's landing: down at about 0.45 seconds, the next
    // off at 0.60 and down at about 1.05.
    FlyBakso(0, [this] { After(kSecondBaksoDelay, [this] { FlyBakso(1, {}); }); });
}

void MangkokBakso::FlyBakso(int index, std::function<void()> onLanded) {
    if (index >= std::ssize(baksoVisual)) return;
    Entity* ball = baksoVisual[index];
    // The rest position is local to the parent but the flight moves in world space, so it is
    // converted here, once, as the ball sets out.
    const Vec3 rest = ball->Parent() ? ball->Parent()->TransformPoint(baksoRestPos[index]) : baksoRestPos[index];
    baksoAnimator->AnimateItem(startingPos->Position(), rest, MOVEHEIGHT, ball, ITEMTWEENDUR, std::move(onLanded),
                               [ball] { ball->SetActive(true); });
}

// The count has to be written before the reset, which sets it to zero. Two spoons give the item
// the text "2".
void MangkokBakso::TakeMangkok() {
    InventoryManager::Instance()->AddItemToSlot(baksoPickable, PickupPlaceScript::Existing()->CurrSelectedItemIdx(),
                                                std::to_string(_sambalCount), InventoryTypeEnum::Hand,
                                                InventoryManager::Source::System);
    ResetMangkok();
}

void BaksoMangkokPickableScript::Describe(Fields& fields) {
    fields.Value("sambalVisual", sambalVisual);
    fields.Value("sambalAmt", sambalAmt);
}

std::string BaksoMangkokPickableScript::GetItemProperties() { return std::to_string(sambalAmt); }

void BaksoMangkokPickableScript::SetItemProperties(const std::string& text) {
    // Empty text keeps the present amount and scale.
    if (text.empty()) return;
    // Only the part before the first "|" counts: "2|x" gives 2, and a part that is no number gives
    // 0, which shrinks the sambal to nothing.
    sambalAmt = ParseInt(Split(text, "|").front()).value_or(0);
    SetVisual();
}

void BaksoMangkokPickableScript::SetVisual() {
    if (sambalVisual) sambalVisual->SetLocalScale(CalculateSambalScale(sambalAmt));
}

} // namespace quellora
