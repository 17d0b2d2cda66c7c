#pragma once

#include "game/core/scene_instance.h"
#include "game/items/item_price.h"

namespace quellora {

class Camera;
class Image;
class ShopSign;
class SignItemData;

/// Which signs the player owns, and which one hangs over the door.
class CustomizeSystem final : public SceneInstance<CustomizeSystem> {
public:
    void Describe(Fields& fields) override;

    void LoadListOwnedStudioSign(const std::vector<std::string>& saveData);
    /// One that is not owned gives the default sign.
    void LoadEquipedSign(const std::string& equippedSkin);
    std::vector<std::string> SaveListOwnedSign() const { return unlockedSign; }
    std::string SaveEquipedSign() const { return currEquippedSignID; }

    bool IsSignUnlocked(std::string_view signID) const;
    bool IsSignEquiped(std::string_view signID) const { return signID == currEquippedSignID; }
    /// In catalogue order.
    std::vector<SignItemData*> GetAllUnlockedSign() const;
    /// Saves the game. False when it was owned already.
    bool UnlockSign(SignItemData* sign);
    void EquipSign(const SignItemData* sign);

    /// Hangs it up without equipping it, until ReturnToDefaultSign brings the equipped one back.
    void TrySign(const SignItemData* sign);
    void ReturnToDefaultSign();
    /// Shows the shop's front live in that image; null switches the camera off.
    void SetActiveRealtimeCamera(Image* screen);

    Ref<ShopSign> shopSign;
    /// Of a rename.
    ItemPrice customizePrice;
    Event<SignItemData*> onSignUnlock;

private:
    void OnStart() override;

    Ref<Camera> previewRTCamera;
    std::vector<std::string> unlockedSign;
    std::string currEquippedSignID;
};

} // namespace quellora
