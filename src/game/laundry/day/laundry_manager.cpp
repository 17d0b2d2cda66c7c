#include "game/laundry/day/laundry_manager.h"

#include "game/core/audio/audio_manager.h"
#include "game/core/clock/day_night_manager.h"
#include "game/core/game_manager.h"
#include "game/items/item_data.h"
#include "game/progression/skills/skill_manager.h"

namespace quellora {

REGISTER_COMPONENT(LaundryManager);

bool LaundryManager::IsShopOpen() { return HasInstance() && Existing()->isLaundryOpen; }

void LaundryManager::Describe(Fields& fields) {
    LaundryFloor::Describe(fields);
    fields.Value("isLaundryOpen", isLaundryOpen);
    fields.Value("shiftState", shiftState);
    fields.Value("isBoostTipOn", isBoostTipOn);
    fields.Value("playerShiftEndTeleportPos", playerShiftEndTeleportPos);
    fields.Value("playerMorningTeleportPos", playerMorningTeleportPos);
    fields.Value("laundryBasketBuildItemList", laundryBasketBuildItemList);
    fields.Value("OnLaundryOpenStatusChanged", OnLaundryOpenStatusChanged);
    fields.Value("OnShiftStateChanged", OnShiftStateChanged);
    fields.Operation("ToggleLaundryOpen", &LaundryManager::ToggleLaundryOpen);
    fields.Operation("StartShift", &LaundryManager::StartShift);
    fields.Operation("ManualEndShift", &LaundryManager::ManualEndShift);
    fields.Operation("GoToNextDay", &LaundryManager::GoToNextDay);
}

void LaundryManager::OnStart() {
    GameManager::WaitUntilInitialize(this, [this] {
        DayNightManager::Instance()->OnNightStartEvent.Add(this, &LaundryManager::EndShiftResetLaundry);
        RecalculateSkillBuff();
        if (auto* skills = SkillManager::Existing()) {
            skills->OnTotalStatBuffChanged.Add(this, [this] { RecalculateSkillBuff(); });
        }
    });
}

void LaundryManager::SetLaundryOpen(bool value) {
    isLaundryOpen = value;
    OnLaundryOpenStatusChanged.Invoke(value);
}

void LaundryManager::SetShiftState(LaundryShiftStateEnum value) {
    shiftState = value;
    OnShiftStateChanged.Invoke(value);
    if (shiftState == LaundryShiftStateEnum::InProgressCloseToFinish)
        AudioManager::Instance()->PlaySFX("Warning Close");
}

void LaundryManager::SetBoostTipOn(bool value) {
    isBoostTipOn = value;
    // TODO(BoostTipUiScreen): SetVisualBoostTipOn.
}

void LaundryManager::StartShift() {
    DayNightManager* clock = DayNightManager::Instance();
    if (isLaundryOpen || clock->timeOfDay > clock->nightStartsDayEnds) return;
    // TODO(CustomerSpawnerScript): RefreshDayStat.
    // TODO(QuestManager): in the tutorial the clock stays as it is and nobody comes.
    clock->ResetTimingDay();
    StartRoutine(SpawnCustAtStartShift());
    // TODO(MissingPersonSystem): StartShift, outside the tutorial.
    SetLaundryOpen(true);
    SetShiftState(LaundryShiftStateEnum::InProgress);
    // TODO(TovanelAdsManager): outside the tutorial and without the boost, ShowInterstitial(InterstitialOpenShift).
}

Routine LaundryManager::SpawnCustAtStartShift() {
    // TODO(CustomerSpawnerScript): one customer for each free table, half a second apart.
    co_return;
}

void LaundryManager::EndShiftResetLaundry() {
    SetLaundryOpen(false);
    // TODO(CustomerSpawnerScript): UsirCustBelomSampe.
    // TODO(MissingPersonSystem): EndShift.
    SetShiftState(LaundryShiftStateEnum::Finished);
}

void LaundryManager::InteractManualEndShift() {
    // TODO(UIUtilityManager): while open, ask "popup-manual-end-shift" before ManualEndShift.
}

void LaundryManager::ManualEndShift() {
    // TODO(UIUtilityManager): behind a fade.
    DayNightManager* clock = DayNightManager::Instance();
    clock->timeOfDay = clock->nightStartsDayEnds;
}

void LaundryManager::GoToNextDay() {
    const DayNightManager* clock = DayNightManager::Instance();
    if (isLaundryOpen || clock->timeOfDay <= clock->dayStartsNightEnds) return;
    // TODO(UIUtilityManager): behind a fade.
    ChangeDay();
}

} // namespace quellora
