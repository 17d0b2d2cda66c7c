/*
 * Checks that what the player does to the furnishings survives a save and a restart, and that item
 * properties stored as broken text fall back to usable ones. The fixture puts an item straight
 * into the hand, walks up to things and presses E. Its restart saves first and then loads the main
 * scene again, so objects have to be found anew afterwards.
 */
#include "engine/audio/audio_source.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/data_manager.h"
#include "game/items/furniture/interactable_tv_script.h"
#include "game/items/item_properties.h"
#include "game/items/paint/paintable_surface.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/save/offline_data_manager.h"
#include "support/game_test.h"

namespace quellora {
namespace {

class JourneyFurnishing : public GameTest {
protected:
    void Hold(std::string_view item, const std::string& properties) {
        PickupPlaceScript::Existing()->PutInHand(DataManager::Instance()->GetBuildItemData(item), properties);
        player.Wait(1);
    }

    // The pauses let the player settle before the key is pressed and let the action finish before
    // the test looks at its result.
    void Use(std::string_view name) {
        player.WalkTo(Find(name));
        player.Wait(0.4f);
        player.Press(Key::E);
        player.Wait(0.4f);
    }

    void SaveAndRestart() {
        // A failed assertion leaves this helper only; the test that called it goes on.
        ASSERT_TRUE(OfflineDataManager::Instance()->SaveAllData());
        StartInMainScene();
    }
};

TEST_F(JourneyFurnishing, TheLastOfACanPaintsAWallForGood) {
    StartInMainScene();
    // The can is the mint one but its properties say rose, with one use left. The wall must turn
    // out rose, and the hand must be empty after that one use.
    Hold("paint-mint", "rose|1");
    Use("Bedroom Wall");
    EXPECT_FALSE(PickupPlaceScript::Existing()->GetCurrHeldItem());
    SaveAndRestart();
    EXPECT_EQ(Find("Bedroom Wall/Coat").Get<MeshRenderer>()->GetMaterial()->AssetName(), "rose");
    // A second wall shows that the paint went onto one surface and not onto others.
    EXPECT_EQ(Find("Shop Back Wall").Get<PaintableSurfaceScript>()->appliedPaintID, "cream");
}

TEST_F(JourneyFurnishing, TheRadioStaysOffAndTheTelevisionDoesNotStayOn) {
    // Looks the television up at each call, so it can be used before and after the restart.
    const auto channel = [] {
        return Find("Placed Items")
            .GetInChildren<InteractableTvScript>()
            ->Get<MeshRenderer>()
            ->GetMaterial()
            ->AssetName();
    };
    StartInMainScene();
    Use("House Television");
    EXPECT_NE(channel(), "dark");
    EXPECT_TRUE(Find("Radio").Get<AudioSource>()->IsPlaying());
    player.WalkTo(Find("Paint Shop Spot"));
    Use("Radio");
    EXPECT_FALSE(Find("Radio").Get<AudioSource>()->IsPlaying());
    SaveAndRestart();
    player.Wait(1);
    EXPECT_FALSE(Find("Radio").Get<AudioSource>()->IsPlaying());
    EXPECT_EQ(channel(), "dark");
}

TEST_F(JourneyFurnishing, BrokenPropertyTextsFallBack) {
    StartInMainScene();
    // An unknown colour discards the count with it: tartan|3 becomes mint|20. A known colour keeps
    // its place and a count below zero becomes 0, while the sign's text comes back untouched.
    const std::array<std::string, 3> cases[] = {
        {"items/paint/cans/mint", "tartan|3", "mint|20"},      {"items/paint/cans/mint", "sky", "sky|20"},
        {"items/paint/cans/mint", "sky|-2147483648", "sky|0"}, {"items/furniture/wall/painting_kites", "", "2"},
        {"items/furniture/wall/painting_kites", "x", "0"},     {"items/furniture/wall/painting_kites", "-1", "-1"},
        {"items/furniture/floor/jukebox", "on", "OFF"},        {"items/furniture/floor/plank_sign", "<b>a|b", "<b>a|b"},
    };
    for (const auto& [id, stored, expected] : cases) {
        const Entity* item = Instantiate(LoadTemplate(id));
        ApplyItemProperties(item, stored);
        player.Frames();
        EXPECT_EQ(ItemPropertiesOf(item), expected) << id << " from " << stored;
    }
}

} // namespace
} // namespace quellora
