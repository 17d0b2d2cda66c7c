// The shop's incidents as the main scene places them.
#include "game/events/incidents/event_manager.h"
#include "game/save/offline_data_manager.h"
#include "support/player_test.h"

namespace quellora {
namespace {

using JourneyIncidents = PlayerTest;

TEST_F(JourneyIncidents, TheShopsManagerRunsFromTheStartAndPeacefulModeOutlastsARestart) {
    const events::EventManager* incidents = events::EventManager::Existing();
    ASSERT_TRUE(incidents);
    EXPECT_TRUE(incidents->IsManagerActive());
    ASSERT_EQ(incidents->events.size(), 5u);
    EXPECT_FALSE(incidents->events.back().activeByInterval) << "the furry clothes are asked for, never swept";
    EXPECT_FALSE(incidents->PeacefulMode);

    OfflineDataManager::Instance()->global.peacefulMode = true;
    SaveAndRestart();
    EXPECT_TRUE(events::EventManager::Existing()->PeacefulMode);
}

} // namespace
} // namespace quellora
