#pragma once

#include "engine/base/event.h"
#include "engine/base/log.h"
#include "engine/base/type_registry.h"
#include "engine/scene/entity.h"
#include "engine/timing/clock.h"
#include "engine/timing/routine.h"
#include "engine/timing/tween.h"

namespace quellora {

class Collider;
struct Collision;

/// A piece of behaviour or data on an entity.
///
/// Constructors only set defaults: templates hold components too, and those never run a hook.
/// Listeners, routines and tweens started on a component end with it, so capturing `this` is safe.
class Component : public Object {
public:
    Entity* GetEntity() const { return entity; }
    const std::string& Name() const { return entity->Name(); }
    bool HasTag(std::string_view tag) const { return entity->HasTag(tag); }
    Vec3 Position() const { return entity->Position(); }
    /// Switches the whole entity.
    void SetActive(bool value) { entity->SetActive(value); }

    /// A disabled component gets no enable, start or update hooks, but still answers calls.
    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const { return enabled && entity->IsActive(); }
    /// Removes this component alone when the frame ends.
    void DestroyComponent();
    bool IsDestroyed() const { return destroyed || entity->IsDestroyed(); }

    template <class T>
    T* Get() const {
        return entity->Get<T>();
    }
    template <class T>
    T* GetInParent() const {
        return entity->GetInParent<T>();
    }
    template <class T>
    T* GetInChildren(bool includeInactive = false) const {
        return entity->GetInChildren<T>(includeInactive);
    }

    /// Also ends when the entity is deactivated; on an inactive entity it does not start.
    RoutineId StartRoutine(Routine routine);
    RoutineId StartRoutine(std::function<Routine()> lambda);
    /// A delayed call in scaled time. Like any tween it runs on while the entity is inactive.
    Tween After(float seconds, std::function<void()> callback) {
        return DelayedCall(this, seconds, std::move(callback));
    }
    Tween AfterReal(float seconds, std::function<void()> callback) {
        return After(seconds, std::move(callback)).RealTime();
    }

    void DescribeCommon(Fields& fields) final;
    std::string DebugName() const override;

    // Raised by physics, also on a disabled component.
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}

protected:
    /// Once, when the entity is first active, even if the component is disabled. References are resolved.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, before the first update.
    virtual void OnStart() {}
    virtual void OnDisable() {}
    /// Only if the create hook has run.
    virtual void OnDestroy() {}

    /// Asks for OnEntityChanged. The hook should note the change and do the work later.
    void WatchEntity() { entity->watched = true; }
    virtual void OnEntityChanged(EntityChange) {}

    Entity* entity = nullptr;

private:
    friend class Entity;
    friend class EntityBuilder;
    friend class Lifecycle;

    enum Tick { kFixedUpdate, kUpdate, kLateUpdate, kTickCount };

    // Override these freely. Left alone, each takes the component off that list, so idle ones cost nothing.
    virtual void OnFixedUpdate() { wantsTick[kFixedUpdate] = false; }
    virtual void OnUpdate() { wantsTick[kUpdate] = false; }
    virtual void OnLateUpdate() { wantsTick[kLateUpdate] = false; }

    int executionOrder = 0;
    bool enabled = true;
    bool created = false;
    /// Between the enable hook and the disable hook.
    bool running = false;
    bool started = false;
    bool destroyed = false;
    bool hasRoutines = false;
    bool wantsTick[kTickCount] = {true, true, true};
    bool listedForTick[kTickCount] = {};
};

} // namespace quellora

#define REGISTER_COMPONENT(Type) REGISTER_TYPE(Type)
