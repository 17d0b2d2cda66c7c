/*
 * Reads, changes and calls members of live objects by a written address. `Resolve` splits the
 * address into the objects that may answer and the names still to follow. `Get` and `Set` then
 * take the first object with such a field and descend through the remaining names, while `Call`
 * looks for an operation instead. Field values pass through `Data`: the field's type writes one
 * from memory and reads it back into memory.
 */
#include "playtest/inspector.h"

#include <span>

#include "engine/base/json.h"
#include "engine/base/strings.h"
#include "engine/scene/scene.h"
#include "playtest/step_failed.h"

namespace quellora::Inspector {
namespace {

// References inside a value go through `Find`, so an unknown name fails the step instead of
// leaving the field empty.
class SceneContext final : public ReadContext {
    Object* FindEntity(const Data& path) override { return &Find(path.Text()); }
};

/// The objects that may have a member, and the names that lead to it.
struct Address {
    std::vector<Object*> candidates;
    std::vector<std::string> names;
};

// Depth first, passing over an inactive child with all below it. The slash in front of both paths
// makes whole names match: "Door" finds "Shop/Door" but not "Shop/TrapDoor".
Entity* FindActive(const Entity& under, std::string_view path) {
    for (Entity* child : under.Children()) {
        if (!child->IsActive()) continue;
        if (fmt::format("/{}", child->Path()).ends_with(fmt::format("/{}", path))) return child;
        if (Entity* found = FindActive(*child, path)) return found;
    }
    return nullptr;
}

// The name must be the component's own type, so a derived type does not count. The type's own
// instance is asked for when no component was found; it may be null, which `Resolve` filters out.
std::vector<Object*> ObjectsOfType(const TypeInfo& type) {
    std::vector<Object*> objects;
    for (Component* component : FindComponents<Component>(true)) {
        if (component->TypeName() == type.name) objects.push_back(component);
    }
    if (objects.empty() && type.instance) objects.push_back(type.instance());
    return objects;
}

// "Door:DoorScript.isOpen" starts with all facets of Door and the names DoorScript and isOpen. The
// first name is a type, so it is dropped and the facets are narrowed to that type. Without a colon
// the candidates come from the type alone, so an unknown type there leaves none and throws.
Address Resolve(std::string_view member) {
    const size_t colon = member.find(':');
    const bool hasEntity = colon != std::string_view::npos;
    Address address{.candidates = {}, .names = Split(hasEntity ? member.substr(colon + 1) : member, ".")};
    if (hasEntity) address.candidates = Find(member.substr(0, colon)).Facets();
    if (const TypeInfo* type = FindType(address.names.front())) {
        address.names.erase(address.names.begin());
        if (!hasEntity) address.candidates = ObjectsOfType(*type);
        std::erase_if(address.candidates, [&](Object* object) { return !object || object->TypeName() != type->name; });
    }
    if (address.candidates.empty()) throw StepFailed("nothing answers to \"{}\"", member);
    return address;
}

// The first candidate that describes the field wins. An address that ends at a type has no name
// left and throws here, so `Set` cannot replace a whole component. The field is returned by value
// because `fields` ends with each turn of the loop.
std::pair<Object*, Field> FindField(const Address& address, std::string_view member) {
    for (Object* object : address.candidates) {
        Fields fields(object);
        object->Describe(fields);
        const Field* field = address.names.empty() ? nullptr : fields.Find(address.names.front());
        if (field) return {object, *field};
    }
    throw StepFailed("there is no field \"{}\"", member);
}

// Needs at least one name, which `FindField` has made sure of. The result points into `field`, so
// the caller must keep that alive.
Data& Descend(Data& field, const Address& address) {
    Data* value = &field;
    for (const std::string& name : std::span(address.names).subspan(1)) {
        // A name that is no number becomes the largest `size_t`, fails the bounds test and is
        // looked up as a key.
        const size_t index = ParseInt(name).value_or(-1);
        value = value->IsList() && index < value->Size() ? &value->Items()[index] : value->Find(name);
        if (!value) throw StepFailed("there is no \"{}\" in \"{}\"", name, address.names.front());
    }
    return *value;
}

Data ParseValue(std::string_view text) {
    const bool isJson = text.starts_with('[') || text.starts_with('{') || text.starts_with('"');
    if (!isJson) return Data::FromWord(text);
    if (const std::optional<Data> value = ParseJson(text)) return *value;
    throw StepFailed("{} is not JSON", text);
}

// Replaces object references by their names, so that the value can be written as text. Setting
// through a holder keeps the key that the value had in its parent.
void NameObjects(Data& value) {
    for (Data& item : value.Items()) NameObjects(item);
    if (value.GetKind() != Data::Kind::Object) return;
    const Object* object = value.AsObject();
    Data holder = Data::Map();
    value = holder.Set(value.Key(), object ? Data(object->DebugName()) : Data());
}

void AppendTree(std::string& text, const Entity& entity, int level, int depth) {
    std::vector<std::string> components;
    for (const auto& component : entity.Components()) components.emplace_back(component->TypeName());
    const Vec3 at = entity.Position();
    text += fmt::format("{:{}}{}{} ({:.2f}, {:.2f}, {:.2f}) {}\n", "", level * 2, entity.Name(),
                        entity.IsActiveSelf() ? "" : " [off]", at.x, at.y, at.z, Join(components, " "));
    // Tested after the line is written, so depth 0 gives the root alone and a negative depth the
    // whole tree.
    if (level == depth) return;
    for (const Entity* child : entity.Children()) AppendTree(text, *child, level + 1, depth);
}

} // namespace

Entity& Find(std::string_view name) {
    Entity* shallowest = FindEntity(name);
    if (!shallowest) throw StepFailed("there is no entity \"{}\"", name);
    // An inactive match is the last resort: it is returned when no active entity has that name.
    if (shallowest->IsActive()) return *shallowest;
    for (const Entity* holder : Scenes().Holders()) {
        if (Entity* active = FindActive(*holder, name)) return *active;
    }
    return *shallowest;
}

Data Get(std::string_view member) {
    const Address address = Resolve(member);
    if (address.names.empty()) {
        Fields fields(address.candidates.front());
        address.candidates.front()->Describe(fields);
        return fields.Write();
    }
    const Field field = FindField(address, member).second;
    Data value = field.type->write(field.address);
    return Descend(value, address);
}

void Set(std::string_view member, std::string_view text) {
    const Address address = Resolve(member);
    const auto [object, field] = FindField(address, member);
    // The whole field is written out, one part replaced and the whole read back, so the neighbours
    // of a nested part keep their values.
    Data value = field.type->write(field.address);
    Data& part = Descend(value, address);
    Data holder = Data::Map();
    // A field's own value has no key, and the key names it in what is logged about the value.
    part = holder.Set(part.Key().empty() ? address.names.back() : part.Key(), ParseValue(text));
    SceneContext context;
    field.type->read(field.address, value, context);
    // Comes after the read, so that the object reacts to the new value.
    object->OnFieldsChanged();
}

void Call(std::string_view call) {
    const size_t open = call.ends_with(')') ? call.find('(') : std::string_view::npos;
    // Leaves out both brackets: in "AudioManager.PlaySFX(Open Menu)" the bracket is at 20 of 31
    // characters, so 9 are taken from 21 on.
    const std::string_view argument =
        open == std::string_view::npos ? "" : call.substr(open + 1, call.size() - open - 2);
    const Address address = Resolve(call.substr(0, open));
    const std::string name = Join(address.names, ".");
    for (Object* object : address.candidates) {
        Fields fields(object, name);
        object->Describe(fields);
        const Fields::BoundOperation& operation = fields.FoundOperation();
        // Candidates without the operation are passed over, and the first that has it is the one
        // called.
        if (!operation.call) continue;
        if (argument.empty()) return operation.call({});
        return operation.call(operation.takesEntity ? Data(&Find(argument)) : ParseValue(argument));
    }
    throw StepFailed("there is no operation \"{}\"", call);
}

std::string Tree(const Entity& root, int depth) {
    std::string text;
    AppendTree(text, root, 0, depth);
    return text;
}

std::string ToText(const Data& value) {
    Data named = value;
    NameObjects(named);
    return WriteJson(named);
}

} // namespace quellora::Inspector
