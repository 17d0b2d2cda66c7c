#pragma once

#include "game/laundry/customers/laundry_customer.h"

namespace quellora {

enum class CarpetCustomerState { WalkToPos, IdleWaitAcc, IdleWaitCarpetClean, WalkToDespawn, Slipped };

/// Brings a dirty carpet to the carpet room, hands it over to be laid out, waits until it is clean and pays three
/// times the drawn price and a tip.
class CarpetCustomerScript final : public CustomerWithStates<CarpetCustomerState> {
public:
    static constexpr float kPriceFactor = 3;
    static constexpr float CONTINOUS_SET_DESTINATION_DELAY = 0.5f;
    static constexpr float DIST_TO_TARGET = 1;

    CarpetCustomerScript()
        : CustomerWithStates({.rerouteSeconds = CONTINOUS_SET_DESTINATION_DELAY,
                              .arrivalCheckSeconds = 0,
                              .arrivalDistance = DIST_TO_TARGET}) {}

    void Describe(Fields& fields) override;

    /// Without a way to the carpet room it is released at once.
    void Spawned(Entity& spawnPoint, Vec3 targetPos, Entity& exit);
    /// Hands the carpet over, or pays for the clean one; anything else does nothing.
    void OnInteracted();
    void OnCarpetCleaned();
    void ForceCustomerExit();
    /// Money, then tip.
    std::pair<float, float> GetTotalPayment() const;

    bool RingsDoorBell() const override { return false; }
    bool IsNPCWalking() const override;
    void UsirCustBelomSampe() override { ForceCustomerExit(); }

    bool IsTelat() const { return isTelat; }
    float Patience() const { return patience; }
    Entity* Interaction() const { return interaction; }

private:
    void OnCreate() override;
    void WalkToPosEnter();
    void WalkToPosUpdate();
    void IdleWaitAccEnter();
    void IdleWaitAccExit();
    void PatienceUpdate();
    void Pay();

    Vec2 bayarRandomAmt{0};
    Vec2 tipsRandomAmt{0};
    float patienceDur = 120;
    Ref<Entity> interaction;

    Vec3 targetPos{0};
    int carpetIdx = 0;
    float patience = 0;
    float timer = 0;
    bool isTelat = false;
};

} // namespace quellora
