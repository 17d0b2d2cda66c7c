#pragma once

#include "engine/base/services.h"
#include "engine/scene/component.h"

#include <typeinfo>
#include <unordered_map>

namespace quellora {

/// Runs the components' hooks at the right moments. Private to the scene library.
class Lifecycle {
public:
    int NextEntityId() { return ++lastEntityId; }
    /// Where the type stands among the others; lower goes first.
    int ExecutionOrder(const Component& component);

    /// Brings a subtree's activity up to date: disable hooks, then create hooks, then enable hooks.
    void Refresh(Entity& root);
    void Refresh(Component& component);

    void RunStarts();
    void RunFixedUpdates() { RunTick(Component::kFixedUpdate, &Component::OnFixedUpdate); }
    void RunUpdates() { RunTick(Component::kUpdate, &Component::OnUpdate); }
    void RunLateUpdates() { RunTick(Component::kLateUpdate, &Component::OnLateUpdate); }

    void QueueDestruction(Object& object) { doomed.push_back(object.GetHandle()); }
    void DestroyQueued();

private:
    using Batch = std::vector<Component*>;

    static void UpdateActivity(Entity& entity, Batch& changed);
    static void SortByOrder(Batch& batch);
    static void Disable(Component& component);
    static void Finish(const Batch& batch);
    void RunHooks(Batch batch);
    void RunTick(Component::Tick tick, void (Component::*hook)());

    struct TickList {
        std::vector<Ref<Component>> members;
        std::vector<Ref<Component>> joining;
    };

    TickList ticks[Component::kTickCount];
    std::vector<Ref<Component>> unstarted;
    std::vector<Handle> doomed;
    const Data* executionOrders = nullptr;
    std::unordered_map<const std::type_info*, int> executionOrderOf;
    int lastEntityId = 0;
};

} // namespace quellora
