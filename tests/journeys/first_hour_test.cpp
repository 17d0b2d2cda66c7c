#include <functional>

#include "bake/yaml/yaml_reader.h"
#include "engine/animation/aim_constraint.h"
#include "engine/input/control.h"
#include "engine/input/input.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_queries.h"
#include "engine/physics/collider.h"
#include "engine/physics/queries.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/templates.h"
#include "engine/ui/label.h"
#include "engine/ui/rectangle.h"
#include "engine/ui/ui_queries.h"
#include "game/core/clock/day_night_manager.h"
#include "game/core/data_manager.h"
#include "game/core/game_input_manager.h"
#include "game/laundry/baskets/basket_properties.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/player/controller/player.h"
#include "game/player/controller/player_movement.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/retail/vending/vending_machine.h"
#include "game/story/characters/walking_character.h"
#include "game/ui/tutorials/one_time_pop_up_managers.h"
#include "support/game_test.h"
#include "support/late_game.h"
#include "support/near_plane.h"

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

TEST_F(JourneyFirstHour, TappingThroughATalkLeavesTheCardAtItsEndOpenUntilAFreshPress) {
    MeetTheBanker();
    // A lesson follows the talk at once, as the banker's last talk of the first day has one.
    bool isCardShown = false;
    const auto tap = [&](Key key) {
        player.Down(key);
        for (int frame = 0; frame < 15; ++frame) {
            player.Frames(1);
            if (frame == 0) player.Up(key);
            if (!IsTalking() && !std::exchange(isCardShown, true))
                ShowTutorial(OneTimePopUpTypeEnum::Ch0NextDay, {}, {}, true);
        }
    };
    for (int taps = 0; taps < 80 && IsTalking(); ++taps) tap(Find("Answers").IsActive() ? Key::Digit1 : Key::Space);
    ASSERT_TRUE(isCardShown);
    ASSERT_TRUE(Find("Paged Window").IsActive());
    // The tapping goes on for a moment after the talk, as a hand does.
    for (int taps = 0; taps < 4; ++taps) tap(Key::Space);
    ASSERT_TRUE(Find("Paged Window").IsActive()) << "closed before it could be read";
    player.Wait(1);
    player.Press(Key::Space);
    player.Wait(1);
    EXPECT_FALSE(Find("Paged Window").IsActive()) << "a press after reading closes it";
}

TEST_F(JourneyFirstHour, TheSignOffersNothingInTheTutorialBeforeItsStep) {
    game.playsTutorial = true;
    StartInMainScene();
    const Entity& sign = Find("Open Sign");
    player.Teleport(Flat(sign.Position() + sign.Forward() * 1.4f));
    player.LookAt(sign);
    player.Wait(1);
    EXPECT_FALSE(Find("Interaction 1").IsActive()) << "offered what it would refuse";
}

/// While the lesson asks for the iron, the folding table turned a dried basket away with "Finish the tutorial first."
/// after offering to take it; it offers nothing then, and the ironing table still offers to take it.
TEST_F(JourneyFirstHour, TheFoldingTableOffersNothingWhileTheLessonAsksForTheIron) {
    game.playsTutorial = true;
    StartInMainScene();
    BasketProperties dried;
    dried.state = LaundryBasketStateEnum::Dried;
    dried.custNum = 1;
    PickupPlaceScript::Existing()->PutInHand(DataManager::Instance()->GetBuildItemData("basket-cloth-small"),
                                             dried.ToString());
    for (const auto& [table, isOffered] : {std::pair{"Folding Table", false}, std::pair{"Ironing Table", true}}) {
        const Entity& place = Find(table);
        player.Teleport(Flat(place.Position() + place.Forward() * 1.1f));
        player.LookAt(place.Position() + Vec3(0, 0.8f, 0));
        player.Wait(1);
        EXPECT_EQ(Find("Interaction 1").IsActive(), isOffered) << table;
    }
}

