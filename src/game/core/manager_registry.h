#pragma once

#include "engine/scene/scene.h"
#include "engine/scene/templates.h"

#include <typeinfo>

// What the three kinds of manager share. Game code has no use for this file.
namespace quellora::detail {

template <class T>
struct ManagerRegistration {
    Ref<T> instance;
    /// Set by the first destruction of a persistent manager of this type, and never cleared.
    bool isApplicationShuttingDown = false;
};

/// The template `Managers/<Class>`, or null.
Entity* FindManagerTemplate(const std::type_info& type);
/// An empty entity named like "quellora::GameManager (SceneInstance)".
Entity* CreateManagerEntity(const std::type_info& type, std::string_view kind);
/// Hangs the entity under the persistent root, unless it is that root or hangs there already.
void AttachToPersistentRoot(Entity* manager);

template <class T>
class Manager : public Component {
public:
    /// Never creates one.
    static bool HasInstance() { return Existing() != nullptr; }
    /// The instance, or null; never creates one. The way to reach a manager that a scene may lack,
    /// and the only safe way from a disable or destroy hook.
    static T* Existing() { return Registration().instance; }

protected:
    static ManagerRegistration<T>& Registration() { return Service<ManagerRegistration<T>>(); }

    static T* CopyTemplate() {
        const Entity* original = FindManagerTemplate(typeid(T));
        return original ? Instantiate(original)->Get<T>() : nullptr;
    }
};

} // namespace quellora::detail
