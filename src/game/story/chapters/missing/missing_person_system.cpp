/*
 * Shows one missing person's poster and stages that person's single appearance. Reading the poster
 * arms the system, the next StartShift begins a countdown, and OnUpdate ends it by spawning the
 * person, who walks in, waits, and runs off when the player comes near. NextDay then counts days
 * until a new person is drawn. The index and day count are saved as numbers and the two flags as
 * strings, so progress survives a load. One index picks the template, the street poster and the
 * page, so those lists must keep the same order.
 */
#include "game/story/chapters/missing/missing_person_system.h"

#include "engine/base/random.h"
#include "engine/navigation/nav_agent.h"
#include "engine/scene/templates.h"
#include "engine/timing/clock.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/collections.h"
#include "game/core/game_manager.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/save/offline_data_manager.h"
#include "game/story/characters/npc_animator_controller_script.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/notices/notices.h"
#include "game/ui/screens/game_ui_screens_manager.h"

namespace quellora {
namespace {

constexpr int kLastAvoidancePriority = 98;
constexpr float kIdleHeight = 0.25f;

OfflineDataManager& Store() { return *OfflineDataManager::Instance(); }
std::vector<std::string>& Flags() { return Store().slot.genericSavedStringList; }

// A flag is true when its string is in the saved list. Setting it twice adds it once, and clearing
// it removes every copy.
void SetFlag(std::string_view flag, bool isSet) {
    if (isSet) {
        AddOnce(Flags(), std::string(flag));
    } else {
        std::erase(Flags(), flag);
    }
}

/// Halves go to the even neighbour.
int LoadWhole(std::string_view key) { return static_cast<int>(std::nearbyint(Store().LoadGenericFloatWithId(key))); }

// Null when the list is empty or the entry drawn is unset, so callers must test the result.
Entity* AnyOf(const std::vector<Ref<Entity>>& places) {
    if (places.empty()) return nullptr;
    // The upper bound is left out: three places give an index from 0 to 2.
    return places[Random().Range(0, static_cast<int>(places.size()))].Get();
}

} // namespace

REGISTER_COMPONENT(MissingPersonSystem);
REGISTER_COMPONENT(MissingPersonNPC);
REGISTER_COMPONENT(MissingPersonPosterInteractScript);
REGISTER_COMPONENT(MissingPersonPosterUI);

void MissingPersonSystem::Describe(Fields& fields) {
    using Self = MissingPersonSystem;
    fields.Required("npcSpawnPos", npcSpawnPos);
    fields.Required("npcDespawnPos", npcDespawnPos);
    fields.Required("npcIdlePos", npcIdlePos);
    fields.Required("npcPrefabs", npcPrefabs);
    fields.Required("posterInteraction", posterInteraction);
    fields.Value("spawnDurAfterStartShift", spawnDurAfterStartShift);
    fields.Value("dayForChangePoster", dayForChangePoster);
    fields.Operation("StartShift", &Self::StartShift);
    fields.Operation("EndShift", &Self::EndShift);
    fields.Operation("NextDay", &Self::NextDay);
    fields.Operation("SpawnNPC", &Self::SpawnNPC);
}

void MissingPersonSystem::OnStart() {
    // Saved values are read only once the game manager is ready; until then CurrPersonIdx answers
    // -1.
    GameManager::WaitUntilInitialize(this, [this] { Initialize(); });
}

void MissingPersonSystem::Initialize() {
    currPersonIdx = LoadWhole(kPersonIdxKey);
    // No person yet is -1. One below that names no template at all and is drawn again like none; one beyond the last
    // is kept: no world poster shows it, the poster screen shows the last page and the last person comes.
    if (currPersonIdx < 0) currPersonIdx = -1;
    dayCount = LoadWhole(kDayCountKey);
    hasInteractPoster = Contains(Flags(), kHasInteractPosterFlag);
    hasSpawned = Contains(Flags(), kHasSpawnedFlag);
    // A draw happens only when no person is stored, so the same one stays on the poster from load
    // to load. It comes before the poster is set, which needs the final index.
    if (currPersonIdx == -1) DrawPerson();
    if (posterInteraction) posterInteraction->SetPosterObjects(currPersonIdx);
}

void MissingPersonSystem::DrawPerson() {
    // Without templates the index stays -1, which shows no poster and spawns nobody.
    currPersonIdx = PersonCount() > 0 ? Random().Range(0, PersonCount()) : -1;
    Store().SaveGenericFloatWithId(kPersonIdxKey, static_cast<float>(currPersonIdx));
}

void MissingPersonSystem::PosterInteracted() {
    if (hasInteractPoster) return;
    hasInteractPoster = true;
    SetFlag(kHasInteractPosterFlag, true);
}

void MissingPersonSystem::StartShift() {
    // Reading the poster only sets a flag, so a poster read in the middle of a shift takes effect
    // at the next StartShift.
    if (hasInteractPoster && !hasSpawned) isTimerCounting = true;
}

void MissingPersonSystem::EndShift() {
    isTimerCounting = false;
    // Waiting does not carry over: with the default of 120, a shift that ends at 80 leaves the
    // next one the full 120 to count.
    timer = 0;
}

void MissingPersonSystem::OnUpdate() {
    if (!isTimerCounting) return;
    timer += Time().Delta();
    if (timer < spawnDurAfterStartShift) return;
    // Switched off before the spawn, so one countdown leads to one spawn.
    isTimerCounting = false;
    SpawnNPC();
}

void MissingPersonSystem::SpawnNPC() {
    // Marked and saved before anything can fail. The appearance counts as used, and the days start
    // counting, even if no person ends up in the scene.
    hasSpawned = true;
    SetFlag(kHasSpawnedFlag, true);
    dayCount = 0;
    Store().SaveGenericFloatWithId(kDayCountKey, 0);

    const Entity* spawnPoint = AnyOf(npcSpawnPos);
    // Lowered for this spawn only: the stored index stays as it was.
    if (currPersonIdx >= PersonCount()) currPersonIdx = PersonCount() - 1;
    // With no templates the index is -1 by now, and the test for it must stand before npcPrefabs
    // is indexed.
    if (!spawnPoint || currPersonIdx < 0 || !npcPrefabs[currPersonIdx]) return;
    InstantiateAsync(this, npcPrefabs[currPersonIdx], spawnPoint->Position(), spawnPoint->Rotation(),
                     [this](Entity* person) {
                         // This runs after the template has loaded, when the shop may have closed,
                         // so the conditions are checked now and the new person is destroyed if
                         // one fails.
                         const LaundryManager* laundry = LaundryManager::Existing();
                         Entity* idlePos = AnyOf(npcIdlePos);
                         Entity* exitPos = AnyOf(npcDespawnPos);
                         auto* npc = person->Get<MissingPersonNPC>();
                         if (!laundry || !laundry->IsLaundryOpen() || !npc || !idlePos || !exitPos) {
                             person->Destroy();
                             return;
                         }
                         person->SetParent(entity);
                         npc->Spawned(*idlePos, *exitPos);
                     });
}

void MissingPersonSystem::DespawnNPC(MissingPersonNPC& npc) { npc.GetEntity()->Destroy(); }

void MissingPersonSystem::NextDay() {
    // Days count from the appearance, not from the reading of the poster.
    if (!hasSpawned) return;
    ++dayCount;
    Store().SaveGenericFloatWithId(kDayCountKey, static_cast<float>(dayCount));
    // SpawnNPC sets the count to 0, so with the default of 5 the fifth call after it changes the
    // poster. The count is left at 5 and ignored until the next spawn clears it.
    if (dayCount < dayForChangePoster) return;
    hasInteractPoster = false;
    hasSpawned = false;
    SetFlag(kHasInteractPosterFlag, false);
    SetFlag(kHasSpawnedFlag, false);
    DrawPerson();
    if (posterInteraction) posterInteraction->SetPosterObjects(currPersonIdx);
}

void MissingPersonNPC::Describe(Fields& fields) {
    WalkingCharacter::Describe(fields);
    fields.Value("audioSource", audioSource);
    fields.Required("playerDetectionTrigger", playerDetectionTrigger);
    fields.Operation("PlayerEnterTrigger", &MissingPersonNPC::PlayerEnterTrigger);
    // For the scene's own moves: its cut-scenes, signals and events.
    fields.Operation("SetNavPath", [this](WalkingRoute& route) { SetNavPath(route); });
    fields.Operation("TeleportToPos", [this](Entity& place) { TeleportToPos(place); });
    fields.Operation("RotateToFaceDirection", [this](Entity& other) { RotateToFaceDirection(other); });
    fields.Operation("DisableNavAgentAvoidance", [this] { DisableNavAgentAvoidance(); });
    fields.Operation("EnableNavAgentAvoidance", [this] { EnableNavAgentAvoidance(); });
}

void MissingPersonNPC::OnCreate() {
    WalkingCharacter::OnCreate();
    // The + 1 lets 98 itself be drawn, as the upper bound is left out.
    nmAgent->avoidancePriority = Random().Range(0, kLastAvoidancePriority + 1);
    // Off until the person stands idle, so that walking past them on their way in does not set
    // them running.
    if (playerDetectionTrigger) playerDetectionTrigger->SetActive(false);
}

void MissingPersonNPC::Spawned(Entity& idlePos, Entity& despawnPoint) {
    _fsm.Initialize({
        {MissingPersonState::WalkToIdle, {.OnUpdate = [this] { UpdateWalkToIdle(); }}},
        {MissingPersonState::Idle, {.OnEnter = [this] { IdleEnter(); }, .OnExit = [this] { IdleExit(); }}},
        {MissingPersonState::WalkToDespawn, {.OnUpdate = [this] { UpdateWalkToDespawn(); }}},
    });
    if (audioSource) audioSource->SetActive(true);
    idlePosTarget = &idlePos;
    despawnPos = &despawnPoint;
    // The walk aims 0.25 above the marker; the snap on arrival uses no offset and settles the
    // person on the marker itself.
    SetDestinationToTarget(idlePos.Position() + Vec3(0, kIdleHeight, 0), {.isRandomAnim = false});
    _fsm.ChangeState(MissingPersonState::WalkToIdle);
}

void MissingPersonNPC::OnUpdate() {
    // The states are filled in by Spawned, so a person placed without that call does nothing here.
    if (_fsm.StateInitialized) _fsm.Update();
}

void MissingPersonNPC::UpdateWalkToIdle() {
    if (!CheckArrival(Measure::InSpace)) return;
    if (idlePosTarget) SnapToPosition(*idlePosTarget, Vec3(0), TWEEN_TO_IDLE_POS);
    StopMoving();
    _fsm.ChangeState(MissingPersonState::Idle);
}

void MissingPersonNPC::IdleEnter() { playerDetectionTrigger->SetActive(true); }

void MissingPersonNPC::PlayerEnterTrigger() {
    // Only an idle person with an exit can be startled. Further enters during the run are ignored,
    // so the run is not started again.
    if (!_fsm.StateInitialized || _fsm.currentstate != MissingPersonState::Idle || !despawnPos) return;
    SetDestinationToTarget(despawnPos->Position(), {.isRunning = true});
    // Leaving Idle runs IdleExit, which turns off the trigger and the person's sound and plays the
    // sting.
    _fsm.ChangeState(MissingPersonState::WalkToDespawn);
}

void MissingPersonNPC::IdleExit() {
    playerDetectionTrigger->SetActive(false);
    if (audioSource) audioSource->SetActive(false);
    AudioManager::Instance()->PlaySFXAtPoint("Horror Sting", Position());
}

void MissingPersonNPC::UpdateWalkToDespawn() {
    if (!despawnPos) return;
    // Read again at each update, so that the target follows an exit that moves.
    target = despawnPos->Position();
    if (!CheckArrival(Measure::InSpace)) return;
    StopRerouting();
    if (audioSource) audioSource->SetActive(false);
    if (auto* system = MissingPersonSystem::Existing()) {
        system->DespawnNPC(*this);
    } else {
        entity->Destroy();
    }
}

void MissingPersonPosterInteractScript::Describe(Fields& fields) {
    TriggerEventBaseClass::Describe(fields);
    fields.Required("posterObjects", posterObjects);
    fields.Operation("SetPosterObjects", &MissingPersonPosterInteractScript::SetPosterObjects);
}

void MissingPersonPosterInteractScript::SetPosterObjects(int idx) {
    for (std::size_t i = 0; i < posterObjects.size(); ++i) {
        // An index outside the list, such as -1 for no person, matches nothing and hides every
        // sheet.
        if (posterObjects[i]) posterObjects[i]->SetActive(static_cast<int>(i) == idx);
    }
}

void MissingPersonPosterInteractScript::OnExecute() {
    // Returns before the poster counts as read, so looking at it during the tutorial does not arm
    // the appearance.
    if (QuestManager::InTutorial()) return ShowNotice("finish-tutorial-first");
    if (auto* system = MissingPersonSystem::Existing()) system->PosterInteracted();
    GameUIScreensManager::Instance()->OpenMissingPersonScreen();
}

void MissingPersonPosterUI::Describe(Fields& fields) {
    UIScreen::Describe(fields);
    fields.Required("pages", pages);
    fields.Operation("SetPage", &MissingPersonPosterUI::SetPage);
}

void MissingPersonPosterUI::OpenMenu() {
    UIScreen::OpenMenu();
    const auto* system = MissingPersonSystem::Existing();
    SetPage(system ? system->CurrPersonIdx() : 0);
}

void MissingPersonPosterUI::SetPage(int idx) {
    // Limited at the top only: with 5 pages, 7 becomes 4, while -1 stays as it is and shows no
    // page.
    const int shown = std::min(idx, static_cast<int>(pages.size()) - 1);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (pages[i]) pages[i]->SetActive(static_cast<int>(i) == shown);
    }
}

} // namespace quellora
