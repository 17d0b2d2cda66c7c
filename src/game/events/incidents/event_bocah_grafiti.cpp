/*
 * Carries the graffiti incident from the kid's arrival to the scrubbed wall. InitializeEvent
 * either puts a restored variant straight back up or spawns a kid, whose act calls back into
 * ActivateGrafiti a quarter of the way through. currActiveIdx, with -1 for no graffiti, is the
 * state that both the save string and InitializeEvent go by. The incident is resolved either by
 * GrafitiCleared, once the wall is clean, or by ClearObstacle, when the kid is hit before the
 * graffiti is up; both pass through EventComplete and grant the same experience.
 */
#include "game/events/incidents/event_bocah_grafiti.h"

#include "engine/base/fields.h"
#include "engine/base/random.h"
#include "engine/scene/entity.h"
#include "engine/timing/tween.h"
#include "game/progression/achievements/achievement_manager.h"
#include "game/progression/level/level_xp_manager.h"
#include "game/progression/records/laundry_stat_tracking_system.h"
#include "game/story/characters/npc_animator_controller_script.h"
#include "game/ui/notices/notices.h"
#include "game/ui/tutorials/one_time_pop_up_managers.h"

#include <charconv>

namespace quellora::events {

REGISTER_COMPONENT(EventBocahGrafiti);
REGISTER_COMPONENT(NPCBocahGrafiti);

namespace {

constexpr float kSprayEffectSeconds = 1;

} // namespace

void EventBocahGrafiti::Describe(Fields& fields) {
    EventBaseClass::Describe(fields);
    fields.Value("spawnPos", spawnPos);
    fields.Required("npcSprayPos", npcSprayPos);
    fields.Required("grafiti", grafiti);
    fields.Operation("GrafitiCleared", &EventBocahGrafiti::GrafitiCleared);
}

// Has to run before a load: it would wipe a restored index, and InitializeEvent would then send a
// new kid.
void EventBocahGrafiti::OnCreate() {
    currActiveIdx = -1;
    grafiti->SetActive(false);
}

void EventBocahGrafiti::InitializeEvent() {
    EventBaseClass::InitializeEvent();
    // LoadEventPropertyData has to come first, as only a restored index differs from -1 here. A
    // save of "id|-1", made before the kid had sprayed, brings a new kid.
    if (currActiveIdx != -1) return ActivateGrafiti();
    SpawnNPC(spawnPos, [this](Entity& character, Entity& entry) {
        eventStart = true;
        spawnedNPC = character.Get<NPCBocahGrafiti>();
        spawnedNPC->Spawn(npcSprayPos, entry, *this);
        ShowForcedNotice("popup-npc-grafiti-spawn");
    });
}

void EventBocahGrafiti::ActivateGrafiti() {
    // Set while the graffiti is still up: EventManager::HasActiveEvent no longer counts the
    // incident as incomplete, though it stays on the running list until the wall is clean.
    eventComplete = true;
    grafiti->SetActive(true);
    const auto variants = grafiti->Children();
    for (Entity* variant : variants) variant->SetActive(false);
    // Drawn only without a saved index, so a restored wall shows the same variant again. The
    // bounds check below covers a wall with no children, where no index is valid.
    if (currActiveIdx == -1) currActiveIdx = Random().Range(0, static_cast<int>(variants.size()));
    if (currActiveIdx >= 0 && currActiveIdx < static_cast<int>(variants.size()))
        variants[currActiveIdx]->SetActive(true);
    RaiseCondition(PermanentNotifyID::ObstacleGrafiti);
    // Every customer stays away from now on: the player hears why, and what ends it, also after a restart.
    ShowForcedNotice("popup-graffiti-keeps-customers-away", {}, PopUpType::Warning);
    ShowTutorial(OneTimePopUpTypeEnum::ObstacleGraffiti);
}

void EventBocahGrafiti::GrafitiCleared() {
    EventComplete();
    grafiti->SetActive(false);
    // A kept index would make the next InitializeEvent put the graffiti up at once, without a kid.
    currActiveIdx = -1;
    LowerCondition(PermanentNotifyID::ObstacleGrafiti);
    GrantXP(&LevelXPManager::xp_GrafitiSolved);
}

// Ends the incident but leaves the wall and its condition alone; GrafitiCleared takes those down,
// and a kid driven off early has put up neither.
void EventBocahGrafiti::EventComplete() {
    EventBaseClass::EventComplete();
    FinishInManager(eventID);
}

void EventBocahGrafiti::DespawnNPC(Entity* character) {
    EventBaseClass::DespawnNPC(character);
    if (character) character->Destroy();
    spawnedNPC = {};
    EventCleared();
}

std::string EventBocahGrafiti::SaveEventPropertyData() { return eventID + "|" + std::to_string(currActiveIdx); }

void EventBocahGrafiti::LoadEventPropertyData(const std::string& data) {
    EventBaseClass::LoadEventPropertyData(data);
    if (loadedEventData.empty()) return;
    const std::size_t bar = loadedEventData.find('|');
    if (bar == std::string::npos) return;
    // The field ends at a second bar, so "id|2|x" reads 2. It must be a number throughout: "2a" is
    // refused and the index stays as it was.
    const std::string_view field = std::string_view(loadedEventData).substr(bar + 1);
    const std::string_view text = field.substr(0, field.find('|'));
    int index = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
    if (error != std::errc() || end != text.data() + text.size()) return;
    // A variant that the wall does not have, or below none, would show nothing and could never be cleaned.
    const int variants = static_cast<int>(grafiti->Children().size());
    currActiveIdx = index >= 0 && index < variants ? index : -1;
}

void NPCBocahGrafiti::Describe(Fields& fields) {
    NPCEventBaseClass::Describe(fields);
    fields.Required("sprayCan", sprayCan);
    fields.Value("particle", particle);
    fields.Required("audioSource", audioSource);
    fields.Operation("OnGraffitiActivate", &NPCBocahGrafiti::OnGraffitiActivate);
    fields.Operation("ClearObstacle", &NPCBocahGrafiti::ClearObstacle);
}

void NPCBocahGrafiti::Spawn(Entity* target, Entity& spawnPoint, EventBocahGrafiti& kind) {
    manager = &kind;
    sprayCan->SetActive(false);
    if (particle) particle->SetActive(false);
    audioSource->SetActive(false);
    _isPunchable = true;
    // Read before the base class sends the kid on its way, since ActionEnter times its steps by
    // this length.
    _timeGraffiti = anim->GetAnimationDuration(kGraffitiClip);
    if (!target) {
        kind.DespawnNPC(entity);
        return;
    }
    _onAction = [this] {
        if (manager) manager->ActivateGrafiti();
    };
    NPCEventBaseClass::Spawn(*target, spawnPoint, kind);
}

// Every step is a share of the clip's length. For a clip of 4 seconds the spray effect shows from
// 0.8 to 1.8, the graffiti goes up at 1 and the kid turns back at 4.
void NPCBocahGrafiti::ActionEnter() {
    const float length = _timeGraffiti;
    sprayCan->SetActive(true);
    audioSource->SetActive(true);
    anim->PlayGrafitiAnim();
    ShowForcedNotice("popup-grafitti", {}, PopUpType::Warning);
    After(0.2f * length, [this] {
        StartTween(this, kSprayEffectSeconds, [this](float progress) {
            if (particle) particle->SetActive(progress < 1);
        });
    });
    After(0.25f * length, [this] { OnGraffitiActivate(); });
    After(length, [this] { WalkToSpawn(); });
}

// Both the timer in ActionEnter and the clip's wiring can arrive here. The flag lets the first
// call win, so the condition and the notices are not raised twice.
void NPCBocahGrafiti::OnGraffitiActivate() {
    if (hasPutGrafiti) return;
    if (_onAction) _onAction();
    hasPutGrafiti = true;
}

bool NPCBocahGrafiti::Punched(bool /*is1HitPunch*/) {
    if (_isPunchable) ClearObstacle();
    return true;
}

void NPCBocahGrafiti::ClearObstacle() {
    // The hit reaction is called before hasPutGrafiti is looked at, so a kid hit after spraying
    // still reacts; only the reward and the early end of the incident are withheld.
    if (!RunOffOnFirstHit() || hasPutGrafiti) return;
    if (manager) manager->EventComplete();
    GrantXP(&LevelXPManager::xp_GrafitiSolved);
    LaundryStatTrackingSystem::Instance()->AddTotalAndDailyStat(LaundryStatTypeEnum::WrenchUsed, 1);
    AchievementManager::Credit(AchievementGroup::UseWrench);
}

void NPCBocahGrafiti::WalkToSpawn() {
    NPCEventBaseClass::WalkToSpawn();
    sprayCan->SetActive(false);
    audioSource->SetActive(false);
    _isPunchable = false;
}

void NPCBocahGrafiti::Despawn() {
    // Emptied first, so that a late graffiti moment finds nothing to call once the kid is going.
    _onAction = {};
    _isPunchable = false;
    NPCEventBaseClass::Despawn();
}

} // namespace quellora::events
