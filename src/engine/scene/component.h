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
    /// Which physics hooks its type overrides; all of them for a type that is not registered.
    std::uint8_t physicsHooks = kEveryPhysicsHook;
    bool listedForTick[kTickCount] = {};
};

namespace detail {
// A hook that the type or a base between it and Component overrides names another member, or none that can be
// reached from here when the override is private.
template <class T>
concept KeepsTriggerEnter = requires { &T::OnTriggerEnter; } &&
                            std::is_same_v<decltype(&T::OnTriggerEnter), decltype(&Component::OnTriggerEnter)>;
template <class T>
concept KeepsTriggerStay =
    requires { &T::OnTriggerStay; } && std::is_same_v<decltype(&T::OnTriggerStay), decltype(&Component::OnTriggerStay)>;
template <class T>
concept KeepsTriggerExit =
    requires { &T::OnTriggerExit; } && std::is_same_v<decltype(&T::OnTriggerExit), decltype(&Component::OnTriggerExit)>;
template <class T>
concept KeepsCollisionEnter = requires { &T::OnCollisionEnter; } &&
                              std::is_same_v<decltype(&T::OnCollisionEnter), decltype(&Component::OnCollisionEnter)>;
template <class T>
concept KeepsCollisionStay = requires { &T::OnCollisionStay; } &&
                             std::is_same_v<decltype(&T::OnCollisionStay), decltype(&Component::OnCollisionStay)>;
template <class T>
concept KeepsCollisionExit = requires { &T::OnCollisionExit; } &&
                             std::is_same_v<decltype(&T::OnCollisionExit), decltype(&Component::OnCollisionExit)>;
} // namespace detail

/// The physics hooks that the type overrides.
template <class T>
constexpr std::uint8_t OverriddenPhysicsHooks() {
    const auto bit = [](bool kept, PhysicsHook hook) { return kept ? 0 : static_cast<int>(hook); };
    return static_cast<std::uint8_t>(bit(detail::KeepsTriggerEnter<T>, PhysicsHook::TriggerEnter) |
                                     bit(detail::KeepsTriggerStay<T>, PhysicsHook::TriggerStay) |
                                     bit(detail::KeepsTriggerExit<T>, PhysicsHook::TriggerExit) |
                                     bit(detail::KeepsCollisionEnter<T>, PhysicsHook::CollisionEnter) |
                                     bit(detail::KeepsCollisionStay<T>, PhysicsHook::CollisionStay) |
                                     bit(detail::KeepsCollisionExit<T>, PhysicsHook::CollisionExit));
}

bool RegisterPhysicsHooks(const std::type_info& type, std::uint8_t hooks);
/// Those registered for the component's type, or else all.
std::uint8_t PhysicsHooksOf(const Component& component);

} // namespace quellora

/// Lets content name the type, and lets physics pass by components that override none of its hooks.
#define REGISTER_COMPONENT(Type)                                                                                       \
    REGISTER_TYPE(Type);                                                                                               \
    [[maybe_unused]] static const bool registeredHooks##Type =                                                         \
        ::quellora::RegisterPhysicsHooks(typeid(Type), ::quellora::OverriddenPhysicsHooks<Type>())
