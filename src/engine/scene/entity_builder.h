#pragma once

#include "engine/scene/component.h"

#include <deque>
#include <unordered_map>

namespace quellora {

/// Turns descriptions into entities, running no hook. Private to the scene library.
/// Everything is added first and read afterwards, so that references can point anywhere.
class EntityBuilder final : private ReadContext {
public:
    /// References reach what is built here and, if `seesScenes`, the loaded scenes too.
    explicit EntityBuilder(bool seesScenes = false) : seesScenes(seesScenes) {}

    Entity* Add(const Data& description, Entity& parent);
    /// Applies `parent` and `at`, and reads the components' fields.
    void Finish();

    static Entity* Copy(const Entity& original, Entity& parent);

private:
    struct Built {
        Entity* entity;
        const Data* description;
    };

    Entity* AddFlattened(const Data& description, Entity& parent);
    void AddComponent(Entity& entity, const Data& values);
    void Reparent();
    void Anchor(Entity& entity);
    Entity* FindNearest(const Entity& from, std::string_view path) const;
    Entity* FindRenamedAncestor(Entity& from, std::string_view name) const;
    Entity* Resolve(Entity& from, const Data& path);
    Object* FindEntity(const Data& path) override { return Resolve(*reading, path); }

    bool seesScenes;
    std::deque<Data> descriptions;
    std::vector<Built> built;
    std::vector<std::pair<Component*, const Data*>> unread;
    std::unordered_map<std::string_view, std::vector<Entity*>> byName;
    std::unordered_map<std::string_view, std::vector<Entity*>> byFormerName;
    std::unordered_map<const Entity*, const Data*> unanchored;
    Entity* reading = nullptr;
};

} // namespace quellora
