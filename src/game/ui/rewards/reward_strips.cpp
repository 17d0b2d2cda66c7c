/*
 * Fills a row with pooled reward icons, plays its opening and closing animations and sets whether
 * it scrolls by itself. Both kinds of strip prepare a list of sprites and hand it to
 * RewardStrip::Open, while AnimClose ends in OnClosed, where a strip can add its own clean-up.
 * isUIShowed stays true until the closing animation ends, so a request to open during it is
 * ignored.
 */
#include "game/ui/rewards/reward_strips.h"

#include "engine/ui/image.h"
#include "game/items/item_data.h"
#include "game/ui/animation/animation_open_close.h"
#include "game/ui/rewards/ui_carousel_scroll.h"

namespace quellora {
namespace {

constexpr std::size_t kMostWorldIcons = 45;
constexpr std::size_t kMostHudIcons = 30;
constexpr float kShortStripShift = 40;

} // namespace

REGISTER_COMPONENT(RewardIconItem);
REGISTER_COMPONENT(UIMinigameRewardCanvas);
REGISTER_COMPONENT(UIMinigameRewardInfo);

void RewardIconItem::Describe(Fields& fields) { fields.Required("itemIcon", itemIcon); }

void RewardIconItem::SetEntry(const Sprite& icon) { itemIcon->SetSprite(icon); }

void RewardStrip::Describe(Fields& fields) {
    fields.Required("rewardListRoot", rewardListRoot);
    fields.Required("poolList", poolList);
    fields.Required("anim", anim);
    fields.Required("rewardIconTemplate", rewardIconTemplate);
    fields.Required("carouselScroll", carouselScroll);
    fields.Operation("AnimClose", &RewardStrip::AnimClose);
}

void RewardStrip::OnCreate() { anim->SetActive(false); }

void RewardStrip::Open(const std::vector<Sprite>& icons, std::size_t mostIcons) {
    // A strip may have kept its icons when it closed, so they go back to the pool before new ones
    // are taken.
    ResetAllEntry();
    const int count = static_cast<int>(std::min(icons.size(), mostIcons));
    _rewardIconPool.InitializePooledMono(count, rewardIconTemplate, poolList, [&](int i, RewardIconItem& icon) {
        icon.GetEntity()->SetParent(rewardListRoot, false);
        icon.SetActive(true);
        icon.SetEntry(icons[i]);
    });
    // Lays out the children present now, so it has to follow the parenting above.
    carouselScroll->scrollContent->Initialize();
    carouselScroll->autoScroll = icons.size() >= kTurningCount;
    anim->ButtonAnimationOpen();
    isUIShowed = true;
}

void RewardStrip::AnimClose() {
    carouselScroll->autoScroll = false;
    anim->AnimationClose({}, {}, [this] {
        anim->SetActive(false);
        isUIShowed = false;
        // Undoes both the scrolling and the shift given to a short strip, so the next opening
        // starts from zero.
        carouselScroll->ResetCarousel();
        OnClosed();
    });
}

void RewardStrip::ResetAllEntry() {
    _rewardIconPool.ReturnItemMonoAll(
        [this](int, RewardIconItem& icon) { icon.GetEntity()->SetParent(poolList, false); });
}

void UIMinigameRewardCanvas::AnimOpen(const std::vector<Sprite>& rewards, bool clearChacheOnClose) {
    if (isUIShowed) return;
    _clearChacheOnClose = clearChacheOnClose;
    std::vector<Sprite> icons = rewards;
    // One round of exactly this many would leave a gap as it wraps.
    if (rewards.size() == kTurningCount) icons.insert(icons.end(), rewards.begin(), rewards.end());
    Open(icons, kMostWorldIcons);
    // Has to follow Open, and lasts until ResetCarousel.
    if (rewards.size() < kTurningCount) carouselScroll->AdjustContent({kShortStripShift, 0});
}

void UIMinigameRewardCanvas::OnClosed() {
    // Otherwise the icons stay in the row until the next Open returns them.
    if (_clearChacheOnClose) ResetAllEntry();
}

void UIMinigameRewardInfo::AnimOpen(const std::vector<Ref<BuildItem>>& rewards) {
    if (isUIShowed) return;
    std::vector<Sprite> icons;
    for (const BuildItem* item : rewards) icons.push_back(item->ItemSprite());
    Open(icons, kMostHudIcons);
}

} // namespace quellora
