/*
 * Decides when components hear their hooks. A change of activity is gathered over a subtree and
 * passed to RunHooks, which also lists newly enabled components for their start and their ticks.
 * RunStarts and RunTick work through those lists during the frame, and DestroyQueued ends what was
 * queued. The flags on each component carry its state between these steps, and they are set before
 * the hook they stand for, so a hook that causes further changes doesn't run twice.
 */
#include "engine/scene/lifecycle.h"

#include "engine/base/content.h"
#include "engine/scene/hooks_revision.h"

namespace quellora {

int Lifecycle::ExecutionOrder(const Component& component) {
    // The document is looked for again on each call until it is found, and until then nothing is
    // cached. Afterwards each type is read once and its order kept.
    if (!executionOrders) executionOrders = Content().FindDocument("execution_order.config");
    if (!executionOrders) return 0;
    const auto [known, isNew] = executionOrderOf.try_emplace(&typeid(component));
    if (isNew) known->second = (*executionOrders)[component.TypeName()].AsInt();
    return known->second;
}

void Lifecycle::Refresh(Entity& root) {
    Batch changed;
    UpdateActivity(root, changed);
    RunHooks(std::move(changed));
}

void Lifecycle::Refresh(Component& component) { RunHooks({&component}); }

void Lifecycle::UpdateActivity(Entity& entity, Batch& changed) {
    const bool active = entity.activeSelf && (!entity.parent || entity.parent->active);
    // A child's activity depends only on its own switch and its parent's result, so where nothing
    // changes here, nothing changes below. A switched-off child under a parent turning on stops
    // the walk at that child.
    if (active == entity.active) return;
    entity.active = active;
    for (const std::unique_ptr<Component>& component : entity.components) {
        if (!active && std::exchange(component->hasRoutines, false)) StopRoutines(component.get());
        changed.push_back(component.get());
    }
    for (const std::unique_ptr<Entity>& child : entity.children) UpdateActivity(*child, changed);
}

void Lifecycle::SortByOrder(Batch& batch) {
    const auto earlier = [](const Component* a, const Component* b) { return a->executionOrder < b->executionOrder; };
    // The sort must be stable: components of equal order keep the order they were gathered in,
    // parents before children. Orders 0, -5, 0 become -5, 0, 0 with the zeros unswapped.
    if (!std::is_sorted(batch.begin(), batch.end(), earlier)) std::stable_sort(batch.begin(), batch.end(), earlier);
}

void Lifecycle::Disable(Component& component) {
    if (std::exchange(component.running, false)) Guarded(component.GetHandle(), [&] { component.OnDisable(); });
}

// Any hook may switch any entity, so each component's state is read again when its turn comes.
// Plain pointers are safe here, because nothing is freed before the frame ends.
void Lifecycle::RunHooks(Batch batch) {
    SortByOrder(batch);
    for (Component* component : batch) {
        if (!component->IsActiveAndEnabled()) Disable(*component);
    }
    for (Component* component : batch) {
        // Creation asks only for an active entity, so a disabled component on one still gets
        // OnCreate, without OnEnable.
        if (component->created || !component->entity->active || component->IsDestroyed()) continue;
        component->created = true;
        Guarded(component->GetHandle(), [&] { component->OnCreate(); });
    }
    for (Component* component : batch) {
        if (!component->created || component->running || !component->IsActiveAndEnabled() || component->IsDestroyed())
            continue;
        component->running = true;
        // Switching off and on again before the start lists a component twice; the `started` check
        // in RunStarts lets only one through.
        if (!component->started) unstarted.emplace_back(component);
        for (int tick = 0; tick < Component::kTickCount; ++tick) {
            // The flag mirrors membership in `members` or `joining`, so a component re-enabled
            // before RunTick has dropped it isn't added again.
            if (component->wantsTick[tick] && !std::exchange(component->listedForTick[tick], true)) {
                ticks[tick].joining.emplace_back(component);
            }
        }
        Guarded(component->GetHandle(), [&] { component->OnEnable(); });
    }
}

void Lifecycle::RunStarts() {
    // Start hooks may enable more components, and those start within this same call.
    while (!unstarted.empty()) {
        Batch batch;
        for (Component* component : std::exchange(unstarted, {})) {
            if (component) batch.push_back(component);
        }
        SortByOrder(batch);
        for (Component* component : batch) {
            // One that is off now leaves the list with `started` still false, so enabling it later
            // lists it again.
            if (component->started || !component->running || component->IsDestroyed()) continue;
            component->started = true;
            Guarded(component->GetHandle(), [&] { component->OnStart(); });
        }
    }
}

void Lifecycle::RunTick(Component::Tick tick, void (Component::*hook)()) {
    RunStarts();
    TickList& list = ticks[tick];
    const auto isOut = [tick](Component* component) {
        // The assignment is intended: whoever is dropped also loses the flag, and can be listed
        // anew when next enabled.
        return !component || !(component->listedForTick[tick] = component->running && component->wantsTick[tick]);
    };
    std::erase_if(list.members, isOut);
    if (!list.joining.empty()) {
        // The members stay in order, so only those joining are sorted, and then merged in after those of their rank.
        std::erase_if(list.joining, isOut);
        const auto before = [](const Component* a, const Component* b) {
            return a->executionOrder < b->executionOrder;
        };
        std::stable_sort(list.joining.begin(), list.joining.end(), before);
        const auto joined = static_cast<std::ptrdiff_t>(list.members.size());
        list.members.insert(list.members.end(), list.joining.begin(), list.joining.end());
        // With members of order 0, 10 and joiners sorted to -5, 0, the result is -5, 0 (old), 0
        // (new), 10.
        std::inplace_merge(list.members.begin(), list.members.begin() + joined, list.members.end(), before);
        list.joining.clear();
    }
    // Hooks that enable components add only to `joining`, so this list doesn't change during the
    // walk; newcomers get their first call on the next run of this tick.
    for (Component* component : list.members) {
        if (!component->running || !component->started || component->IsDestroyed()) continue;
        Guarded(component->GetHandle(), [&] { (component->*hook)(); });
    }
}

void Lifecycle::Finish(const Batch& batch) {
    for (Component* component : batch) Disable(*component);
    for (Component* component : batch) {
        component->destroyed = true;
        // A component that was never created gets no OnDestroy, and one queued twice gets it once.
        if (std::exchange(component->created, false)) Guarded(component->GetHandle(), [&] { component->OnDestroy(); });
    }
}

void Lifecycle::DestroyQueued() {
    // Every hook runs before anything is freed, so objects that go together can still reach each other.
    std::vector<Handle> finished;
    // Destroy hooks may queue more objects; these are finished in the same call.
    while (!doomed.empty()) {
        for (const Handle handle : std::exchange(doomed, {})) {
            if (auto* entity = dynamic_cast<Entity*>(handle.Get())) {
                Finish(entity->GetAllInChildren<Component>(true));
            } else if (handle.Get()) {
                Finish({static_cast<Component*>(handle.Get())});
            }
            finished.push_back(handle);
        }
    }
    for (const Handle handle : finished) {
        // Each handle is looked up again, since an earlier turn may have freed its object.
        if (auto* entity = dynamic_cast<Entity*>(handle.Get())) {
            entity->Detach();
        } else if (auto* component = static_cast<Component*>(handle.Get())) {
            Entity& entity = *component->entity;
            std::erase_if(entity.components, [component](const auto& owned) { return owned.get() == component; });
            entity.physicsHooks = 0;
            // Another component may share a bit with the one removed, so the mask is rebuilt from
            // those left: with masks 3 and 2, removing the first leaves 2.
            for (const std::unique_ptr<Component>& left : entity.components) entity.physicsHooks |= left->physicsHooks;
            NoteHooksChanged();
        }
    }
}

} // namespace quellora
