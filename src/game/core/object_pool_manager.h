#pragma once

#include "game/core/scene_instance.h"

#include <deque>

namespace quellora {

/// Where an object from a pool is put, relative to its new parent.
struct PoolSpawn {
    bool setActive = true;
    Entity* parent = nullptr;
    Vec3 localPos{};
    Vec3 localEularAngle{};
    Vec3 localScale{1};
};

/// Keeps idle copies of templates, for things that come and go all the time.
class ObjectPoolManager final : public SceneInstance<ObjectPoolManager> {
public:
    struct PoolObject {
        /// The pool's id, and the name of each of its objects.
        std::string Name;
        Ref<Entity> Template;
        int StartSize = 1;
        /// Hand out the same objects in turn, whether or not they were given back.
        bool ReuseTemplate = false;
        std::deque<Ref<Entity>> _pooledObject{};

        void Describe(Fields& fields);
    };

    void Describe(Fields& fields) override;

    /// An id that is taken keeps its pool. Without an id the pool is named after the template.
    void RegisterPool(const std::string& id, Entity* original, int size = 1, bool reuseTemplate = false);
    void RegisterPool(Entity* original, int size = 1, bool reuseTemplate = false);
    bool IsPoolExists(std::string_view id) const { return _poolDictionary.contains(id); }

    /// Null for an unknown id. An empty pool grows.
    Entity* SpawnFromPool(std::string_view id, const PoolSpawn& spawn = {});
    void BackToPool(Entity* object);

private:
    void OnCreate() override;
    Entity* MakeIdleCopy(const PoolObject& pool);
    Entity* Take(PoolObject& pool);
    Entity* IdleParent();

    std::vector<PoolObject> _listPrePoolObject;
    std::map<std::string, PoolObject, std::less<>> _poolDictionary;
    /// Inactive, so that a copy made under it runs no hook until it is handed out.
    Ref<Entity> _parentObjectPool;
};

} // namespace quellora
