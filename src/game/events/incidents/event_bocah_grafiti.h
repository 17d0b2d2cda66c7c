#pragma once

#include "game/events/incidents/event_base_class.h"
#include "game/events/incidents/npc_event_base_class.h"

namespace quellora::events {

class NPCBocahGrafiti;

/// A kid comes to spray a graffiti on the shop's wall. While it shows no customer comes, until it is scrubbed off;
/// a kid driven off early sprays nothing.
class EventBocahGrafiti final : public EventBaseClass {
public:
    void Describe(Fields& fields) override;

    bool IsGrafitiOn() const { return grafiti && grafiti->IsActive(); }
    int CurrActiveIdx() const { return currActiveIdx; }

    void InitializeEvent() override;
    void EventComplete() override;
    void DespawnNPC(Entity* character) override;
    std::string SaveEventPropertyData() override;
    void LoadEventPropertyData(const std::string& data) override;

    /// Puts up the saved variant, or a new one drawn at random.
    void ActivateGrafiti();
    /// Wired from the graffiti's cleaning target.
    void GrafitiCleared();

private:
    void OnCreate() override;

    std::vector<Ref<Entity>> spawnPos;
    Ref<Entity> npcSprayPos;
    /// Its children are the variants.
    Ref<Entity> grafiti;
    int currActiveIdx = -1;
    Ref<NPCBocahGrafiti> spawnedNPC;
};

/// The kid with the spray can. It can be punched until it turns to run, and the wrench drives it off at any time;
/// only before a quarter of its act does that keep the wall clean.
class NPCBocahGrafiti final : public NPCEventBaseClass {
public:
    static constexpr std::string_view kGraffitiClip = "Anak Kecil Graffiti";

    void Describe(Fields& fields) override;

    void Spawn(Entity* target, Entity& spawnPoint, EventBocahGrafiti& kind);
    bool Punched(bool is1HitPunch) override;
    void HitByWrench() override { ClearObstacle(); }
    /// The hit reaction, in any state.
    void ClearObstacle();
    /// The moment the graffiti goes up, for the clip's own wiring.
    void OnGraffitiActivate();

    float TimeGraffiti() const { return _timeGraffiti; }
    bool IsPunchable() const { return _isPunchable; }

private:
    void ActionEnter() override;
    void WalkToSpawn() override;
    void Despawn() override;

    Ref<Entity> sprayCan;
    Ref<Entity> particle;
    Ref<Entity> audioSource;
    Ref<EventBocahGrafiti> manager;
    std::function<void()> _onAction;
    float _timeGraffiti = 0;
    bool _isPunchable = false;
    bool hasPutGrafiti = false;
};

} // namespace quellora::events
