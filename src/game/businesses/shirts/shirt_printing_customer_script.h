#pragma once

#include "engine/navigation/nav_queries.h"
#include "engine/render/texture.h"
#include "game/laundry/customers/laundry_customer.h"
#include "game/laundry/customers/order_types.h"
#include "game/laundry/prices/laundry_prices.h"

namespace quellora {

class MeshRenderer;
class OnTriggerGiveItem;

enum class ShirtPrintingCustomerState { WalkToPos, IdleWaitShirtPrinting, ShirtReaction, WalkToDespawn, Slipped };

/// Walks into the printing room, orders a shirt of one size and colour with a kind of picture, and waits for it. A
/// printed shirt is put on at once: it walks out wearing the drawing, after paying twice its price and, for the
/// right shirt in time, a tip.
class ShirtPrintingCustomerScript final : public CustomerWithStates<ShirtPrintingCustomerState>, public IHasListPrice {
public:
    static constexpr float CONTINOUS_SET_DESTINATION_DELAY = 2;
    static constexpr float CHECK_DIST_DELAY = 0.5f;
    static constexpr float DIST_TO_TARGET = 1;

    ShirtPrintingCustomerScript()
        : CustomerWithStates({.rerouteSeconds = CONTINOUS_SET_DESTINATION_DELAY,
                              .arrivalCheckSeconds = 0,
                              .arrivalDistance = DIST_TO_TARGET}) {}

    void Describe(Fields& fields) override;

    /// Without a way to `targetPos` it is released at once.
    void Spawned(Entity& spawnPoint, Vec3 targetPos, Entity& despawnPoint);
    /// Colour first.
    std::pair<ShirtPrintingShirtColorEnum, ShirtPrintingShirtSizeEnum> GetOrder() const {
        return {selectedShirtColor, selectedShirtSize};
    }
    /// Anything but a printed shirt sends it away unpaid.
    void GiveItem(Entity* obj);
    void BikinExit(bool reduceRating, bool isRunning, bool isRandomAnim, int notRandomAnimType);
    void AnimEventDoneShirtReaction();

    ShirtPrintingCustomerState currState() const { return CurrState(); }
    bool RingsDoorBell() const override { return CurrState() == ShirtPrintingCustomerState::WalkToPos; }
    bool IsNPCWalking() const override;
    /// Only one who is still walking in turns back.
    void UsirCustBelomSampe() override;

    /// The most that one shirt is paid, before the pay factor.
    float ListPrice() const override { return bayarRandomAmt.y; }
    bool IsLate() const { return isTelat; }
    bool IsWearingShirt() const { return hasReceivedShirt; }
    float Patience() const { return patience; }
    Vec3 TargetPos() const { return targetPos; }

    // The editor's values.
    Vec2 bayarRandomAmt{0};
    Vec2 tipsRandomAmt{0};
    float patienceDur = 60;
    /// None orders any size.
    ShirtPrintingShirtSizeEnum shirtSize = ShirtPrintingShirtSizeEnum::None;
    /// How long it cheers or scolds before it leaves.
    float reactionSeconds = 2;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void BuildStates();
    void WalkToPosEnter();
    void WalkToPosUpdate();
    void IdleWaitEnter();
    void IdleWaitUpdate();
    void ShirtReactionEnter();
    void Wear(int shirtTexId, ShirtPrintingShirtColorEnum color);
    bool IsServedWell() const { return correctColor && correctSize && !isTelat; }

    Ref<OnTriggerGiveItem> giveItemInteraction;
    /// The shirt that it puts on, hidden until then.
    Ref<MeshRenderer> mesh;
    int shirtColorMatIdx = 0;
    int shirtGambarMatIdx = 1;

    ShirtPrintingShirtSizeEnum selectedShirtSize = ShirtPrintingShirtSizeEnum::None;
    ShirtPrintingShirtColorEnum selectedShirtColor = ShirtPrintingShirtColorEnum::None;
    bool correctSize = false;
    bool correctColor = false;
    bool isTelat = false;
    float patience = 0;
    int texId = 0;
    bool hasReceivedShirt = false;
    /// Its own copy of the worn picture.
    TexturePtr wornPicture;

    Vec3 targetPos{0};
    NavPath spawnToPcPath;
    float timer = 0;
};

} // namespace quellora
