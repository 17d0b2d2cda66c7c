#pragma once

#include "engine/scene/component.h"
#include "game/core/simple_fsm.h"
#include "game/laundry/customers/order_types.h"

namespace quellora {

class ShirtPrintingStaff;

class Animator;
class AudioSource;
class BuildItem;
class Collider;
class Material;
class MeshRenderer;
class ShoePair;

/// The polishing machine: a pair goes in, the player presses the colour of its polish and pulls the lever.
/// The wrong colour takes twice as long and goes with the pair to its owner.
class ShoeCleaningMachine final : public Component {
public:
    enum class ShoesMachineState { NotActive, Cleaning, Done };

    void Describe(Fields& fields) override;

    // The player's controls.
    void PutShoes(Entity* shoes);
    void PressWhiteButton() { PressButton(ShoeType::WhiteShoe); }
    void PressBlackButton() { PressButton(ShoeType::BlackShoe); }
    void InteractLever();
    void TakeShoes();

    /// Picks the right colour and starts at once. False, with nothing changed, while the machine holds a pair.
    bool StaffPutShoes(Entity* shoes);
    /// Only when done.
    void StaffTakeShoe(ShirtPrintingStaff& staff);

    void ChooseCleaningType(ShoeType type);
    void StartMachine();
    void ResetMachine();
    void ResetButton();
    void EnableInteractButton(bool enabled);
    void SetIndicatorMat(Material* material);
    /// The night empties it; the pair inside is lost.
    void OnDayChange();

    ShoesMachineState currState() const { return fsm.currentstate; }
    bool IsCleaningTypeMatchShoes() const { return shoesTypeOnMachine == selectedCleaningType; }
    ShoeType ShoesTypeOnMachine() const { return shoesTypeOnMachine; }
    ShoeType SelectedCleaningType() const { return selectedCleaningType; }
    bool HasShoes() const { return static_cast<bool>(shoes); }
    float RemainingTime() const { return timer; }
    int CurrCustomerNum() const { return currCustomerNum; }

private:
    void OnCreate() override;
    void OnUpdate() override;
    void BuildStates();
    void PressButton(ShoeType type);
    /// Puts a small copy of the pair on the tray.
    void ShowOnTray(const Entity& shoes, ShoePair& heldPair);
    void EnterCleaning();
    void CleaningUpdate();
    void EnterDone();
    /// The lever dips and springs back, and the drum wobbles as it starts.
    void PlayLeverToy();
    /// The pressed cap sinks and the other springs up.
    void SinkCap(Entity* cap, bool pressed);

    float cleaningDuration = 10;
    Ref<Entity> giveItemInteraction;
    Ref<Entity> claimInteraction;
    Ref<Collider> whiteButtonCollider;
    Ref<Collider> blackButtonCollider;
    Ref<Collider> leverCollider;
    Ref<AudioSource> machineSFX;
    Ref<Entity> shoeVisualRoot;
    Ref<Animator> leverAnimator;
    Ref<Animator> whiteButtonAnimator;
    Ref<Animator> blackButtonAnimator;
    Ref<Animator> machineAnim;
    Ref<MeshRenderer> mesh;
    int doneIndicatorMatIdx = 0;
    Ref<Entity> cleaningParticle;
    /// Optional parts that the toy moves: the lever's arm and the spinning drum.
    Ref<Entity> leverArm;
    Ref<Entity> drum;
    Ref<Entity> whiteButtonCap;
    Ref<Entity> blackButtonCap;

    Ref<Material> doneIndicatorRealMat;
    Ref<Entity> spawnedItem;
    Ref<ShoePair> pair;
    ShoeType shoesTypeOnMachine = ShoeType::None;
    ShoeType selectedCleaningType = ShoeType::None;
    int currCustomerNum = 0;
    Ref<BuildItem> shoes;
    float timer = 0;
    std::map<const Entity*, float> capRest;
    simpleFSM<ShoesMachineState> fsm;
};

} // namespace quellora
