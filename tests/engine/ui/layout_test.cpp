/*
 * Checks where UI elements end up by spawning small scenes from text, running frames and comparing
 * the result in window pixels or canvas units. Element and Covers turn a name into a rectangle and
 * its corners on the screen, and most expected numbers follow from a window of 1280 by 720.
 * Setters and field writes only take full effect once the canvas is laid out again, so tests call
 * Step or Relayout before they read, and the long table of changes compares such a frame with a
 * full layout.
 */
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layouts.h"
#include "engine/ui/ui_queries.h"
#include "support/engine_test.h"

namespace quellora {
namespace {

class UiLayout : public EngineTest {
protected:
    // Also serves entities whose description names no Rectangle, such as Bare, which then fill
    // their parent.
    static Rectangle& Element(std::string_view name) { return Rectangle::Of(FindEntity(name)); }

    // Expects pixels as the lower left and upper right corner, counted from the bottom left of the
    // window. Both LocalToScreen results are dereferenced unchecked, so the element must have a
    // place on the screen.
    static testing::AssertionResult Covers(std::string_view name, Rect pixels) {
        Rectangle& element = Element(name);
        const Rect local = element.LocalRect();
        const Vec4 actual(*element.LocalToScreen(local.min), *element.LocalToScreen(local.max));
        // The two corners are compared as one point in four dimensions, so 0.01 bounds their
        // combined error rather than that of each coordinate.
        if (glm::distance(actual, Vec4(pixels.min, pixels.max)) < 0.01f) return testing::AssertionSuccess();
        return testing::AssertionFailure()
               << fmt::format("{} covers {} {} to {} {}", name, actual.x, actual.y, actual.z, actual.w);
    }
};

TEST_F(UiLayout, AnchorsFollowTheWindow) {
    Spawn(R"(
Canvas: {}
children:
  - {name: Corner, Rectangle: {anchor: TopRight, margin: 16, size: [100, 40], position: [0, -4]}}
  - {name: Bar, Rectangle: {anchor: BottomEdge, margin: [10, 0], size: [0, 30]}}
  - {name: Middle, Rectangle: {size: 100}, children: [{name: Bare}]}
)");
    // The right edge is 1280 - 16 = 1264 and the top is 720 - 16 - 4 = 700; the size of 100 by 40
    // is taken off from there.
    EXPECT_TRUE(Covers("Corner", {{1164, 660}, {1264, 700}}));
    EXPECT_TRUE(Covers("Bar", {{10, 0}, {1270, 30}}));
    // Middle has no anchor and sits around the window's centre at 640, 360, reaching 50 to each
    // side; Bare takes on the same box.
    EXPECT_TRUE(Covers("Bare", {{590, 310}, {690, 410}}));

    // The window grows 2.5 times in width but only twice in height, and the smaller factor becomes
    // the scale. The canvas is then 1600 by 720 units, so Corner's right edge is (1600 - 16) * 2 =
    // 3168.
    Service<Screen>().SetSize({3200, 1440});
    Step();
    EXPECT_TRUE(Covers("Corner", {{2968, 1320}, {3168, 1400}}));
    EXPECT_TRUE(Covers("Bar", {{20, 0}, {3180, 60}}));
}

TEST_F(UiLayout, MovingTheEntityMovesTheAnchoredPositionAndCopiesKeepIt) {
    Entity* canvas = Spawn("{Canvas: {}, children: [{name: Piece, Rectangle: {anchor: TopLeft, size: 10}}]}");
    Entity* piece = FindEntity("Piece");
    piece->SetPosition({100, 700, 0});
    Step();
    // The anchored position counts from the top left corner, 720 high, so a height of 700 reads as
    // -20.
    EXPECT_EQ(Element("Piece").AnchoredPosition(), Vec2(100, -20));

    // Instantiate carries over the anchored position, so the copy under the same canvas lands on
    // the same spot, while boxed, under another parent, keeps 100, -20 and lands elsewhere.
    Entity* copy = Instantiate(piece, canvas);
    Entity* box = Spawn("{Rectangle: {size: 200, position: 30}}", canvas);
    Entity* boxed = Instantiate(piece, box);
    // SetParent, unlike Instantiate, keeps the place in the world, so here the anchored position
    // has to give way.
    piece->SetParent(box);
    Step();
    EXPECT_TRUE(Near(copy->Position(), {100, 700, 0}));
    EXPECT_TRUE(Near(piece->Position(), {100, 700, 0}));
    EXPECT_EQ(Rectangle::Of(boxed).AnchoredPosition(), Vec2(100, -20));
}

TEST_F(UiLayout, RowsColumnsAndGridsShareTheirRoom) {
    Spawn(R"(
Canvas: {}
children:
  - name: Panel
    Rectangle: {anchor: BottomLeft, size: [300, 0]}
    Column: {padding: 10, gap: 5}
    children:
      - name: Line
        Row: {gap: 10}
        children:
          - {name: Fixed, Rectangle: {size: [50, 40]}}
          - {name: Hidden, active: false, Rectangle: {size: 90}}
          - {name: Empty, Icon: {size: 24}}
          - {name: One, Rectangle: {grow: 1, size: [0, 20]}}
          - {name: Two, Rectangle: {grow: 2, size: [0, 20], anchor: Top}}
      - {name: Loose, Rectangle: {ignoreLayout: true}}
      - {name: Cells, Grid: {cell: [100, 30], gap: 10}, children: [{name: A}, {name: B}, {name: C}]}
)");
    Step();
    EXPECT_TRUE(Covers("Panel", {{0, 0}, {300, 135}}));
    EXPECT_TRUE(Covers("Loose", {{0, 0}, {300, 135}}));
    // Hidden and the Icon without a sprite take neither room nor a gap. Of Line's 280 units, Fixed
    // and two gaps leave 210, shared 1 to 2 as 70 and 140. One is centred in the height from 85 to
    // 125, whereas Two hangs from its top.
    EXPECT_TRUE(Covers("One", {{70, 95}, {140, 115}}));
    EXPECT_TRUE(Covers("Two", {{150, 105}, {290, 125}}));
    // The two columns are 210 wide and centred in 280, so they start at 10 + 35 = 45. C, alone in
    // the last row, starts at the left column instead of being centred.
    EXPECT_TRUE(Covers("B", {{155, 50}, {255, 80}}));
    EXPECT_TRUE(Covers("C", {{45, 10}, {145, 40}}));

    FindEntity("C")->SetActive(false);
    // No frame runs here: a Relayout asked of Cells must reach the Panel above it too. With one
    // row left the sum is 10 + 40 + 5 + 30 + 10 = 95.
    Element("Cells").Relayout();
    EXPECT_TRUE(Covers("Panel", {{0, 0}, {300, 95}}));
}

TEST_F(UiLayout, TextGrowsAFittedBoxAndShrinksInAFixedOne) {
    Spawn(R"(
Canvas: {}
children:
  - {name: Fitted, Rectangle: {anchor: Center, maxSize: [200, 0]}, Label: {text: Short}}
  - {name: Fixed, Rectangle: {size: [120, 24]}, Label: {text: Short}}
)");
    Label& fitted = *Element("Fitted").Get<Label>();
    Label& fixed = *Element("Fixed").Get<Label>();
    // The height of a single line, measured before the text changes, so that the test does not
    // depend on the font's metrics.
    const Vec2 oneLine = Element("Fitted").Size();
    EXPECT_EQ(fixed.ScaleToFit({120, 24}), 1);

    fitted.SetText("A text that needs a second line to be read");
    // One word without a space cannot wrap, so the only way into 120 units is a smaller scale.
    fixed.SetText("Waschmaschinentür");
    Step();
    // The width stops at maxSize while the height, whose maximum is 0, still grows to the second
    // line.
    EXPECT_EQ(Element("Fitted").Size(), Vec2(200, 2 * oneLine.y));
    EXPECT_EQ(fitted.ScaleToFit(Element("Fitted").Size()), 1);
    EXPECT_LE(fixed.ScaleToFit({120, 24}) * fixed.PreferredWidth(), 120.5f);
    // The lower bound keeps the scale from shrinking the word much further than the box requires.
    EXPECT_GT(fixed.ScaleToFit({120, 24}) * fixed.PreferredWidth(), 110);
}

TEST_F(UiLayout, VisibleTextsLeaveOutWhatCannotBeRead) {
    Spawn(R"(
Canvas: {}
children:
  - {Label: {text: <b>Shown</b>}}
  - {Label: {text: <b>Typed</b>, richText: false}}
  - {active: false, Label: {text: Off}}
  - {AlphaGroup: {alpha: 0}, children: [{Label: {text: Faded}}]}
  - {Rectangle: {size: 50, position: [2000, 0]}, Label: {text: Away}}
)");
    std::vector<std::string> texts;
    for (const VisibleText& visible : VisibleTexts()) texts.push_back(visible.text);
    // Rich text is reported without its tags, and tags that are shown literally stay. Away is 2000
    // units off the centre of a canvas 1280 wide, so it lies outside the window.
    EXPECT_EQ(texts, (std::vector<std::string>{"Shown", "<b>Typed</b>"}));
}

TEST_F(UiLayout, ANestedCanvasBelongsToTheOutermostAboveItWhereverItMoves) {
    Entity* sign = Spawn("{Canvas: {mode: World}}");
    Entity* hud = Spawn("{Canvas: {}, children: [{name: Badge, Canvas: {}}]}");
    Entity* holder = Spawn("{children: [{name: Loose, Canvas: {}}]}");
    const Canvas& badge = *FindEntity("Badge")->Get<Canvas>();
    const Canvas& loose = *FindEntity("Loose")->Get<Canvas>();
    EXPECT_EQ(&badge.Outermost(), hud->Get<Canvas>());
    // IsInWorld goes by the outermost canvas and not by the canvas's own mode, which Badge never
    // changes in this test.
    EXPECT_FALSE(badge.IsInWorld());

    // The answer is read straight after the move, without a Step, so a remembered outermost canvas
    // has to be dropped at once.
    badge.GetEntity()->SetParent(sign);
    EXPECT_EQ(&badge.Outermost(), sign->Get<Canvas>()) << "its branch moved";
    EXPECT_TRUE(badge.IsInWorld());

    EXPECT_EQ(&loose.Outermost(), &loose);
    Canvas* added = holder->Add<Canvas>();
    added->mode = CanvasMode::World;
    EXPECT_EQ(&loose.Outermost(), added) << "a canvas came above it";
    EXPECT_TRUE(loose.IsInWorld());
    added->DestroyComponent();
    // A destroyed component is only freed as the frame ends, so unlike the cases above this one
    // needs a frame.
    Step();
    EXPECT_EQ(&loose.Outermost(), &loose) << "and went";
    EXPECT_FALSE(loose.IsInWorld());
}

/// A canvas that comes or goes concerns only those under it: the many others keep their outermost canvas.
TEST_F(UiLayout, ACanvasThatComesOrGoesIsLookedUpOnlyUnderIt) {
    // Each sign holds two canvases, 400 in all. Looking all of them up again after one change
    // would go far beyond the 4 allowed below.
    for (int index = 0; index < 200; ++index) {
        Spawn("{Canvas: {mode: World}, Rectangle: {size: 10}, children: [{Canvas: {}, children: [{Label: {}}]}]}");
    }
    Entity* crate = Spawn("{children: [{name: Tag, Canvas: {}}]}");
    Step(2);
    const Canvas& tag = *FindEntity("Tag")->Get<Canvas>();
    // Counts the look-ups made by the change and the two frames after it. The counter is shared by
    // all canvases, hence the difference.
    const auto lookUpsIn = [&](const std::function<void()>& change) {
        const uint64_t before = Canvas::LookUps();
        change();
        // What goes is freed as the frame ends, and so is felt in the next.
        Step(2);
        return Canvas::LookUps() - before;
    };

    Canvas* board = nullptr;
    EXPECT_LE(lookUpsIn([&] { board = crate->Add<Canvas>(); }), 4u) << "a canvas came";
    EXPECT_EQ(&tag.Outermost(), board);
    EXPECT_LE(lookUpsIn([&] { board->DestroyComponent(); }), 4u) << "a canvas went";
    EXPECT_EQ(&tag.Outermost(), &tag);
    Entity* sign = nullptr;
    EXPECT_LE(lookUpsIn([&] { sign = Spawn("{Canvas: {mode: World}, children: [{Canvas: {}}]}"); }), 4u)
        << "a sign came";
    EXPECT_LE(lookUpsIn([&] { sign->Destroy(); }), 4u) << "a sign went";
    EXPECT_EQ(lookUpsIn([] {}), 0u) << "nothing changed";
}

TEST_F(UiLayout, AnOutermostCanvasIsLaidOutByTheRectangleThatItHasNow) {
    Entity* sign = Spawn("{Canvas: {mode: World}, Rectangle: {size: [100, 40]}, children: [{name: Face}]}");
    Step();
    EXPECT_EQ(Element("Face").Size(), Vec2(100, 40));
    Rectangle::Of(sign).DestroyComponent();
    // This frame frees the first rectangle. A canvas that still held on to it would not lay Face
    // out by the second one, which gets its size below.
    Step();
    Spawn("{name: Other, Canvas: {mode: World}, Rectangle: {size: 10}}");
    Rectangle::Of(sign).SetSize({60, 20});
    Step();
    EXPECT_EQ(Element("Face").Size(), Vec2(60, 20));
}

/// Every kind of change that a layout reads, each followed by a frame, must leave the canvas as a layout from scratch
/// would: a canvas is laid out again only when something marks it.
TEST_F(UiLayout, EveryChangeThatALayoutReadsIsLaidOutInTheNextFrame) {
    const auto label = [](std::string_view name) { return FindEntity(name)->Get<Label>(); };
    // Stands for what code that writes public fields directly has to do afterwards, since such a
    // write marks nothing by itself.
    const auto fieldsWritten = [](Object* object) { object->OnFieldsChanged(); };
    const std::vector<std::pair<std::string_view, std::function<void()>>> changes = {
        {"size",
         [] {
             Element("A").SetSize({80, 20});
         }},
        {"anchors",
         [] {
             Element("Corner").SetAnchors({0, 0}, {0, 0});
         }},
        {"pivot",
         [] {
             Element("Corner").SetPivot({0, 0});
         }},
        {"anchored position in a layout",
         [] {
             // The Row decides where A goes, so the next layout has to take it back to its place.
             Element("A").SetAnchoredPosition({5, 5});
         }},
        // Drawing and pointing read the pose of what they show, and a move is heard only once that has been read.
        {"a move in a layout",
         [] {
             FindEntity("A")->WorldMatrix();
             FindEntity("A")->SetLocalPosition({300, 300, 0});
         }},
        {"a move and then the parent's size",
         [this] {
             FindEntity("Free")->SetLocalPosition({-500, 200, 0});
             // Lets the move settle in a frame of its own, so that only Panel's new size is still
             // waiting when the change returns.
             Step();
             Element("Panel").SetSize({700, 0});
         }},
        {"text", [&] { label("B")->SetText("A longer text"); }},
        {"font size", [&] { label("B")->SetFontSize(40); }},
        {"style", [&] { label("B")->SetStyle("display"); }},
        {"rich text", [&] { label("B")->SetRichText(false); }},
        {"text in a nested canvas", [&] { label("Inner")->SetText("Not so short"); }},
        {"activity", [] { FindEntity("A")->SetActive(false); }},
        {"a new child", [] { Spawn("{Rectangle: {size: 40}}", FindEntity("Panel")); }},
        {"a destroyed child", [] { FindEntity("A")->Destroy(); }},
        {"sibling order", [] { FindEntity("C")->SetAsFirstSibling(); }},
        {"another parent", [] { FindEntity("C")->SetParent(FindEntity("Free")); }},
        {"a graphic added", [] { FindEntity("Bare")->Add<Icon>(); }},
        {"a graphic removed", [&] { label("B")->DestroyComponent(); }},
        {"a layout added", [] { FindEntity("Pair")->Add<Column>(); }},
        {"a layout removed", [] { FindEntity("Panel")->Get<Row>()->DestroyComponent(); }},
        {"a layout's field",
         [&] {
             FindEntity("Panel")->Get<Row>()->gap = 30;
             fieldsWritten(FindEntity("Panel")->Get<Row>());
         }},
        {"an element's field",
         [&] {
             Element("A").margin = Insets(6);
             fieldsWritten(&Element("A"));
         }},
        {"a label's field",
         [&] {
             label("B")->padding = Insets(12);
             fieldsWritten(label("B"));
         }},
        {"marked by hand",
         [this] {
             Element("A").grow = 1;
             Element("C").grow = 1;
             Element("Panel").SetSize({600, 0});
             Step();
             // The frame before shared the spare width 1 to 1. This bare write makes it 1 to 2,
             // and only MarkChanged on the next line tells the canvas.
             Element("C").grow = 2;
             Element("C").MarkChanged();
         }},
    };
    for (const std::string_view mode : {"Screen", "World"}) {
        for (const auto& [what, change] : changes) {
            SCOPED_TRACE(fmt::format("{} on a {} canvas", what, mode));
            // The text passes through fmt::format, so literal braces are doubled and the single
            // pair takes the mode.
            Entity* canvas = Spawn(fmt::format(R"(
Canvas: {{mode: {}}}
children:
  - name: Panel
    Rectangle: {{anchor: BottomLeft}}
    Row: {{gap: 10}}
    children:
      - {{name: A, Rectangle: {{size: [50, 20]}}}}
      - {{name: B, Label: {{text: <b>Hi</b>}}}}
      - {{name: Bare}}
      - {{name: Pair, children: [{{Rectangle: {{size: 20}}}}, {{Rectangle: {{size: 20}}}}]}}
      - {{name: Inner, Canvas: {{}}, Label: {{text: Short}}}}
      - {{name: C, Rectangle: {{size: [30, 20]}}}}
      - name: Corner
        Rectangle: {{anchor: TopRight, size: 4, ignoreLayout: true}}
        children: [{{name: Tip, Rectangle: {{anchor: BottomLeft, size: 1}}}}]
  - {{name: Free, Rectangle: {{anchor: TopLeft, size: 10}}}}
)",
                                               mode));
            Step();
            // Where each element is placed, read without laying anything out.
            const auto placed = [&] {
                std::vector<std::pair<std::string, Vec2>> places;
                const std::function<void(Entity*)> walk = [&](Entity* entity) {
                    // A destroyed entity is skipped at once; listed until it is freed, it would
                    // make the places differ without any layout having run.
                    if (!entity->IsDestroyed()) places.emplace_back(entity->Path(), Vec2(entity->LocalPosition()));
                    for (Entity* child : entity->Children()) walk(child);
                };
                walk(canvas);
                return places;
            };
            change();
            const auto changed = placed();
            // Two frames, because what is destroyed is freed at the end of the first.
            Step(2);
            const auto after = placed();
            // Lays everything out whatever is marked, which gives the reference for both
            // comparisons below.
            canvas->Get<Canvas>()->GetRectangle().RelayoutOutermost();
            EXPECT_NE(changed, placed()) << "the change leaves nothing to lay out";
            EXPECT_EQ(after, placed());
            // The names repeat in every case, so the old canvas must be gone before FindEntity
            // looks for them again.
            canvas->Destroy();
            Step();
        }
    }
}

TEST_F(UiLayout, AnUnknownIconOrPictureIsAContentError) {
    // Both errors are expected from one entity, so the failed icon must not keep the picture from
    // being looked up.
    ExpectError("no icon \"no_such_icon\"");
    ExpectError("no picture \"ui/nothing\"");
    Spawn("{Icon: {sprite: no_such_icon}, Image: {sprite: ui/nothing}}");
}

} // namespace
} // namespace quellora
