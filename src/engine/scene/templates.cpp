/*
 * Copies entities from templates, builds them from data, and keeps the templates themselves in a
 * scene of their own. A template is built at the first request for its id and found in a map after
 * that. Copies and built entities take two steps: they are put together under their parent, and a
 * lifecycle refresh then brings them into play, which leaves room to set a pose in between.
 */
#include "engine/scene/templates.h"

#include "engine/base/asset.h"
#include "engine/base/content.h"
#include "engine/scene/entity_builder.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene.h"

namespace quellora {

class TemplateLibrary {
public:
    Entity* Find(std::string_view id) {
        if (const auto known = templates.find(id); known != templates.end()) return known->second;
        if (!Content().FindDocument(id)) return nullptr;
        Data description;
        description.Set("use", id);
        EntityBuilder builder;
        Entity* root = builder.Add(description, *shelf.Holder());
        root->templateId = id;
        // Listed before its fields are read, so that templates and assets can refer to one another.
        templates.emplace(id, root);
        builder.Finish();
        return root;
    }

private:
    Scene shelf{"Templates", -1, false};
    std::map<std::string, Entity*, std::less<>> templates;
};

namespace {

// Runs while statics are initialised, to give the asset code its way of looking up templates. The
// constant exists for that side effect.
[[maybe_unused]] const bool assetsFindTemplates = [] {
    SetTemplateFinder([](std::string_view id) -> Object* { return FindTemplate(id); });
    return true;
}();

Entity& HolderFor(Entity* parent) { return parent ? *parent : *Scenes().Active().Holder(); }

Entity* CopyOutOfPlay(const Entity* original, Entity* parent) {
    if (!original) detail::ThrowDeadReference();
    return EntityBuilder::Copy(*original, HolderFor(parent));
}

Entity* BringIntoPlay(Entity* entity) {
    Service<Lifecycle>().Refresh(*entity);
    return entity;
}

} // namespace

Entity* FindTemplate(std::string_view id) { return Service<TemplateLibrary>().Find(id); }

Ref<Entity> LoadTemplate(std::string_view id) {
    Entity* found = FindTemplate(id);
    if (!found) LogError("no template \"{}\"", id);
    return found;
}

Entity* Instantiate(const Entity* original, Entity* parent) { return BringIntoPlay(CopyOutOfPlay(original, parent)); }

Entity* Instantiate(const Entity* original, Vec3 position, Quat rotation, Entity* parent) {
    Entity* copy = CopyOutOfPlay(original, parent);
    // Set before the refresh, so that create hooks already find the copy in its final place.
    copy->SetPose(position, rotation);
    return BringIntoPlay(copy);
}

Component* detail::InstantiateWith(const Component* original, const std::function<Entity*(const Entity*)>& copy) {
    if (!original) ThrowDeadReference();
    // The component is matched by its place in the list: index 2 of the original gives index 2 of
    // the copy. This needs a copy that keeps the order of components, and an original that is in
    // its entity's list, since the search has no other end.
    std::size_t index = 0;
    while (original->GetEntity()->Components()[index].get() != original) ++index;
    return copy(original->GetEntity())->Components()[index].get();
}

void InstantiateAsync(const Object* owner, Ref<Entity> original, Vec3 position, Quat rotation,
                      std::function<void(Entity*)> done) {
    StartRoutine(owner, [=]() -> Routine {
        co_await NextFrame();
        // No parent is passed, so the copy goes into the scene that is active on that later frame.
        done(Instantiate(original, position, rotation));
    });
}

Entity* BuildEntity(const Data& description, Entity* parent) {
    EntityBuilder builder(true);
    Entity* entity = builder.Add(description, HolderFor(parent));
    builder.Finish();
    return BringIntoPlay(entity);
}

} // namespace quellora
