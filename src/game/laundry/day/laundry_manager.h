#pragma once

#include "game/core/scene_instance.h"
#include "game/laundry/floor/laundry_floor.h"
#include "game/laundry/floor/laundry_skill_values.h"

namespace quellora {

class BuildItem;

enum class LaundryShiftStateEnum { NotStarted, InProgress, InProgressCloseToFinish, Finished };

/// Runs the shop's working day: opening, closing, and the change to the next morning.
class LaundryManager final : public SceneInstance<LaundryManager>, public LaundryFloor, public LaundrySkillValues {
public:
    /// False in a scene without a shop.
    static bool IsShopOpen();

    void Describe(Fields& fields) override;

    bool IsLaundryOpen() const { return isLaundryOpen; }
    LaundryShiftStateEnum ShiftState() const { return shiftState; }
    /// Doubles every tip until the day change.
    bool IsBoostTipOn() const { return isBoostTipOn; }
    // These two raise their event, also when the value is unchanged.
    void SetLaundryOpen(bool value);
    void SetShiftState(LaundryShiftStateEnum value);
    void SetBoostTipOn(bool value);
    void ToggleLaundryOpen() { SetLaundryOpen(!isLaundryOpen); }

    /// Ignored while open, and in the evening.
    void StartShift();
    /// StartShift, with the notice and the sound that answer the player.
    void OpenShop();
    /// Closes the shop. Runs at every nightfall, also on a day when it never opened.
    void EndShiftResetLaundry();
    /// Asks the player whether to close early.
    void InteractManualEndShift();
    /// Moves the clock to nightfall behind a fade.
    void ManualEndShift();
    /// Changes the day behind a fade. Refused while open, and from midnight to the morning hour.
    bool GoToNextDay();

    Event<bool> OnLaundryOpenStatusChanged;
    Event<LaundryShiftStateEnum> OnShiftStateChanged;

private:
    void OnStart() override;

    Routine SpawnCustAtStartShift();
    /// Keeps the player from moving, looking and acting while a fade lasts.
    static void HoldPlayer(bool isHeld);
    static void TeleportPlayer(const Entity& place);

    // In day_change.cpp.
    void ChangeDay();
    void EndShiftResetAllMachines();
    void EndShiftRemoveBasketFromInventory();
    static void GreetNewDay();

    bool isLaundryOpen = false;
    LaundryShiftStateEnum shiftState = LaundryShiftStateEnum::NotStarted;
    bool isBoostTipOn = false;

    Ref<Entity> playerShiftEndTeleportPos;
    Ref<Entity> playerMorningTeleportPos;
    /// Every kind of basket. None outlasts the day.
    std::vector<Ref<BuildItem>> laundryBasketBuildItemList;
};

} // namespace quellora
