#pragma once

#include "engine/scene/component.h"
#include "game/core/simple_fsm.h"
#include "game/laundry/customers/order_types.h"

namespace quellora {

class ShirtPrintingStaff;

class AudioSource;
class BuildItem;
class Label;
class Material;
class MeshRenderer;

/// The little washer that finishes a polished pair. It keeps its pair overnight.
class WashingMachineShoePickableScript final : public Component {
public:
    enum class WashingMachineShoeState { NotActive, Idle, Washing, Done };

    static constexpr float kTutorialWashSeconds = 5;

    void Describe(Fields& fields) override;

    /// Takes only a polished pair, of any customer.
    void PutShoe(Entity* item);
    void TakeShoe();
    /// False, with nothing changed, unless the washer is idle.
    bool StaffPutShoe(Entity* item);
    /// Only when done.
    void StaffTakeShoe(ShirtPrintingStaff& staff);
    void ResetState();

    WashingMachineShoeState CurrState() const { return fsm.currentstate; }
    float RemainingTime() const { return timer; }
    int CurrShoeNum() const { return currShoeNum; }

private:
    void OnCreate() override;
    void OnUpdate() override;
    void BuildStates();
    void Load(Entity& item);
    void EnterWashing();
    void WashingUpdate();
    void ExitWashing();
    void EnterDone();
    void ExitDone();
    std::string WashedProperties() const;
    /// Credits the wash and goes back to Idle.
    void Emptied();
    void SetIndicatorMat(Material* material);

    float washingDuration = 60;
    Ref<Entity> giveItemInteraction;
    Ref<Entity> claimInteraction;
    Ref<Entity> timerCanvas;
    Ref<Label> timerText;
    Ref<MeshRenderer> mesh;
    int doneIndicatorMatIdx = 0;
    /// Optional: the drum that turns and the lid that rattles while it washes.
    Ref<Entity> drum;

    Ref<Material> doneIndicatorRealMat;
    float timer = 0;
    Ref<BuildItem> currShoeItem;
    int currShoeNum = 0;
    ShoeType currShoeType = ShoeType::None;
    bool currShoeColorStatus = false;
    int minute = 0;
    int seconds = 0;
    Ref<AudioSource> audioSource;
    simpleFSM<WashingMachineShoeState> fsm;
};

} // namespace quellora
