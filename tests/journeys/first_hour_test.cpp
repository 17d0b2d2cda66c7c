#include "bake/yaml/yaml_reader.h"
#include "engine/animation/aim_constraint.h"
#include "engine/input/control.h"
#include "engine/input/input.h"
#include "engine/navigation/nav_agent.h"
#include "engine/render/camera.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/templates.h"
#include "engine/ui/label.h"
#include "game/core/clock/day_night_manager.h"
#include "game/core/game_input_manager.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/ui/tutorials/one_time_pop_up_managers.h"
#include "support/game_test.h"

namespace quellora {
namespace {

/// What a new player runs into in the first hour, played through the keys and the mouse alone.
class JourneyFirstHour : public GameTest {
protected:
    static bool IsTalking() { return GameInputManager::Instance()->IsInDialogueCutscene(); }
    static std::string SpokenLine() { return Find("Spoken Line").Get<Label>()->Text(); }

    /// Up to the first line of the banker's welcome, typed out.
    void MeetTheBanker() {
        game.playsTutorial = true;
        StartInMainScene();
        const Entity& banker = Find("Pak Wiryo");
        player.Teleport(banker.TransformPoint({0, 0, 1.8f}));
        player.Wait(0.5f);
        player.LookAt(banker.Position() + Vec3(0, 1.4f, 0));
        player.Wait(0.5f);
        player.Press(Key::E);
        player.WaitUntil(IsTalking, "the talk to begin", 3);
        player.Wait(2);
    }
};

TEST_F(JourneyFirstHour, TheNumberKeysGiveTheAnswers) {
    MeetTheBanker();
    for (int lines = 0; lines < 10 && !Find("Answer 1").IsActive(); ++lines, player.Wait(0.5f)) {
        player.Press(Key::Space);
    }
    ASSERT_TRUE(Find("Answer 2").IsActive());
    const int slot = PickupPlaceScript::Existing()->CurrSelectedItemIdx();
    player.Press(Key::Digit2);
    player.Wait(1);
    EXPECT_FALSE(Find("Answers").IsActive());
    EXPECT_NE(SpokenLine().find("pretend"), std::string::npos) << "the answer to the second choice: " << SpokenLine();
    EXPECT_EQ(PickupPlaceScript::Existing()->CurrSelectedItemIdx(), slot) << "the key chose no slot of the hotbar";
}

TEST_F(JourneyFirstHour, OnePressClosesACardThatCameOverATalkAndLeavesTheTalkWhereItWas) {
    MeetTheBanker();
    const std::string line = SpokenLine();
    ShowTutorial(OneTimePopUpTypeEnum::Ch0NextDay, {}, {}, true);
    player.Wait(1);
    player.Press(Key::Space);
    player.Wait(1);
    EXPECT_FALSE(Find("Paged Window").IsActive());
    EXPECT_EQ(SpokenLine(), line);
    player.Press(Key::Space);
    player.Wait(1);
    EXPECT_NE(SpokenLine(), line) << "the next press goes on with the talk";
}

TEST_F(JourneyFirstHour, SavingFromThePauseMenuSaysThatItIsSaved) {
    StartInMainScene();
    player.Press(Key::Escape);
    player.Wait(1);
    player.Click("Pause Save");
    player.WaitFor("One moment...");
    player.WaitFor("The game is saved", 3);
}

/// Walking, in frames of uneven real lengths as a window gives them: the view behind the menu is the one of the frame
/// that read the key, with no step of the head's bob left to catch up.
TEST_F(JourneyFirstHour, TheViewBehindThePauseMenuIsTheOneBeforeIt) {
    StartInMainScene();
    const Entity& camera = *Camera::Main()->GetEntity();
    const auto frame = [](int index) { Loop().Step(index % 3 == 0 ? 0.075f : 0.061f); };
    const auto send = [](Key key, bool isDown) { Service<Input>().Push(Control(key).ButtonEvent(isDown).value()); };
    send(Key::S, true);
    for (int index = 0; index < 40; ++index) frame(index);
    send(Key::Escape, true);
    frame(0);
    const Vec3 position = camera.Position();
    const Quat rotation = camera.Rotation();
    send(Key::Escape, false);
    send(Key::S, false);
    for (int index = 1; index < 6; ++index) {
        frame(index);
        EXPECT_LT(glm::distance(camera.Position(), position), 1e-4f) << "paused frame " << index;
        EXPECT_LT(Angle(camera.Rotation(), rotation), 1e-3f) << "paused frame " << index;
    }
    EXPECT_TRUE(Find("Pause Panel").IsActive());
}

TEST_F(JourneyFirstHour, ThePaintedWindowsOfTheShopAndTheHouseGoDarkAfterSunset) {
    StartInMainScene();
    const auto setHour = [&](float hour) {
        Find("Clock").Get<DayNightManager>()->timeOfDay = hour;
        player.Wait(1);
    };
    const char* panes[] = {"Office Window At Night/Night Pane", "Windows At Night/Night Panes"};
    setHour(19);
    for (const char* pane : panes) EXPECT_TRUE(Find(pane).IsActive()) << pane;
    setHour(8);
    for (const char* pane : panes) EXPECT_FALSE(Find(pane).IsActive()) << pane;
}

TEST_F(JourneyFirstHour, SomebodyWhoWalksAtThePlayerByAWallKeepsTheirHeadOutOfTheView) {
    StartInMainScene();
    player.Teleport(Find("Shop Front Spot").Position() + Vec3(-3, 0, 2.9f));
    player.Wait(1);
    const Vec3 feet = Camera::Main()->Position() - Vec3(0, 1.62f, 0);
    Entity& walker = *BuildEntity(ReadYaml(R"yaml(
        use: laundry/customers/customer
        CustomerScript: {enabled: false}
    )yaml",
                                           "test"));
    walker.SetPosition(feet + Vec3(0, 0, -5));
    player.Frames(2);
    walker.Get<NavAgent>()->SetDestination(feet + Vec3(0, 0, 0.3f));
    const Entity& head = *walker.FindDescendant("Head");
    float nearest = INFINITY;
    for (int frame = 0; frame < 500; ++frame, player.Frames(1)) {
        nearest = std::min(nearest, glm::distance(Camera::Main()->Position(), head.Position()));
    }
    EXPECT_GT(nearest, 0.35f) << "the camera came that close to the middle of the head";
}

TEST_F(JourneyFirstHour, AHeadTurnsToThePlayerBehindNoFurtherThanANeckWould) {
    StartInMainScene();
    const auto flatForward = [](const Entity& entity) { return glm::normalize(Flat(entity.Forward())); };
    for (const char* name : {"Bu Yati", "Mbah Sari", "Pak Wiryo"}) {
        const Entity& person = Find(name);
        const Entity& head = *person.FindDescendant("Head");
        for (const float side : {-0.8f, 0.8f}) {
            player.Teleport(person.TransformPoint({side, 0, -1.4f}));
            player.Wait(3);
            ASSERT_GT(head.Get<AimConstraint>()->weight, 0.8f) << name << " looks at the player";
            const float turned = glm::degrees(std::acos(glm::dot(flatForward(head), flatForward(person))));
            EXPECT_LT(turned, 70) << name;
        }
    }
}

} // namespace
} // namespace quellora
