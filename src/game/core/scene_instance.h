#pragma once

#include "game/core/manager_registry.h"

namespace quellora {

/// A manager that lives as long as its scene. A subclass that overrides OnCreate or OnDestroy calls this one's.
template <class T>
class SceneInstance : public detail::Manager<T> {
public:
    /// Finds the manager, active or not, else copies `Managers/<Class>`, else makes a bare one.
    /// So where a scene may lack the manager, ask `Existing` or `HasInstance` instead.
    static T* Instance() {
        Ref<T>& instance = SceneInstance::Registration().instance;
        if (!instance) instance = FindComponent<T>(true);
        if (!instance) instance = SceneInstance::CopyTemplate();
        if (!instance) instance = detail::CreateManagerEntity(typeid(T), "SceneInstance")->Add<T>();
        return instance;
    }

protected:
    void OnCreate() override { SceneInstance::Registration().instance = static_cast<T*>(this); }
    void OnDestroy() override { SceneInstance::Registration().instance = nullptr; }
};

} // namespace quellora
