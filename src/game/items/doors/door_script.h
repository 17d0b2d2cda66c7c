#pragma once

#include "engine/scene/component.h"

namespace quellora {

class Animator;
class OnAutomaticDoor;

/// A door that opens for whoever walks up to it and closes behind the last of them. Quests can keep it shut.
class DoorScript : public Component {
public:
    void Describe(Fields& fields) override;

    bool IsOpen() const { return isOpen; }
    void OpenDoor() { Swing(true); }
    void CloseDoor() { Swing(false); }
    void PlaySFX() const;
    /// Keeps everybody out, as while the toilet is in use.
    void CloseAndDisableDoor();
    void EnableDoor();
    /// Shut by CloseAndDisableDoor until EnableDoor.
    bool IsLocked() const { return isLocked; }

protected:
    virtual void Init();
    virtual void TriggerEnter(Entity* person);
    virtual void TriggerExit(Entity* person);
    bool IsSomeoneInside();

private:
    void OnStart() override;
    void OnUpdate() override;
    void CheckQuests();
    void Swing(bool open);
    void TriggerAnimators();
    void SetCollidersEnabled(bool enabled);
    /// Lets people through while the leaves move.
    void SuspendColliders(float seconds);
    std::vector<Ref<OnAutomaticDoor>> Volumes() const;
    void SetVolumesActive(bool active);

    Ref<OnAutomaticDoor> onAutomaticDoor;
    std::vector<Ref<OnAutomaticDoor>> additionalDoorCollider;
    std::vector<Ref<Animator>> animators;
    std::vector<Ref<Collider>> colliders;
    bool isUsingCollider = false;
    float delayToEnableCollider = 0;
    std::string openAnimationName;
    std::string closeAnimationName;
    std::string questIDToUnlockDoor;
    std::string questIDToLockDoor;
    std::string sfxName;
    /// Repeats the last request after a quiet while, in case an animator missed it.
    bool useFailSafe = true;
    float timerFailSafe = 3;

    /// Locked against opening by itself.
    bool close = false;
    bool isLocked = false;
    bool isOpen = false;
    std::vector<Ref<Entity>> peopleList;
    std::string lastAnimationName;
    float counterFailSafe = 0;
    bool handleFailSafe = false;
};

} // namespace quellora
