#pragma once

#include "engine/scene/component.h"
#include "game/core/entity_enum_flag.h"
#include "game/core/objects_to_activate_deactivate.h"
#include "game/items/item_properties.h"
#include "game/items/world/pickables_script.h"

namespace quellora {

class Animator;
class AudioSource;
class BuildItem;
class Label;
class MachineObstacleManager;
class Material;
class MeshRenderer;

/// What washers, dryers and coin washers share: the door, the drum, the countdown, the lamp and breaking down.
class LaundryMachine : public Component, public IItemProperties, public IWorksOnItsFloor {
public:
    /// The machine's layer decides whether the player's rays see it, and whether it can be picked up.
    static constexpr int kBusyLayer = 2;
    static constexpr int kUsableLayer = 12;
    static constexpr int kFinishedLayer = 17;

    void Describe(Fields& fields) override;

    /// It has come to rest, put down by the player or loaded from a save.
    virtual void Placed() = 0;
    virtual void PickedUp() = 0;
    /// For a new day.
    virtual void ResetState() = 0;

    /// "Rusak" is broken.
    bool IsRusak() const;
    virtual void InitRusak();
    virtual void FixRusak() = 0;
    void FixFlooding() { SetFreeLayer(); }
    void SetDoorOpen(bool open);

    /// Selects the chances of its obstacles.
    int machineTier = 1;
    Ref<MachineObstacleManager> obstacleManager;

protected:
    enum class Lamp { Own, NotActive, Ready, InUse, Done };

    /// Null unless the entity is a world item.
    static BuildItem* DefinitionOf(const Entity* item);

    void OnCreate() override;

    /// Whether the floor is marked for it under its middle and under its foot's corners, as it would stand in that
    /// pose, each looked for within `reach` of a point a metre above. The corners may hang a little over the floor's
    /// edge.
    bool StandsOn(EntityEnum area, float reach, Vec3 position, Quat rotation) const;
    /// A broken machine's lamp stays dark.
    void SetIndicatorMat(Lamp lamp);
    /// Busy while an obstacle is in the way.
    void SetFreeLayer();
    virtual int UnobstructedLayer() const { return kUsableLayer; }
    /// Somebody other than the player starts to work at it.
    void OpenForWorker();
    void ShowLoad(bool show);
    void SetDrumTurning(bool turning);
    void StartCycle(float seconds);
    /// True once the time is up.
    bool CountDown();
    void StopCycle();
    /// "TRUE" or "FALSE", as saves hold it.
    std::string BrokenField() const;
    void ReadBrokenField(std::string_view field);

    ObjectsToActivateDeactivate objectsWhenPutInWrongPlace;
    /// Seconds.
    float timer = 0;

private:
    Ref<Entity> timerCanvas;
    Ref<Label> timerText;
    Ref<Entity> clothesPile;
    ObjectsToActivateDeactivate objectsWhenClothesInsideMachine;
    Ref<Entity> washingParticle;
    Ref<Animator> anim;
    Ref<MeshRenderer> mesh;
    int doneIndicatorMatIdx = 0;
    Ref<Material> doneIndicatorRealMat;
    Ref<AudioSource> _audioSource;
};

} // namespace quellora
