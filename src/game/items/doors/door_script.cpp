/*
 * Runs a door from the people in its trigger volumes. The volumes report to `TriggerEnter` and
 * `TriggerExit`, which keep `peopleList` and ask for opening or closing; `Swing` carries out a
 * change of state by driving the animators and suspending the colliders. `OnUpdate` repeats the
 * last request once after a quiet spell. Two separate locks exist: `close` follows quests and
 * makes the door ignore its volumes, while `isLocked` goes with switching the volumes off.
 */
#include "game/items/doors/door_script.h"

#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/collections.h"
#include "game/core/entity_enum_flag.h"
#include "game/core/game_manager.h"
#include "game/items/doors/on_automatic_door.h"
#include "game/save/offline_data_manager.h"
#include "game/story/quests/quest_manager.h"

namespace quellora {
namespace {

// Seconds the colliders stay off when the fail-safe repeats an opening, in place of
// `delayToEnableCollider`.
constexpr float kFailSafeColliderDelay = 1.05f;

const Quest_Data* SavedQuest(const std::string& questID) {
    return FindBy(OfflineDataManager::Instance()->slot.questDataList, &Quest_Data::questID, questID);
}

} // namespace

REGISTER_COMPONENT(DoorScript);

void DoorScript::Describe(Fields& fields) {
    fields.Value("onAutomaticDoor", onAutomaticDoor);
    fields.Value("additionalDoorCollider", additionalDoorCollider);
    fields.Value("animators", animators);
    fields.Value("colliders", colliders);
    fields.Value("isUsingCollider", isUsingCollider);
    fields.Value("delayToEnableCollider", delayToEnableCollider);
    fields.Value("openAnimationName", openAnimationName);
    fields.Value("closeAnimationName", closeAnimationName);
    fields.Value("questIDToUnlockDoor", questIDToUnlockDoor);
    fields.Value("questIDToLockDoor", questIDToLockDoor);
    fields.Value("sfxName", sfxName);
    fields.Value("useFailSafe", useFailSafe);
    fields.Value("timerFailSafe", timerFailSafe);
    fields.Operation("OpenDoor", &DoorScript::OpenDoor);
    fields.Operation("CloseDoor", &DoorScript::CloseDoor);
    fields.Operation("PlaySFX", [this] { PlaySFX(); });
    fields.Operation("CloseAndDisableDoor", &DoorScript::CloseAndDisableDoor);
    fields.Operation("EnableDoor", &DoorScript::EnableDoor);
}

// Without a game manager `Init` never runs, so the door does not listen to its volumes.
void DoorScript::OnStart() {
    if (GameManager::HasInstance()) GameManager::WaitUntilInitialize(this, [this] { Init(); });
}

void DoorScript::Init() {
    for (OnAutomaticDoor* volume : Volumes()) {
        // Both handlers are virtual, so a derived door's overrides receive these events.
        volume->TriggerEnterEvent.Add(this, &DoorScript::TriggerEnter);
        volume->TriggerExitEvent.Add(this, &DoorScript::TriggerExit);
    }
    peopleList.clear();
    close = false;
    isOpen = false;
    CheckQuests();
}

// An unlock quest that is missing from the save counts as unclaimed and keeps the door shut. The
// lock quest is looked at second and, if saved, has the last word on `close`.
void DoorScript::CheckQuests() {
    if (!questIDToUnlockDoor.empty()) {
        const Quest_Data* key = SavedQuest(questIDToUnlockDoor);
        close = !key || !key->isClaimed;
    }
    if (const Quest_Data* lock = questIDToLockDoor.empty() ? nullptr : SavedQuest(questIDToLockDoor))
        close = lock->isClaimed;
    QuestManager* quests = QuestManager::Existing();
    // Listening is needed only while the unlock quest is still to be claimed.
    if (!quests || questIDToUnlockDoor.empty() || quests->IsCompletedQuestClaimed(questIDToUnlockDoor)) return;
    quests->OnQuestClaimed.Add(this, [this](const std::string& id) {
        if (id != questIDToUnlockDoor) return;
        close = false;
        QuestManager::Instance()->OnQuestClaimed.Remove(this);
    });
}

// Someone who comes in while `close` is set is not listed, so lifting the lock does not open the
// door for them; they have to enter again.
void DoorScript::TriggerEnter(Entity* person) {
    if (close || !EntityEnumFlag::Has(person, EntityEnum::CanOpenDoor)) return;
    AddOnce(peopleList, person);
    OpenDoor();
}

void DoorScript::TriggerExit(Entity* person) {
    if (close) return;
    std::erase(peopleList, person);
    if (!IsSomeoneInside()) CloseDoor();
}

bool DoorScript::IsSomeoneInside() {
    // Someone who is destroyed or switched off in the doorway never reports leaving.
    std::erase_if(peopleList, [](const Entity* person) { return !person || !person->IsActive(); });
    return !peopleList.empty();
}

// Repeating the current state does nothing, so a second person entering does not restart the
// animation. `isOpen` and `lastAnimationName` are set before `TriggerAnimators`, which reads both.
// Without animators the name stays empty, and that also keeps the fail-safe from running.
void DoorScript::Swing(bool open) {
    if (isOpen == open) return;
    isOpen = open;
    if (!animators.empty()) lastAnimationName = open ? openAnimationName : closeAnimationName;
    TriggerAnimators();
    SuspendColliders(delayToEnableCollider);
    if (useFailSafe) handleFailSafe = true;
}

void DoorScript::TriggerAnimators() {
    for (Animator* animator : animators) {
        // The opposite request may still be waiting, and would undo this one.
        animator->ResetTrigger(isOpen ? "close" : "open");
        // An animator already in the wanted state would keep the trigger pending, so it is left
        // out. With no animation name to compare, the trigger is set regardless.
        if (lastAnimationName.empty() || !animator->IsInState(lastAnimationName))
            animator->SetTrigger(isOpen ? "open" : "close");
    }
}

void DoorScript::SetCollidersEnabled(bool enabled) {
    for (const Ref<Collider>& collider : colliders) collider->SetEnabled(enabled);
}

// The timer brings the colliders back only if `isUsingCollider` is set.
void DoorScript::SuspendColliders(float seconds) {
    SetCollidersEnabled(false);
    if (isUsingCollider) After(seconds, [this] { SetCollidersEnabled(true); });
}

void DoorScript::OnUpdate() {
    // The wait pauses while someone is listed and resumes afterwards; it does not start again from
    // zero.
    if (lastAnimationName.empty() || !handleFailSafe || !peopleList.empty()) return;
    if (counterFailSafe < timerFailSafe) {
        counterFailSafe += Time().Delta();
        return;
    }
    TriggerAnimators();
    if (isOpen) {
        SuspendColliders(kFailSafeColliderDelay);
    } else {
        SetCollidersEnabled(true);
    }
    // Cleared so that one swing gets at most one repeat; the next `Swing` arms it again.
    handleFailSafe = false;
    counterFailSafe = 0;
}

// `Swing` makes no sound of its own; the caller decides when this is played.
void DoorScript::PlaySFX() const {
    if (!sfxName.empty()) AudioManager::Instance()->PlaySFX(sfxName);
}

// Builds a fresh list with the main volume first. Empty entries are dropped, so callers can use
// each volume without checking.
std::vector<Ref<OnAutomaticDoor>> DoorScript::Volumes() const {
    std::vector<Ref<OnAutomaticDoor>> volumes = additionalDoorCollider;
    volumes.insert(volumes.begin(), onAutomaticDoor);
    std::erase(volumes, nullptr);
    return volumes;
}

void DoorScript::SetVolumesActive(bool active) {
    for (OnAutomaticDoor* volume : Volumes()) volume->SetActive(active);
}

// Without a main volume nothing happens, not even the lock.
void DoorScript::CloseAndDisableDoor() {
    if (!onAutomaticDoor) return;
    SetVolumesActive(false);
    isLocked = true;
    // A volume that is switched off reports no exit, and those left on the list would hold the door open for good.
    peopleList.clear();
    CloseDoor();
}

// Does not open the door and leaves `close` as it is, so a quest's lock still holds.
void DoorScript::EnableDoor() {
    SetVolumesActive(true);
    isLocked = false;
}

} // namespace quellora
