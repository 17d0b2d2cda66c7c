/*
 * Plays mouse and touch input into small scenes and checks which elements receive it and in what
 * order. Slot, Tap and Hold write their calls as strings to the fixture's single log, so comparing
 * it with a literal list settles both the calls and their sequence, while drag distance is summed
 * apart in `moved`. The remaining tests ask what lies under a screen point, follow overlap areas
 * as they move, and check polygon overlap without a scene.
 */
#include "engine/input/input.h"
#include "engine/ui/overlap_area.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/polygon.h"
#include "engine/ui/rectangle.h"
#include "engine/ui/ui_queries.h"
#include "playtest/player_driver.h"
#include "support/engine_test.h"

namespace quellora {
namespace {

using Calls = std::vector<std::string>;

// Takes every kind of pointer call used here. `log` must be set before any input arrives, since
// Note dereferences it. OnDrag writes no entry, so expected lists don't depend on how many moves a
// drag is split into.
class Slot final : public Component, public PressHandler, public ClickHandler, public DragHandler, public DropHandler {
public:
    void OnPointerDown(const PointerEvent&) override { Note("down"); }
    void OnPointerUp(const PointerEvent&) override { Note("up"); }
    void OnPointerClick(const PointerEvent&) override { Note("click"); }
    void OnBeginDrag(const PointerEvent&) override { Note("begin"); }
    void OnDrag(const PointerEvent& event) override { moved += event.delta; }
    void OnEndDrag(const PointerEvent&) override { Note("end"); }
    void OnDrop(const PointerEvent& event) override { Note("drop from " + event.dragged->Name()); }

    Calls* log = nullptr;
    Vec2 moved;

private:
    void Note(const std::string& what) const { log->push_back(Name() + " " + what); }
};

/// Acts on its release, or for as long as it is held, and takes no drags.
class Tap final : public Component, public PressHandler, public ClickHandler {
public:
    void OnPointerDown(const PointerEvent&) override { log->push_back(Name() + " down"); }
    void OnPointerUp(const PointerEvent&) override { log->push_back(Name() + " up"); }
    void OnPointerClick(const PointerEvent&) override { log->push_back(Name() + " click"); }

    Calls* log = nullptr;
};

// Unlike Tap it handles no clicks, and the cases below expect a drag begun on it to stay away from
// the pad.
class Hold final : public Component, public PressHandler {
public:
    void OnPointerDown(const PointerEvent&) override { log->push_back(Name() + " down"); }
    void OnPointerUp(const PointerEvent&) override { log->push_back(Name() + " up"); }

    Calls* log = nullptr;
};

class Pad final : public Component, public DragHandler {
public:
    void OnDrag(const PointerEvent& event) override { moved += event.delta; }
    bool DragsAtOnce() const override { return true; }

    Vec2 moved;
};

class UiPointer : public EngineTest {
protected:
    // Centres of the two squares: A spans 0 to 100 on both axes, B spans 200 to 300 in x.
    static constexpr Vec2 kInA{50, 50};
    static constexpr Vec2 kInB{250, 50};

    UiPointer() {
        Time().SetScale(0);
        canvas = Spawn(R"(
Canvas: {}
children:
  - {name: A, Rectangle: {anchor: BottomLeft, size: 100}, children: [{name: Picture, Image: {}}]}
  - {name: B, Rectangle: {anchor: BottomLeft, size: 100, position: [200, 0]}}
)");
        // Slot sits on A, while the Image is on its child Picture, which has no handler. Calls are
        // still expected under A's name.
        a = FindEntity("A")->Add<Slot>();
        b = FindEntity("B")->Add<Slot>();
        a->log = b->log = &log;
    }

