/*
 * Runs four kinds of shop incident, vomit, graffiti, smoking and fur, on one EventManager built
 * from YAML, with the toilet door, wall and stains they act on but no characters. The tests enter
 * either through the manager, by loading saved strings or calling the sweep, or through a kind's
 * own methods, and then check that both sides agree. Saved strings have the form "id|data": the
 * manager finds the kind by the id, and the kind reads the rest. Entries are addressed by their
 * index in the YAML list, so the order of the rows matters to the assertions.
 */
#include "engine/scene/entity.h"
#include "game/events/incidents/event_bocah_grafiti.h"
#include "game/events/incidents/event_manager.h"
#include "game/events/incidents/event_muntah.h"
#include "game/events/incidents/event_ngerokok.h"
#include "game/events/incidents/event_obstacle_furry_clothes.h"
#include "game/events/stains/event_chance_spawn_stains.h"
#include "game/items/doors/door_script.h"
#include "game/items/tools/tool_targets.h"
#include "support/engine_test.h"

namespace quellora {
namespace {

using namespace events;

/// The kinds on a manager of their own, with their objects but without characters.
class IncidentKinds : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The interval of 1000 is far longer than the few frames a test runs, so entries reach the
        // standby list only when a test calls the sweep or counts customers. With chances of 100
        // the outcome does not hang on the draw.
        root = Spawn(R"(
            name: Incidents
            EventManager:
              alwaysActive: true
              eventRollInterval: 1000
              events:
                - {eventConfig: {_event: Vomit, chances: 100}}
                - {eventConfig: {_event: Graffiti, chances: 100}}
                - {eventConfig: {_event: Smoke, chances: 100}}
                - {eventConfig: {_event: Fur, chances: 100}, activeByInterval: false}
            children:
              - {name: Stand, position: [0, 0, 3]}
              - {name: Door, DoorScript: {onAutomaticDoor: Volume}, children: [{name: Volume, BoxCollider: {isTrigger: true}, OnAutomaticDoor: {}}]}
              - name: Vomit
                EventMuntah: {eventID: event-muntah, npcToiletPos: Stand, toiletDoor: Door, muntahStainList: [Stain 1, Stain 2]}
              - name: Smoke
                EventNgerokok: {eventID: event-ngerokok, npcToiletPos: Stand, toiletDoor: Door}
              - {name: Stain 1, active: false, BoxCollider: {isTrigger: true}, StainTargetInteractBroom: {typeEnum: Brush, icon: ., iconsSprites: []}, SpriteRenderer: {}}
              - {name: Stain 2, active: false, BoxCollider: {isTrigger: true}, StainTargetInteractBroom: {typeEnum: Brush, icon: ., iconsSprites: []}, SpriteRenderer: {}}
              - name: Graffiti
                EventBocahGrafiti: {eventID: event-bocah-grafiti, npcSprayPos: Stand, grafiti: Wall}
              - {name: Wall, children: [{name: A}, {name: B}, {name: C}]}
              - name: Fur
                EventObstacleFurryClothes: {eventID: event-obstacle-furry-clothes, requiredCustomerSpawn: 3}
        )");
        Step();
        manager = root->Get<EventManager>();
    }

    template <class T>
    T& Kind() const {
        // Dereferences the manager's answer directly, so a kind asked for here must have its child
        // in the scene above.
        return *manager->GetEvent<T>();
    }
    StainTargetInteractBroom& Stain(int n) const {
        return *root->FindDescendant(fmt::format("Stain {}", n))->Get<StainTargetInteractBroom>();
    }

    Entity* root = nullptr;
    EventManager* manager = nullptr;
};

TEST_F(IncidentKinds, ASavedGraffitiComesBackOnlyAsAVariantThatTheWallHas) {
    auto& graffiti = Kind<EventBocahGrafiti>();
    // Beyond the wall's variants, or below none, nothing would show and nothing could be cleaned.
    const std::pair<const char*, int> cases[] = {
        {"event-bocah-grafiti|2", 2}, {"event-bocah-grafiti|3", -1}, {"event-bocah-grafiti|-2", -1},
        {"event-bocah-grafiti|0", 0}, {"event-bocah-grafiti|x", 0},  {"event-bocah-grafiti", 0},
    };
    // The wall has three children, so 0 to 2 are valid: 2 is kept, while 3 and -2 both end as -1.
    // Text without a readable number leaves the index at 0.
    for (const auto& [saved, index] : cases) {
        graffiti.LoadEventPropertyData(saved);
        EXPECT_EQ(graffiti.CurrActiveIdx(), index) << saved;
    }

    manager->LoadActiveEvents({"event-bocah-grafiti|1"});
    EXPECT_TRUE(graffiti.IsGrafitiOn());
    const auto variants = root->FindDescendant("Wall")->Children();
    EXPECT_TRUE(variants[1]->IsActiveSelf());
    EXPECT_FALSE(variants[0]->IsActiveSelf() || variants[2]->IsActiveSelf());
    // The event counts as complete as soon as the graffiti is on the wall, yet the save below
    // still lists it with its variant. Being saved therefore depends on the graffiti showing, not
    // on the event still being pending.
    EXPECT_TRUE(graffiti.eventComplete) << "the mess is up: nothing is pending";
    EXPECT_FALSE(manager->HasActiveEvent(false));
    EXPECT_EQ(manager->SaveActiveEvents(), std::vector<std::string>{"event-bocah-grafiti|1"});

    graffiti.GrafitiCleared();
    EXPECT_FALSE(graffiti.IsGrafitiOn());
    EXPECT_TRUE(manager->SaveActiveEvents().empty());
}

