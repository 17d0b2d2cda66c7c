#pragma once

#include "engine/scene/component.h"

namespace quellora {

/// The template of that id, to read or to copy; null when there is none.
Entity* FindTemplate(std::string_view id);
/// The same, logging an error when there is none.
Ref<Entity> LoadTemplate(std::string_view id);

/// Copies a template or a live entity, with the references inside it remapped, and runs its create hooks.
/// The copy keeps the original's local pose. Throws for a null original.
Entity* Instantiate(const Entity* original, Entity* parent = nullptr);
Entity* Instantiate(const Entity* original, Vec3 position, Quat rotation, Entity* parent = nullptr);

namespace detail {
Component* InstantiateWith(const Component* original, const std::function<Entity*(const Entity*)>& copy);
}

/// Copies the component's entity and gives the copy's component.
template <std::derived_from<Component> T, class... Placement>
T* Instantiate(const T* original, const Placement&... placement) {
    return static_cast<T*>(
        detail::InstantiateWith(original, [&](const Entity* entity) { return Instantiate(entity, placement...); }));
}
template <std::derived_from<Component> T, class... Placement>
T* Instantiate(const Ref<T>& original, const Placement&... placement) {
    return Instantiate(original.Get(), placement...);
}

/// Makes the copy on the next frame, never inside the call, unless the owner is gone by then.
void InstantiateAsync(const Object* owner, Ref<Entity> original, Vec3 position, Quat rotation,
                      std::function<void(Entity*)> done);

/// Builds an entity from its description, as it would stand in a content file.
Entity* BuildEntity(const Data& description, Entity* parent = nullptr);

/// Lets a lower-case key of an entity, such as `model`, stand for components and children.
/// `expand` turns the key's value into a description, and the rest of the entity is laid over that.
bool RegisterEntityShorthand(std::string_view key, Data (*expand)(const Data& value));

} // namespace quellora
