#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_queries.h"
#include "support/engine_test.h"

namespace quellora {
namespace {

class UiLayout : public EngineTest {
protected:
    static Rectangle& Element(std::string_view name) { return Rectangle::Of(FindEntity(name)); }

    static testing::AssertionResult Covers(std::string_view name, Rect pixels) {
        Rectangle& element = Element(name);
        const Rect local = element.LocalRect();
        const Vec4 actual(*element.LocalToScreen(local.min), *element.LocalToScreen(local.max));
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
    EXPECT_TRUE(Covers("Corner", {{1164, 660}, {1264, 700}}));
    EXPECT_TRUE(Covers("Bar", {{10, 0}, {1270, 30}}));
    EXPECT_TRUE(Covers("Bare", {{590, 310}, {690, 410}}));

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
    EXPECT_EQ(Element("Piece").AnchoredPosition(), Vec2(100, -20));

    Entity* copy = Instantiate(piece, canvas);
    Entity* box = Spawn("{Rectangle: {size: 200, position: 30}}", canvas);
    Entity* boxed = Instantiate(piece, box);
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
    EXPECT_TRUE(Covers("One", {{70, 95}, {140, 115}}));
    EXPECT_TRUE(Covers("Two", {{150, 105}, {290, 125}}));
    EXPECT_TRUE(Covers("B", {{155, 50}, {255, 80}}));
    EXPECT_TRUE(Covers("C", {{45, 10}, {145, 40}}));

    FindEntity("C")->SetActive(false);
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
    const Vec2 oneLine = Element("Fitted").Size();
    EXPECT_EQ(fixed.ScaleToFit({120, 24}), 1);

    fitted.SetText("A text that needs a second line to be read");
    fixed.SetText("Waschmaschinentür");
    Step();
    EXPECT_EQ(Element("Fitted").Size(), Vec2(200, 2 * oneLine.y));
    EXPECT_EQ(fitted.ScaleToFit(Element("Fitted").Size()), 1);
    EXPECT_LE(fixed.ScaleToFit({120, 24}) * fixed.PreferredWidth(), 120.5f);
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
    EXPECT_EQ(texts, (std::vector<std::string>{"Shown", "<b>Typed</b>"}));
}

TEST_F(UiLayout, ANestedCanvasBelongsToTheOutermostAboveItWhereverItMoves) {
    Entity* sign = Spawn("{Canvas: {mode: World}}");
    Entity* hud = Spawn("{Canvas: {}, children: [{name: Badge, Canvas: {}}]}");
    Entity* holder = Spawn("{children: [{name: Loose, Canvas: {}}]}");
    const Canvas& badge = *FindEntity("Badge")->Get<Canvas>();
    const Canvas& loose = *FindEntity("Loose")->Get<Canvas>();
    EXPECT_EQ(&badge.Outermost(), hud->Get<Canvas>());
    EXPECT_FALSE(badge.IsInWorld());

    badge.GetEntity()->SetParent(sign);
    EXPECT_EQ(&badge.Outermost(), sign->Get<Canvas>()) << "its branch moved";
    EXPECT_TRUE(badge.IsInWorld());

    EXPECT_EQ(&loose.Outermost(), &loose);
    Canvas* added = holder->Add<Canvas>();
    added->mode = CanvasMode::World;
    EXPECT_EQ(&loose.Outermost(), added) << "a canvas came above it";
    EXPECT_TRUE(loose.IsInWorld());
    added->DestroyComponent();
    Step();
    EXPECT_EQ(&loose.Outermost(), &loose) << "and went";
    EXPECT_FALSE(loose.IsInWorld());
}

TEST_F(UiLayout, AnOutermostCanvasIsLaidOutByTheRectangleThatItHasNow) {
    Entity* sign = Spawn("{Canvas: {mode: World}, Rectangle: {size: [100, 40]}, children: [{name: Face}]}");
    Step();
    EXPECT_EQ(Element("Face").Size(), Vec2(100, 40));
    Rectangle::Of(sign).DestroyComponent();
    Step();
    Spawn("{name: Other, Canvas: {mode: World}, Rectangle: {size: 10}}");
    Rectangle::Of(sign).SetSize({60, 20});
    Step();
    EXPECT_EQ(Element("Face").Size(), Vec2(60, 20));
}

TEST_F(UiLayout, AnUnknownIconOrPictureIsAContentError) {
    ExpectError("no icon \"no_such_icon\"");
    ExpectError("no picture \"ui/nothing\"");
    Spawn("{Icon: {sprite: no_such_icon}, Image: {sprite: ui/nothing}}");
}

} // namespace
} // namespace quellora
