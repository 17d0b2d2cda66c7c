#pragma once

#include "game/core/simple_fsm.h"
#include "game/story/characters/walking_character.h"

namespace quellora {

class BuildItem;
class CustomerCanvasScript;
class LaundryBasketPickableScript;
struct BasketProperties;

/// What the shop asks of a customer of any business.
class ILaundryCustScript {
public:
    /// Whether it is on the way in to a business that has a door bell.
    virtual bool RingsDoorBell() const = 0;
    virtual bool IsNPCWalking() const = 0;
    /// A wet floor. Only somebody walking falls.
    virtual void Slipped() = 0;
    /// Sends it away if it is still on the way in.
    virtual void UsirCustBelomSampe() = 0;

protected:
    ~ILaundryCustScript() = default;
};

/// What all customers have: a bubble, something in their hands and a way out. The spawner owns them.
class LaundryCustomer : public WalkingCharacter, public ILaundryCustScript {
public:
    void Describe(Fields& fields) override;

    /// Has the spawner release it. It stays usable until the frame ends.
    void Despawn();
    /// From its first fall on.
    bool IsSlipped() const { return isSlipped; }

protected:
    using WalkingCharacter::WalkingCharacter;

    /// Puts a display copy of the basket into its hands.
    LaundryBasketPickableScript& SpawnHeldLaundryBasket(const BuildItem& basketToSpawn,
                                                        const BasketProperties& properties);
    /// To a standing place in the shop, with the basket.
    void CarryTo(const Entity& place);
    void HeadForExit();
    void DespawnAtExit();

    /// Stops short with a cry, the basket out of sight.
    void Stumble(std::string_view sound);
    void ShowHeldBasket(bool isShown);
    void SetFalling(bool isFalling);
    void ListenForStandingUp();
    virtual void OnStandUpAnimDone() = 0;

    Ref<CustomerCanvasScript> canvas;
    Ref<Entity> heldLaundryBasket;
    Ref<Entity> despawnPoint;
    Gait exitGait;

private:
    Ref<Entity> laundryBasketParent;
    bool isSlipped = false;
};

/// A customer whose states, which include Slipped and WalkToDespawn, are run by a state machine.
template <class StateEnum>
class CustomerWithStates : public LaundryCustomer {
public:
    StateEnum CurrState() const { return fsm.currentstate; }

    void Slipped() override {
        if (IsNPCWalking()) Interrupt(StateEnum::Slipped, "Kepleset");
    }

protected:
    using LaundryCustomer::LaundryCustomer;

    /// Adds the two states that everybody has. No state runs until the first ChangeState.
    void InitializeStates(std::map<StateEnum, State> states) {
        states[StateEnum::WalkToDespawn] = {.OnEnter = [this] { HeadForExit(); },
                                            .OnUpdate = [this] { DespawnAtExit(); }};
        states[StateEnum::Slipped] = {.OnEnter = [this] { SetFalling(true); }};
        fsm.Initialize(std::move(states));
        ListenForStandingUp();
    }

    void Interrupt(StateEnum mishap, std::string_view sound) {
        Stumble(sound);
        previousState = CurrState();
        fsm.ChangeState(mishap);
    }

    void Resume() {
        fsm.ChangeState(previousState);
        ShowHeldBasket(true);
    }

    simpleFSM<StateEnum> fsm;

private:
    void OnUpdate() override {
        if (fsm.StateInitialized) fsm.Update();
    }

    void OnStandUpAnimDone() override {
        if (CurrState() != StateEnum::Slipped) return;
        SetFalling(false);
        Resume();
    }

    StateEnum previousState{};
};

} // namespace quellora
