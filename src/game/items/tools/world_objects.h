#pragma once

#include "game/core/scene_instance.h"
#include "game/items/tools/tool_targets.h"

namespace quellora {

/// Breaks in two steps under hits that are hard enough.
class ObjectDemolish final : public TargetInteractablePickableBaseClass {
public:
    void Describe(Fields& fields) override;
    void Interacted(std::optional<int> param) override;
    int CurrentHit() const { return _currentHit; }

    /// Also raised when a game is loaded in which it is a wreck.
    Event<> OnDestroyed;

private:
    void OnCreate() override;
    void OnStart() override;
    void UpdateModelState(int hit);
    void ShowOnly(const Entity* model);

    /// Without one its hits are not saved.
    std::string ObjectID;
    int requiredHit = 1;
    int damageThresholdToHit = 0;
    Ref<Collider> hitCollider;
    Ref<Entity> normalObjectState;
    Ref<Entity> halfDestructState;
    Ref<Entity> destroyedState;
    int _currentHit = 0;
};

/// Goes away when its tool is used on it: until the next day, or for good.
class WorldObjectInteractable final : public TargetInteractablePickableBaseClass {
public:
    void Describe(Fields& fields) override;
    void Interacted(std::optional<int> param) override;
    bool IsGoneForGood() const;

    Event<> onInteract;

private:
    bool oneTimeInteract = false;
    std::string objectID;
};

/// Brings the scene's clearable objects back each day.
class WorldObjectManager final : public SceneInstance<WorldObjectManager> {
public:
    void Describe(Fields& fields) override;
    void ActivateWorldObject();

private:
    void OnCreate() override;
    void OnStart() override;

    std::vector<Ref<WorldObjectInteractable>> interactableObject;
};

} // namespace quellora
