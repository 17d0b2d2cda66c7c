#pragma once

#include "engine/scene/component.h"
#include "game/items/item_properties.h"

namespace quellora {

class Label;

/// A sign that the player writes on. Its property text is that text, as typed.
class PlankScript final : public Component, public IItemProperties {
public:
    void Describe(Fields& fields) override;
    std::string GetItemProperties() override { return currText; }
    void SetItemProperties(const std::string& itemProperties) override;
    /// Asks for a new text.
    void Interact();

private:
    void OnStart() override { SetDisplayText(); }
    void SetDisplayText();

    Ref<Label> displayText;
    std::string currText;
};

} // namespace quellora
