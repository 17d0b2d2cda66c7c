/*
 * Runs the obstacles peculiar to a coin washer, next to the breakdown that its base class handles.
 * OnTrigger claims HasActiveObstacle and starts one obstacle; the matching handler later undoes
 * it, releases the flag and lowers the notice. Forgotten clothes block the washer at once through
 * IsCantBeUsed, whereas a bomb first reserves it and blocks it when OnBombyFinishWashing is
 * called. The shop's limit of one bomb is a flag on the incidents' manager, and holdsShopBomb
 * records whether this washer is the one that set it.
 */
#include "game/laundry/machines/obstacles/auto_washer_obstacle_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/base/random.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "game/core/audio/audio_manager.h"
#include "game/events/incidents/event_manager.h"
#include "game/items/item_data.h"
#include "game/laundry/customers/automating_washer_customer_script.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/laundry/machines/automatic_washing_machine_pickable_script.h"
#include "game/laundry/machines/machine_user.h"
#include "game/laundry/machines/obstacles/bomby_bomb.h"
#include "game/progression/achievements/achievement_manager.h"
#include "game/progression/level/level_xp_manager.h"
#include "game/progression/records/laundry_stat_tracking_system.h"
#include "game/story/dialogue/quest_dialog_script.h"
#include "game/ui/notices/notices.h"
#include "game/ui/tutorials/one_time_pop_up_managers.h"

