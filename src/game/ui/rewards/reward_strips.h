#pragma once

#include "engine/ui/sprite.h"
#include "game/core/pooled_component.h"

namespace quellora {

class AnimationOpenClose;
class BuildItem;
class Image;
class UICarouselScroll;

class RewardIconItem final : public Component {
public:
    void Describe(Fields& fields) override;
    void SetEntry(const Sprite& icon);

private:
    Ref<Image> itemIcon;
};

/// A row of reward icons, which turns by itself when it is longer than its window.
class RewardStrip : public Component {
public:
    void Describe(Fields& fields) override;
    void AnimClose();

    /// From the opening until the closing animation has ended.
    bool isUIShowed = false;

protected:
    /// The fewest icons that overflow the window.
    static constexpr std::size_t kTurningCount = 7;

    void Open(const std::vector<Sprite>& icons, std::size_t mostIcons);
    virtual void OnClosed() {}
    /// Every icon goes back to the pool.
    void ResetAllEntry();

    Ref<UICarouselScroll> carouselScroll;

private:
    void OnCreate() override;

    Ref<Entity> rewardListRoot;
    /// Inactive. Keeps idle icons out of the carousel.
    Ref<Entity> poolList;
    Ref<AnimationOpenClose> anim;
    Ref<RewardIconItem> rewardIconTemplate;
    PooledComponent<RewardIconItem> _rewardIconPool;
};

/// The strip that floats over something in the world.
class UIMinigameRewardCanvas final : public RewardStrip {
public:
    /// Does nothing while it shows.
    void AnimOpen(const std::vector<Sprite>& rewards, bool clearChacheOnClose);

private:
    void OnClosed() override;

    bool _clearChacheOnClose = false;
};

/// The strip of items on the HUD.
class UIMinigameRewardInfo final : public RewardStrip {
public:
    /// Does nothing while it shows.
    void AnimOpen(const std::vector<Ref<BuildItem>>& rewards);
};

} // namespace quellora
