#pragma once

#include "engine/scene/component.h"

namespace quellora {

class Scene {
public:
    /// Entities of a scene that is not `live` never become active.
    explicit Scene(std::string name, int buildIndex = -1, bool live = true);

    const std::string& Name() const { return holder->Name(); }
    int BuildIndex() const { return buildIndex; }
    std::vector<Entity*> Roots() const { return holder->Children(); }
    /// The hidden entity under which the roots hang.
    Entity* Holder() const { return holder.get(); }

private:
    std::unique_ptr<Entity> holder;
    int buildIndex;
};

enum class LoadMode { Single, Additive };

/// The loaded scenes. Loads and unloads happen when a frame ends, never inside the call that asks.
class SceneManager {
public:
    SceneManager();

    /// After the new scene's create and enable hooks, before its start hooks.
    Event<const Scene&, LoadMode> sceneLoaded;
    Event<const Scene&> sceneUnloaded;

    /// These answer false, and log an error, when there is no such scene.
    bool Load(std::string_view name, LoadMode mode = LoadMode::Single);
    bool Load(int buildIndex, LoadMode mode = LoadMode::Single);
    /// Finishes on a later frame. Progress 1 is reported exactly once, after `sceneLoaded`, if the owner lives.
    bool LoadAsync(std::string_view name, LoadMode mode, const Object* owner, std::function<void(float)> onProgress);
    void Unload(std::string_view name);

    bool Exists(std::string_view name) const;
    std::vector<std::string> AllNames() const;
    bool IsLoaded(std::string_view name) const;
    /// In the order of loading, without the persistent scene.
    std::vector<Scene*> Loaded() const;
    /// The scene last loaded in single mode, where new entities go. A run starts in an empty one.
    Scene& Active() const { return *scenes.front(); }
    Scene& Persistent() { return persistent; }
    /// The holders of the loaded scenes and the persistent one.
    std::vector<Entity*> Holders() const;

    /// Builds the scene's entities under the holder without running any hook.
    void Build(std::string_view name, Entity* holder) const;
    /// Carries out the loads and unloads that are due.
    void Update();
    void UnloadAll();

private:
    struct Request {
        std::string name;
        std::optional<LoadMode> mode; ///< None for an unload.
        std::int64_t dueFrame = 0;
        Handle owner{};
        std::function<void(float)> onProgress{};
    };

    const Data* FindDescription(std::string_view name) const;
    void LoadNow(const Request& request);
    void UnloadNow(std::string_view name);
    static void Empty(Scene& scene);

    std::vector<std::unique_ptr<Scene>> scenes;
    Scene persistent{"Persistent"};
    std::vector<Request> requests;
};

inline SceneManager& Scenes() { return Service<SceneManager>(); }

// These walk every loaded entity: keep the result instead of asking each frame.

template <class T>
T* FindComponent(bool includeInactive = false) {
    for (Entity* holder : Scenes().Holders()) {
        if (T* found = holder->GetInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> FindComponents(bool includeInactive = false) {
    std::vector<T*> found;
    for (Entity* holder : Scenes().Holders()) {
        for (T* component : holder->GetAllInChildren<T>(includeInactive)) found.push_back(component);
    }
    return found;
}

/// By name or by path ("Counter/Bell"), active or not; the shallowest wins.
Entity* FindEntity(std::string_view path);

} // namespace quellora
