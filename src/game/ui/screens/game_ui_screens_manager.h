#pragma once

#include "engine/ui/sprite.h"
#include "game/core/singleton_scene_specific.h"
#include "game/core/source_list.h"
#include "game/items/tool_type.h"

#include <typeindex>

namespace quellora {

class AnimationOpenClose;
class HotbarButtonScript;
class Image;
class IUIScreen;
class LanguageText;
class LaundryBasketPickableScript;
class MoneyHUDDisplayScript;
class OpenClosePopUp;
class Rectangle;
class StatusBasketUIScript;
class StoreData;
class TutorialPopupNotificationHUD;
struct RewardData;

/// How long the view takes to move to a screen's world camera and back.
enum class CamUITweenDurEnum { Tween0_25s, Tween0_5s, Tween0_75s, Tween1s, Tween0_3s, Instant };

/// Marks a HUD panel that shows while a tool of that kind is held.
class ToolHUDContainer final : public Component {
public:
    void Describe(Fields& fields) override { fields.Required("toolType", toolType); }

    ToolTypeEnum toolType = ToolTypeEnum::Brush;
};

/// Owns the one open full screen, the pause state and the HUD of a gameplay scene.
///
/// Features place their screens and HUD widgets under its entity and are found by type, so it lists none of them.
class GameUIScreensManager final : public SingletonSceneSpecific<GameUIScreensManager> {
public:
    /// The screen or HUD widget of that type, open or not; null when the scene has none.
    template <class T>
    static T* Find() {
        GameUIScreensManager* self = Existing();
        if (!self) return nullptr;
        Ref<Component>& known = self->foundByType[typeid(T)];
        if (!known) known = self->GetInChildren<T>(true);
        return static_cast<T*>(known.Get());
    }

    void Describe(Fields& fields) override;
    void CheckContent() override;

    /// Does not ask whether another screen is current: the openers do.
    void OpenScreen(IUIScreen* openedScreen, bool isPauseGame = true, Entity* worldCamObject = nullptr,
                    CamUITweenDurEnum camTweenDur = CamUITweenDurEnum::Tween0_25s);
    /// The settings and the tutorial collection fall back to the pause panel.
    void CloseCurrOpenedScreen();
    /// What the back key does to the current screen.
    void BackBtnPressed();
    IUIScreen* CurrOpenScreen() const { return currOpenScreen; }
    /// Whether the current screen is of the class with that name.
    bool IsCurrent(std::string_view screenType) const;
    bool IsInventoryOpen() const { return IsCurrent("InventoryUIScript"); }
    bool IsPausedByScreen() const { return currOpenScreen && isPaused; }

    // Each does nothing in a scene without its screen.
    void OpenPauseScreen();
    void OpenSettingsScreen();
    void OpenCustomizeControlMenu();
    void OpenTutorialCollectionScreen();
    void OpenInventoryScreen();
    void OpenChestScreen();
    void OpenToolsWheelScreen();
    void OpenQuestLogScreen();
    void OpenMapScreen();
    void OpenUICustomize();
    void OpenPhotoMode();
    void OpenNewspaperScreen();
    void OpenDailyReportScreen();
    void OpenMilestoneBoardScreen();
    void OpenMissingPersonScreen();
    void OpenBaksoQRScreen();
    void OpenShirtPrinterScreen();
    void OpenBoostTipScreen();
    void OpenPcOpScreen(Entity* cam);
    /// Without a store the screen shows the one that it had.
    void OpenShopScreen(StoreData* storeData = nullptr);
    /// Shows that page of the exclusive store.
    void OpenExclusiveScreen(int page = 0);
    /// Only shows them. It is never the current screen, and lies over one that is.
    void OpenRewardScreen(const std::vector<RewardData>& data);

    /// Asks first when something would be lost.
    void MainMenu();
    void GoToMainMenu();
    void ManualSaveBtn();
    void OnClickSecretBtnSkipTutorial();
    void OnClickOKSkipTutorial();
    void OnClickOKSkipAllQuests();

    /// The HUD shows while no source disables it. One enabling call lifts all the entries of its source.
    void SetHUD(bool hudEnabled, std::string_view sourceID = "default");
    bool IsHudDisabled() const { return !hudDisabledSourceList.IsEmpty(); }
    void SetHotbar(bool hotbarEnabled, std::string_view sourceID = "default");
    bool IsHotbarEnabled() const { return hotbarDisabledSourceList.IsEmpty(); }

