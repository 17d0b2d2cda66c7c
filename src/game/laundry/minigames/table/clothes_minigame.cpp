/*
 * Runs a queue of clothes through a pool of reusable pieces. Prepare fills the queue from the
 * basket, and once the panel is shown BringNextPiece puts the front visual on an unused piece and
 * slides it to workPos. Work is enabled only while a piece lies there. CompletePiece counts the
 * piece, and CheckForNextClothes then either finishes the run or swaps it for the next one.
 */
#include "game/laundry/minigames/table/clothes_minigame.h"

#include "engine/base/random.h"
#include "engine/scene/templates.h"
#include "engine/ui/masked_picture.h"
#include "engine/ui/ui_tweens.h"
#include "game/laundry/baskets/laundry_basket_pickable_script.h"
#include "game/laundry/customers/customer_script.h"
#include "game/laundry/customers/customer_spawner_script.h"
#include "game/laundry/tables/folding_ironing_table.h"

namespace quellora {
namespace {

/// One slides in while the one before slides out.
constexpr int kFirstPoolSize = 2;
constexpr float kSlideInSeconds = 0.75f;
constexpr float kSlideOutSeconds = 0.5f;

} // namespace

void ClothesPiece::Crumple(MaskedPicture& wrinkles, const ClothesVisual& visual) {
    // Without a ClothesManager the picture keeps the wrinkle sprite it already has.
    const ClothesManager* clothes = ClothesManager::Existing();
    wrinkles.Set(clothes ? clothes->WrinklesOf(visual.type) : wrinkles.GetSprite(), visual.unfolded,
                 Random().Range(0.0f, 360.0f));
}

std::vector<ClothesVisual> ClothesMinigame::ClothesOf(const LaundryBasketPickableScript& basket) {
    const CustomerSpawnerScript* spawner = CustomerSpawnerScript::Existing();
    const CustomerScript* owner = spawner ? spawner->GetCustByNum(basket.custNum) : nullptr;
    if (owner && !owner->clothesList.empty()) return owner->clothesList;
    return ClothesManager::Instance()->GetClothesList(basket.basketSize, basket.laundryType);
}

void ClothesMinigame::Describe(Fields& fields) {
    TableMinigame::Describe(fields);
    fields.Required("clothesTemplate", clothesTemplate);
    fields.Required("spawnPos", spawnPos);
    fields.Required("finishPos", finishPos);
    fields.Value("onPieceDone", onPieceDone);
}

void ClothesMinigame::InitMinigame() {
    TableMinigame::InitMinigame();
    for (int i = 0; i < kFirstPoolSize; ++i) CreatePiece();
    SetPieceInPlace(false);
}

void ClothesMinigame::ResetMinigame() {
    TableMinigame::ResetMinigame();
    SetPieceInPlace(false);
    currentPiece = nullptr;
    for (ClothesPiece* piece : pool) PutAway(*piece);
}

// The cast is unchecked, so table must be set and must be a FoldingIroningTable. Prepare also
// relies on a basket being there.
const LaundryBasketPickableScript* ClothesMinigame::Basket() const {
    return static_cast<const FoldingIroningTable&>(*table).CurrBasketScript();
}

int ClothesMinigame::Prepare() {
    const std::vector<ClothesVisual> clothes = ClothesOf(*Basket());
    _clothesVisual.assign(clothes.begin(), clothes.end());
    return int(clothes.size());
}

void ClothesMinigame::BringNextPiece() {
    // A piece on the panel must report IsUsed by the time of the next search, or it would be
    // picked again. If none is free, the pool grows by one.
    const auto free = std::ranges::find_if(pool, [](const ClothesPiece* piece) { return !piece->IsUsed(); });
    currentPiece = free == pool.end() ? CreatePiece() : free->Get();
    currentPiece->SetActive(true);
    // The queue has a front here: ClothesOf gives at least one visual, and CheckForNextClothes
    // tests for an empty queue before it calls.
    InitializePiece(*currentPiece, _clothesVisual.front());
    _clothesVisual.pop_front();
    Slide(*currentPiece, *workPos, kSlideInSeconds).OnComplete([this] { SetPieceInPlace(true); });
}

void ClothesMinigame::CompletePiece() {
    SetPieceInPlace(false);
    CountPiece();
    onPieceDone.Invoke(currentPiece->GetEntity());
}

void ClothesMinigame::CheckForNextClothes() {
    if (_clothesVisual.empty()) return Finish();
    // Kept in a local, because BringNextPiece moves currentPiece on to the new piece while the old
    // one still has to slide out.
    const Ref<ClothesPiece> finished = currentPiece;
    BringNextPiece();
    Slide(*finished, *finishPos, kSlideOutSeconds).OnComplete([this, finished] { PutAway(*finished); });
}

void ClothesMinigame::SetPieceInPlace(bool value) {
    isPieceInPlace = value;
    EnableWork(value);
}

ClothesPiece* ClothesMinigame::CreatePiece() {
    ClothesPiece* piece = pool.emplace_back(Instantiate(clothesTemplate, cacheRoot.Get()));
    PutAway(*piece);
    return piece;
}

void ClothesMinigame::PutAway(ClothesPiece& piece) {
    // This clears the used mark, which is what makes the piece available to BringNextPiece again.
    piece.ResetClothes();
    Rectangle::Of(&piece).SetAnchoredPosition(spawnPos->AnchoredPosition());
    piece.SetActive(false);
}

Tween ClothesMinigame::Slide(ClothesPiece& piece, Rectangle& to, float seconds) {
    // The minigame owns the tween, not the piece, so the CancelTweens(this) of a reset stops it
    // together with its completion step.
    return TweenAnchoredPosition(this, &Rectangle::Of(&piece), to.AnchoredPosition(), seconds).Eased(Ease::OutSine);
}

} // namespace quellora
