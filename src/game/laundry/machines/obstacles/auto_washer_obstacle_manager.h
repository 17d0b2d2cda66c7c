#pragma once

#include "game/laundry/machines/obstacles/machine_obstacle_manager.h"
#include "game/player/interaction/trigger_event_base_class.h"

namespace quellora {

class AutomaticWashingMachinePickableScript;
class AutomatingWasherCustomerScript;
class BombyBomb;
class BuildItem;
class QuestDialogScript;

/// Something that a customer may forget: how it looks in the machine, and the item that the player gets.
struct LeftClothesVisual {
    void Describe(Fields& fields);

    Ref<Entity> model;
    Ref<BuildItem> buildItem;
};

class AutoWasherObstacleInteract final : public GenericInteractEventScript {};

/// Besides breaking down, a coin washer can keep forgotten clothes, trap its customer or be left with a bomb.
class AutoWasherObstacleManager final : public MachineObstacleManager {
public:
    void Describe(Fields& fields) override;

    void OnTrigger(MachineObstacleType type) override;
    bool IsInTheWay() const override { return MachineObstacleManager::IsInTheWay() || IsCustomerStuck(); }

    bool IsBajuKetinggalan() const;
    void OnInteractBajuKetinggalan();
    void StaffCleanBajuKetinggalan();

    bool IsCustomerStuck() const;
    void OnInteractCustomerStuck();
    /// Whether the freed customer leaves happy. The dialogues set it.
    void IsLoved(bool value) { isLoved = value; }
    void OnDialogueDoneCustomerStuck();

    /// The shop has one bomb at a time, kept on the incidents' manager.
    static bool HasActiveBombyObstacle();
    void OnBombyFinishWashing();
    void OnInteractBomb();

    /// Who would get stuck: the machine's latest user.
    Ref<AutomatingWasherCustomerScript> customerStuck;

private:
    AutomaticWashingMachinePickableScript& CoinWasher() const;
    void LeaveClothes();
    void ClearClothes();
    void TrapCustomer();
    void ClearBomb();
    void SetShopBomb(bool isOut);
    void OnDestroy() override;

    std::vector<LeftClothesVisual> leftBehindClothesList;
    /// Active exactly while clothes are left.
    Ref<TriggerEventBaseClass> takeInteract;
    Ref<Entity> visualPosition;
    LeftClothesVisual _currentVisual;

    bool isLoved = false;
    Ref<Entity> customerStuckPos;
    Ref<TriggerEventBaseClass> interactCustomer;
    Ref<QuestDialogScript> dialogScript;
    Ref<AudioSource> custStuckAudioSource;
    std::string custStuckMaleSfxId;
    std::string custStuckFemaleSfxId;

    Ref<TriggerEventBaseClass> defuseInteract;
    /// Seconds.
    float detonateDuration = 30;
    Ref<BombyBomb> bomb;
    bool holdsShopBomb = false;
};

} // namespace quellora
