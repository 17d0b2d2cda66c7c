#pragma once

#include "engine/scene/component.h"
#include "game/items/item_properties.h"

namespace quellora {

class Label;
class MeshRenderer;

/// A can of paint. Its property text is the colour's id and the charges left: "red|17".
class PaintCanScript final : public Component, public IItemProperties {
public:
    static constexpr int DEFAULT_CHARGE = 20;

    void Describe(Fields& fields) override;
    std::string GetItemProperties() override;
    void SetItemProperties(const std::string& itemProperties) override;

    const std::string& PaintID() const { return paintID; }
    /// Takes a charge, and the empty can out of the player's hand.
    void PaintUsed();

private:
    void OnStart() override { UpdateText(); }
    void UpdateText();

    std::string paintID;
    Ref<MeshRenderer> mesh;
    int matIdx = 0;
    Ref<Label> chargeCounterText;
    int currCharge = DEFAULT_CHARGE;
};

} // namespace quellora
