/*
 * Swaps the sign model on the shop's front and writes the shop's name, in the game and behind the
 * main menu. The default model is part of the scene and is only shown or hidden, while other signs
 * are instantiated from their template, one at a time. For the menu, a routine applies the slot's
 * name and sign once the save is loaded.
 */
#include "game/phone/sign/shop_sign.h"

#include "engine/scene/templates.h"
#include "engine/ui/label.h"
#include "game/save/offline_data_manager.h"

namespace quellora {

/// Shows the sign of the current slot on the shop behind the menu.
class MainMenuSignManager final : public Component {
public:
    void Describe(Fields& fields) override { fields.Required("shopSign", shopSign); }

private:
    void OnStart() override { StartRoutine(InitializeSystem()); }

    Routine InitializeSystem() {
        // The slot's name and sign ID are only read once the save file has finished loading.
        co_await Until([] { return OfflineDataManager::Instance()->hasFinishedLoadSaveFile; });
        shopSign->ApplySavedName();
        shopSign->LoadSignTemplate(shopSign->GetSignData(OfflineDataManager::Instance()->slot.equippedSignId));
    }

    Ref<ShopSign> shopSign;
};

REGISTER_ASSET(SignItemData);
REGISTER_COMPONENT(ShopSign);
REGISTER_COMPONENT(MainMenuSignManager);

void SignItemData::Describe(Fields& fields) {
    ItemData::Describe(fields);
    fields.Required("signTemplate", signTemplate);
}

void ShopSign::Describe(Fields& fields) {
    fields.Required("signLIst", signLIst);
    fields.Required("defaultSignData", defaultSignData);
    fields.Required("laundryNameText", laundryNameText);
    fields.Required("defaultSignModelInScene", defaultSignModelInScene);
    fields.Required("signTemplatePos", signTemplatePos);
}

SignItemData* ShopSign::GetSignData(std::string_view signID) const {
    for (SignItemData* sign : signLIst) {
        if (sign->ItemID() == signID) return sign;
    }
    // An unknown ID gives null, which LoadSignTemplate takes as the default sign, so callers can
    // pass the result straight on.
    return nullptr;
}

void ShopSign::LoadSignTemplate(const SignItemData* sign) {
    // The previous model goes first, so two never hang together. It is null while the default is
    // shown.
    if (currSignTemplate) currSignTemplate->Destroy();
    const bool isDefault = !sign || sign == defaultSignData.Get();
    defaultSignModelInScene->SetActive(isDefault);
    currSignTemplate = isDefault ? nullptr : Instantiate(sign->signTemplate.Get(), signTemplatePos);
}

void ShopSign::ApplyWarnetNameText(const std::string& name, const std::string& color) {
    // An empty name leaves both the text and its colour as they were. A colour that can't be
    // parsed turns black.
    if (name.empty()) return;
    laundryNameText->SetText(name);
    laundryNameText->SetColor(ParseHexColor(color).value_or(Color::Black()));
}

void ShopSign::ApplySavedName() {
    const auto& slot = OfflineDataManager::Instance()->slot;
    ApplyWarnetNameText(slot.warnetName, slot.warnetNameColor);
}

} // namespace quellora
