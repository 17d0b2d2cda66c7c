/*
 * Starts the game once its save is loaded, keeps the player's money, chooses the background music
 * and triggers timed saves. OnStart launches a routine that waits for the save file and hands it
 * over, while set-ups of other objects wait in WaitUntilInitialize for isFinishLoading. Additions
 * and reductions of money end in SetCurrency, which raises the wallet's event. Entering or leaving
 * a music area and the start of day or night all lead to PlaySceneBGM, which picks the track from
 * the current area and the clock.
 */
#include "game/core/game_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/platform/analytics.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/light.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/clock/day_night_manager.h"
#include "game/core/collections.h"
#include "game/core/hand_over_save.h"
#include "game/core/scenes/scene_load_manager.h"
#include "game/items/item_price.h"
#include "game/player/input/input_manager.h"
#include "game/progression/achievements/achievement_manager.h"
#include "game/progression/level/level_xp_manager.h"
#include "game/progression/rank/laundry_tier_system.h"
#include "game/save/offline_data_manager.h"
#include "game/ui/localization/language_library_manager.h"
#include "game/ui/localization/text_format.h"
#include "game/ui/notices/notices.h"

namespace quellora {
namespace {

// The owner can be destroyed during the wait, so it is held as a handle and looked up again
// afterwards; if it is gone, the action is dropped.
Routine RunWhen(std::function<bool()> condition, Handle owner, std::function<void()> action) {
    co_await Until(std::move(condition));
    if (owner.Get() && action) action();
}

/// Counted off as it begins, so that one that fails holds nothing back.
Routine SetUpWhen(std::function<bool()> condition, std::shared_ptr<int> waiting, Handle owner,
                  std::function<void()> setUp) {
    co_await Until(std::move(condition));
    // Also counted off when the owner is gone, or the count would never return to 0.
    --*waiting;
    if (owner.Get() && setUp) setUp();
}

} // namespace

REGISTER_COMPONENT(GameManager);

void AreaBGM::Describe(Fields& fields) {
    fields.Required("areaEnum", areaEnum);
    fields.Required("bgmDayAudioID", bgmDayAudioID);
    fields.Required("bgmNightAudioID", bgmNightAudioID);
}

void GameManager::Describe(Fields& fields) {
    // Binds the balance itself, so a value read from content raises no change event and requests
    // no save.
    fields.Value("_moneyLp", WalletOf(MoneyType::Lp).balance);
    fields.Value("_moneyCrystal", WalletOf(MoneyType::Crystal).balance);
    fields.Value("_moneyTicket", WalletOf(MoneyType::Ticket).balance);
    fields.Value("_moneyCoin", WalletOf(MoneyType::Coin).balance);
    fields.Value("_moneyLpSprite", WalletOf(MoneyType::Lp).icon);
    fields.Value("_moneyCrystalSprite", WalletOf(MoneyType::Crystal).icon);
    fields.Value("_moneyTicketSprite", WalletOf(MoneyType::Ticket).icon);
    fields.Value("_moneyCoinSprite", WalletOf(MoneyType::Coin).icon);
    fields.Value("_moneyLpColor", WalletOf(MoneyType::Lp).color);
    fields.Value("_moneyCrystalColor", WalletOf(MoneyType::Crystal).color);
    fields.Value("_moneyTicketColor", WalletOf(MoneyType::Ticket).color);
    fields.Value("_moneyCoinColor", WalletOf(MoneyType::Coin).color);
    fields.Value("OnLpChange", OnCurrencyChange(MoneyType::Lp));
    fields.Value("OnCrystalChange", OnCurrencyChange(MoneyType::Crystal));
    fields.Value("OnTicketChange", OnCurrencyChange(MoneyType::Ticket));
    fields.Value("OnCoinChange", OnCurrencyChange(MoneyType::Coin));
    fields.Value("OnPlayerSleep", OnPlayerSleep);
    fields.Value("areaBGMList", areaBGMList);
    fields.Value("thisSceneDefaultBGMArea", thisSceneDefaultBGMArea);
    fields.Value("bgm3D", bgm3D);
    fields.Value("pickableOutlineColor", pickableOutlineColor);
    fields.Value("interactionOutlineColor", interactionOutlineColor);
    fields.Value("pickableOutlineWidth", pickableOutlineWidth);
    fields.Value("interactionOutlineWidth", interactionOutlineWidth);
    fields.Value("onScreenIndicatorMarkerMainQuestColor", onScreenIndicatorMarkerMainQuestColor);
    fields.Value("onScreenIndicatorMarkerSideQuestColor", onScreenIndicatorMarkerSideQuestColor);
    fields.Value("onScreenIndicatorMarkerChallengeColor", onScreenIndicatorMarkerChallengeColor);
    fields.Value("postProcessVolume", postProcessVolume);
    fields.Value("lights", lights);
    fields.Value("cameras", cameras);
    fields.Value("spawnPointPlayerRumah", spawnPointPlayerRumah);
    fields.Value("autoSaveDelay", autoSaveDelay);
    fields.Operation("EnterBGMArea", &GameManager::EnterBGMArea);
    fields.Operation("ExitBGMArea", &GameManager::ExitBGMArea);
    fields.Operation("PlaySceneBGM", &GameManager::PlaySceneBGM);
}

void GameManager::OnStart() {
    InputManager* input = InputManager::Instance();
    if (input) input->RefreshUiInputModule();
    StartRoutine(InitializeWhenSaveIsLoaded());
    Service<Analytics>().Initialize();
    if (input) input->SwitchActionMap(InputManager::ActionMapEnum::Main);
}

Routine GameManager::InitializeWhenSaveIsLoaded() {
    const Ref<OfflineDataManager> store = OfflineDataManager::Instance();
    while (!store->hasFinishedLoadSaveFile) co_await NextFrame();
    HandOverSave(*store, *this);
    // The set-ups that waited for the hand-over take their part of the game in the frames that follow.
    co_await NextFrame();
    co_await NextFrame();
    // Checked again because the store may have gone during the two frames of waiting.
    if (store) store->TellOfWhatLoadingReplaced();
}

// Once the game is ready the callback runs inside this call; before that it runs in a later frame.
// Callers must cope with both orders.
void GameManager::WaitUntilInitialize(const Object* owner, std::function<void()> onFinishedInitialized) {
    const GameManager* game = Instance();
    if (!game->isFinishLoading) {
        const auto isReady = [game] { return game->isFinishLoading; };
        // Counted here, before the routine exists, and taken off again in SetUpWhen. The routine
        // shares ownership of the counter.
        ++*game->waitingSetUps;
        quellora::StartRoutine(
            game, SetUpWhen(isReady, game->waitingSetUps, owner->GetHandle(), std::move(onFinishedInitialized)));
    } else if (onFinishedInitialized) {
        onFinishedInitialized();
    }
}

// Goes through a routine even when no loading screen is up, and is not counted among the waiting
// set-ups.
void GameManager::WaitUntilFinishLoadingScene(const Object* owner, std::function<void()> onFinishedLoadingScene) {
    const auto isReady = [] { return !SceneLoadManager::IsLoadingScreenUp(); };
    quellora::StartRoutine(Instance(), RunWhen(isReady, owner->GetHandle(), std::move(onFinishedLoadingScene)));
}

void GameManager::OnUpdate() {
    autoSaveTimer += Time().Delta();
    if (autoSaveTimer <= autoSaveDelay) return;
    // Starts again from 0, so time beyond the delay is not carried into the next interval.
    autoSaveTimer = 0;
    OfflineDataManager::Instance()->AutoSave();
}

void GameManager::SetCurrency(MoneyType type, float balance) {
    WalletOf(type).balance = balance;
    WalletOf(type).onChange.Invoke(balance);
    // Balances set while the game is still loading do not mark it as changed.
    if (isFinishLoading) OfflineDataManager::Instance()->MarkSaveIsRequired();
}

// A negative value becomes a reduction: -5 takes 5 if the balance covers it and otherwise nothing,
// with no notice and no result for the caller.
void GameManager::AddCurrency(MoneyType type, float val, bool usePopup) {
    if (val < 0) {
        ReduceCurrency(type, val, false);
        return;
    }
    // A value that names no currency is dropped before its wallet is looked up.
    if (EnumName(type).empty()) return;

    const float before = GetCurrency(type);
    if (type == MoneyType::Lp) LogInfo("Money Value : Addition {0}, Before {1}, After {2}", val, before, before + val);
    SetCurrency(type, before + val);
    if (usePopup && val > 0) ShowObtained(type, val);
}

bool GameManager::ReduceCurrency(MoneyType type, float val, bool noMoneyPopup, bool canGoNegative) {
    // The sign does not matter: 5 and -5 both take 5.
    const float amount = std::abs(val);
    // An amount equal to the balance passes and leaves 0. With canGoNegative, taking 10 from 4
    // leaves -6.
    if (!canGoNegative && amount > GetCurrency(type)) {
        if (noMoneyPopup) ShowRefusal("popup-no-money");
        return false;
    }
    SetCurrency(type, GetCurrency(type) - amount);
    // Spending counts towards the achievement in Lp alone, rounded to a whole number.
    if (type == MoneyType::Lp) AchievementManager::Credit(AchievementGroup::SpendMoney, RoundToInt(amount));
    return true;
}

// Checks level, then rank, then money, and the first that fails decides the notice. Nothing is
// taken until all have passed. usePopupLevelNotEnough governs the notices for both level and rank,
// noMoneyPopup the one for money.
bool GameManager::ReduceCurrency(const ItemPrice& itemPrice, bool usePopupLevelNotEnough, bool noMoneyPopup) {
    const auto refuse = [&](const char* notice) {
        if (usePopupLevelNotEnough) ShowRefusal(notice);
        return false;
    };
    const int level = itemPrice.levelRequiredToBuy;
    // A requirement of 0 or less means none, and the level manager is then not consulted.
    if (level > 0 && !LevelXPManager::Instance()->IsRequiredLevelMet(level)) return refuse("popup-level-not-enough");
    const int rank = itemPrice.businessRankReqToBuy;
    if (rank > 0 && !LaundryTierSystem::Instance()->IsLaundryTierAchieved(rank)) {
        return refuse("popup-business-rank-not-enough");
    }
    return ReduceCurrency(itemPrice.moneyType, itemPrice.BuyPrice(), noMoneyPopup);
}

std::string GameManager::GetFormattedCurrency(MoneyType type, float money, bool includeCurrencyName,
                                              bool roundToNoDecimals) const {
    // kBalance is a marker that asks for the wallet's current balance in place of a given amount.
    const float amount = money == kBalance ? GetCurrency(type) : money;
    // Decimals are possible for Lp alone; the other currencies are rounded whatever the caller
    // asks.
    std::string digits = TextFormat::CurrencyDigit(amount, roundToNoDecimals || type != MoneyType::Lp);
    if (!includeCurrencyName) return digits;
    switch (type) {
    case MoneyType::Lp: return "$" + digits;
    case MoneyType::Crystal: return "<sprite=\"Golden Ticket\" index=0>  " + digits;
    case MoneyType::Ticket: return digits + " " + LanguageLibraryManager::GetText("general-ticket");
    // Coins have no name to add, so they come out as bare digits.
    case MoneyType::Coin: break;
    }
    return digits;
}

void GameManager::StartSceneBGM(DayNightManager& clock) {
    AudioManager::Instance()->ResumeBGM();
    EnterBGMArea(thisSceneDefaultBGMArea);
    // Day and night share one handler, because PlaySceneBGM asks the clock which phase it is.
    clock.OnDayStartEvent.Add(this, &GameManager::PlaySceneBGM);
    clock.OnNightStartEvent.Add(this, &GameManager::PlaySceneBGM);
}

void GameManager::PlaySceneBGM() {
    // The area is still recorded by EnterBGMArea during an override, so the next call after it
    // picks the right track.
    if (overrideBGM) return;
    if (currBGMAreaEnum == BGMAreaEnum::NoBGM) return AudioManager::Instance()->StopBGM(1);

    const AreaBGM* area = FindBy(areaBGMList, &AreaBGM::areaEnum, currBGMAreaEnum);
    // An area without an entry leaves the current music playing, whereas NoBGM stops it.
    if (!area) return;
    const DayNightManager* clock = DayNightManager::Existing();
    // Without a clock the day track plays.
    AudioManager::Instance()->PlayBGM(clock && clock->IsNight() ? area->bgmNightAudioID : area->bgmDayAudioID);
}

void GameManager::EnterBGMArea(BGMAreaEnum areaEnum) {
    currBGMAreaEnum = areaEnum;
    PlaySceneBGM();
}

void GameManager::ExitBGMArea(BGMAreaEnum areaEnum) {
    // Leaving an area that is no longer current changes nothing. After entering A and then B,
    // leaving A keeps B's music, and leaving B falls back to Default, not to A.
    if (areaEnum == currBGMAreaEnum) EnterBGMArea(BGMAreaEnum::Default);
}

} // namespace quellora
