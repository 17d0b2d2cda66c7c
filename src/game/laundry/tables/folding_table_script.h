#pragma once

#include "game/laundry/tables/folding_ironing_table.h"

namespace quellora {

/// A basket's last workstation: it leaves folded, and its customer is called back.
class FoldingTableScript final : public FoldingIroningTable {
public:
    void Describe(Fields& fields) override;

    /// -1 when no basket waits.
    int CurrBasketNum() const { return spawnedBaskets.empty() ? -1 : spawnedBaskets.front().currBasketNum; }
    /// The player has won the minigame.
    void FoldingFinished();

    /// `carried` is the ironed basket that the staff member brings along, or null.
    void StaffStartFolding(Entity* carried);
    void StaffDoneFolding(Entity* carried);

private:
    LaundryFeatureIDEnum Feature() const override;
    std::string_view NotDriedNotice() const override { return "popup-folding-table-cant-put-not-dried"; }
    std::string_view Refusal(LaundryBasketStateEnum state) const override;
    bool TryStartMinigame() override;
    bool IsClosedWhilePlayed() const override { return false; }
    void OfferWorkToStaff() override;
    void CreditFolding();

    /// What the staff member brought found no place, and joins the queue once the oldest basket has left.
    bool isCarriedBasketWaiting = false;
};

} // namespace quellora
