#include "engine/render/effects/particle_system.h"
#include "engine/ui/alpha_group.h"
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
    const Vec3 middleOfTheMap{0, 0, -18};
    EXPECT_TRUE(Near(Find("Map Marker").Position(), middleOfTheMap, 0.5f));
    EXPECT_GT(Find("Path Guide/Trail").Get<ParticleSystem>()->ParticleCount(), 0);

    const Vec3 road = Flat(Find("Shop Front Spot").Position());
    MapScreenScript::Instance()->SetMapMarkerOnClickMap(road);
    player.Frames(2);
    EXPECT_NEAR(glm::length(Flat(Find("Marker Icon").Position() - Find("Player").Position())), 19, 0.1f)
        << "on the minimap's rim";
    ASSERT_TRUE(OfflineDataManager::Instance()->SaveAllData());

    StartInMainScene();
    EXPECT_TRUE(Find("Map Marker").IsActive());
    player.WalkTo(Find("Shop Front Spot"));
    EXPECT_FALSE(Find("Map Marker").IsActive());
    EXPECT_EQ(OfflineDataManager::Instance()->slot.playerMarkerSceneNameLocation, "");
}

TEST_F(JourneyMap, ASpotPickedOnTheMapTakesThePlaceOfAMarkedQuest) {
    StartInMainScene();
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
    graffiti.SetActive(true);
    player.Press(Key::M);
    player.Frames(3);
    player.Click("Graffiti Pin");
    EXPECT_TRUE(Near(OfflineDataManager::Instance()->slot.playerMarkerPos, Flat(graffiti.Position()), 0.1f));
    player.Press(Key::Escape);
    player.Wait(1);
    EXPECT_TRUE(Near(Flat(Find("Map Marker").Position()), Flat(graffiti.Position()), 0.1f));
}

TEST_F(JourneyMap, ANameFadesWhileAMarkerLiesOverIt) {
    StartInMainScene();
    const auto alpha = [](const char* label) { return Find(label).Get<AlphaGroup>()->alpha; };
    MapScreenScript::Instance()->SetMapMarkerOnClickMap(Find("Warung Keeper Spot").Position() + Vec3(0, 0, -2.5f));
    player.Press(Key::M);
    player.Frames(3);
    EXPECT_LT(alpha("Warung Label"), 0.5f);
    EXPECT_EQ(alpha("Bank Label"), 1);
    MapScreenScript::Instance()->ClearMapMarker();
    player.Frames(3);
    EXPECT_EQ(alpha("Warung Label"), 1);
}

} // namespace
} // namespace quellora
