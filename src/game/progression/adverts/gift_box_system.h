#pragma once

#include "engine/ui/sprite.h"
#include "game/core/scene_instance.h"

namespace quellora {

class BuildItem;
class ParticleSystem;
class UIMinigameRewardCanvas;

/// The box in front of the shop, which gives a random decoration for an advert once a day. Nothing of it is saved.
class GiftBoxSystem final : public SceneInstance<GiftBoxSystem> {
public:
    void Describe(Fields& fields) override;

    void UnboxGift();
    /// Shows what the box can hold.
    void ShowReward();
    void OnDayChange() { giftBoxInteraction->SetActive(true); }

private:
    void OnStart() override;
    BuildItem* GetRandomReward() const;
    void OnSuccessWatchAds();

    /// Active while the box can be opened.
    Ref<Entity> giftBoxInteraction;
    Ref<Entity> spawnPos;
    Ref<ParticleSystem> unboxParticle;
    Ref<UIMinigameRewardCanvas> rewardDisplay;
    /// An item that is listed twice is twice as likely.
    std::vector<Ref<BuildItem>> rewards;
    std::vector<Sprite> _rewardSprite;
};

} // namespace quellora
