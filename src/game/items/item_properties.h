#pragma once

#include <string>

namespace quellora {

class Entity;

/// A live item with state of its own, which travels as one text wherever the item is stored.
///
/// Fields are joined by "|" and read by position; new ones go at the end, and missing ones take their fallback.
/// An empty text, or one whose leading fields do not parse, changes nothing.
class IItemProperties {
public:
    virtual std::string GetItemProperties() = 0;
    virtual void SetItemProperties(const std::string& itemProperties) = 0;

protected:
    ~IItemProperties() = default;
};

/// The live item's state, or the fallback when there is no such object or it keeps none.
std::string ItemPropertiesOf(const Entity* item, std::string fallback = {});
void ApplyItemProperties(const Entity* item, const std::string& itemProperties);

} // namespace quellora
