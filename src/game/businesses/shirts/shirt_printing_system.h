#pragma once

#include "engine/base/color.h"
#include "engine/render/texture.h"
#include "game/core/scene_instance.h"
#include "game/laundry/customers/order_types.h"

namespace quellora {

class BuildItem;
class Entity;
class GenericAreaBoundaryScript;
class Material;
class ShirtPrinterMachineScript;
struct ItemDataRuntime;
enum class LaundryFeatureIDEnum;

/// The body colour of a shirt, and how interfaces show it.
struct ShirtPrintingColorContainer {
    void Describe(Fields& fields);

    ShirtPrintingShirtColorEnum colorEnum = ShirtPrintingShirtColorEnum::None;
    Ref<Material> mat;
    Color uiShirtColor = Color::White();
};

/// A printed shirt's picture, kept until the day ends.
struct ShirtPrintingTempTextureContainer {
    int id = 0;
    TexturePtr tex;
};

/// The printing room: its printer for each tier, the waiting area and the pictures of the day's shirts.
class ShirtPrintingSystem final : public SceneInstance<ShirtPrintingSystem> {
public:
    void Describe(Fields& fields) override;

    bool IsUnlocked() const;
    /// The first active printer, else the first; null in a room without printers.
    ShirtPrinterMachineScript* currPrinterMachine() const;

    Material* GetShirtColorMaterial(ShirtPrintingShirtColorEnum color) const;
    /// White for a colour without a container.
    Color GetUiShirtColor(ShirtPrintingShirtColorEnum color) const;
    /// From the slot's property text; white when it holds no colour.
    Color GetShirtInventoryIconColor(const ItemDataRuntime& slot) const;

    void CreateTempTexture(int id, TexturePtr tex);
    TexturePtr GetTempTexture(int id) const;
    void RemoveTempTexture(int id);
    void ClearTempTextureList();
    /// A picture id that neither a registered picture nor a shirt in the player's lists or the scene holds, so that
    /// a shirt kept from another run never shows another's picture.
    int NextTextureId();

    void UnlockPrinting(bool unlockedAtLoad);
    void ActivateMachinePrinting();
    void CheckForUnlockedFeature(LaundryFeatureIDEnum featureId);
    void CheckForUpgradedFeature(LaundryFeatureIDEnum featureId);

    int Save() const;
    void Load(int cartridgeAmt);

    /// Where the customers wait; its top left corner's rotation is the way they face.
    Ref<GenericAreaBoundaryScript> custWaitingBoundary;
    std::vector<Ref<ShirtPrinterMachineScript>> printerMachine;
    std::vector<ShirtPrintingColorContainer> shirtColors;
    /// Shows the drawing canvas's picture.
    Ref<Material> shirtGambarMaterial;
    Ref<BuildItem> shirtPickableBuildItem;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnSaveHandedOut();

    std::vector<ShirtPrintingTempTextureContainer> tempTextureList;
    int lastTextureId = 0;
};

} // namespace quellora
