#pragma once

#include "game/core/manager_registry.h"

namespace quellora {

/// A manager that lives for the whole run, under the persistent root. A second copy destroys itself.
///
/// Its values are authored in `content/Managers/<Class>.yaml`. Creation-time work goes in InitializeAwake.
template <class T>
class Singleton : public detail::Manager<T> {
public:
    /// Finds the manager, else copies its template, else makes a bare one.
    /// Null only once a manager of this type has been destroyed and no other is left.
    static T* Instance() {
        if (!Singleton::HasInstance()) InitializeInstance();
        return Singleton::Existing();
    }

    void Describe(Fields& fields) override { fields.Value("_attachGOToDontDestroy", _attachGOToDontDestroy); }

protected:
    virtual void InitializeAwake() {}

    void OnCreate() override {
        Ref<T>& instance = Singleton::Registration().instance;
        if (instance && instance != this) return this->entity->Destroy();

        instance = static_cast<T*>(this);
        if (_attachGOToDontDestroy) detail::AttachToPersistentRoot(this->entity);
        InitializeAwake();
    }

    void OnDestroy() override { Singleton::Registration().isApplicationShuttingDown = true; }

    static void Adopt(T* created) {
        Singleton::Registration().instance = created;
        detail::AttachToPersistentRoot(created->GetEntity());
    }

private:
    static void InitializeInstance() {
        detail::ManagerRegistration<T>& registration = Singleton::Registration();
        registration.instance = FindComponent<T>();
        if (registration.instance || registration.isApplicationShuttingDown) return;

        T* copy = Singleton::CopyTemplate();
        Adopt(copy ? copy : detail::CreateManagerEntity(typeid(T), "Singleton")->Add<T>());
    }

    bool _attachGOToDontDestroy = true;
};

} // namespace quellora
