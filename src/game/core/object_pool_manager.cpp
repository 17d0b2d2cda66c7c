/*
 * Hands out copies of templates from queues of idle objects, and takes them back instead of
 * destroying them. An object carries its pool's id as its name, which is how a returned object
 * finds its queue again. Idle objects wait, switched off, under one shared inactive parent.
 */
#include "game/core/object_pool_manager.h"

#include "game/core/collections.h"

namespace quellora {

REGISTER_COMPONENT(ObjectPoolManager);

void ObjectPoolManager::PoolObject::Describe(Fields& fields) {
    fields.Required("Name", Name);
    fields.Required("Template", Template);
    fields.Value("StartSize", StartSize);
    fields.Value("ReuseTemplate", ReuseTemplate);
}

void ObjectPoolManager::Describe(Fields& fields) { fields.Value("_listPrePoolObject", _listPrePoolObject); }

void ObjectPoolManager::OnCreate() {
    SceneInstance::OnCreate();
    for (const PoolObject& pool : _listPrePoolObject) {
        // An entry with a start size below 1 registers no pool at all, so spawning by its name
        // gives null.
        if (pool.StartSize >= 1) RegisterPool(pool.Name, pool.Template, pool.StartSize, pool.ReuseTemplate);
    }
}

void ObjectPoolManager::RegisterPool(Entity* original, int size, bool reuseTemplate) {
    RegisterPool(original->Name(), original, size, reuseTemplate);
}

void ObjectPoolManager::RegisterPool(const std::string& id, Entity* original, int size, bool reuseTemplate) {
    if (IsPoolExists(id)) return;
    PoolObject& pool = _poolDictionary[id] = {id, original, size, reuseTemplate};
    for (int made = 0; made < size; ++made) pool._pooledObject.push_back(MakeIdleCopy(pool));
}

Entity* ObjectPoolManager::SpawnFromPool(std::string_view id, const PoolSpawn& spawn) {
    const auto found = _poolDictionary.find(id);
    if (found == _poolDictionary.end()) return nullptr;

    Entity* object = Take(found->second);
    object->SetParent(spawn.parent, false);
    object->SetLocalPose(spawn.localPos, FromEuler(spawn.localEularAngle));
    object->SetLocalScale(spawn.localScale);
    // Activation comes last, so whatever runs on it sees the final parent, pose and scale.
    object->SetActive(spawn.setActive);
    return object;
}

void ObjectPoolManager::BackToPool(Entity* object) {
    if (!object) return;
    object->SetActive(false);
    object->SetParent(IdleParent());

    // An object whose name matches no pool, for instance after a rename, stays parked under the
    // idle parent and is not handed out again.
    const auto found = _poolDictionary.find(object->Name());
    if (found == _poolDictionary.end()) return;
    PoolObject& pool = found->second;
    // The check keeps an object returned twice from being queued twice and then given to two
    // users. A reusing pool has queued it already in Take.
    if (!pool.ReuseTemplate && !Contains(pool._pooledObject, object)) pool._pooledObject.push_back(object);
}

Entity* ObjectPoolManager::Take(PoolObject& pool) {
    // Queued objects can be destroyed from outside, so dead entries go before the queue is judged
    // empty.
    std::erase_if(pool._pooledObject, [](const Ref<Entity>& idle) { return !idle || idle->IsDestroyed(); });
    if (pool._pooledObject.empty()) pool._pooledObject.push_back(MakeIdleCopy(pool));

    Entity* object = pool._pooledObject.front();
    pool._pooledObject.pop_front();
    // The object moves to the back at once: with A, B and C the fourth spawn gives A again, even
    // if it is still in use.
    if (pool.ReuseTemplate) pool._pooledObject.push_back(object);
    return object;
}

Entity* ObjectPoolManager::MakeIdleCopy(const PoolObject& pool) {
    Entity* copy = Instantiate(pool.Template, IdleParent());
    copy->SetName(pool.Name);
    copy->SetActive(false);
    return copy;
}

Entity* ObjectPoolManager::IdleParent() {
    if (!_parentObjectPool) {
        _parentObjectPool = Entity::Create("Parent Object Pool", entity);
        _parentObjectPool->SetActive(false);
        _parentObjectPool->SetPosition({76, 0, 37});
    }
    return _parentObjectPool;
}

} // namespace quellora
