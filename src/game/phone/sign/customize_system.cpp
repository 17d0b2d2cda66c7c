/*
 * Keeps the IDs of the owned signs and of the equipped one, and has ShopSign show the matching
 * model. Loading goes in order: the owned list first, then the equipped sign, which is checked
 * against that list. UnlockSign and EquipSign change this state, while TrySign changes only the
 * model, so ReturnToDefaultSign can rebuild the view from the equipped ID.
 */
#include "game/phone/sign/customize_system.h"

#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "game/core/collections.h"
#include "game/core/game_manager.h"
#include "game/phone/sign/shop_sign.h"
#include "game/save/offline_data_manager.h"

namespace quellora {
namespace {

constexpr int kPreviewWidth = 1104;
constexpr int kPreviewHeight = 736;

} // namespace

REGISTER_COMPONENT(CustomizeSystem);

void CustomizeSystem::Describe(Fields& fields) {
    SceneInstance::Describe(fields);
    fields.Required("shopSign", shopSign);
    fields.Value("customizePrice", customizePrice);
    fields.Value("previewRTCamera", previewRTCamera);
}

void CustomizeSystem::OnStart() {
    GameManager::WaitUntilInitialize(this, [this] { shopSign->ApplySavedName(); });
}

void CustomizeSystem::LoadListOwnedStudioSign(const std::vector<std::string>& saveData) {
    unlockedSign = saveData;
    const std::string& defaultID = shopSign->defaultSignData->ItemID();
    // The default sign is owned whatever the save holds, so even an empty list leaves one to fall
    // back on.
    if (!IsSignUnlocked(defaultID)) unlockedSign.push_back(defaultID);
}

void CustomizeSystem::LoadEquipedSign(const std::string& equippedSkin) {
    // Owned is not enough: an ID that ShopSign no longer lists also falls back to the default.
    const bool canHang = IsSignUnlocked(equippedSkin) && shopSign->GetSignData(equippedSkin);
    currEquippedSignID = canHang ? equippedSkin : shopSign->defaultSignData->ItemID();
    ReturnToDefaultSign();
}

bool CustomizeSystem::IsSignUnlocked(std::string_view signID) const { return Contains(unlockedSign, signID); }

std::vector<SignItemData*> CustomizeSystem::GetAllUnlockedSign() const {
    std::vector<SignItemData*> owned;
    for (SignItemData* sign : shopSign->signLIst) {
        if (IsSignUnlocked(sign->ItemID())) owned.push_back(sign);
    }
    return owned;
}

bool CustomizeSystem::UnlockSign(SignItemData* sign) {
    if (!sign) {
        LogError("Sign is Null!");
        return false;
    }
    if (IsSignUnlocked(sign->ItemID())) return false;
    // Added before the event, so a listener that asks IsSignUnlocked gets true.
    unlockedSign.push_back(sign->ItemID());
    onSignUnlock.Invoke(sign);
    OfflineDataManager::Instance()->SaveAllData();
    return true;
}

void CustomizeSystem::EquipSign(const SignItemData* sign) {
    if (!sign || !IsSignUnlocked(sign->ItemID()) || IsSignEquiped(sign->ItemID())) return;
    currEquippedSignID = sign->ItemID();
    shopSign->LoadSignTemplate(sign);
    // Equipping only marks the save as needed, whereas unlocking writes it at once.
    OfflineDataManager::Instance()->MarkSaveIsRequired();
}

void CustomizeSystem::TrySign(const SignItemData* sign) {
    if (sign) shopSign->LoadSignTemplate(sign);
}

void CustomizeSystem::ReturnToDefaultSign() { shopSign->LoadSignTemplate(shopSign->GetSignData(currEquippedSignID)); }

void CustomizeSystem::SetActiveRealtimeCamera(Image* screen) {
    if (!previewRTCamera) return;
    TexturePtr& target = previewRTCamera->targetTexture;
    // The texture is made on first use and stays on the camera, so later calls reuse it. One that
    // the camera already has is kept.
    if (screen && !target) target = Texture::CreateRenderTarget(kPreviewWidth, kPreviewHeight, "Sign Preview");
    if (screen) screen->SetSprite(Sprite(target));
    previewRTCamera->SetActive(screen);
}

} // namespace quellora
