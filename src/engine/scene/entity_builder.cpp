/*
 * Builds entities from descriptions and copies existing ones. Add creates a whole tree with its
 * components, but leaves component values, `parent` and `at` pending, since these may name
 * entities that are not built yet. Finish settles them after the last Add: component values first,
 * then new parents, then anchored poses. Names are looked up in the indexes that AddFlattened
 * fills. Nothing here calls the lifecycle's Refresh, so bringing the entities into play is left to
 * the caller.
 */
#include "engine/scene/entity_builder.h"

#include "engine/scene/description.h"
#include "engine/scene/scene.h"

namespace quellora {
namespace {

int Depth(const Entity* entity) { return entity ? 1 + Depth(entity->Parent()) : 0; }

/// How many steps up from `from` lies the nearest entity that holds the other, and how many down from there.
std::pair<int, int> Distance(const Entity* from, const Entity* to) {
    const int fromDepth = Depth(from);
    const int toDepth = Depth(to);
    int up = 0;
    int down = 0;
    while (from != to) {
        // Lifts the deeper one, and `from` on a tie. From "Shop/Counter/Bell" to "Shop/Door" takes
        // two steps up and one down, so {2, 1}. Entities under different roots both arrive at
        // null, which ends the loop too.
        if (fromDepth - up >= toDepth - down) {
            from = from->Parent();
            ++up;
        } else {
            to = to->Parent();
            ++down;
        }
    }
    return {up, down};
}

} // namespace

// The stored description must keep its address until Finish, because built, unread and unanchored
// point into it.
Entity* EntityBuilder::Add(const Data& description, Entity& parent) {
    return AddFlattened(descriptions.emplace_back(FlattenDescription(description)), parent);
}

Entity* EntityBuilder::AddFlattened(const Data& description, Entity& parent) {
    Entity& entity = *parent.AddChild(description["name"].Text());
    // Set before the fields are read, so that a written layer replaces it. The children are built
    // after that and inherit the outcome.
    entity.layer = parent.layer;
    built.push_back({&entity, &description});
    byName[entity.name].push_back(&entity);
    for (const Data& former : description[kFormerNames]) byFormerName[former.Text()].push_back(&entity);

    Fields fields;
    fields.Value("position", entity.localPosition);
    fields.Value("rotation", entity.localRotation);
    fields.Value("scale", entity.localScale);
    fields.Value("active", entity.activeSelf);
    fields.Value("tag", entity.tag);
    fields.Value("layer", entity.layer);
    for (const Data& item : description) {
        const std::string& key = item.Key();
        if (item.IsNull()) continue;
        if (const Field* field = fields.Find(key)) {
            field->type->read(field->address, item, *this);
        } else if (key[0] >= 'A' && key[0] <= 'Z') {
            AddComponent(entity, item);
        } else if (key == "at") {
            unanchored.emplace(&entity, &item);
        } else if (key != "name" && key != "children" && key != "parent" && key != "order" && key != kFormerNames) {
            Problem(item, fmt::format("an entity has no \"{}\"", key));
        }
    }
    for (const Data& child : description["children"]) AddFlattened(child, entity);
    return &entity;
}

void EntityBuilder::AddComponent(Entity& entity, const Data& values) {
    // "Light#2" becomes "Light", which lets one entity hold several components of a type under
    // distinct keys.
    const std::string_view typeName = std::string_view(values.Key()).substr(0, values.Key().find('#'));
    const TypeInfo* type = FindType(typeName);
    std::unique_ptr<Object> object = type ? type->create() : nullptr;
    if (!dynamic_cast<Component*>(object.get()))
        return Problem(values, fmt::format("no component type \"{}\"", typeName));
    // Attach rather than Add, whose Refresh could start the component before its values are read.
    unread.emplace_back(entity.Attach(std::unique_ptr<Component>(static_cast<Component*>(object.release()))), &values);
}

void EntityBuilder::Finish() {
    // References are read while the entities still stand as they were written, so each file's own names come first.
    for (const auto& [component, values] : unread) {
        reading = component->GetEntity();
        Guarded(component->GetHandle(),
                [this, component = component, values = values] { FieldsOf(*component).Read(*values, *this); });
    }
    Reparent();
    for (const Built& item : built) Anchor(*item.entity);
}

void EntityBuilder::Reparent() {
    std::vector<Built> moving;
    std::copy_if(built.begin(), built.end(), std::back_inserter(moving),
                 [](const Built& item) { return !(*item.description)["parent"].IsNull(); });
    // Stable, so equal orders keep the order of building. Each entity is appended to its new
    // parent, which makes this the order of the moved siblings too.
    std::stable_sort(moving.begin(), moving.end(), [](const Built& a, const Built& b) {
        return (*a.description)["order"].AsInt() < (*b.description)["order"].AsInt();
    });
    for (const auto& [entity, description] : moving) {
        Entity* parent = Resolve(*entity, (*description)["parent"]);
        if (!parent) continue;
        if (parent->IsChildOf(entity)) {
            Problem(*description, "an entity cannot hang under itself");
            continue;
        }
        // Unlike SetParent, this keeps the local pose as written and does not refresh the entity.
        parent->children.push_back(entity->Detach());
        entity->parent = parent;
        entity->InvalidatePose();
    }
}

void EntityBuilder::Anchor(Entity& entity) {
    // Taking the entry out places each entity once and ends circles: if A is anchored at B and B
    // at A, the inner call for A finds nothing pending and returns.
    const auto pending = unanchored.extract(&entity);
    Entity* anchor = pending ? Resolve(entity, *pending.mapped()) : nullptr;
    if (!anchor) return;
    // Both poses must be final first, and either may itself hang on an anchor.
    for (Entity* link : {anchor, entity.Parent()}) {
        for (; link; link = link->Parent()) Anchor(*link);
    }
    // The written pose is an offset along the anchor's axes, without its scale: {0, 2, 0} at an
    // unrotated anchor in {10, 0, 0} ends up at {10, 2, 0} in the world.
    entity.SetPose(anchor->Position() + anchor->TransformDirection(entity.localPosition),
                   anchor->Rotation() * entity.localRotation);
}

Entity* EntityBuilder::FindNearest(const Entity& from, std::string_view path) const {
    const std::size_t slash = path.find('/');
    const auto candidates = byName.find(path.substr(0, slash));
    if (candidates == byName.end()) return nullptr;

    Entity* nearest = nullptr;
    std::pair<int, int> shortest;
    for (Entity* candidate : candidates->second) {
        Entity* target = slash == std::string_view::npos ? candidate : candidate->FindChild(path.substr(slash + 1));
        if (!target) continue;
        const std::pair<int, int> distance = Distance(&from, candidate);
        // Steps up count first, so {1, 5} beats {2, 0}, and on a tie the one built first stays.
        // The distance is that of the path's first name, not of its end.
        if (!nearest || distance < shortest) {
            nearest = target;
            shortest = distance;
        }
    }
    return nearest;
}

// Compares the whole text, without following slashes, and begins with `from` itself.
Entity* EntityBuilder::FindRenamedAncestor(Entity& from, std::string_view name) const {
    const auto renamed = byFormerName.find(name);
    for (Entity* ancestor = &from; ancestor && renamed != byFormerName.end(); ancestor = ancestor->Parent()) {
        if (std::find(renamed->second.begin(), renamed->second.end(), ancestor) != renamed->second.end())
            return ancestor;
    }
    return nullptr;
}

Entity* EntityBuilder::Resolve(Entity& from, const Data& written) {
    std::string_view path = written.Text();
    Entity* found = &from;
    if (path.starts_with('.')) {
        while (found && path.starts_with('.')) {
            // Uses the raw parent, so a step up from a root reaches the holder, and "../Door" can
            // find another root.
            if (path.starts_with("..")) found = found->parent;
            // "../../Door" goes up twice and leaves "Door". In a bare ".." there is no slash, and
            // the min makes this remove all that is left.
            path.remove_prefix(std::min(path.find('/'), path.size() - 1) + 1);
        }
        if (found && !path.empty()) found = found->FindDescendant(path);
    } else {
        // Most references point just below their own entity, which spares a look at every namesake.
        found = from.name == path ? nullptr : from.FindChild(path);
        if (!found) found = FindNearest(from, path);
        if (!found) found = FindRenamedAncestor(from, path);
        if (!found && seesScenes) found = quellora::FindEntity(path);
    }
    if (!found) Problem(written, fmt::format("no entity \"{}\" near \"{}\"", written.Text(), from.Path()));
    return found;
}

Entity* EntityBuilder::Copy(const Entity& original, Entity& parent) {
    std::unordered_map<const Object*, Object*> counterparts;
    std::vector<std::pair<Component*, Component*>> components;
    const auto copyTree = [&](const auto& self, const Entity& from, Entity& under) -> Entity* {
        // Taken first, in case the copy goes somewhere below the original.
        const std::vector<Entity*> children = from.Children();
        Entity* to = under.AddChild(from.name);
        counterparts.emplace(&from, to);
        to->tag = from.tag;
        to->templateId = from.templateId;
        to->layer = from.layer;
        to->activeSelf = from.activeSelf;
        to->localPosition = from.localPosition;
        to->localRotation = from.localRotation;
        to->localScale = from.localScale;
        for (const std::unique_ptr<Component>& component : from.components) {
            const TypeInfo* type = FindType(*component);
            if (!type) throw std::logic_error(component->DebugName() + " is not registered, so it cannot be copied");
            Component* copy = to->Attach(std::unique_ptr<Component>(static_cast<Component*>(type->create().release())));
            counterparts.emplace(component.get(), copy);
            components.emplace_back(component.get(), copy);
        }
        for (const Entity* child : children) {
            // When the copy hangs deeper inside the original, the walk meets it as a child and
            // must skip it, or it would go on copying its own copy.
            if (!child->destroyed && child != counterparts[&original]) self(self, *child, *to);
        }
        return to;
    };
    Entity* root = copyTree(copyTree, original, parent);

    // References into the copied branch are led to the copies; others, null included, stay as they
    // are.
    const Remap remap = [&](Object* object) {
        const auto found = counterparts.find(object);
        return found != counterparts.end() ? found->second : object;
    };
    // Waits until the tree is complete, as a component may refer to one that is copied after it.
    for (const auto& [from, to] : components) FieldsOf(*to).CopyFrom(FieldsOf(*from), remap);
    return root;
}

} // namespace quellora
