#pragma once

#include "game/core/pooled_component.h"
#include "game/progression/rewards/reward_data.h"
#include "game/ui/screens/ui_screen.h"

namespace quellora {

class Image;
class Label;
class ScrollView;

class UIClaimRewardCard final : public Component {
public:
    void Describe(Fields& fields) override;
    void Show(const RewardData& reward);

private:
    using Effects = std::vector<Ref<Entity>>;

    void SetLook(const Effects& effects, Color color);

    Effects particleItem;
    Effects particleLP;
    Effects particleCrystal;
    Effects particleXP;
    Ref<Image> itemImage;
    Ref<Label> itemText;
    Ref<Label> valueText;
    Color lpBgColor;
    Color crystalBgColor;
    Color xpBgColor;
    Color itemBgColor;
};

/// Announces rewards as a row of cards, over whatever else is open. It grants nothing: its caller does.
/// Open it with GameUIScreensManager::OpenRewardScreen.
class ClaimRewardScript final : public UIScreen {
public:
    void Describe(Fields& fields) override;
    void BackBtnPressed() override {}

    /// Holds the game until the claim. Ignored while earlier rewards are on show.
    void SetReward(const std::vector<RewardData>& rewards);
    void Claim();

    bool isRewardScreenCalled = false;

private:
    Routine RevealCards();

    Ref<Entity> _spawnList;
    Ref<UIClaimRewardCard> _itemTemplate;
    Ref<AnimationOpenClose> _buttonClaim;
    Ref<ScrollView> _rect;
    PooledComponent<UIClaimRewardCard> _pooledClaimRewardCard;
    bool isPrevInUIPanel = false;
    float prevTimeScale = 1;
};

} // namespace quellora
