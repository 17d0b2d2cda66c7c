/*
 * Checks a waiting line by letting walkers join, reserve a place, move up, get cancelled or
 * vanish. The line reports through callbacks, which the fixture turns into a log string, a list of
 * fronts and a map of new targets. Changes to the queue take effect at once, while the walking
 * needs frames, so the tests check the order first and run time before they check positions.
 */
#include "engine/scene/entity.h"
#include "game/retail/waiting_line.h"
#include "game/story/characters/walking_character.h"
#include "support/engine_test.h"

namespace quellora {

/// Somebody who only stands in line.
class LineWalker final : public WalkingCharacter {
public:
    LineWalker() : WalkingCharacter({}) {}
};
// Registered by name so that the scene text in Walker can create the component.
REGISTER_COMPONENT(LineWalker);

namespace {

class Line : public EngineTest {
protected:
    Line() {
        // Turned by 90 degrees, the front faces +x, so the places behind it lie at x = -1.25, -2.5
        // and so on.
        front = Spawn("name: Front\nposition: [0, 0, 0]\nrotation: [0, 90, 0]");
        // Assigned in the body because the front entity has to exist first. The callbacks hold
        // `this` and write into the fixture's members.
        line = WaitingLine<LineWalker>(
            front, 1.25f,
            {
                .onFrontChanged = [this](LineWalker* who) { fronts.push_back(who); },
                .onMoveStart = [this](LineWalker& who) { log += "start " + who.Name() + ";"; },
                .onMoveFinish = [this](LineWalker& who,
                                       bool isFront) { log += "end " + who.Name() + (isFront ? " front;" : ";"); },
                .onReaim = [this](LineWalker& who, Vec3 end) { aims[who.Name()] = end; },
            });
    }

    LineWalker& Walker(std::string name, Vec3 at) {
        Entity* body = Spawn("name: " + name + "\nLineWalker: {walkSpeed: 2}");
        body->SetPosition(at);
        return *body->Get<LineWalker>();
    }

    Entity* front = nullptr;
    WaitingLine<LineWalker> line;
    std::vector<LineWalker*> fronts;
    std::string log;
    std::map<std::string, Vec3> aims;
};

TEST_F(Line, CustomersStandAGapApartBehindTheFrontAndMoveUpWhenTheFrontLeaves) {
    LineWalker& a = Walker("A", {3, 0, 0});
    LineWalker& b = Walker("B", {0, 0, -4});
    LineWalker& c = Walker("C", {-9, 0, 0});
    EXPECT_TRUE(Near(line.GetQueuePos(), {0, 0, 0}));
    line.ReserveQueue(a);
    line.ReserveQueue(b);
    // Reserved twice on purpose: joining the queue later has to clear both entries.
    line.ReserveQueue(b);
    line.ReserveQueue(c);
    line.AddQueue(a);
    EXPECT_EQ(line.Front(), &a);
    EXPECT_EQ(log, "") << "the moves start on a later frame";
    // A is 3 from its place at walking speed 2: it arrives after 1.5 s.
    RunFor(1.4f);
    // After 1.4 s A has walked 2.8 of its 3 units, so only the start is logged.
    EXPECT_EQ(log, "start A;");
    RunFor(0.2f);
    EXPECT_EQ(log, "start A;end A front;");
    EXPECT_TRUE(Near(a.Position(), {0, 0, 0}));
    EXPECT_TRUE(Near(a.GetEntity()->Euler(), {0, 90, 0}, 0.01f));

    // The line runs against the front place's facing, +x.
    line.AddQueue(b);
    // No frame has run since B joined, so B still stands at (0, 0, -4), and one gap of 1.25
    // against +x gives C's new target.
    EXPECT_TRUE(Near(aims.at("C"), {-1.25f, 0, -4})) << "a gap behind where B stands now";
    EXPECT_FALSE(line.IsReserved(b)) << "reserved twice, it is gone from the reserve list at once";
    // B has about 4.2 units to walk, which takes 2.1 s at speed 2.
    RunFor(3);
    EXPECT_TRUE(Near(b.Position(), {-1.25f, 0, 0}));
    // The next free place: two in the queue, each a gap of 1.25.
    EXPECT_TRUE(Near(line.GetQueuePos(), {-2.5f, 0, 0}));
    line.AddQueue(c);
    RunFor(5);
    EXPECT_TRUE(Near(c.Position(), {-2.5f, 0, 0}));

    log.clear();
    line.RemoveCustomerFromQueue();
    EXPECT_EQ(line.Front(), &b);
    // Each walks one gap, 1.25 / 2 = 0.625 s. Only B's arrival is marked as the front.
    RunFor(1);
    EXPECT_EQ(log, "start B;start C;end B front;end C;");
    EXPECT_TRUE(Near(b.Position(), {0, 0, 0}));
    EXPECT_TRUE(Near(c.Position(), {-1.25f, 0, 0}));
    line.RemoveCustomerFromQueue();
    line.RemoveCustomerFromQueue();
    // One call for each change of the front, with a null pointer once the line has run empty.
    EXPECT_EQ(fronts, (std::vector<LineWalker*>{&a, &b, &c, nullptr}));
    EXPECT_TRUE(line.Queue().empty());
}

TEST_F(Line, ASentAwayCustomerLeavesTheLineAndARemovedOneIsSkipped) {
    // The first three begin on their own places, so only the changes below make them walk far.
    LineWalker& a = Walker("A", {0, 0, 0});
    LineWalker& b = Walker("B", {-1.25f, 0, 0});
    LineWalker& c = Walker("C", {-2.5f, 0, 0});
    LineWalker& late = Walker("Late", {-8, 0, 0});
    line.AddQueue(a);
    line.AddQueue(b);
    line.AddQueue(c);
    line.ReserveQueue(late);
    RunFor(0.1f);

    // Cancel works on a walker who has only reserved as well as on one who already stands in the
    // queue.
    line.Cancel(late);
    EXPECT_FALSE(line.IsReserved(late));
    line.Cancel(a);
    EXPECT_EQ(line.Front(), &b) << "the front sent away hands the front on";
    RunFor(1);
    EXPECT_TRUE(Near(b.Position(), {0, 0, 0}));
    EXPECT_TRUE(Near(c.Position(), {-1.25f, 0, 0}));

    // One removed from the world while in line is dropped when the line next changes.
    b.GetEntity()->Destroy();
    Step();
    // B is dropped for being gone and also counts as the customer removed, so C must not be taken
    // out along with it.
    line.RemoveCustomerFromQueue();
    EXPECT_EQ(line.Front(), &c) << "the removed front counts as gone, and the one it was goes";
    line.Reset();
    EXPECT_EQ(line.Front(), nullptr);
    EXPECT_TRUE(line.Queue().empty() && line.Reserved().empty());
}

} // namespace
} // namespace quellora
