#pragma once

#include "engine/scene/component.h"
#include "game/items/item_data.h"

namespace quellora {

class Label;

/// A board that can hang over the shop's door.
class SignItemData final : public ItemData {
public:
    void Describe(Fields& fields) override;

    Ref<Entity> signTemplate;
};

/// The board over the door and the name on it, in the game and in the menu.
class ShopSign final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Null for an id that the catalogue lacks.
    SignItemData* GetSignData(std::string_view signID) const;
    /// Null stands for the default sign.
    void LoadSignTemplate(const SignItemData* sign);
    /// An empty name changes nothing, and a colour that is not "#RRGGBB" gives black letters.
    void ApplyWarnetNameText(const std::string& name, const std::string& color);
    void ApplySavedName();

    std::vector<Ref<SignItemData>> signLIst;
    Ref<SignItemData> defaultSignData;
    Ref<Label> laundryNameText;

private:
    Ref<Entity> defaultSignModelInScene;
    Ref<Entity> signTemplatePos;
    Ref<Entity> currSignTemplate;
};

} // namespace quellora
