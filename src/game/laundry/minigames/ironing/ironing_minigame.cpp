/*
 * Runs the ironing game, turning hits of the iron into finished spots and finished pieces.
 * InitMinigame connects the iron to IronClothes, Prepare unlocks it and ResetMinigame locks it.
 * Each hit goes to the current piece, and the one that clears its last spot completes it and asks
 * for the next.
 */
#include "game/laundry/minigames/ironing/ironing_minigame.h"

#include "engine/base/random.h"
#include "engine/ui/rectangle.h"
#include "game/laundry/minigames/ironing/iron.h"
#include "game/laundry/tables/ironing_table_script.h"

namespace quellora {

REGISTER_COMPONENT(IroningMinigameUI);

void IroningMinigameUI::Describe(Fields& fields) {
    TableMinigameUI::Describe(fields);
    fields.Required("ironArrowIndicator", ironArrowIndicator);
    fields.Required("ironObject", ironObject);
    fields.Operation("EnableIronArrow", &IroningMinigameUI::EnableIronArrow);
}

void IroningMinigameUI::ResetUI() {
    TableMinigameUI::ResetUI();
    ironObject->ResetIron();
}

REGISTER_COMPONENT(IroningMinigame);

void IroningMinigame::Describe(Fields& fields) {
    ClothesMinigame::Describe(fields);
    fields.Required("wrinkledClothesCacheRoot", cacheRoot);
    fields.Required("ironingPos", workPos);
    fields.Value("minIroningSpot", minIroningSpot);
    fields.Value("maxIroningSpot", maxIroningSpot);
    fields.Value("onSpotIroned", onSpotIroned);
}

// Throws std::bad_cast if UI is some other kind of panel.
Iron& IroningMinigame::GetIron() const { return *dynamic_cast<IroningMinigameUI&>(*UI).ironObject; }

void IroningMinigame::InitMinigame() {
    ClothesMinigame::InitMinigame();
    GetIron().onHitSpot.Add(this, &IroningMinigame::IronClothes);
}

void IroningMinigame::ResetMinigame() {
    ClothesMinigame::ResetMinigame();
    GetIron().canBeHold = false;
    GetIron().ResetIron();
}

void IroningMinigame::SetTargetIroningTable(IroningTableScript* targetTable) { table = targetTable; }

int IroningMinigame::Prepare() {
    GetIron().canBeHold = true;
    return ClothesMinigame::Prepare();
}

void IroningMinigame::InitializePiece(ClothesPiece& piece, const ClothesVisual& visual) {
    // Range leaves out its top, hence the + 1: the defaults 1 and 3 become Range(1, 4) and give 1,
    // 2 or 3 spots. The cast needs every piece to be a WrinkledClothes.
    static_cast<WrinkledClothes&>(piece).Initialize(visual, Random().Range(minIroningSpot, maxIroningSpot + 1));
}

void IroningMinigame::EnableWork(bool isEnabled) { GetIron().EnableIron(isEnabled); }

void IroningMinigame::ReadInput() { GetIron().Steer(SteeringStep()); }

void IroningMinigame::IronClothes(Entity* spot) {
    // Touches between pieces, or of a spot already ironed, end here unreported.
    if (!currentPiece || !CurrentClothes()->Ironed(spot)) return;
    // Raised before the piece is completed, so listeners can still reach it through
    // CurrentClothes.
    onSpotIroned.Invoke(spot);
    if (!CurrentClothes()->isIroningDone()) return;
    CompletePiece();
    CheckForNextClothes();
}

void IroningMinigame::FinishAtTable() { static_cast<IroningTableScript&>(*table).IroningFinished(); }

} // namespace quellora
