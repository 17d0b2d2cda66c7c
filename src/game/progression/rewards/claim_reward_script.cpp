/*
 * Shows rewards as cards that pop up one after another while the game stands still, and lets the
 * game go on when the player claims. SetReward fills the pooled cards, starts the RevealCards
 * routine, saves the panel flag and the time scale, and then stops time. RevealCards ends by
 * bringing up the claim button, and Claim closes the screen and releases what SetReward held. The
 * two calls are paired by isRewardScreenCalled: SetReward sets it, Claim clears it, and each
 * returns early when the flag shows that it is not its turn.
 */
#include "game/progression/rewards/claim_reward_script.h"

#include "engine/scene/entity_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/widget.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/game_input_manager.h"
#include "game/player/player_holds.h"
#include "game/ui/animation/animation_open_close.h"
#include "game/ui/localization/language_library_manager.h"
#include "game/ui/localization/language_text.h"
#include "game/ui/localization/text_format.h"

namespace quellora {
namespace {

// Real seconds.
constexpr float kOpeningPause = 0.7f;
constexpr float kScrollDelay = 0.6f;
// Sets both the gap between two cards and the length of the scroll. It is shorter than
// kCardGrowth, so a card starts to grow while the one before it still has 0.2 seconds to go.
constexpr float kSecondsPerCard = 0.3f;
constexpr float kCardGrowth = 0.5f;
/// The screen keeps the cursor out under its own name: a cut-scene that a claimed step starts underneath it frees
/// only what it held itself when it ends.
constexpr std::string_view kHoldSource = "reward-screen";

// Lp, Crystal and XP get a caption without a number, because nameFinal would put the amount into
// the text and the card already shows it in valueText. Other kinds use their name; when that is
// empty, as for SkinRumah or an unknown item id, the enumerator's name stands in.
std::string CaptionOf(const RewardData& reward) {
    switch (reward.RewardType) {
    case RewardTypeEnum::Lp: return LanguageLibraryManager::GetText("money");
    case RewardTypeEnum::Crystal: return LanguageLibraryManager::GetText("golden-ticket");
    case RewardTypeEnum::XP: return "XP";
    default: break;
    }
    const std::string name = reward.nameFinal();
    return name.empty() ? std::string(EnumName(reward.RewardType)) : name;
}

} // namespace

REGISTER_COMPONENT(UIClaimRewardCard);
REGISTER_COMPONENT(ClaimRewardScript);

void UIClaimRewardCard::Describe(Fields& fields) {
    fields.Value("particleItem", particleItem);
    fields.Value("particleLP", particleLP);
    fields.Value("particleCrystal", particleCrystal);
    fields.Value("particleXP", particleXP);
    fields.Required("itemImage", itemImage);
    fields.Required("itemText", itemText);
    fields.Required("valueText", valueText);
    fields.Required("lpBgColor", lpBgColor);
    fields.Required("crystalBgColor", crystalBgColor);
    fields.Required("xpBgColor", xpBgColor);
    fields.Required("itemBgColor", itemBgColor);
}

void UIClaimRewardCard::Show(const RewardData& reward) {
    itemImage->SetSprite(reward.spriteImg());
    itemText->SetText(CaptionOf(reward));
    // Bare digits for every kind, money too: the caption says what they count.
    valueText->SetText(TextFormat::CurrencyDigit(reward.RewardAmount, true));
    switch (reward.RewardType) {
    case RewardTypeEnum::Lp: return SetLook(particleLP, lpBgColor);
    case RewardTypeEnum::Crystal: return SetLook(particleCrystal, crystalBgColor);
    case RewardTypeEnum::XP: return SetLook(particleXP, xpBgColor);
    default: return SetLook(particleItem, itemBgColor);
    }
}

// The list passed in must be one of the four members, since the group to light is found by
// address: a copy with equal contents would switch all the groups off.
void UIClaimRewardCard::SetLook(const Effects& effects, Color color) {
    for (const Effects* group : {&particleItem, &particleLP, &particleCrystal, &particleXP}) {
        for (Entity* effect : *group) effect->SetActive(group == &effects);
    }
    itemText->SetColor(color);
    valueText->SetColor(color);
    // The amount is hidden for the kinds that take the default look: Item, Other, SiLambat and
    // SkinRumah.
    valueText->SetActive(&effects != &particleItem);
}

void ClaimRewardScript::Describe(Fields& fields) {
    UIScreen::Describe(fields);
    fields.Required("_spawnList", _spawnList);
    fields.Required("_itemTemplate", _itemTemplate);
    fields.Required("_buttonClaim", _buttonClaim);
    fields.Required("_rect", _rect);
    fields.Operation("Claim", &ClaimRewardScript::Claim);
}

void ClaimRewardScript::SetReward(const std::vector<RewardData>& rewards) {
    // A second call has to stop here. It would save this screen's own panel flag and time scale 0
    // as the earlier state, and Claim would then leave the game frozen.
    if (std::exchange(isRewardScreenCalled, true)) return;
    _buttonClaim->SetActive(false);
    OpenMenu();
    const auto fill = [&rewards](int i, UIClaimRewardCard& card) {
        card.Show(rewards[i]);
        card.GetEntity()->SetLocalScale(Vec3(0));
        card.SetActive(true);
    };
    _pooledClaimRewardCard.InitializePooledMono(static_cast<int>(rewards.size()), _itemTemplate, _spawnList, fill);
    // The routine takes the number of cards from the pool, so it does not need the caller's vector
    // to outlive this call.
    StartRoutine(RevealCards());

    GameInputManager& context = *GameInputManager::Instance();
    // The panel flag and the time scale must be read before the lines below overwrite them.
    isPrevInUIPanel = context.IsInUIPanel();
    prevTimeScale = Time().Scale();
    context.isEscapeDisabled = true;
    context.isInClaimRewardPanel = true;
    context.SetInUIPanel(true);
    HoldPlayerWithCursor(true, kHoldSource);
    Time().SetScale(0);
}

Routine ClaimRewardScript::RevealCards() {
    // The pauses and tweens here run on real time, because SetReward sets the time scale to 0 and
    // scaled ones would never advance.
    co_await RealSeconds(kOpeningPause);
    AudioManager::Instance()->PlaySFX("Claim Reward");
    const auto scroll = [this](float along) { _rect->SetNormalizedPosition({along, 0}); };
    scroll(0);
    // With 5 cards the scroll lasts 1.5 seconds and ends about 2.1 seconds from here, after its
    // delay; the last card starts at about 1.2 and is full size at about 1.7.
    StartTween(this, kSecondsPerCard * static_cast<float>(_pooledClaimRewardCard.Count()), scroll)
        .Delay(kScrollDelay)
        .RealTime();
    for (int i = 0; i < _pooledClaimRewardCard.Count(); ++i) {
        TweenScale(this, _pooledClaimRewardCard[i]->GetEntity(), Vec3(1), kCardGrowth).Eased(Ease::OutQuad).RealTime();
        AudioManager::Instance()->PlaySFX("Drama");
        co_await RealSeconds(kSecondsPerCard);
    }
    // A talk that the same step began runs over the screen and keeps the keys and the pad until it ends.
    while (GameInputManager::Instance()->IsInDialogueCutscene()) co_await EndOfFrame();
    _buttonClaim->ButtonAnimationOpen();
    _buttonClaim->Get<Widget>()->TakeFocus();
}

void ClaimRewardScript::Claim() {
    if (!std::exchange(isRewardScreenCalled, false)) return;
    CloseMenu();
    GameInputManager& context = *GameInputManager::Instance();
    context.isEscapeDisabled = false;
    context.isInClaimRewardPanel = false;
    if (!isPrevInUIPanel) context.SetInUIPanel(false);
    HoldPlayerWithCursor(false, kHoldSource);
    // Over a panel that had stopped time, the saved 0 comes back and the game stays paused. With
    // no panel open before, the scale becomes 1, whatever was saved.
    Time().SetScale(isPrevInUIPanel ? prevTimeScale : 1);
}

} // namespace quellora
