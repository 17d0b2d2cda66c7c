/*
 * Reads, writes and copies an object through a list that pairs the address of each field with the
 * functions for its type. FindOperation runs the same Describe with a wanted name, which makes the
 * list ignore fields and bind the matching operation instead.
 */
#include "engine/base/fields.h"

#include <fmt/format.h>

namespace quellora {

void Fields::Add(const Field& field) {
    if (!wanted.empty()) return;
    if (fields.empty()) fields.reserve(16);
    fields.push_back(field);
}

const Field* Fields::Find(std::string_view name) const {
    const auto found =
        std::find_if(fields.begin(), fields.end(), [&](const Field& field) { return field.name == name; });
    return found != fields.end() ? &*found : nullptr;
}

// Fields that the map does not mention keep their present values.
void Fields::Read(const Data& map, ReadContext& context) const {
    // Content may leave a record empty; a stored one never does.
    if (!map.IsMap() && (!map.IsNull() || !context.IsStrict()))
        return context.Unreadable(map, fmt::format("\"{}\" must be a map", map.Key()));
    for (const Data& item : map) {
        if (const Field* field = Find(item.Key())) {
            field->type->read(field->address, item, context);
        } else {
            context.Problem(item, fmt::format("\"{}\" has no field \"{}\"", map.Key(), item.Key()));
        }
    }
    for (const Field& field : fields) {
        // A required field that is present but null counts as missing too.
        if (field.required && map[field.name].IsNull()) {
            context.Problem(map, fmt::format("\"{}\" needs \"{}\"", map.Key(), field.name));
        }
    }
}

Data Fields::Write() const {
    Data map = Data::Map();
    for (const Field& field : fields) map.Append(field.name, field.type->write(field.address));
    return map;
}

void Fields::CopyFrom(const Fields& original, const Remap& remap) const {
    // Fields are paired by position, not by name, so both lists must come from the same Describe
    // and add their fields in the same order.
    for (std::size_t index = 0; index < fields.size(); ++index) {
        fields[index].type->copy(fields[index].address, original.fields.at(index).address, remap);
    }
}

Fields::BoundOperation FindOperation(Object& object, std::string_view name, std::string_view onlyType) {
    if (name.empty() || (!onlyType.empty() && object.TypeName() != onlyType)) return {};
    Fields fields(&object, name);
    // Common operations need the type spelt out, or they would hit every component of an entity.
    if (!onlyType.empty()) object.DescribeCommon(fields);
    // This runs after DescribeCommon because a later match replaces an earlier one: the type's own
    // operation wins over a common one of the same name.
    object.Describe(fields);
    return fields.FoundOperation();
}

} // namespace quellora