namespace quellora {

REGISTER_COMPONENT(AutoWasherObstacleInteract);
REGISTER_COMPONENT(AutoWasherObstacleManager);

void LeftClothesVisual::Describe(Fields& fields) {
    fields.Required("model", model);
    fields.Required("buildItem", buildItem);
}

void AutoWasherObstacleManager::Describe(Fields& fields) {
    MachineObstacleManager::Describe(fields);
    fields.Value("leftBehindClothesList", leftBehindClothesList);
    fields.Required("takeInteract", takeInteract);
    fields.Required("visualPosition", visualPosition);
    fields.Required("customerStuckPos", customerStuckPos);
    fields.Required("interactCustomer", interactCustomer);
    fields.Required("dialogScript", dialogScript);
    fields.Required("custStuckAudioSource", custStuckAudioSource);
    fields.Value("custStuckMaleSfxId", custStuckMaleSfxId);
    fields.Value("custStuckFemaleSfxId", custStuckFemaleSfxId);
    fields.Required("defuseInteract", defuseInteract);
    fields.Value("detonateDuration", detonateDuration);
    fields.Required("bomb", bomb);
    fields.Operation("OnInteractBajuKetinggalan", &AutoWasherObstacleManager::OnInteractBajuKetinggalan);
    fields.Operation("OnInteractCustomerStuck", &AutoWasherObstacleManager::OnInteractCustomerStuck);
    fields.Operation("IsLoved", &AutoWasherObstacleManager::IsLoved);
    fields.Operation("OnBombyFinishWashing", &AutoWasherObstacleManager::OnBombyFinishWashing);
    fields.Operation("OnInteractBomb", &AutoWasherObstacleManager::OnInteractBomb);
}

// The base class knows its machine just as a LaundryMachine. The cast is to a reference, so it
// throws std::bad_cast when this manager sits on another kind of machine.
AutomaticWashingMachinePickableScript& AutoWasherObstacleManager::CoinWasher() const {
    return dynamic_cast<AutomaticWashingMachinePickableScript&>(*machine);
}

void AutoWasherObstacleManager::OnTrigger(MachineObstacleType type) {
    // Both refusals come before the flag is claimed, so a bomb turned down because another washer
    // has one leaves this machine free for a different obstacle.
    if (HasActiveObstacle || (type == MachineObstacleType::CustomerBomby && HasActiveBombyObstacle())) return;
    HasActiveObstacle = true;
    switch (type) {
    case MachineObstacleType::BajuKetinggalan: return LeaveClothes();
    case MachineObstacleType::Malfunction: return InitMalfucntion();
    case MachineObstacleType::CustomerStuck: TrapCustomer(); return interactCustomer->SetActive(true);
    case MachineObstacleType::CustomerBomby:
        // This step only reserves the washer and takes the shop's single bomb slot. IsCantBeUsed
        // is left alone, and the bomb itself appears in OnBombyFinishWashing.
        CoinWasher().IsReservedByBomby = true;
        SetShopBomb(true);
        return;
    }
}

bool AutoWasherObstacleManager::IsBajuKetinggalan() const { return takeInteract->GetEntity()->IsActiveSelf(); }

void AutoWasherObstacleManager::LeaveClothes() {
    CoinWasher().IsCantBeUsed = true;
    takeInteract->SetActive(true);
    // With an empty list the obstacle still starts, but no model is shown and _currentVisual has
    // no item, so the player clears it and receives nothing.
    if (!leftBehindClothesList.empty()) {
        _currentVisual = Random().Pick(leftBehindClothesList);
        Instantiate(_currentVisual.model.Get(), visualPosition.Get());
    }
    SetNotice(PermanentNotifyID::ObstacleBajuKetinggalan, true);
    ShowTutorial(OneTimePopUpTypeEnum::ObstacleBajuKetinggalan);
    if (auto* shop = LaundryManager::Existing()) shop->OnBajuKetinggalan.Invoke(machine->GetEntity());
}

void AutoWasherObstacleManager::OnInteractBajuKetinggalan() {
    // The clothes are checked first, so a player with full hands gets the refusal notice only when
    // there is something to take.
    if (!IsBajuKetinggalan() || !machine_user::RequireEmptyHand()) return;
    // Has to come before ClearClothes, which empties _currentVisual and with it the item to hand
    // over.
    if (_currentVisual.buildItem) machine_user::PutInHand(_currentVisual.buildItem, {});
    ClearClothes();
    if (auto* shop = LaundryManager::Existing()) shop->OnBajuKetinggalanCleared.Invoke(machine->GetEntity());
}

// Staff need no empty hand and the item goes to nobody, but the XP and the statistic are credited
// as for the player, because ClearClothes does both.
void AutoWasherObstacleManager::StaffCleanBajuKetinggalan() {
    if (IsBajuKetinggalan()) ClearClothes();
}

void AutoWasherObstacleManager::ClearClothes() {
    CoinWasher().IsCantBeUsed = false;
    takeInteract->SetActive(false);
    // Whatever hangs under visualPosition is destroyed, so nothing permanent may be parented
    // there.
    for (Entity* shown : visualPosition->Children()) shown->Destroy();
    _currentVisual = {};
    HasActiveObstacle = false;
    if (auto* level = LevelXPManager::Existing()) level->AddXP(level->xp_BajuKetinggalanSolved);
    LaundryStatTrackingSystem::Instance()->AddTotalAndDailyStat(LaundryStatTypeEnum::LeftoverClothesCleaned, 1);
    SetNotice(PermanentNotifyID::ObstacleBajuKetinggalan, false);
}

// customerStuck holds the latest user whether trapped or not, so the customer's own state has to
// decide.
bool AutoWasherObstacleManager::IsCustomerStuck() const { return customerStuck && customerStuck->IsStuck(); }

// Moves the machine's latest user to the stuck position, starts a call for help that fits the
// customer's gender, and blocks the washer with its door open. OnDialogueDoneCustomerStuck takes
// all of this back.
void AutoWasherObstacleManager::TrapCustomer() {
    if (!customerStuck) return;
    customerStuck->GetEntity()->SetPose(customerStuckPos->Position(), customerStuckPos->Rotation());
    customerStuck->CustomerStuck();
    const AudioData* callForHelp = AudioManager::Instance()->GetSFXAudioData(
        customerStuck->gender == Gender::Male ? custStuckMaleSfxId : custStuckFemaleSfxId);
    if (!callForHelp) return;
    custStuckAudioSource->clip = callForHelp->GetSoundClip();
    custStuckAudioSource->volume = callForHelp->GetVolume();
    custStuckAudioSource->pitch = callForHelp->GetPitch();
    machine->GetEntity()->SetLayer(LaundryMachine::kBusyLayer);
    custStuckAudioSource->SetActive(true);
    CoinWasher().IsCantBeUsed = true;
    machine->SetDoorOpen(true);
    SetNotice(PermanentNotifyID::ObstacleCustomerStuck, true);
}

void AutoWasherObstacleManager::OnInteractCustomerStuck() {
    // The same callback serves both outcomes, so the customer is freed even when there is no
    // cutscene to play.
    const auto done = [this] { OnDialogueDoneCustomerStuck(); };
    dialogScript->StartRandomStartingCutscene({.OnNoCutscene = done, .OnCutsceneFinish = done});
}

// Ends the obstacle once the talk is over. The customer is released before FixCustStuck is called
// on the washer, so by then the customer has already been told to leave the stuck state. The mood
// passed on is the one that the dialogues set through IsLoved.
void AutoWasherObstacleManager::OnDialogueDoneCustomerStuck() {
    CoinWasher().IsCantBeUsed = false;
    interactCustomer->SetActive(false);
    HasActiveObstacle = false;
    if (customerStuck) {
        customerStuck->RevertStuck();
        customerStuck->Loved(isLoved);
    }
    custStuckAudioSource->SetActive(false);
    SetNotice(PermanentNotifyID::ObstacleCustomerStuck, false);
    CoinWasher().FixCustStuck();
    machine->SetDoorOpen(false);
}

bool AutoWasherObstacleManager::HasActiveBombyObstacle() {
    const auto* incidents = events::EventManager::Existing();
    return incidents && incidents->HasActiveBombyObstacle;
}

// Writes the shop-wide flag and this washer's own record together. If washer A has the bomb, B
// reads true from HasActiveBombyObstacle and refuses one, but B's holdsShopBomb stays false, so
// removing B doesn't release A's claim.
void AutoWasherObstacleManager::SetShopBomb(bool isOut) {
    holdsShopBomb = isOut;
    if (auto* incidents = events::EventManager::Existing()) incidents->HasActiveBombyObstacle = isOut;
}

// A machine taken away with its bomb still out would otherwise keep every other machine from ever getting one.
void AutoWasherObstacleManager::OnDestroy() {
    if (holdsShopBomb) SetShopBomb(false);
    // The base class still has to lower the notices that this machine has raised.
    MachineObstacleManager::OnDestroy();
}

// Turns the reservation into a live bomb. ClearBomb is handed over as the callback for when the
// time runs out, which with the default detonateDuration is 30 seconds from here.
void AutoWasherObstacleManager::OnBombyFinishWashing() {
    CoinWasher().IsCantBeUsed = true;
    defuseInteract->SetActive(true);
    bomb->InitializeBomb(detonateDuration, this, [this] { ClearBomb(); });
    SetNotice(PermanentNotifyID::ObstacleBomby, true);
}

void AutoWasherObstacleManager::OnInteractBomb() {
    // A bomb that has gone off or was already defused no longer ticks, so a late or repeated
    // interaction earns no XP, statistic or achievement.
    if (!bomb->IsTicking()) return;
    ClearBomb();
    // Zeroes the countdown, so the callback given to InitializeBomb isn't run for a defused bomb.
    bomb->ResetBomb();
    if (auto* level = LevelXPManager::Existing()) level->AddXP(level->xp_BombySolved);
    LaundryStatTrackingSystem::Instance()->AddTotalAndDailyStat(LaundryStatTypeEnum::BombyCleared, 1);
    AchievementManager::Credit(AchievementGroup::BombDefuser);
}

// Shared by defusing and detonation, which is why the rewards are in OnInteractBomb and not here.
// It gives back the reservation, the shop's bomb slot and the obstacle flag together; leaving out
// the slot would keep bombs from the other washers.
void AutoWasherObstacleManager::ClearBomb() {
    CoinWasher().IsReservedByBomby = false;
    SetShopBomb(false);
    HasActiveObstacle = false;
    CoinWasher().IsCantBeUsed = false;
    defuseInteract->SetActive(false);
    SetNotice(PermanentNotifyID::ObstacleBomby, false);
}

} // namespace quellora