TEST_F(IncidentKinds, TheVomitCompletesOnceWhenItsLastStainIsSweptAndComesBackWithASave) {
    auto& vomit = Kind<EventMuntah>();
    // This spawner is given no rooms or stains of its own, so the percentages it reports here can
    // come only from the vomit.
    const auto& stains = *Spawn("{EventChanceSpawnStains: {}}")->Get<EventChanceSpawnStains>();
    Step();
    manager->LoadActiveEvents({"event-muntah|TRUE"});
    ASSERT_TRUE(manager->isEventActive("event-muntah"));
    EXPECT_EQ(stains.GetActivePercentage(), 1) << "while the vomit lies the shop counts as filthy";
    EXPECT_TRUE(stains.IsDirty());
    // Both stains are inactive in the scene; loading "TRUE" is what shows them.
    EXPECT_TRUE(Stain(1).GetEntity()->IsActive() && Stain(2).GetEntity()->IsActive());
    EXPECT_EQ(manager->SaveActiveEvents(), std::vector<std::string>{"event-muntah|TRUE"});

    std::vector<Entity*> removed;
    vomit.onStainRemoved.Add(root, [&](Entity* stain) { removed.push_back(stain); });
    int cleared = 0;
    manager->onEventClear.Add(root, [&] { ++cleared; });
    Stain(1).Interacted({});
    // One of two stains is gone, so the incident must go on and list just the other one.
    EXPECT_TRUE(manager->isEventActive("event-muntah"));
    EXPECT_EQ(vomit.GetActiveMuntahStainList(), std::vector{&Stain(2)});
    Stain(2).Interacted({});
    EXPECT_FALSE(manager->isEventActive("event-muntah"));
    EXPECT_FALSE(vomit.IsMuntahStainActive());
    // Two stains were swept but the clear event came once, with the last of them. The removals, in
    // contrast, are reported per stain and in the order of sweeping.
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(removed, (std::vector{Stain(1).GetEntity(), Stain(2).GetEntity()}));
    EXPECT_TRUE(vomit.GetActiveMuntahStainList().empty());
    EXPECT_EQ(stains.GetActivePercentage(), 0);
}

TEST_F(IncidentKinds, SmokingAndVomitingShareTheToiletAndShutItsDoor) {
    auto& door = *root->FindDescendant("Door")->Get<DoorScript>();
    Kind<EventNgerokok>().NpcStartSmoking();
    EXPECT_TRUE(door.IsLocked());
    Kind<EventNgerokok>().NpcDoneSmoking();
    EXPECT_FALSE(door.IsLocked());

    manager->LoadActiveEvents({"event-muntah|TRUE"});
    const auto& entries = manager->events;
    EXPECT_FALSE(manager->IsThisEventAllowedToExecute(entries[2])) << "no smoking while the vomit lies";
    // Entry 0 is the vomit itself. It may pass this check while it runs, because the check is
    // about other incidents in the way, here the one that holds the toilet.
    EXPECT_TRUE(manager->IsThisEventAllowedToExecute(entries[0]));
    // Of the four entries the vomit is running, smoking is barred by it and the fur is not
    // activeByInterval, which leaves the graffiti.
    manager->GetEvent();
    EXPECT_EQ(manager->StandByEvent().size(), 1u) << "only the graffiti is swept";
}

TEST_F(IncidentKinds, TheFurIsAskedForFromTheRequiredCustomerOnAndNotInPeacefulModeOrOnAQuietDay) {
    auto& fur = Kind<EventObstacleFurryClothes>();
    manager->EnablePeacefulMode(true);
    fur.AddCustomerCount();
    manager->EnablePeacefulMode(false);
    manager->DeactivateEventForTheDay();
    fur.AddCustomerCount();
    // Neither customer counted: the first came in peaceful mode, the second on a day with events
    // switched off. The count to three below therefore starts from nothing.
    EXPECT_EQ(fur.CustomersCounted(), 0);
    manager->ReActivateEvent();

    fur.AddCustomerCount();
    fur.AddCustomerCount();
    EXPECT_TRUE(manager->StandByEvent().empty());
    fur.AddCustomerCount();
    ASSERT_EQ(manager->StandByEvent().size(), 1u) << "the third customer makes the first attempt";
    Step();
    EXPECT_TRUE(manager->isEventActive(std::string(EventObstacleFurryClothes::kEventID)));
    // The count is back at 0 once the fur has started, so the next request again needs its full
    // number of customers.
    EXPECT_EQ(fur.CustomersCounted(), 0);
}

} // namespace
} // namespace quellora