    void SetStatDisplayHUD(bool active) { Show(statDisplayHUD, active); }
    void CloseMotorHudPanel();
    void SetHoldingObjectPCHint(bool active) { Show(holdingObjectHintPC, active); }
    void SetPlaceUIMobile(bool active) { Show(placeUIMobile, active); }
    void SetThrowUIMobile(bool active) { Show(throwUIMobile, active); }
    void SetRotationUIMobile(bool active) { Show(rotationUIMobile, active); }
    void SetPickupBtnMobile(bool active) { Show(pickupButtonMobile, active); }
    void SetThrowPCHint(bool active) { Show(pcHintThrow, active); }
    void SetMouse1PCHint(bool active) { Show(pcHintMouse1Panel, active); }
    void SetMouse2PCHint(bool active) { Show(pcHintMouse2, active); }
    void SetPlacePCHint(bool active);
    /// Without an icon the button shows its default one.
    void SetMainInteractablePickableBtn(bool active, const Sprite& icon = {});
    void SetSecondaryInteractablePickableBtn(bool active, const Sprite& icon = {});
    void SetMouse1HintStringID(const std::string& stringID);
    void SetMouse2HintStringID(const std::string& stringID);
    void ResetMouse1HintStringID() { SetMouse1HintStringID(defaultMouse1HintStringID); }
    void ResetMouse2HintStringID() { SetMouse2HintStringID(defaultMouse2HintStringID); }
    /// Takes the held item's name id; an empty one clears the text.
    void SetHotbarItemNameText(const std::string& itemNameID);
    /// Null hides the status.
    void SetHotbarLaundryBasketStat(const LaundryBasketPickableScript* basket);
    void ActivateToolHUD(ToolTypeEnum type);
    void DeactivateAllToolHUDs();
    void SetMarkedQuestHUD(const std::string& questID);
    void ClearMarkedQuestHUD();

    Event<> OnPaused;
    Event<> OnUnpaused;
    /// Set while a window wants the keyboard for itself.
    bool isPCShortcutDisabled = false;

    Ref<OpenClosePopUp> pausePanel;
    Ref<AnimationOpenClose> hudPanel;
    Ref<Rectangle> UIGameCanvasRect;
    Ref<Entity> mobileControls;
    Ref<Entity> topRightButtons;
    Ref<Entity> hotbarPanel;
    std::vector<Ref<HotbarButtonScript>> hotbarButtons;
    Ref<Entity> punchUIMobile;
    /// Shown while a price is looked at.
    Ref<MoneyHUDDisplayScript> moneyDisplayHUD;
    Ref<MoneyHUDDisplayScript> hudCurrencyDisplay;
    Ref<TutorialPopupNotificationHUD> tutorialNotificationHud;
    Ref<StatusBasketUIScript> hotbarLaundryBasketStat;

    // What the player looks at. The carrying code drives these.
    Ref<Image> crosshair;
    Color canPickupCrosshair{0, 1, 0, 0.75f};
    Color cannotPickupCrosshair{1, 1, 1, 0.75f};
    Ref<LanguageText> itemNameText;
    Ref<AnimationOpenClose> itemNameAnim;
    /// A ring round the crosshair: set its fill amount.
    Ref<Image> pickupHoldSlider;
    Ref<AnimationOpenClose> crosshairLaundryBasketStatAnim;
    Ref<StatusBasketUIScript> crosshairLaundryBasketStat;

    /// The names of the scenes in which the map opens.
    std::vector<std::string> canOpenMapInThisScene;
    Ref<Entity> mapKeyIndicator;

private:
    static void Show(Entity* widget, bool active) {
        if (widget) widget->SetActive(active);
    }

    void OnStart() override;
    void DescribeOpeners(Fields& fields);
    void DescribeHud(Fields& fields);

    /// By the name of its class, so that this class need not know the features above it.
    IUIScreen* FindScreen(std::string_view screenType) const;
    /// Opens that screen unless one is current, and answers whether it did.
    bool OpenIfFree(std::string_view screenType, bool isPauseGame, std::string_view sound = {});
    Routine SwitchToWorldCamera(Ref<Entity> worldCamObject, CamUITweenDurEnum camTweenDur);
    void ReturnFromWorldCamera(bool wasPcScreen);
    void GiveControlBack(bool wasPcScreen);
    void SaveAndLeave(bool alsoToCloud);

    Ref<IUIScreen> currOpenScreen;
    Ref<Entity> currOpenScreenCamObject;
    CamUITweenDurEnum currCamTweenEnum = CamUITweenDurEnum::Tween0_25s;
    bool isPaused = false;
    SourceList hudDisabledSourceList;
    SourceList hotbarDisabledSourceList;
    std::map<std::type_index, Ref<Component>> foundByType;

    Ref<Entity> pauseSaveBtn;
    Ref<Entity> pauseSaveDisabledBtn;
    std::vector<Ref<Entity>> onFootHUD;
    std::vector<Ref<Entity>> onMotorHUD;
    Ref<Entity> statDisplayHUD;
    Ref<LanguageText> hotbarItemNameText;

    Ref<Entity> placeUIMobile;
    Ref<Entity> throwUIMobile;
    Ref<Entity> rotationUIMobile;
    Ref<Entity> pickupButtonMobile;
    Ref<Entity> mainInteractablePickableBtn;
    Ref<Image> mainInteractablePickableBtnIcon;
    Sprite mainInteractablePickableDefaultSprite;
    Ref<Entity> secondaryInteractablePickableBtn;
    Ref<Image> secondaryInteractablePickableBtnIcon;
    Sprite secondaryInteractablePickableDefaultSprite;

    Ref<Entity> holdingObjectHintPC;
    Ref<Entity> pcHintPlace;
    Ref<Entity> pcHintRotate90;
    Ref<Entity> pcHintThrow;
    Ref<Entity> pcHintMouse1Panel;
    Ref<LanguageText> pcHintMouse1Text;
    std::string defaultMouse1HintStringID;
    Ref<Entity> pcHintMouse2;
    Ref<LanguageText> pcHintMouse2Text;
    std::string defaultMouse2HintStringID;
};

} // namespace quellora
