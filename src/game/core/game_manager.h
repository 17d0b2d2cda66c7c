#pragma once

#include "engine/ui/sprite.h"
#include "game/core/money_type.h"
#include "game/core/scene_instance.h"

#include <memory>

namespace quellora {

class AudioSource;
class Camera;
class DayNightManager;
class Light;
class PostProcessVolume;
struct ItemPrice;

enum class BGMAreaEnum { NoBGM, Default, Rumah, KotaWarnetLamaCh2Sad, KotaWarnetLama };

/// The music of one area, by name.
struct AreaBGM {
    BGMAreaEnum areaEnum = BGMAreaEnum::Default;
    std::string bgmDayAudioID;
    std::string bgmNightAudioID;

    void Describe(Fields& fields);
};

/// The hub of a gameplay scene: the wallets, the start-up that other systems wait for, autosave and area music.
class GameManager final : public SceneInstance<GameManager> {
public:
    /// Stands for the wallet's balance where an amount is asked for.
    static constexpr float kBalance = -1;

    /// Runs the action once every system has its part of the save: inside the call if that is so already.
    /// It is dropped when its owner or the scene goes first.
    static void WaitUntilInitialize(const Object* owner, std::function<void()> onFinishedInitialized);
    /// The same for the loading screen beginning to close; never inside the call.
    static void WaitUntilFinishLoadingScene(const Object* owner, std::function<void()> onFinishedLoadingScene);

    void Describe(Fields& fields) override;

    float GetCurrency(MoneyType type) const { return WalletOf(type).balance; }
    /// Raises the wallet's event, also when the balance is unchanged.
    void SetCurrency(MoneyType type, float balance);
    /// A negative amount is a silent debit, which an empty wallet refuses.
    void AddCurrency(MoneyType type, float val, bool usePopup = false);
    /// Takes the amount, whatever its sign. False, with nothing taken, when the wallet holds too little.
    bool ReduceCurrency(MoneyType type, float val, bool noMoneyPopup = false, bool canGoNegative = false);
    /// Pays the buy price, if the player's level and the shop's rank allow it.
    bool ReduceCurrency(const ItemPrice& itemPrice, bool usePopupLevelNotEnough = true, bool noMoneyPopup = true);

    /// Raised with the new balance.
    Event<float>& OnCurrencyChange(MoneyType type) { return WalletOf(type).onChange; }
    Color GetCurrencyColor(MoneyType type) const { return WalletOf(type).color; }
    const Sprite& GetSpriteCurrency(MoneyType type) const { return WalletOf(type).icon; }
    /// "$1,234.50". Only the main money ever has decimals, and coins never have a name.
    std::string GetFormattedCurrency(MoneyType type, float money = kBalance, bool includeCurrencyName = true,
                                     bool roundToNoDecimals = false) const;

    /// Plays the current area's music, and from now on changes it with the clock's phase.
    void StartSceneBGM(DayNightManager& clock);
    void PlaySceneBGM();
    void EnterBGMArea(BGMAreaEnum areaEnum);
    /// Leaving an area that is not the current one changes nothing.
    void ExitBGMArea(BGMAreaEnum areaEnum);

    void ResetAutoSaveTimer() { autoSaveTimer = 0; }
    /// In the house. Null in a scene without one.
    Entity* GetPlayerSpawnPos() const { return spawnPointPlayerRumah; }

    /// Every system has its part of the save.
    bool isFinishLoading = false;
    /// Handed out, but not every system that waited for it has taken its part yet: what those give a save is not the
    /// player's game.
    bool IsSettingUp() const { return isFinishLoading && *waitingSetUps > 0; }
    /// A thug is on the rampage: interactions and the player's area triggers refuse.
    bool isPremanWild = false;
    int boostTip = 0;
    Event<> OnPlayerSleep;
    /// With the name of what was bought in the exclusive store.
    Event<std::string> onUnlockPurchased;

    BGMAreaEnum currBGMAreaEnum = BGMAreaEnum::NoBGM;
    /// Set by story scenes that play their own music.
    bool overrideBGM = false;
    /// The radio, which the audio manager pauses and resumes with the music.
    Ref<AudioSource> bgm3D;
    bool isRadioPlayingBefore = false;

    Color pickableOutlineColor;
    Color interactionOutlineColor;
    float pickableOutlineWidth = 2;
    float interactionOutlineWidth = 2;
    Color onScreenIndicatorMarkerMainQuestColor;
    Color onScreenIndicatorMarkerSideQuestColor;
    Color onScreenIndicatorMarkerChallengeColor;

    // What the graphics settings switch.
    Ref<PostProcessVolume> postProcessVolume;
    std::vector<Ref<Light>> lights;
    std::vector<Ref<Camera>> cameras;

private:
    struct Wallet {
        float balance = 0;
        Sprite icon;
        Color color;
        Event<float> onChange;
    };

    void OnStart() override;
    void OnUpdate() override;
    Routine InitializeWhenSaveIsLoaded();

    /// A number that names no currency gets the last wallet.
    static std::size_t IndexOf(MoneyType type) { return std::min(static_cast<std::size_t>(type), std::size_t{3}); }
    Wallet& WalletOf(MoneyType type) { return wallets[IndexOf(type)]; }
    const Wallet& WalletOf(MoneyType type) const { return wallets[IndexOf(type)]; }

    std::array<Wallet, 4> wallets;
    std::vector<AreaBGM> areaBGMList;
    BGMAreaEnum thisSceneDefaultBGMArea = BGMAreaEnum::Default;
    Ref<Entity> spawnPointPlayerRumah;
    /// Scaled seconds, so a paused game does not save.
    float autoSaveDelay = 60;
    float autoSaveTimer = 0;
    /// Those that wait for the hand-over and have not begun, shared with their routines.
    std::shared_ptr<int> waitingSetUps = std::make_shared<int>(0);
};

} // namespace quellora
