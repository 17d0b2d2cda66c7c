/*
 * Handles the breakdown and the flood that follows if the repair takes too long. InitMalfucntion
 * breaks the machine and arms the flood's delay, and enough wrench hits mend it and disarm the
 * delay. Standing water outlasts the repair and goes only through OnInteractClean. Notices pass
 * through SetNotice, which remembers what this machine has raised so that OnDestroy can lower it.
 */
#include "game/laundry/machines/obstacles/machine_obstacle_manager.h"

#include "engine/audio/audio_source.h"
#include "game/laundry/machines/laundry_machine.h"
#include "game/laundry/machines/obstacles/flooding_obstacle.h"
#include "game/progression/achievements/achievement_manager.h"
#include "game/progression/level/level_xp_manager.h"
#include "game/progression/records/laundry_stat_tracking_system.h"
#include "game/ui/notices/notices.h"
#include "game/ui/tutorials/one_time_pop_up_managers.h"
#include "game/ui/widgets/obstacle_health_indicator.h"

namespace quellora {

REGISTER_COMPONENT(WasherObstacleManager);
REGISTER_COMPONENT(DryerObstacleManager);

void MachineObstacleManager::Describe(Fields& fields) {
    BaseMachineObstacleManager::Describe(fields);
    fields.Required("machine", machine);
    fields.Value("interactCountRequired", interactCountRequired);
    fields.Required("wrenchInteractionTrigger", wrenchInteractionTrigger);
    fields.Required("malfunctionHealthBar", malfunctionHealthBar);
    fields.Required("SFXSource", SFXSource);
    fields.Value("onMalfunctionFix", onMalfunctionFix);
    fields.Required("FloodingObject", FloodingObject);
    fields.Operation("InitMalfucntion", &MachineObstacleManager::InitMalfucntion);
    fields.Operation("OnInteractedFixMalfuntion", &MachineObstacleManager::OnInteractedFixMalfuntion);
    fields.Operation("DisplayRusakHealthBar", &MachineObstacleManager::DisplayRusakHealthBar);
    fields.Operation("TriggerFlooding", &MachineObstacleManager::TriggerFlooding);
    fields.Operation("OnInteractClean", &MachineObstacleManager::OnInteractClean);
}

bool MachineObstacleManager::IsFlooding() const { return FloodingObject->IsActive(); }

void MachineObstacleManager::OnTrigger(MachineObstacleType type) {
    // Tests and claims the flag in one step, so a trigger that arrives during another obstacle is
    // dropped, not queued.
    if (std::exchange(HasActiveObstacle, true)) return;
    if (type == MachineObstacleType::Malfunction) InitMalfucntion();
}

void MachineObstacleManager::InitMalfucntion() {
    // This can be called without OnTrigger, as an exploding bomb does, so it checks for itself; a
    // second call would otherwise wipe the hits made so far.
    if (IsRusak()) return;
    _currentHit = 0;
    malfunctionHealthBar->InitBar();
    wrenchInteractionTrigger->SetActive(true);
    SFXSource->Play();
    machine->InitRusak();
    // Water that is already there needs no new delay.
    if (!IsFlooding()) AddFollowingObstacle(FollowingObstacleType::ObstacleFlooding);
    SetNotice(PermanentNotifyID::ObstacleMachineBroken, true);
    ShowTutorial(OneTimePopUpTypeEnum::ObstacleMesinRusak);
}

// Adds one hit of the given strength and finishes the repair once the total reaches
// interactCountRequired. With 10 required and hits of 4, the totals 4 and 8 only move the bar, and
// 12 completes it. Hits on a working machine are ignored, so the rewards come once per breakdown.
void MachineObstacleManager::OnInteractedFixMalfuntion(int value) {
    if (!IsRusak()) return;
    _currentHit += value;
    malfunctionHealthBar->UpdateBarVisual(value);
    if (_currentHit < interactCountRequired) return;

    malfunctionHealthBar->ShowComplete(true);
    wrenchInteractionTrigger->SetActive(false);
    SFXSource->Stop();
    machine->FixRusak();
    onMalfunctionFix.Invoke();
    HasActiveObstacle = false;
    if (auto* level = LevelXPManager::Existing()) level->AddXP(level->xp_WrenchUsed);
    // A repair in time prevents the flood. Water that is already out isn't touched here.
    RemoveFollowingObstacle(FollowingObstacleType::ObstacleFlooding);
    SetNotice(PermanentNotifyID::ObstacleMachineBroken, false);
    LaundryStatTrackingSystem::Instance()->AddTotalAndDailyStat(LaundryStatTypeEnum::WrenchUsed, 1);
    AchievementManager::Credit(AchievementGroup::UseWrench);
}

void MachineObstacleManager::DisplayRusakHealthBar(bool show) {
    if (IsRusak()) show ? malfunctionHealthBar->ShowBar(false) : malfunctionHealthBar->HideBar(false);
}

void MachineObstacleManager::TriggerFlooding() {
    if (IsFlooding()) return;
    FloodingObject->Activate();
    // Drops a delay that is still running when the flood is started some other way, so it doesn't
    // fire later.
    RemoveFollowingObstacle(FollowingObstacleType::ObstacleFlooding);
    SetNotice(PermanentNotifyID::ObstacleFlooding, true);
    ShowTutorial(OneTimePopUpTypeEnum::ObstacleFlood);
}

void MachineObstacleManager::OnInteractClean() {
    if (!IsFlooding()) return;
    FloodingObject->Deactivate();
    // Deactivate has to come first: it marks the flood as over at once, before the puddle has
    // shrunk, so the machine's layer is chosen anew without it.
    machine->FixFlooding();
    SetNotice(PermanentNotifyID::ObstacleFlooding, false);
    LaundryStatTrackingSystem::Instance()->AddTotalAndDailyStat(LaundryStatTypeEnum::MopUsed, 1);
    AchievementManager::Credit(AchievementGroup::UseMop);
}

// Moves the water only vertically, keeping its place in front of the machine.
void MachineObstacleManager::SetFloodHeight(float worldY) {
    const Vec3 spot = FloodingObject->Position();
    FloodingObject->GetEntity()->SetPosition({spot.x, worldY, spot.z});
}

void MachineObstacleManager::SetNotice(PermanentNotifyID id, bool isRaised) {
    // erase returns how many entries it removed, which tells whether this machine had already
    // raised the notice. Raising it twice gives true and true, so the second call passes nothing
    // on; lowering one that was never raised does nothing either.
    const bool wasRaised = std::erase(raisedNotices, id) > 0;
    if (isRaised) raisedNotices.push_back(id);
    if (isRaised != wasRaised) isRaised ? RaiseCondition(id) : LowerCondition(id);
}

// A machine removed while broken or flooded can't be mended any more, so the notices it still
// holds are lowered here.
void MachineObstacleManager::OnDestroy() {
    for (const PermanentNotifyID id : raisedNotices) LowerCondition(id);
}

} // namespace quellora
