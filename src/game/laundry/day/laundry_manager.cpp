/*
 * Takes the shop through its shift, from opening to the next morning. StartShift opens it and sets
 * InProgress; the clock's OnNightStartEvent leads to EndShiftResetLaundry, which closes it;
 * GoToNextDay then runs ChangeDay behind a fade. ManualEndShift does not close the shop itself but
 * moves the clock to nightfall, so both endings take the same path. The code here changes the open
 * flag and the shift state through their setters, which tell the listeners.
 */
#include "game/laundry/day/laundry_manager.h"

#include "game/core/audio/audio_manager.h"
#include "game/core/clock/day_night_manager.h"
#include "game/core/game_manager.h"
#include "game/items/item_data.h"
#include "game/laundry/customers/customer_spawner_script.h"
#include "game/laundry/day/boost_tip_ui_screen.h"
#include "game/laundry/tables/dirty_laundry_table_script.h"
#include "game/player/player_holds.h"
#include "game/player/player_script.h"
#include "game/progression/adverts/tovanel_ads_manager.h"
#include "game/progression/skills/skill_manager.h"
#include "game/story/chapters/missing/missing_person_system.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/notices/notices.h"
#include "game/ui/screens/game_ui_screens_manager.h"
#include "game/ui/tutorials/one_time_pop_up_managers.h"
#include "game/ui/windows/ui_utility_manager.h"

namespace quellora {

REGISTER_COMPONENT(LaundryManager);

// Can be asked at any time: without a manager the shop counts as closed.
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
    // The clock and the skills are looked up only after GameManager is ready, so nothing is
    // subscribed before that.
    GameManager::WaitUntilInitialize(this, [this] {
        DayNightManager::Instance()->OnNightStartEvent.Add(this, &LaundryManager::EndShiftResetLaundry);
        // Called once directly, because the event below only reports changes made after
        // subscribing.
        RecalculateSkillBuff();
        if (auto* skills = SkillManager::Existing()) {
            skills->OnTotalStatBuffChanged.Add(this, [this] { RecalculateSkillBuff(); });
        }
    });
}

void LaundryManager::SetLaundryOpen(bool value) {
    // Set before the event, so a listener that asks IsShopOpen gets the new value. Setting the
    // same value again notifies again.
    isLaundryOpen = value;
    OnLaundryOpenStatusChanged.Invoke(value);
}

void LaundryManager::SetShiftState(LaundryShiftStateEnum value) {
    shiftState = value;
    OnShiftStateChanged.Invoke(value);
    // Tests the field, not the argument: if a listener has just moved the state on, the newer
    // state decides about the sound.
    if (shiftState == LaundryShiftStateEnum::InProgressCloseToFinish)
        AudioManager::Instance()->PlaySFX("Warning Close");
}

void LaundryManager::SetBoostTipOn(bool value) {
    isBoostTipOn = value;
    // The flag holds even when the screen is not found; only the mark on the HUD is left as it
    // was.
    if (auto* screen = GameUIScreensManager::Find<BoostTipUiScreen>()) screen->SetVisualBoostTipOn(value);
}

void LaundryManager::StartShift() {
    DayNightManager* clock = DayNightManager::Instance();
    // Does nothing when already open, so the opening customers are not sent twice. The moment at
    // which night starts still counts as day; anything later is refused.
    if (isLaundryOpen || clock->timeOfDay > clock->nightStartsDayEnds) return;
    // Comes before the first customers, so that today's cap at the counter already applies to
    // them.
    CustomerSpawnerScript::Instance()->RefreshDayStat();
    if (!QuestManager::InTutorial()) {
        clock->ResetTimingDay();
        // The routine waits half a second before its first customer, and by then the lines below
        // have opened the shop.
        StartRoutine(SpawnCustAtStartShift());
        if (auto* missing = MissingPersonSystem::Existing()) missing->StartShift();
    }
    SetLaundryOpen(true);
    SetShiftState(LaundryShiftStateEnum::InProgress);
    // A player with a running boost is spared this advert, which is why a boost must be granted
    // before the shop opens.
    if (!QuestManager::InTutorial() && !isBoostTipOn)
        TovanelAdsManager::Instance()->ShowInterstitial(AdType::InterstitialOpenShift);
}

void LaundryManager::OpenShop() {
    StartShift();
    // The HUD may still be on its way back from the boost screen.
    ShowForcedNotice("popup-laundry-opened");
    AudioManager::Instance()->PlaySFX("Open Close");
}

