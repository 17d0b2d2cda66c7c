#pragma once

#include "game/core/scene_rule.h"
#include "game/core/singleton.h"

namespace quellora {

/// A persistent manager that destroys itself when the loaded scenes no longer allow it.
///
/// Content sets `scenePermission` and `sceneSelection`, so a subclass's Describe calls this one's.
template <class T>
class SingletonSceneSpecific : public Singleton<T> {
public:
    /// Never null: where the manager is not allowed, this gives a bare one that ends with the frame.
    static T* Instance() {
        if (!Singleton<T>::HasInstance()) InitializeInstance();
        return Singleton<T>::Existing();
    }

    bool IsSingletonAllowed() const { return sceneRule.IsAllowed(); }

    void Describe(Fields& fields) override {
        Singleton<T>::Describe(fields);
        sceneRule.Describe(fields);
    }

protected:
    void OnCreate() override {
        if (!IsSingletonAllowed()) return Refuse();
        Singleton<T>::OnCreate();
        sceneRule.Enforce(this, [this] { Refuse(); });
    }

    SceneRule sceneRule;

private:
    static void InitializeInstance() {
        for (T* found : FindComponents<T>()) {
            if (!found->IsSingletonAllowed()) found->GetEntity()->Destroy();
            if (found->IsDestroyed()) continue;
            Singleton<T>::Registration().instance = found;
            return;
        }

        const Entity* original = detail::FindManagerTemplate(typeid(T));
        const T* authored = original ? original->Get<T>() : nullptr;
        if (authored && authored->IsSingletonAllowed()) return Singleton<T>::Adopt(Instantiate(authored));

        // Without the authored rule the bare manager would stay, and shut out the real one later.
        auto bare = std::make_unique<T>();
        if (authored) bare->sceneRule = authored->sceneRule;
        Component* added = detail::CreateManagerEntity(typeid(T), "Singleton")->Add(std::move(bare));
        Singleton<T>::Adopt(static_cast<T*>(added));
    }

    void Refuse() {
        Ref<T>& instance = Singleton<T>::Registration().instance;
        if (instance == this) instance = nullptr;
        this->entity->Destroy();
    }
};

} // namespace quellora
