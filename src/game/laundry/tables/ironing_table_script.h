#pragma once

#include "game/laundry/tables/folding_ironing_table.h"

namespace quellora {

/// The optional workstation between dryer and folding table.
class IroningTableScript final : public FoldingIroningTable {
public:
    void Describe(Fields& fields) override;

    /// The player has won the minigame.
    void IroningFinished();
    void StaffStartIroning() { SetStaffWorking(true); }
    void StaffDoneIroning();

private:
    LaundryFeatureIDEnum Feature() const override;
    std::string_view NotDriedNotice() const override { return "popup-iron-table-cant-put-not-dried"; }
    std::string_view Refusal(LaundryBasketStateEnum state) const override;
    bool TryStartMinigame() override;
    bool IsClosedWhilePlayed() const override { return true; }
    void OfferWorkToStaff() override;
    void CreditIroning();
};

} // namespace quellora
