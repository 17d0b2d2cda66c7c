#pragma once

#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "game/items/item_properties.h"
#include "game/laundry/customers/order_types.h"

namespace quellora {

class Material;
class MeshRenderer;

/// An ink cartridge for the shirt printer.
class ShirtPrinterCartridgePickableScript final : public Component {
public:
    void Describe(Fields& fields) override;

    int inkRefill = 10;
};

/// A printed shirt. Its property text is its picture's id, its size and its colour: "41230|2|5". The picture itself
/// lives in the printing room until the day ends, so a shirt kept longer comes back blank and without size or colour;
/// it still writes back the size and colour that it was stored with, so that saving it again loses nothing.
class ShirtPrintingPickableScript final : public Component, public IItemProperties {
public:
    void Describe(Fields& fields) override;

    void SetShirtColor(Material* material);
    void SetShirt(ShirtPrintingShirtSizeEnum size, ShirtPrintingShirtColorEnum color);
    /// Freezes what the print material shows into a picture of this shirt's own, and registers it.
    void SetShirtDrawableAtSpawn(Material* printMaterial);
    void SetShirtDrawable(TexturePtr tex);
    Material* DrawableMat() const;
    TexturePtr DrawableTexture() const { return picture; }

    std::string GetItemProperties() override;
    void SetItemProperties(const std::string& itemProperties) override;

    Ref<MeshRenderer> mesh;
    int shirtColorMatIdx = 0;
    int shirtDrawableMatIdx = 1;
    ShirtPrintingShirtSizeEnum selectedShirtSize = ShirtPrintingShirtSizeEnum::None;
    ShirtPrintingShirtColorEnum selectedShirtColor = ShirtPrintingShirtColorEnum::None;
    int texId = 0;

private:
    TexturePtr picture;
    /// What followed the id in a property text whose picture was gone.
    std::string unshownFields;
};

} // namespace quellora
