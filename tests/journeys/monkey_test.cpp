#include "engine/platform/device_info.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/player/controller/player.h"
#include "game/progression/records/laundry_stat_tracking_system.h"
#include "game/save/stored_saves.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/screens/game_ui_screens_manager.h"
#include "support/environment.h"
#include "support/game_test.h"
#include "support/late_game.h"
#include "support/monkey.h"

namespace quellora {
namespace {

/// The seed also picks the start: of every five, three play the late game, one a new game and one the tutorial.
/// Every third is on a phone.
class JourneyMonkey : public GameTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        const int seed = GetParam();
        game.options.seed = seed;
        if (seed % 3 == 0) game.options.platform = PlatformKind::Mobile;
        game.playsTutorial = seed % 5 == 4;
        if (seed % 5 == 2 || game.playsTutorial) return StartInMainScene();
        LateSave::Read().Launch(game);
        game.LoadScene("Main Scene");
    }

    void ExpectToMove() {
        const Vec3 start = Player::Instance()->Position();
        for (const Key key : {Key::S, Key::A, Key::W, Key::D}) {
            player.Hold(key, 0.4f);
            if (glm::distance(Player::Instance()->Position(), start) > 0.2f) return;
        }
        ADD_FAILURE() << "the player cannot move from " << fmt::format("{} {} {}", start.x, start.y, start.z);
    }

    void Pause() {
        monkey.Settle();
        player.Press(Key::Escape);
        player.WaitUntil([] { return GameUIScreensManager::Instance()->IsPausedByScreen(); }, "the pause panel", 1);
    }

    void ExpectToSave() {
        player.WaitUntil([&] { return monkey.Settle(), !LaundryManager::IsShopOpen(); }, "closing time", 5);
        Pause();
        const auto stored = [] { return StoredSlotText(ParseGlobalText(StoredGlobalText())->currUsedSlot); };
        const std::string before = stored();
        player.Click("Pause Save");
        EXPECT_NE(stored(), before) << "at least the time stamp is new";
    }

    Monkey monkey{player, GetParam()};
};

TEST_P(JourneyMonkey, LeavesAGameThatCanBePlayedAndSaved) {
    constexpr float kSpellSeconds = 120;
    for (int minutes = EnvironmentNumber("QUELLORA_MONKEY_MINUTES", 6); minutes > 0; minutes -= 2) {
        monkey.Play(kSpellSeconds);
        monkey.Settle();
        ExpectToMove();
        Pause();
    }
    std::cout << monkey.Report();
    if (auto* stats = LaundryStatTrackingSystem::Existing()) {
        fmt::print("day {}, {} customers served\n", stats->CurrentDay(),
                   stats->GetTotalStatValue(LaundryStatTypeEnum::ClothesCustomersServed));
    }
    EXPECT_GT(monkey.Reached("used"), 0);
    EXPECT_GT(monkey.Reached("clicked"), 0);

    if (!QuestManager::InTutorial()) ExpectToSave();
    StartInMainScene();
    player.Wait(2);
}

const int kFirstSeed = EnvironmentNumber("QUELLORA_MONKEY_FIRST_SEED", 1);
INSTANTIATE_TEST_SUITE_P(, JourneyMonkey,
                         testing::Range(kFirstSeed, kFirstSeed + EnvironmentNumber("QUELLORA_MONKEY_SEEDS", 4)),
                         testing::PrintToStringParamName());

} // namespace
} // namespace quellora