Routine LaundryManager::SpawnCustAtStartShift() {
    for (const Ref<DirtyLaundryTableScript>& table : dirtyTableList) {
        // The wait comes before the checks, so each table is judged when its turn comes, and a
        // skipped one still takes its half second. With four tables and the second reserved,
        // customers appear after 0.5, 1.5 and 2 seconds.
        co_await Seconds(0.5f);
        if (!table->GetEntity()->IsActive() || table->isReserved) continue;
        CustomerSpawnerScript* spawner = CustomerSpawnerScript::Instance();
        spawner->SpawnCustomer(table, &spawner->spawnPointsAtOpenLaundry);
    }
}

void LaundryManager::EndShiftResetLaundry() {
    // Closed first and Finished last, so whoever listens for Finished finds the shop closed.
    // Baskets stay where they are until ChangeDay.
    SetLaundryOpen(false);
    CustomerSpawnerScript::Instance()->UsirCustBelomSampe();
    if (auto* missing = MissingPersonSystem::Existing()) missing->EndShift();
    SetShiftState(LaundryShiftStateEnum::Finished);
}

void LaundryManager::InteractManualEndShift() {
    if (!isLaundryOpen) return;
    // Only Yes has a handler here; turning the question down changes nothing in the shift.
    UIUtilityManager::Instance()->ShowPopUpWindow2Btns({.titleStringID = "general-alert",
                                                        .titleColor = Color{1, 0, 0, 1},
                                                        .contentStringID = "popup-manual-end-shift",
                                                        .OnYesBtnClicked = [] { Instance()->ManualEndShift(); },
                                                        .lockInputAndPauseGame = true});
}

void LaundryManager::ManualEndShift() {
    if (!QuestManager::InTutorial()) TovanelAdsManager::Instance()->ShowInterstitial(AdType::InterstitialCloseShift);
    // Called after a fade of 0.75 seconds, when the manager may be gone, so it is held through a
    // Ref and tested.
    const auto skipToNightfall = [self = Ref<LaundryManager>(this)] {
        if (!self) return;
        // The clock's next update closes the shop.
        DayNightManager* clock = DayNightManager::Instance();
        // Moving the clock, instead of calling EndShiftResetLaundry, lets everything that listens
        // for nightfall run as on a normal evening.
        clock->timeOfDay = clock->nightStartsDayEnds;
        if (QuestManager::InTutorial()) TeleportPlayer(*self->playerShiftEndTeleportPos);
        // Sends away those still on the way in at once, without waiting for the clock's next
        // update. EndShiftResetLaundry does it again then.
        CustomerSpawnerScript::Instance()->UsirCustBelomSampe();
    };
    const auto finish = [] {
        // Ends the hold begun in onFadeInStart, so the player stands still through both fades.
        HoldPlayer(false);
        if (QuestManager::InTutorial()) ShowTutorial(OneTimePopUpTypeEnum::Ch0ShiftEndReportTable, {}, {}, true);
    };
    UIUtilityManager::Instance()->FadeTransition({.onFadeInStart = [] { HoldPlayer(true); },
                                                  .onFadeInDone = skipToNightfall,
                                                  .onFadeOutDone = finish,
                                                  .fadeInDur = 0.75f,
                                                  .fadeOutDur = 0.25f});
}

bool LaundryManager::GoToNextDay() {
    const DayNightManager* clock = DayNightManager::Instance();
    // Refused during a shift and while it is still morning time, where ChangeDay leaves the clock.
    if (isLaundryOpen || clock->timeOfDay <= clock->dayStartsNightEnds) return false;
    const auto begin = [] {
        AudioManager::Instance()->PlaySFX("Next Day");
        HoldPlayer(true);
    };
    const auto changeDay = [self = Ref<LaundryManager>(this)] {
        if (self) self->ChangeDay();
    };
    const auto finish = [] {
        // Comes before the test for the manager, so the player is let go even when the manager is
        // gone.
        HoldPlayer(false);
        if (HasInstance()) GreetNewDay();
    };
    UIUtilityManager::Instance()->FadeTransition(
        {.onFadeInStart = begin, .onFadeInDone = changeDay, .onFadeOutDone = finish, .fadeInDur = 1, .fadeOutDur = 1});
    // Tells that the change has begun, not that it is done: ChangeDay runs only after the first
    // fade.
    return true;
}

// Taking and ending the hold share one name, so both shift fades must go through here.
void LaundryManager::HoldPlayer(bool isHeld) { HoldPlayerStill(isHeld, "laundry-shift"); }

void LaundryManager::TeleportPlayer(const Entity& place) {
    // Takes over the place's rotation as well as its position, so the marker also sets which way
    // the player faces. Without a player nothing happens.
    if (auto* player = PlayerScript::Existing()) player->TeleportPlayer(place.Position(), place.Euler());
}

} // namespace quellora
