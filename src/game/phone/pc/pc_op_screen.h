#pragma once

#include "game/core/objects_to_activate_deactivate.h"
#include "game/ui/screens/ui_screen.h"

namespace quellora {

class AppDeliveryTracker;
class AppDeliveryTrackerButton;
class ButtonWithSound;
class LaundryBillsUiScreen;

/// The PC's desktop. It lists no apps: each places itself under `PC Apps` and its icon under `PC Icons`.
class PcOpScreen final : public UIScreen {
public:
    void Describe(Fields& fields) override;

    void OpenMenu() override;
    /// An open app stays open, and shows again with the desktop.
    void CloseMenu() override;
    void BackBtnPressed() override;
    void RefreshUI();

    void OpenApp(IUIScreen* app);
    void CloseApp();

    void RefreshWarnetOpenStatus();
    void OnClickToggleWarnetOpenStatus();
    /// Whether the power is cut.
    void SetMatiListrik(bool isCut);
    void SetScreenAsPC(bool state);
    void DisableExit(bool state);
    void OpenPhotoMode();
    void ClosePhotoMode() { CloseUI(); }
    void OpenToolsAppProgressQuest();
    /// Moves the desktop onto the monitor.
    void SetToWorldCanvas();

    Event<bool> OnOpenPC;

private:
    void OnStart() override;

    Ref<Entity> worldPCCanvas;
    ObjectsToActivateDeactivate activeOnStatusWarnetOpen;
    Ref<LaundryBillsUiScreen> laundryBillUIScreen;
    Ref<Entity> matiListrikScreen;
    std::vector<Ref<Entity>> disableOnLootbox;
    Ref<AppDeliveryTracker> appTracker;
    Ref<AppDeliveryTrackerButton> appTrackerButton;
    Ref<Entity> immersiveAds;
    Ref<ButtonWithSound> btnSound;

    bool isPCOpen = true;
    bool isMatiListrik = false;
    Ref<IUIScreen> currOpenApp;
};

} // namespace quellora
