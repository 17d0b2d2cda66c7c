/*
 * Follows a marker from the map screen into the town, the minimap and the save. Each test starts
 * the main scene, then marks a spot by a click or by a call to MapScreenScript. The marker lives
 * both as an entity in the scene and as fields in the save slot, so the tests look at either or
 * both. A few frames or a wait separate an action from its check, as markers and pins follow in
 * later frames.
 */
#include "engine/physics/queries.h"
#include "engine/render/camera.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/effects/sprite_renderer.h"
#include "engine/ui/alpha_group.h"
#include "game/events/combat/boss_fight_chain.h"
#include "game/save/offline_data_manager.h"
#include "game/ui/map/map_screen_script.h"
#include "support/game_test.h"

namespace quellora {
namespace {

using JourneyMap = GameTest;

TEST_F(JourneyMap, AMarkedSpotIsShownAcrossARestartUntilThePlayerArrives) {
    StartInMainScene();
    player.Press(Key::M);
    player.Click("Map Picture");
    player.Press(Key::Escape);
    player.Wait(1);
    // The click lands in the middle of the picture, which stands for this point in the town; half
    // a metre either way is allowed.
    const Vec3 middleOfTheMap{0, 0, -18};
    EXPECT_TRUE(Near(Find("Map Marker").Position(), middleOfTheMap, 0.5f));
    // Live particles show that the trail to the marker is really being drawn and not merely
    // present.
    EXPECT_GT(Find("Path Guide/Trail").Get<ParticleSystem>()->ParticleCount(), 0);

    const Vec3 road = Flat(Find("Shop Front Spot").Position());
    MapScreenScript::Instance()->SetMapMarkerOnClickMap(road);
    player.Frames(2);
    // A spot beyond the minimap's reach is drawn at its edge, 19 m from the player, and not at its
    // true distance.
    EXPECT_NEAR(glm::length(Flat(Find("Marker Icon").Position() - Find("Player").Position())), 19, 0.1f)
        << "on the minimap's rim";
    ASSERT_TRUE(OfflineDataManager::Instance()->SaveAllData());

    // Loads the main scene again, so the marker can only come from what was saved.
    StartInMainScene();
    EXPECT_TRUE(Find("Map Marker").IsActive());
    player.WalkTo(Find("Shop Front Spot"));
    EXPECT_FALSE(Find("Map Marker").IsActive());
    // Arriving has to clear the saved marker as well as hide the entity, or the next load would
    // bring it back.
    EXPECT_EQ(OfflineDataManager::Instance()->slot.playerMarkerSceneNameLocation, "");
}

TEST_F(JourneyMap, APickedSpotShowsOverTheRoofsAcrossTheTownAndOnTheMinimapsRim) {
    StartInMainScene();
    const Vec3 spot = Flat(Find("Park Spot").Position());
    MapScreenScript::Instance()->SetMapMarkerOnClickMap(spot);
    player.Frames(2);
    // Taken after the two frames, when the beacon has moved to the new spot.
    const Bounds beacon = Find("Map Marker/Beacon").Get<Renderer>()->WorldBounds();
    // From the street before the laundry, the yard behind the park and the alleys at the town's edges, 20 to 50 m
    // off. What hides it: the town's solids and what keeps only the view out, as trees' crowns.
    constexpr LayerMask kHides = LayerMask::Of(0, 1, 2, 7, 8, 12, 17, 18);
    for (const char* from : {"Shop Front Spot", "Boss Yard Spot", "Customer Entry 2", "Customer Entry 6"}) {
        player.Teleport(Find(from).Position());
        player.LookAt(spot + Vec3(0, 1.6f, 0));
        player.Frames(2);
        const Camera& eye = *Camera::Main();
        const Vec3 at = eye.GetEntity()->Position();
        // Metres of it, up its middle, in the view and in sight of the eye.
        int seen = 0;
        // Samples the middle of every half metre, beginning 0.25 m above the bottom. Each visible
        // sample stands for 0.5 m, so the 3 m asked for below take at least six.
        for (float y = beacon.min.y + 0.25f; y < beacon.max.y; y += 0.5f) {
            const Vec3 point(spot.x, y, spot.z);
            const Vec3 onScreen = eye.WorldToViewportPoint(point);
            // A positive z means in front of the camera, and x and y between 0 and 1 lie inside
            // the picture. Without the test of z, points behind the eye could pass as well.
            const bool inView = onScreen.z > 0 && onScreen.x > 0 && onScreen.x < 1 && onScreen.y > 0 && onScreen.y < 1;
            if (inView && !Linecast(at, point, kHides, Triggers::Ignore)) ++seen;
        }
        const float apart = glm::length(Flat(at - spot));
        EXPECT_GE(seen / 2.0f, 3) << fmt::format("from the {} ({:.0f} m off)", from, apart);
    }
    // High over the roofs, and wide enough to be made out from the far end of the town's road.
    EXPECT_GE(beacon.max.y, 40);
    EXPECT_GE(beacon.Size().x, 0.5f);
    // On the minimap's rim, over the places' pins and as large as they are.
    const Entity& pin = Find("Marker Icon/Pin");
    EXPECT_GE(pin.Get<SpriteRenderer>()->WorldBounds().Size().x, 5.0f);
}

TEST_F(JourneyMap, ASpotPickedOnTheMapTakesThePlaceOfAMarkedQuest) {
    StartInMainScene();
    // Marks a quest first, so that the click has something to replace.
    MapScreenScript::Instance()->SetMapMarkerForRankChallenge();
    player.Press(Key::M);
    player.Click("Map Picture");
    EXPECT_EQ(OfflineDataManager::Instance()->slot.playerMarkedQuestID, "");
    EXPECT_TRUE(Find("Map Marker").IsActive());
    EXPECT_TRUE(Find("Marker Pin").IsActive()) << "the picked spot has its pin on the map";
}

TEST_F(JourneyMap, TheGraffitisPinLeadsToTheWallAndNotIntoTheLaundryBehindIt) {
    StartInMainScene();
    Entity& graffiti = Find("Shop Graffiti");
    // The graffiti is switched on before the map is opened, so that its pin is there to be
    // clicked.
    graffiti.SetActive(true);
    player.Press(Key::M);
    player.Frames(3);
    player.Click("Graffiti Pin");
    // The tolerance of 0.1 m is tight on purpose: a marker moved to the nearest floor inside the
    // laundry would fail.
    EXPECT_TRUE(Near(OfflineDataManager::Instance()->slot.playerMarkerPos, Flat(graffiti.Position()), 0.1f));
    player.Press(Key::Escape);
    player.Wait(1);
    EXPECT_TRUE(Near(Flat(Find("Map Marker").Position()), Flat(graffiti.Position()), 0.1f));
}

TEST_F(JourneyMap, TheGoldenRingOfTheOpenFightIsOnTheMapWhileItOffersTheFight) {
    StartInMainScene();
    // Returns the numbers of the visible pins, so a failure tells which ring is wrongly shown or
    // missing.
    const auto shown = [] {
        std::vector<int> pins;
        for (int fight = 1; fight <= 5; ++fight)
            if (Find(fmt::format("Ring Pin {}", fight)).IsActive()) pins.push_back(fight);
        return pins;
    };
    player.Press(Key::M);
    player.Frames(3);
    EXPECT_EQ(shown(), std::vector<int>{1}) << "only the first fight is open";
    player.Click("Ring Pin 1");
    const Vec3 ring = Flat(Find("Fight Chain/Start Mark 1").Position());
    EXPECT_TRUE(Near(OfflineDataManager::Instance()->slot.playerMarkerPos, ring, 0.1f)) << "it leads to the ring";
    player.Press(Key::Escape);
    player.Wait(1);

    // Under way, the fight offers nothing more, and the map no longer shows its ring.
    Find("Fight Chain").Get<BossFightChain>()->StartFight();
    player.Press(Key::M);
    player.Frames(3);
    // Neither the ring of the running fight nor that of a later one may show.
    EXPECT_EQ(shown(), std::vector<int>{});
}

TEST_F(JourneyMap, ANameFadesWhileAMarkerLiesOverIt) {
    StartInMainScene();
    const auto alpha = [](const char* label) { return Find(label).Get<AlphaGroup>()->alpha; };
    // Moved 2.5 m off the keeper's spot, to where the marker covers the name on the map.
    MapScreenScript::Instance()->SetMapMarkerOnClickMap(Find("Warung Keeper Spot").Position() + Vec3(0, 0, -2.5f));
    player.Press(Key::M);
    player.Frames(3);
    EXPECT_LT(alpha("Warung Label"), 0.5f);
    // The control: a name with no marker over it stays fully opaque, so the fading is not that of
    // the whole map.
    EXPECT_EQ(alpha("Bank Label"), 1);
    MapScreenScript::Instance()->ClearMapMarker();
    player.Frames(3);
    EXPECT_EQ(alpha("Warung Label"), 1);
}

} // namespace
} // namespace quellora
