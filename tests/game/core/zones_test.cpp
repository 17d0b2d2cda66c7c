/*
 * Calls the trigger handlers of zones directly with a player and a customer, so no physics or
 * movement is involved. One test follows a scene part that loads while the player is inside; the
 * other follows relays that pass entering and leaving on to listeners. Loading takes frames, so
 * its result is checked after several steps, whereas the relays answer within the call.
 */
#include "engine/physics/collider.h"
#include "game/core/game_manager.h"
#include "game/core/relays/contact_relays.h"
#include "game/core/scenes/scene_part_loader.h"
#include "support/engine_test.h"

namespace quellora {
namespace {

class Zones : public EngineTest {
protected:
    // Both colliders are spawned while the fixture is constructed, which works because the
    // EngineTest base is complete by then.
    Collider& player = *Spawn("{tag: Player, SphereCollider: {}}")->Get<Collider>();
    Collider& customer = *Spawn("SphereCollider: {}")->Get<Collider>();
};

TEST_F(Zones, APartStaysWhileAnyOfThePlayerIsInsideAndNeverAfter) {
    AddContent("attic.scene", "name: Attic");
    ScenePartLoader& zone = *Spawn("ScenePartLoader: {_sceneToLoadName: Attic}")->Get<ScenePartLoader>();
    const auto isLoadedSoon = [this] {
        Step(10);
        return Scenes().IsLoaded("Attic");
    };

    zone.OnTriggerEnter(customer);
    // Leaving without having entered must not count below zero, or it would cancel the next entry.
    zone.OnTriggerExit(player);
    EXPECT_FALSE(isLoadedSoon());

    // The player can enter more than once, so exits are weighed against entries: two in and one
    // out leaves the part loaded, and the second exit unloads it.
    zone.OnTriggerEnter(player);
    zone.OnTriggerEnter(player);
    zone.OnTriggerExit(player);
    EXPECT_TRUE(isLoadedSoon());
    zone.OnTriggerExit(player);
    EXPECT_FALSE(isLoadedSoon());

    zone.OnTriggerEnter(player);
    zone.OnTriggerExit(player);
    EXPECT_FALSE(isLoadedSoon()) << "left during the load";
}

TEST_F(Zones, ARampageSilencesEnteringButNotLeaving) {
    const Entity* zone =
        Spawn("{TriggerEnterRelay: {isTriggeredPlayerOnly: true}, TriggerExitRelay: {isTriggeredPlayerOnly: true}}");
    TriggerEnterRelay& enter = *zone->Get<TriggerEnterRelay>();
    TriggerExitRelay& exit = *zone->Get<TriggerExitRelay>();
    std::string trace;
    enter.triggerEntered.Add(zone, [&] { trace += "in "; });
    exit.triggerExited.Add(zone, [&] { trace += "out "; });

    for (const bool isRampage : {false, true}) {
        GameManager::Instance()->isPremanWild = isRampage;
        for (Collider* visitor : {&customer, &player}) {
            enter.OnTriggerEnter(*visitor);
            exit.OnTriggerExit(*visitor);
        }
    }
    // The customer triggers neither relay. In the normal round the player gives "in out"; in the
    // round with isPremanWild set, only "out" gets through, so whatever an entry began can still
    // be ended.
    EXPECT_EQ(trace, "in out out ");
}

} // namespace
} // namespace quellora
