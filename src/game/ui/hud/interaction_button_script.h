#pragma once

#include "engine/scene/component.h"
#include "game/core/money_type.h"

namespace quellora {

class Image;
class Label;
class LanguageText;

/// The face of one interaction button.
class InteractionButtonScript final : public Component {
public:
    void Describe(Fields& fields) override;

    /// With a frame, the name is set into its "{name}".
    void SetInteractionName(const std::string& stringID, const std::string& frameStringID);
    void SetSelected(bool isSelected);
    /// Marks the button that the interact key would press.
    void SetKeyPrompt(bool isShown);
    /// Not active means the plain layout.
    void SetPrice(bool active, float price, MoneyType moneyType, float priceReductionPercent = 0);
    // A requirement below 1 is hidden.
    void SetLevelRequirement(int level);
    void SetBusinessRankRequirement(int rank, std::string_view prefix);

private:
    void PlayerMoneyChangedListener(float value);
    void UnsubPlayerMoneyChangedListener();

    Ref<Entity> selectedIndicator;
    Ref<Entity> keyPrompt;
    Ref<LanguageText> interactionNameText;
    Ref<LanguageText> buyInteractionNameText;
    Ref<Entity> pricePanel;
    Ref<Image> priceIcon;
    Ref<Label> priceText;
    /// Whether the player's balance stands beside a price.
    bool _isShowMoney = false;
    Ref<Entity> playerMoneyPanel;
    Ref<Image> playerMoneyIcon;
    Ref<Label> playerMoneyText;
    Ref<Entity> levelRequirementPanel;
    Ref<Label> levelMinText;
    Ref<Entity> businessRankReqPanel;
    Ref<Label> businessRankReqText;
    MoneyType playerMoneyType = MoneyType::Lp;
};

} // namespace quellora