    PlayerDriver player;
    Calls log;
    Entity* canvas;
    Slot* a;
    Slot* b;
};

TEST_F(UiPointer, AWobbleClicksAndADragDropsBeforeItEnds) {
    player.Drag(kInA, kInA + Vec2(4, 0));
    // Emptying the log here lets the next expectation see the second drag alone.
    EXPECT_EQ(std::exchange(log, {}), (Calls{"A down", "A up", "A click"}));

    player.Drag(kInA, kInB);
    EXPECT_EQ(log, (Calls{"A down", "A begin", "A up", "B drop from A", "A end"}));
    // The deltas must add up to the full 200 units, including the stretch crossed before the drag
    // began.
    EXPECT_TRUE(Near(Vec3(a->moved, 0), Vec3(kInB - kInA, 0)));
}

TEST_F(UiPointer, ADragBegunOnAButtonThatClicksGoesToThePadBehindIt) {
    // Order -1 puts this canvas behind the fixture's, and size 600 makes the pad reach under both
    // buttons and every drag's end point.
    Spawn("{Canvas: {order: -1}, children: [{name: Pad, Rectangle: {anchor: BottomLeft, size: 600}}]}");
    Pad* pad = FindEntity("Pad")->Add<Pad>();
    Spawn(R"(
name: Buttons
Rectangle: {anchor: BottomLeft, size: [500, 100], position: [0, 300]}
children:
  - {name: Tap, Rectangle: {anchor: BottomLeft, size: 100}}
  - {name: Hold, Rectangle: {anchor: BottomLeft, size: 100, position: [200, 0]}}
)",
          canvas);
    FindEntity("Tap")->Add<Tap>()->log = &log;
    FindEntity("Hold")->Add<Hold>()->log = &log;
    constexpr Vec2 kOnTap{50, 350};
    constexpr Vec2 kOnHold{250, 350};
    // A panel behind the buttons keeps their drags from the pad.
    constexpr const char* kCover = "{Rectangle: {anchor: BottomLeft, size: [500, 100]}, Image: {}}";
    // A zero `by` marks the away-and-back gesture instead of a plain drag.
    struct Case {
        Vec2 from;
        Vec2 by;
        bool covered;
        Calls calls;
        Vec2 moved;
    };
    // A diagonal of {20, 20}, about 28 units, and a straight 30 still click; 40 goes to the pad in
    // full. That drag ends at x = 90, still on Tap, so it is the distance that costs the click,
    // not leaving the button.
    const Case cases[] = {
        {kOnTap, {20, 20}, false, {"Tap down", "Tap up", "Tap click"}, {0, 0}},
        {kOnTap, {30, 0}, false, {"Tap down", "Tap up", "Tap click"}, {0, 0}},
        {kOnTap, {40, 0}, false, {"Tap down", "Tap up"}, {40, 0}},
        // Away and back onto the button before the release: still a look, not a click.
        {kOnTap, {0, 0}, false, {"Tap down", "Tap up"}, {0, 0}},
        {kOnHold, {120, 0}, false, {"Hold down", "Hold up"}, {0, 0}},
        {kOnTap, {120, 0}, true, {"Tap down", "Tap up"}, {0, 0}},
    };
    for (const Case& test : cases) {
        Entity* cover = test.covered ? Spawn(kCover, FindEntity("Buttons")) : nullptr;
        // Spawned last, the panel would lie over the buttons and take their presses; as first
        // sibling it is behind them yet in front of the pad's canvas.
        if (cover) cover->SetAsFirstSibling();
        if (test.by == Vec2(0)) {
            player.MoveMouse(test.from);
            player.Down(MouseButton::Left);
            // From y = 350 this reaches 410, past the button's top edge at 400. The pad's sum
            // returns to zero on the way back, so only the missing click shows that a drag took
            // place.
            player.MoveMouse(test.from + Vec2(0, 60));
            player.Frames();
            player.MoveMouse(test.from);
            player.Frames();
            player.Up(MouseButton::Left);
        } else {
            player.Drag(test.from, test.from + test.by);
        }
        EXPECT_EQ(std::exchange(log, {}), test.calls) << test.by.x << (test.covered ? " covered" : "");
        // The pad outlives the loop, so its sum is reset for the next case, as the log is.
        EXPECT_TRUE(Near(Vec3(std::exchange(pad->moved, Vec2(0)), 0), Vec3(test.moved, 0))) << test.by.x;
        if (cover) cover->Destroy();
        player.Frames();
    }
}

TEST_F(UiPointer, FingersAreIndependentAndACanceledOneDoesNotClick) {
    player.Send(TouchEvent{0, TouchPhase::Began, kInA});
    player.Send(TouchEvent{1, TouchPhase::Began, kInB});
    player.Send(TouchEvent{0, TouchPhase::Canceled, kInA});
    player.Frames();
    player.Send(TouchEvent{1, TouchPhase::Ended, kInB});
    EXPECT_EQ(log, (Calls{"A down", "B down", "A up", "B up", "B click"}));
}

TEST_F(UiPointer, AnElementDestroyedMidDragIsLeftAlone) {
    player.MoveMouse(kInA);
    player.Down(MouseButton::Left);
    player.MoveMouse(kInB);
    a->GetEntity()->Destroy();
    player.Frames();
    player.Up(MouseButton::Left);
    // No up, drop or end follows: B gets no drop either, although the release happens over it.
    EXPECT_EQ(log, (Calls{"A down", "A begin"}));
}

TEST_F(UiPointer, WhatCoversAnElement) {
    // Pairs a cover with the name expected at B's centre: its own if it blocks the pointer, B if
    // it lets it through. In the last row the 4000-unit image counts only inside its 50-unit
    // masked parent.
    const std::pair<const char*, const char*> cases[] = {
        {"{name: Cover, Image: {color: ink/0}}", "Cover"},
        {"{Image: {blocksPointer: false}, Label: {text: Hello}}", "B"},
        {"{AlphaGroup: {blocksPointer: false}, children: [{Image: {}}]}", "B"},
        {"{AlphaGroup: {alpha: 0}, Image: {}}", "B"},
        {"{Canvas: {order: -1}, Image: {}}", "B"},
        {"{scale: 0, Image: {}}", "B"},
        {"{Rectangle: {size: 50}, Mask: {}, children: [{Rectangle: {size: 4000}, Image: {}}]}", "B"},
    };
    for (const auto& [yaml, expected] : cases) {
        Entity* cover = Spawn(yaml, canvas);
        EXPECT_EQ(ElementAt(kInB)->Name(), expected) << yaml;
        // A cover left active could still answer for the next row.
        cover->SetActive(false);
    }
}

TEST_F(UiPointer, AWorldCanvasIsPointedAtThroughTheCamera) {
    Spawn("{tag: MainCamera, Camera: {}, position: [5, 1, 0], rotation: [0, 90, 0]}");
    // At scale 0.01 the 200 by 100 canvas measures 2 by 1 world units. It is turned 20 degrees
    // from the camera's heading, so it is seen at a slant.
    Spawn(R"(
position: [7, 1, 0]
rotation: [0, 110, 0]
scale: 0.01
Canvas: {mode: World}
Rectangle: {size: [200, 100]}
Image: {}
children: [{name: Key, Rectangle: {anchor: Right, size: 40}}]
)");
    Entity* key = FindEntity("Key");
    key->Add<Slot>()->log = &log;
    const Vec2 point = ScreenPointOf(key).value();
    EXPECT_GT(point.x, 800);
    player.ClickAt(point);
    EXPECT_EQ(log, (Calls{"Key down", "Key up", "Key click"}));
    EXPECT_EQ(ElementAt({640, 360}), nullptr);
}

TEST_F(UiPointer, OverlapsAreToldOnceAndFollowTheShape) {
    auto* round = a->GetEntity()->Add<OverlapArea>();
    round->radius = 50;
    b->GetEntity()->Add<OverlapArea>();
    round->onEnter.Add(a, [&](OverlapArea& other) { log.push_back("enter " + other.Name()); });
    round->onExit.Add(a, [&] { log.emplace_back("exit"); });
    // Two steps run per move, so an enter or exit reported again on the second would show up as an
    // extra entry.
    const auto moveTo = [&](Vec2 position) {
        Rectangle::Of(b).SetAnchoredPosition(position);
        Step(2);
        return std::exchange(log, {});
    };
    // B's corner at (92, 92) is about 59 units from the circle's centre at (50, 50), beyond its
    // radius of 50, though A's square would reach it. At {92, 0} B's left edge is inside the
    // circle's rightmost point at 100; at 120 it is clear.
    EXPECT_EQ(moveTo({92, 92}), Calls{});
    EXPECT_EQ(moveTo({92, 0}), Calls{"enter B"});
    EXPECT_EQ(moveTo({120, 0}), Calls{"exit"});
}

TEST(UiPolygon, CirclesOverlapFromEverySideHoweverTheyAreTurned) {
    const auto circle = [](float radius, Vec2 center, float degrees) {
        // Rotation applies before translation, so the outline turns about its own centre and the
        // distance between circles stays the same.
        const Mat4 pose = glm::translate(Mat4(1), Vec3(center, 0)) * glm::mat4_cast(FromEuler({0, 0, degrees}));
        return Transformed(RoundedRect({Vec2(-radius), Vec2(radius)}, Vec4(radius)).Outline(4), pose);
    };
    int misses = 0;
    // The radii add up to 112: centres 90 apart must overlap, and 115 apart must not. A zero
    // offset puts the smaller circle wholly inside the larger, where no edges cross.
    for (float degrees = 0; degrees < 360; degrees += 7) {
        for (const Vec2& center : {Vec2(0), Vec2(-90, 0), Vec2(90, 0), Vec2(0, -90), Vec2(0, 90)})
            misses += !Overlap(circle(48, Vec2(0), 0), circle(64, center, degrees));
        EXPECT_FALSE(Overlap(circle(48, Vec2(0), 0), circle(64, {-115, 0}, degrees)));
    }
    EXPECT_EQ(misses, 0);
}

} // namespace
} // namespace quellora
