#pragma once

#include "game/laundry/machines/obstacles/base_machine_obstacle_manager.h"

namespace quellora {

class AudioSource;
class FloodingObstacle;
class LaundryMachine;
class ObstacleHealthIndicator;
enum class PermanentNotifyID;

/// The breakdown that every machine knows, and the flood that follows unless it is repaired in time.
class MachineObstacleManager : public BaseMachineObstacleManager {
public:
    void Describe(Fields& fields) override;

    void OnTrigger(MachineObstacleType type) override;
    bool IsRusak() const { return wrenchInteractionTrigger->IsActiveSelf(); }
    bool IsFlooding() const;
    /// Whether something keeps the player from using or moving the machine.
    virtual bool IsInTheWay() const { return IsRusak() || IsFlooding(); }

    /// Breaks the machine whatever other obstacle is in force.
    void InitMalfucntion();
    /// One hit of the wrench.
    void OnInteractedFixMalfuntion(int value);
    void DisplayRusakHealthBar(bool show);

    void TriggerFlooding();
    void OnInteractClean();
    void SetFloodHeight(float worldY);

protected:
    /// Counts this machine once at most among the notice's sources, and no longer when it is destroyed.
    void SetNotice(PermanentNotifyID id, bool isRaised);

    Ref<LaundryMachine> machine;

    void OnDestroy() override;

private:
    int interactCountRequired = 5;
    /// Active exactly while the machine is broken.
    Ref<Entity> wrenchInteractionTrigger;
    Ref<ObstacleHealthIndicator> malfunctionHealthBar;
    Ref<AudioSource> SFXSource;
    Event<> onMalfunctionFix;
    Ref<FloodingObstacle> FloodingObject;
    int _currentHit = 0;
    std::vector<PermanentNotifyID> raisedNotices;
};

class WasherObstacleManager final : public MachineObstacleManager {};
class DryerObstacleManager final : public MachineObstacleManager {};

} // namespace quellora