/// The pointer that a talk, a lesson's card, the pause menu or the PC's desktop unlocks comes back over none of its
/// words, on a wide window and a narrow one.
TEST_F(JourneyFirstHour, AnUnlockedPointerComesBackOverNoText) {
    const auto expectNoTextUnderThePointer = [](std::string_view where) {
        const glm::ivec2 size = Service<Screen>().Size();
        const glm::ivec2 shown = Window::UnlockedPointerPlace(size);
        const Vec2 point(float(shown.x), float(size.y - shown.y)); // the window counts from the top
        for (const VisibleText& visible : VisibleTexts()) {
            Rectangle* rectangle = visible.label->GetEntity()->Get<Rectangle>();
            EXPECT_FALSE(rectangle && rectangle->ContainsScreenPoint(point))
                << where << " at " << size.x << "x" << size.y << ": the pointer covers \"" << visible.text << "\"";
        }
    };
    for (const glm::ivec2& size : {glm::ivec2(1280, 720), glm::ivec2(960, 720)}) {
        game.options.size = size;
        MeetTheBanker();
        expectNoTextUnderThePointer("a talk");
        ShowTutorial(OneTimePopUpTypeEnum::Ch0PopupPlaceItem, {}, {}, true);
        player.Wait(1);
        expectNoTextUnderThePointer("the card of the first machine");
        game.playsTutorial = false;
        StartInMainScene();
        player.Press(Key::Escape);
        player.Wait(1);
        ASSERT_TRUE(Find("Pause Save").IsActive());
        expectNoTextUnderThePointer("the pause menu");
    }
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

constexpr LayerMask kSolid = LayerMask::Of(0, 1, 2, 7, 8, 12, 17);

/// Whether the corners of the view's near plane lie inside something solid, so that the picture shows inside and out.
bool IsTheViewInsideSomething() {
    const Camera& eye = *Camera::Main();
    const float halfHeight = eye.nearClip * std::tan(glm::radians(eye.fieldOfView) / 2);
    const float halfWidth = halfHeight * eye.Aspect();
    const float reach = glm::length(Vec3(eye.nearClip, halfHeight, halfWidth));
    return !OverlapSphere(eye.Position(), reach, kSolid, Triggers::Ignore).empty();
}

TEST_F(JourneyFirstHour, PressingAgainstAWallAMachineOrAShelfLeavesTheViewOutsideIt) {
    StartInMainScene();
    Find("Soda Machine/Machine").SetActive(true);
    const auto inFront = [](std::string_view name, float distance) {
        const Entity& thing = Find(name);
        return std::pair(Flat(thing.Position() + thing.Forward() * distance), thing.Position() + kUp * 1.5f);
    };
    const struct {
        const char* what;
        std::pair<Vec3, Vec3> feetAndTarget;
    } cases[] = {
        {"the shop's side wall", {{3.0f, 0, 4.3f}, {4.5f, 1.5f, 4.3f}}},
        {"the red drinks machine", inFront("Soda Machine", 1.2f)},
        {"the rack", inFront("Rack 1", 1.2f)},
        {"the wall under the soap shelf", {{-2.4f, 0, 7.6f}, {-2.4f, 1.6f, 9.5f}}},
        {"the wall under the office's shelf", {{0.2f, 0, 10.4f}, {0.2f, 1.6f, 8.5f}}},
    };
    for (const auto& [what, place] : cases) {
        player.Teleport(place.first);
        player.LookAt(place.second);
        ASSERT_TRUE(
            Raycast(Camera::Main()->Position(), Camera::Main()->GetEntity()->Forward(), 1.5f, kSolid, Triggers::Ignore))
            << "nothing solid ahead of " << what;
        player.Down(Key::W);
        int framesInside = 0;
        // Straight at it, running at it, then leaning each way.
        for (const std::optional<Key> lean :
             {std::optional<Key>(), std::optional(Key::LeftShift), std::optional(Key::X), std::optional(Key::Z)}) {
            if (lean) player.Down(*lean);
            for (int frame = 0; frame < 60; ++frame, player.Frames(1)) framesInside += IsTheViewInsideSomething();
            if (lean) player.Up(*lean);
        }
        player.Up(Key::W);
        EXPECT_EQ(framesInside, 0) << "pressed against " << what;
    }
}

/// How far the corners of the view's near plane may come to the drawn box of a part that moves, such as a door leaf:
/// nearer than that, the picture shows the part from inside.
float NearPlaneReach() {
    const Camera& eye = *Camera::Main();
    const float halfHeight = eye.nearClip * std::tan(glm::radians(eye.fieldOfView) / 2);
    return glm::length(Vec3(eye.nearClip, halfHeight, halfHeight * eye.Aspect()));
}

bool IsTheViewInside(const Entity& part) {
    const Bounds drawn = part.Get<MeshRenderer>()->SharedMesh()->bounds;
    const Vec3 eye = part.InverseTransformPoint(Camera::Main()->Position());
    return glm::distance(drawn.ClosestPoint(eye), eye) < NearPlaneReach();
}

TEST_F(JourneyFirstHour, PressingAgainstADoorThatHasSwungOpenLeavesTheViewOutsideIt) {
    StartInMainScene();
    Find("Soda Machine/Machine").SetActive(true);
    // The shop's door opens for whoever comes near; the drinks machine's door as a restocker fills it.
    const auto walkUpTo = [&](const char* name) {
        return [&, name] {
            player.Teleport(Flat(Find(name).Position()));
            player.Wait(1.5f);
        };
    };
    const auto restock = [&] {
        Find("Soda Machine").Get<VendingMachine>()->ForceOpenVendingMachineDoor();
        player.Wait(1.5f);
    };
    const struct {
        const char* leaf;
        std::function<void()> open;
    } cases[] = {
        {"Shop Door/Leaf Left", walkUpTo("Shop Door")},
        {"Shop Door/Leaf Right", walkUpTo("Shop Door")},
        {"Soda Machine/Machine/Door", restock},
    };
    for (const auto& [name, open] : cases) {
        const Entity& leaf = Find(name);
        open();
        const Vec3 middle = leaf.TransformPoint(leaf.Get<MeshRenderer>()->SharedMesh()->bounds.Center());
        const Vec3 face = glm::normalize(Flat(leaf.Forward()));
        int framesInside = 0;
        for (const float side : {-1.0f, 1.0f}) {
            player.Teleport(Flat(middle + face * side * 0.7f));
            player.LookAt(middle);
            player.Down(Key::W);
            for (const std::optional<Key> lean : {std::optional<Key>(), std::optional(Key::X), std::optional(Key::Z)}) {
                if (lean) player.Down(*lean);
                for (int frame = 0; frame < 60; ++frame, player.Frames(1)) framesInside += IsTheViewInside(leaf);
                if (lean) player.Up(*lean);
            }
            player.Up(Key::W);
        }
        EXPECT_EQ(framesInside, 0) << "pressed against " << name;
    }
}

/// People walk straight at a spot that the player stands on and push him aside; where he has no room to give way, they
/// stop at him instead of walking into him, and the view stays out of them.
/// Somebody who walks into the player, or past him where he stands in the way.
struct WalkInto {
    const char* what;
    Vec3 player;
    std::vector<std::pair<const char*, Vec3>> people;
    /// Where they walk past the player; his feet when none.
    std::optional<Vec3> goal;
};

/// Whether the player's body reaches more than 0.1 m into a wall, a machine or anything else that stops it: a body
/// pushed that far is on its way through, or into a gap behind it where he could not walk.
bool IsTheBodyPressedIntoSomething() {
    constexpr LayerMask kStopsTheBody = LayerMask::Of(0, 1, 2, 8, 12, 17, 19);
    const CapsuleCollider& capsule = *Player::Instance()->controller->capsule;
    const Vec3 middle = Player::Instance()->Position();
    const Bounds bounds = capsule.WorldBounds();
    const float radius = capsule.Radius();
    const Vec3 low(middle.x, bounds.min.y + radius, middle.z), high(middle.x, bounds.max.y - radius, middle.z);
    return !OverlapCapsule(low, high, radius - 0.1f, kStopsTheBody, Triggers::Ignore).empty();
}

/// How the player stands in their way.
enum class Pose { Standing, Crouched, LeaningLeft, LeaningRight };

/// Each of them walks into the player, or past him, in each pose: they stop at his body and stay out of the view.
void PeopleWalkIntoThePlayer(PlayerDriver& player, const std::vector<WalkInto>& cases) {
    // A person is 0.28 m in radius, the player 0.3.
    constexpr float kTouching = 0.58f;
    for (const Pose pose : {Pose::Standing, Pose::Crouched, Pose::LeaningLeft, Pose::LeaningRight}) {
        const char* posed = pose == Pose::Standing      ? "standing"
                            : pose == Pose::Crouched    ? "crouched"
                            : pose == Pose::LeaningLeft ? "leaning left"
                                                        : "leaning right";
        const std::optional<Key> lean = pose == Pose::LeaningLeft    ? std::optional(Key::Z)
                                        : pose == Pose::LeaningRight ? std::optional(Key::X)
                                                                     : std::nullopt;
        for (const auto& [what, feet, people, goal] : cases) {
            SCOPED_TRACE(std::string(what) + ", " + posed);
            player.Teleport(feet);
            player.LookAt(Vec3(0, 1.5f, feet.z));
            if (pose == Pose::Crouched) player.Press(Key::LeftCtrl);
            if (lean) player.Down(*lean);
            std::vector<Entity*> walkers;
            for (const auto& [use, from] : people) {
                walkers.push_back(BuildEntity(ReadYaml(std::string("use: ") + use, "test")));
                walkers.back()->SetPosition(from);
            }
            player.Frames(2);
            float deepest = 0.0f;
            int framesInside = 0;
            int framesPressedIn = 0;
            float risen = 0.0f;
            const float standsAt = Player::Instance()->Position().y;
            std::string cut;
            for (int frame = 0; frame < 400; ++frame, player.Frames(1)) {
                const Vec3 body = Player::Instance()->Position();
                risen = std::max(risen, body.y - standsAt);
                framesPressedIn += IsTheBodyPressedIntoSomething();
                for (Entity* walker : walkers) {
                    if (auto* walking = walker->Get<WalkingCharacter>())
                        walking->SetDestinationToTarget(goal.value_or(Flat(body)));
                    else
                        walker->Get<NavAgent>()->SetDestination(goal.value_or(Flat(body)));
                    deepest = std::max(deepest, kTouching - glm::length(Flat(walker->Position() - body)));
                }
                framesInside += IsTheViewInsideSomething();
                if (const auto parts = WhatTheNearPlaneCuts(*Camera::Main()); cut.empty() && !parts.empty())
                    cut = parts.front();
            }
            if (lean) player.Up(*lean);
            if (pose == Pose::Crouched) player.Press(Key::LeftCtrl);
            EXPECT_EQ(cut, "");
            EXPECT_EQ(framesInside, 0);
            EXPECT_EQ(framesPressedIn, 0) << "frames with the body pushed into a wall or a machine";
            EXPECT_LT(risen, 0.05f) << "lifted off the floor";
            if (!goal) EXPECT_GT(deepest, 0.0f) << "walked into the player";
            // A skin, and the step that a runner takes before the solver next makes it give way.
            EXPECT_LT(deepest, 0.15f) << "deepest in the player's body";
            if (goal) EXPECT_LT(glm::distance(Flat(walkers[0]->Position()), *goal), 0.3f) << "got past";
            for (Entity* walker : walkers) walker->Destroy();
            player.Frames(2);
        }
    }
}

TEST_F(JourneyFirstHour, PeopleWhoWalkIntoThePlayerStopAtHisBodyAndStayOutOfTheView) {
    StartInMainScene();
    PeopleWalkIntoThePlayer(
        player,
        {
            {"a worker at the shop's side wall", {3.55f, 0, 4.3f}, {{"staff/worker", {-1, 0, 4.3f}}}},
            {"a customer in the shop's front corner", {3.2f, 0, 0.8f}, {{"laundry/customers/customer", {0, 0, 3}}}},
            {"two workers at once",
             {3.55f, 0, 4.3f},
             {{"staff/worker", {-1, 0, 4.3f}}, {"staff/worker", {3.3f, 0, 1}}}},
            {"a worker out through the shop's door past the player in it",
             {0.6f, 0, 0.25f},
             {{"staff/worker", {0, 0, 3}}},
             Vec3(0, 0, -3)},
            {"a worker into the office past the player in its door",
             {2.4f, 0, 8.7f},
             {{"staff/worker", {2.4f, 0, 6.5f}}},
             Vec3(2.4f, 0, 10.5f)},
            {"a jogger at the town's wall", {-23, 0, 3.9f}, {{"people/pedestrians/jogger", {-23, 0, 0}}}},
            {"a passer-by at the town's wall", {-23, 0, 3.9f}, {{"people/pedestrians/passer_by", {-20, 0, 1}}}},
            {"a worker past the player in the open",
             {0, 0, 4.3f},
             {{"staff/worker", {-2.5f, 0, 4.3f}}},
             Vec3(2.5f, 0, 4.3f)},
        });
}

class JourneyFirstHourLater : public JourneyFirstHour, public testing::WithParamInterface<const char*> {};

/// In a late and a finished game, with the rooms open and their machines, racks and staff in place, where the staff
/// walk: at the machines along the back walls and between them, behind the counter, at a rack and in the doorways
/// between the rooms.
/// Each place is tried standing, then crouched, then leaning, in turn, as the game's own people and the time of day
/// go on between them.
TEST_P(JourneyFirstHourLater, NorInAGameWhereTheStaffWalk) {
    LateSave::Read(GetParam()).Launch(game);
    game.LoadScene("Main Scene");
    player.WaitUntil([] { return Camera::Main() != nullptr; }, "the player's view", 30);
    player.Wait(1);
    const Entity& rack = Find("Office Rack");
    const Vec3 beforeTheRack = SampleNavMesh(rack.TransformPoint({0, 0, 0.9f}), 1).value();
    PeopleWalkIntoThePlayer(
        player, {
                    {"a worker at the washers", {-2, 0, 7.4f}, {{"staff/worker", {-2, 0, 4.5f}}}},
                    {"a worker at the big room's washers", {6.3f, 0, 7.4f}, {{"staff/worker", {6.3f, 0, 4.5f}}}},
                    {"a worker into the gap between the back wall's machines",
                     {0.66f, 0, 8.2f},
                     {{"staff/worker", {0.66f, 0, 5.5f}}}},
                    {"a worker behind the counter", {1.9f, 0, 4.1f}, {{"staff/worker", {-1, 0, 5.5f}}}},
                    {"a worker at the rack in the office",
                     beforeTheRack,
                     {{"staff/worker", rack.TransformPoint({1.5f, 0, 2.2f})}}},
                    {"a worker through the big room's doorway past the player in it",
                     {4, 0, 3.9f},
                     {{"staff/worker", {2, 0, 3.9f}}},
                     Vec3(6.5f, 0, 3.9f)},
                    {"a worker through the left room's doorway past the player in it",
                     {-4, 0, 1.5f},
                     {{"staff/worker", {-2, 0, 1.5f}}},
                     Vec3(-6, 0, 1.5f)},
                });
}

INSTANTIATE_TEST_SUITE_P(, JourneyFirstHourLater, testing::ValuesIn(kLateGames),
                         [](const auto& info) { return std::string(info.param); });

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

/// Once on the second day the player was held for seconds in the gap between the counter and the dirty table.
TEST_F(JourneyFirstHour, WalkingPastTheCornersOfTheGapBetweenTheCountersSlidesAlongThem) {
    StartInMainScene();
    const Bounds table = Find("Dirty Table 1").Get<Collider>()->WorldBounds();
    const Bounds counter = Find("Laundry Building/Shop Counter").Get<Collider>()->WorldBounds();
    const Vec3 gap((table.max.x + counter.min.x) / 2, 0, counter.Center().z);
    // From the middle of the gap and from before and behind it, into the shop and out to the door, turned towards
    // the counter or the table: each walk meets a corner, and must slide past it and the row as along a wall.
    for (const float inwards : {1.0f, -1.0f}) {
        for (const float side : {1.0f, -1.0f}) {
            for (const float degrees : {15.0f, 20.0f, 25.0f, 27.5f, 30.0f, 35.0f}) {
                for (const float along : {-1.0f, -0.6f, -0.3f, 0.0f, 0.3f, 0.6f, 1.0f}) {
                    const Vec3 start = gap + Vec3(0, 0, along);
                    player.Teleport(start);
                    const float angle = Radians(degrees);
                    player.LookAt(start + Vec3(side * std::sin(angle), 1.6f, inwards * std::cos(angle)));
                    player.Wait(0.1f);
                    player.Hold(Key::W, 1.0f);
                    const Vec3 end = Player::Instance()->Position();
                    const float past = inwards > 0 ? end.z - counter.max.z : counter.min.z - end.z;
                    EXPECT_GT(past, 0.3f) << "held walking " << (inwards > 0 ? "in" : "out") << " at " << degrees
                                          << " degrees towards the " << (side > 0 ? "counter" : "table") << " from "
                                          << along << " m along the gap, at " << end.x << ", " << end.z;
                }
            }
        }
    }
}

/// Each morning puts the player in the shop facing the door; the dirty table stood straight before him there, too low
/// to be seen once near, so walking on he was held and the way out looked shut.
TEST_F(JourneyFirstHour, WalkingStraightOnFromWhereTheMorningPutsThePlayerLeadsOutOfTheDoor) {
    StartInMainScene();
    DayNightManager::Instance()->timeOfDay = 22;
    ASSERT_TRUE(LaundryManager::Instance()->GoToNextDay());
    const Entity& morning = Find("Morning Spot");
    const auto flat = [](Vec3 point) { return Vec2(point.x, point.z); };
    player.WaitUntil(
        [&] { return glm::distance(flat(Player::Instance()->Position()), flat(morning.Position())) < 0.3f; },
        "the next morning");
    player.Wait(4);
    const Entity& door = Find("Shop Door Spot");
    const auto past = [&] { return glm::dot(Player::Instance()->Position() - door.Position(), door.Forward()); };
    ASSERT_LT(past(), -3);
    player.Hold(Key::W, 4);
    EXPECT_GT(past(), 1) << "held at " << Player::Instance()->Position().x << ", " << Player::Instance()->Position().z;
}

/// Walking along the back wall towards the tables, slantwise into it, the player stopped short of the wall well before
/// the office's doorway, touching nothing.
TEST_F(JourneyFirstHour, WalkingSlantwiseAlongTheBackWallSlidesPastTheOfficesDoorway) {
    StartInMainScene();
    const float radius = Player::Instance()->Capsule()->Radius();
    // The rail along the wall's band stands out farthest; the doorway is 1.8 to 3 along it.
    const float face = 8.875f;
    for (const float x : {-0.2f, 0.4f}) {
        for (const float off : {0.005f, 0.05f, 0.1f, 0.2f, 0.3f}) {
            for (const float degrees : {10.0f, 15.0f, 20.0f, 25.0f, 30.0f, 35.0f}) {
                const Vec3 start(x, 0, face - radius - off);
                player.Teleport(start);
                const float angle = Radians(degrees);
                player.LookAt(start + Vec3(std::cos(angle), 1.6f, std::sin(angle)));
                player.Wait(0.1f);
                player.Hold(Key::W, 1.5f);
                const Vec3 end = Player::Instance()->Position();
                EXPECT_GT(end.x, 2.1f) << "held walking at " << degrees << " degrees into the wall from " << x << ", "
                                       << off << " m off it, at " << end.x << ", " << end.z;
            }
        }
    }
}

} // namespace
} // namespace quellora
