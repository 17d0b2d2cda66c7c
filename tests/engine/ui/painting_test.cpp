#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/frame/draw_queue.h"
#include "engine/render/graphics.h"
#include "engine/text/font_library.h"
#include "engine/ui/alpha_group.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_painting.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "support/engine_test.h"

#include <array>

namespace quellora {
namespace {

class UiPainting : public EngineTest {
protected:
    /// A player's eyes at the origin, looking along z.
    Camera* SpawnEyes() {
        Camera* camera = Spawn("{Camera: {fieldOfView: 70, nearClip: 0.08}}")->Get<Camera>();
        camera->GetEntity()->SetPosition({0, 1.62f, 0});
        return camera;
    }
};

/// In square pixels, weighted by opacity.
float PaintedArea(Entity& canvas) {
    DrawList list;
    KeptPaint kept;
    PaintScreenCanvas(*canvas.Get<Canvas>(), list, kept);
    float area = 0;
    for (size_t i = 0; i < list.Indices().size(); i += 3) {
        const auto corner = [&](size_t n) { return list.Vertices()[list.Indices()[i + n]]; };
        const Vec3 normal =
            glm::cross(corner(1).position - corner(0).position, corner(2).position - corner(0).position);
        area += glm::length(normal) / 2 * float(corner(0).color.a + corner(1).color.a + corner(2).color.a) / (3 * 255);
    }
    return area;
}

TEST_F(UiPainting, ShapesFillsMasksAndGroupsCoverWhatTheyShould) {
    const float disc = kPi * 50 * 50;
    const std::pair<const char*, float> cases[] = {
        {"Image: {}", 10000},
        {"Image: {radius: 99}", disc},
        {"Image: {color: ink/0, border: 10}", 3600},
        {"Image: {fillAmount: 0.3, fillDirection: Up}", 3000},
        {"Image: {fillAmount: 0}", 0},
        {"Image: {radius: 50, fillAmount: 0.6, fillDirection: Anticlockwise}", 0.6f * disc},
        {"Polyline: {points: [[0, 0], [100, 0], [100, 100]], width: 10}", 2000},
        {"AlphaGroup: {alpha: 0.5}, children: [{AlphaGroup: {alpha: 0.5}, Image: {}}]", 2500},
        {"Mask: {radius: 50}, children: [{Rectangle: {size: 300}, Image: {}}]", disc},
        {"Mask: {}, scale: [-1, 1, 1], rotation: [0, 0, 30], children: [{Rectangle: {size: 300}, Image: {}}]", 10000},
        {"Mask: {}, children: [{Rectangle: {position: 50}, Mask: {}, children: [{Rectangle: {size: 300}, Image: {}}]}]",
         2500},
    };
    for (const auto& [element, area] : cases) {
        Entity* canvas = Spawn(fmt::format("{{Canvas: {{}}, children: [{{Rectangle: {{size: 100}}, {}}}]}}", element));
        Step();
        EXPECT_NEAR(PaintedArea(*canvas), area, 0.015f * area) << element;
    }
}

/// The lowest and highest that a world canvas reaches on the screen, from -1 at the bottom to 1 at the top; nothing
/// when the view leaves it out.
std::optional<Vec2> ReachOnScreen(const Camera& camera, Entity& sign) {
    const View view = camera.MakeView(16.0f / 9);
    DrawQueue queue(view, 1);
    queue.Add(*sign.Get<WorldCanvasRenderer>());
    std::optional<Vec2> reach;
    for (const ListDraw& draw : queue.lists) {
        for (const DrawVertex& vertex : draw.list.Vertices()) {
            const Vec4 clip = view.viewProjection * draw.list.transform * Vec4(vertex.position, 1);
            if (clip.w <= 0) continue;
            const float y = clip.y / clip.w;
            reach = reach ? Vec2(std::min(reach->x, y), std::max(reach->y, y)) : Vec2(y);
        }
    }
    return reach;
}

TEST_F(UiPainting, ASignThatKeepsInViewStaysUnderTheTopFromCloseByAndIsLeftAloneFromAfar) {
    // Signs as the game hangs them, 0.8 m ahead of a standing player's eye: a badge over a machine, a bubble over a
    // head.
    const char* badge = "{{position: [0, 1.42, 0.8], scale: 0.004, Canvas: {{mode: World, keepInView: {}}}, "
                        "Rectangle: {{size: 56}}, Image: {{radius: 28}}}}";
    const char* bubble = "{{position: [0, 1.8, 0.8], scale: 0.004, Canvas: {{mode: World, keepInView: {}}}, "
                         "Rectangle: {{size: [400, 240], pivot: [0.5, 0]}}, Image: {{}}}}";
    const char* marker = "{{position: [0, 2.15, 1.2], scale: 0.005, Canvas: {{mode: World, keepInView: {}}}, "
                         "Rectangle: {{size: 72}}, Image: {{}}}}";
    enum Expected { Kept, Unchanged, OutOfSight };
    struct Case {
        const char* what;
        const char* sign;
        Vec3 eye;
        float pitch;
        Expected expected;
    };
    const Case cases[] = {
        {"looking at the machine's door", badge, {0, 1.62, 0}, 50, Kept},
        {"looking at the face", bubble, {0, 1.62, 0}, 0, Kept},
        {"looking at the face from 1.2 m", marker, {0, 1.62, 0}, 20, Kept},
        {"looking at the machine from 4 m", badge, {0, 1.62, -3.2}, 5, Unchanged},
        {"looking at the feet", bubble, {0, 1.62, 0}, 65, OutOfSight},
        {"looking at the floor beside the machine", badge, {0, 1.62, 0}, 88, OutOfSight},
    };
    Camera* camera = Spawn("{Camera: {fieldOfView: 70, nearClip: 0.08}}")->Get<Camera>();
    for (const auto& [what, sign, eye, pitch, expected] : cases) {
        SCOPED_TRACE(what);
        camera->GetEntity()->SetPosition(eye);
        camera->GetEntity()->SetEuler({pitch, 0, 0});
        Entity* hung = Spawn(fmt::format(fmt::runtime(sign), false));
        Entity* kept = Spawn(fmt::format(fmt::runtime(sign), true));
        Step();
        const std::optional<Vec2> asHung = ReachOnScreen(*camera, *hung), asKept = ReachOnScreen(*camera, *kept);
        switch (expected) {
        case Kept:
            ASSERT_TRUE(asKept);
            EXPECT_TRUE(!asHung || asHung->y > 1) << "where it hangs, it is cut off or out of sight";
            EXPECT_LE(asKept->y, 1);
            if (asHung) EXPECT_LE(asKept->x, asHung->x + 1e-4f) << "it comes down, never up";
            EXPECT_LE(asKept->y - asKept->x, 0.5f) << "and covers no more than a quarter of the view";
            break;
        case Unchanged:
            ASSERT_TRUE(asHung && asKept);
            EXPECT_LT(asHung->y, 1);
            EXPECT_NEAR(asKept->x, asHung->x, 1e-4f);
            EXPECT_NEAR(asKept->y, asHung->y, 1e-4f);
            break;
        case OutOfSight:
            // Dragged into sight, it would hang in front of whatever the player looks at.
            EXPECT_TRUE(!asKept || asKept->x > 1);
            break;
        }
        hung->Destroy();
        kept->Destroy();
    }
}

TEST_F(UiPainting, ASignThatKeepsInViewNeverComesDownPastItsFloor) {
    // A marker over a head 9 m ahead, seen while looking down at the way, so that the top of the view passes between
    // the marker and the hair.
    const char* marker = "{{position: [0, 2.15, 9], scale: 0.005, Canvas: {{mode: World, keepInView: true, "
                         "keepAbove: {}}}, Rectangle: {{size: 64}}, Image: {{}}}}";
    Camera* camera = Spawn("{Camera: {fieldOfView: 70, nearClip: 0.08}}")->Get<Camera>();
    camera->GetEntity()->SetPosition({0, 1.62f, 0});
    bool freeOneCameDown = false;
    for (const float pitch : {31.0f, 32.0f, 33.0f, 34.0f}) {
        SCOPED_TRACE(pitch);
        camera->GetEntity()->SetEuler({pitch, 0, 0});
        Entity* free = Spawn(fmt::format(fmt::runtime(marker), 0));
        Entity* floored = Spawn(fmt::format(fmt::runtime(marker), 0.35f));
        Step();
        const Vec4 floor = camera->MakeView(16.0f / 9).viewProjection * Vec4(0, 1.8f, 9, 1);
        const std::optional<Vec2> asFree = ReachOnScreen(*camera, *free), asFloored = ReachOnScreen(*camera, *floored);
        if (asFree && asFree->x < floor.y / floor.w - 0.05f) freeOneCameDown = true;
        // Its soft edge may reach a pixel further.
        if (asFloored) EXPECT_GE(asFloored->x, floor.y / floor.w - 0.006f) << "it stays above the hair";
        free->Destroy();
        floored->Destroy();
    }
    EXPECT_TRUE(freeOneCameDown) << "without a floor it would come down over the face";
}

/// What the view gets of a world canvas in one frame.
DrawList Drawn(const View& view, Entity& sign) {
    DrawQueue queue(view, 1);
    queue.Add(*sign.Get<WorldCanvasRenderer>());
    return queue.lists.empty() ? DrawList() : std::move(queue.lists.front().list);
}

TEST_F(UiPainting, ACanvasThatFacesTheViewerReadsLeftToRightFromEverySide) {
    // A bubble over a head, seen from 2 m off in front of it, from its sides and from behind it.
    const char* bubble = "{{position: [0, 1.8, 0], scale: 0.004, Canvas: {{mode: World, keepInView: true, "
                         "facesViewer: {}}}, Rectangle: {{size: [400, 240], pivot: [0.5, 0]}}, Image: {{}}}}";
    Camera* camera = Spawn("{Camera: {fieldOfView: 70, nearClip: 0.08}}")->Get<Camera>();
    float faceOn = 0;
    for (const bool faces : {false, true}) {
        for (const float yaw : {0.0f, 60.0f, 90.0f, 180.0f, 270.0f}) {
            SCOPED_TRACE(fmt::format("{} from {} degrees", faces ? "facing" : "hanging", yaw));
            const float turn = glm::radians(yaw);
            camera->GetEntity()->SetPosition(Vec3(0, 1.62f, 0) - 2.0f * Vec3(std::sin(turn), 0, std::cos(turn)));
            camera->GetEntity()->SetEuler({0, yaw, 0});
            Entity* sign = Spawn(fmt::format(fmt::runtime(bubble), faces));
            Step();
            const View view = camera->MakeView(16.0f / 9);
            const DrawList list = Drawn(view, *sign);
            const Rect rect = sign->Get<Rectangle>()->LocalRect();
            const auto across = [&](float x) {
                const Vec4 clip = view.viewProjection * list.transform * Vec4(x, rect.Center().y, 0, 1);
                return clip.x / clip.w;
            };
            const float width = across(rect.max.x) - across(rect.min.x);
            if (faces) {
                EXPECT_GT(width, 0.3f) << "its left edge is on the left";
                if (yaw == 0) faceOn = width;
                EXPECT_NEAR(width, faceOn, 0.01f) << "it is seen face on from every side";
            } else if (yaw == 180) {
                EXPECT_LT(width, 0) << "hung as it is, it reads backwards from behind";
            }
            sign->Destroy();
        }
    }
}

TEST_F(UiPainting, ABubbleThatKeepsInViewStaysUnderTheTopRightCornerOnlyWhereItReachesIntoIt) {
    // A bubble over a head close by, as the game hangs it, and the corner of the buttons at the top right: 386 by 110
    // of a screen canvas's units.
    const char* bubble = "{{position: [{}, 1.8, {}], scale: 0.004, Canvas: {{mode: World, keepInView: true, "
                         "facesViewer: true, keepUnderCorner: [{}, {}]}}, Rectangle: {{size: [400, 240], "
                         "pivot: [0.5, 0]}}, Image: {{}}}}";
    Camera* camera = Spawn("{Camera: {fieldOfView: 70, nearClip: 0.08}}")->Get<Camera>();
    camera->GetEntity()->SetPosition({0, 1.62f, 0});
    struct Reach {
        Vec2 across{INFINITY, -INFINITY};
        float top = -INFINITY;
    };
    const auto reach = [&](const View& view, Entity& sign) {
        Reach found;
        const DrawList list = Drawn(view, sign);
        for (const DrawVertex& vertex : list.Vertices()) {
            const Vec4 clip = view.viewProjection * list.transform * Vec4(vertex.position, 1);
            found.across = {std::min(found.across.x, clip.x / clip.w), std::max(found.across.y, clip.x / clip.w)};
            found.top = std::max(found.top, clip.y / clip.w);
        }
        return found;
    };
    int kept = 0, leftAlone = 0;
    // A screen canvas is 720 units high on both, 1280 and 1600 wide.
    for (const auto& [aspect, unitsWide] : {std::pair(16.0f / 9, 1280.0f), std::pair(20.0f / 9, 1600.0f)}) {
        const View view = camera->MakeView(aspect);
        const float cornerLeft = 1 - 2 * 386 / unitsWide, cornerFoot = 1 - 2 * 110 / 720.0f;
        for (const float away : {0.8f, 1.2f}) {
            for (const float aside : {-0.6f, -0.3f, 0.0f, 0.3f, 0.45f, 0.6f}) {
                SCOPED_TRACE(fmt::format("{:.2f} wide, {} m away, {} m aside", aspect, away, aside));
                Entity* free = Spawn(fmt::format(fmt::runtime(bubble), aside, away, 0, 0));
                Entity* cornered = Spawn(fmt::format(fmt::runtime(bubble), aside, away, 386, 110));
                Step();
                const Reach asFree = reach(view, *free), asCornered = reach(view, *cornered);
                ASSERT_LT(asFree.across.x, asFree.across.y);
                if (aside == 0) EXPECT_LT(asFree.across.y, cornerLeft) << "straight ahead, as at a hand-over";
                EXPECT_NEAR(asCornered.across.x, asFree.across.x, 1e-4f) << "it only comes down";
                EXPECT_NEAR(asCornered.across.y, asFree.across.y, 1e-4f);
                if (asFree.across.y > cornerLeft) {
                    if (asFree.top > cornerFoot) ++kept;
                    EXPECT_LE(asCornered.top, cornerFoot) << "under the buttons";
                    EXPECT_LE(asCornered.top, asFree.top + 1e-4f) << "it comes down, never up";
                } else {
                    ++leftAlone;
                    EXPECT_NEAR(asCornered.top, asFree.top, 1e-4f) << "away from the buttons it keeps its place";
                }
                free->Destroy();
                cornered->Destroy();
            }
        }
    }
    EXPECT_GT(kept, 2);
    EXPECT_GT(leftAlone, 2);
}

/// A panel over the world at the top of the screen, in a screen canvas's units: `right` of them from its right edge
/// (or from its left, when negative), `top` from its top, `wide` and `high`.
struct TopPanel {
    float right, top, wide, high;

    std::string Spawned(std::string_view cover) const {
        return fmt::format(
            "{{Canvas: {{}}, children: [{{name: Panel, Rectangle: {{anchor: {}, margin: [{}, {}, {}, 0], "
            "size: [{}, {}]}}, Image: {{}}, SignCover: {}}}]}}",
            right < 0 ? "TopLeft" : "TopRight", std::max(-right, 0.0f), top, std::max(right, 0.0f), wide, high, cover);
    }
    /// Its box in the view of a window, from -1 to 1. The screen canvas is 1280 units wide and 720 high, or more on
    /// the axis that the window's shape asks for.
    Rect InView(glm::ivec2 window) const {
        const float aspect = float(window.x) / float(window.y);
        const Vec2 units = glm::max(Canvas::kReferenceSize, Vec2(720 * aspect, 1280 / aspect));
        const float outer = right < 0 ? -1 + 2 * -right / units.x : 1 - 2 * right / units.x;
        const float inner = right < 0 ? outer + 2 * wide / units.x : outer - 2 * wide / units.x;
        return {{std::min(outer, inner), 1 - 2 * (top + high) / units.y},
                {std::max(outer, inner), 1 - 2 * top / units.y}};
    }
};

/// The quest tracker under the buttons at the top right, 288 units wide, of that height; and the HUD's column at the
/// top left, the minimap with the clock and the rows beside it, 360 by 178.
TopPanel TrackerPanel(float high) { return {16, 130, 288, high}; }
constexpr TopPanel kLeftColumn{-16, 16, 360, 178};

/// A bubble over a head as the game hangs it, at x and z, that keeps under the buttons at the top right.
constexpr const char* kBubbleUnderTheCorner =
    "{{position: [{}, 1.8, {}], scale: 0.004, Canvas: {{mode: World, keepInView: true, facesViewer: true, "
    "keepUnderCorner: [386, 110]}}, Rectangle: {{size: [400, 240], pivot: [0.5, 0]}}, Image: {{}}}}";

/// A quest giver's marker over the hair at x, y and z, which never comes down onto the face.
constexpr const char* kMarkerOverTheHair =
    "{{position: [{}, {}, {}], scale: 0.005, Canvas: {{mode: World, keepInView: true, keepAbove: 0.35, "
    "keepUnderCorner: [386, 110]}}, Rectangle: {{size: 64}}, Image: {{}}}}";

constexpr std::array kWindows = {glm::ivec2(1280, 720), glm::ivec2(960, 540), glm::ivec2(1024, 768)};

TEST_F(UiPainting, ABubbleThatKeepsInViewComesDownUnderAPanelOfTheScreenWhereItReachesIntoItsColumns) {
    // A bubble close by as the game hangs it, and a panel such as the quest tracker, 180 units high, or the column at
    // the top left.
    const char* bubble = kBubbleUnderTheCorner;
    Camera* camera = Spawn("{Camera: {fieldOfView: 70, nearClip: 0.08}}")->Get<Camera>();
    camera->GetEntity()->SetPosition({0, 1.62f, 0});
    const auto reach = [&](const View& view, Entity& sign) {
        Rect found{Vec2(INFINITY), Vec2(-INFINITY)};
        const DrawList list = Drawn(view, sign);
        for (const DrawVertex& vertex : list.Vertices()) {
            const Vec4 clip = view.viewProjection * list.transform * Vec4(vertex.position, 1);
            found = {glm::min(found.min, Vec2(clip) / clip.w), glm::max(found.max, Vec2(clip) / clip.w)};
        }
        return found;
    };
    for (const TopPanel& shape : {TrackerPanel(180), kLeftColumn}) {
        Entity* panel = Spawn(shape.Spawned("{}"))->FindDescendant("Panel");
        int kept = 0, leftAlone = 0;
        for (const glm::ivec2& window : kWindows) {
            Service<Screen>().SetSize(window);
            const float aspect = float(window.x) / float(window.y);
            const View view = camera->MakeView(aspect);
            const Rect covered = shape.InView(window);
            for (const float away : {0.8f, 1.2f, 2.0f}) {
                for (const float aside : {-1.0f, -0.7f, -0.5f, -0.3f, 0.0f, 0.3f, 0.5f, 0.7f, 1.0f}) {
                    SCOPED_TRACE(fmt::format("{} panel, {}x{}, {} m away, {} m aside",
                                             shape.right < 0 ? "left" : "right", window.x, window.y, away, aside));
                    Entity* sign = Spawn(fmt::format(fmt::runtime(bubble), aside, away));
                    panel->SetActive(false);
                    Step();
                    const Rect free = reach(view, *sign);
                    panel->SetActive(true);
                    Step();
                    const Rect under = reach(view, *sign);
                    ASSERT_LT(free.min.x, free.max.x);
                    EXPECT_NEAR(under.min.x, free.min.x, 1e-4f) << "it only comes down";
                    EXPECT_NEAR(under.max.x, free.max.x, 1e-4f);
                    const bool reachesIn = free.max.x > covered.min.x && free.min.x < covered.max.x;
                    if (aside == 0) EXPECT_FALSE(reachesIn) << "straight ahead, as at a hand-over";
                    if (reachesIn) {
                        kept += free.max.y > covered.min.y;
                        EXPECT_LE(under.max.y, covered.min.y) << "under the panel";
                        EXPECT_LE(under.max.y, free.max.y + 1e-4f) << "it comes down, never up";
                    } else {
                        ++leftAlone;
                        EXPECT_NEAR(under.max.y, free.max.y, 1e-4f) << "away from the panel it keeps its place";
                    }
                    sign->Destroy();
                }
            }
        }
        panel->Parent()->Destroy();
        Service<Screen>().SetSize({1280, 720});
        EXPECT_GT(kept, 6);
        EXPECT_GT(leftAlone, 6);
    }
}

TEST_F(UiPainting, APanelOfTheScreenFadesWhileAMarkerThatMayNotComeDownFarEnoughLiesUnderIt) {
    // A quest giver's marker over his hair, which never comes down onto his face, and a bubble that may come down,
    // both on the side of the view of a panel over them: the quest tracker of the first day, 212 units high, at the
    // right, or the column at the top left.
    const char* marker = kMarkerOverTheHair;
    const char* bubble = kBubbleUnderTheCorner;
    Camera* camera = SpawnEyes();
    for (const TopPanel& shape : {TrackerPanel(212), kLeftColumn}) {
        Entity* panel = Spawn(shape.Spawned("{fadedAlpha: 0.3}"))->FindDescendant("Panel");
        const auto alpha = [&] {
            const AlphaGroup* group = panel->Get<AlphaGroup>();
            return group ? group->alpha : 1.0f;
        };
        const float side = shape.right < 0 ? -1 : 1;
        int faded = 0, clear = 0;
        for (const glm::ivec2& window : kWindows) {
            Service<Screen>().SetSize(window);
            const float aspect = float(window.x) / float(window.y);
            const View view = camera->MakeView(aspect);
            const float panelFoot = shape.InView(window).min.y;
            for (const auto& [sign, away] :
                 {std::pair(marker, 1.0f), std::pair(marker, 1.5f), std::pair(marker, 2.0f), std::pair(marker, 3.0f),
                  std::pair(marker, 6.0f), std::pair(marker, 12.0f), std::pair(bubble, 1.0f)}) {
                SCOPED_TRACE(fmt::format("{} panel, {}x{}, {} {} m away", side < 0 ? "left" : "right", window.x,
                                         window.y, sign == marker ? "marker" : "bubble", away));
                // Three quarters of the way to the panel's edge of the view.
                Entity* hung =
                    sign == marker
                        ? Spawn(fmt::format(fmt::runtime(sign), side * 0.75f * aspect * 0.7f * away, 2.15f, away))
                        : Spawn(fmt::format(fmt::runtime(sign), side * 0.75f * aspect * 0.7f * away, away));
                float top = -INFINITY;
                for (int frame = 0; frame < 30; ++frame) {
                    const DrawList list = Drawn(view, *hung);
                    for (const DrawVertex& vertex : list.Vertices()) {
                        const Vec4 clip = view.viewProjection * list.transform * Vec4(vertex.position, 1);
                        top = frame == 29 ? std::max(top, clip.y / clip.w) : top;
                    }
                    Step();
                }
                if (top > panelFoot) {
                    ++faded;
                    EXPECT_NEAR(alpha(), 0.3f, 1e-3f) << "faded while the marker is under it";
                } else {
                    ++clear;
                    EXPECT_NEAR(alpha(), 1, 1e-3f) << "clear of the panel, it leaves the panel as it is";
                }
                // Gone, or turned away from, it leaves the panel whole again.
                hung->Destroy();
                RunFor(0.6f);
                EXPECT_NEAR(alpha(), 1, 1e-3f);
            }
        }
        panel->Parent()->Destroy();
        Service<Screen>().SetSize({1280, 720});
        EXPECT_GT(faded, 2);
        EXPECT_GT(clear, 2);
    }
}

TEST_F(UiPainting, APanelOfTheScreenStaysClearOfAMarkerKeptAboveIt) {
    // A quest giver's marker over the hair of one who stands higher and higher on the side of the quest tracker: kept
    // above his hair, it ends in the panel, between the panel and the buttons above it, or above the view.
    Camera* camera = SpawnEyes();
    const TopPanel shape = TrackerPanel(212);
    Entity* panel = Spawn(shape.Spawned("{fadedAlpha: 0.3}"))->FindDescendant("Panel");
    const View view = camera->MakeView(16.0f / 9.0f);
    const Rect covered = shape.InView({1280, 720});
    int under = 0, above = 0;
    for (float high = 2.2f; high < 3.8f; high += 0.1f) {
        SCOPED_TRACE(fmt::format("hung at {} m", high));
        Entity* hung =
            Spawn(fmt::format(fmt::runtime(kMarkerOverTheHair), 0.75f * 16.0f / 9.0f * 0.7f * 1.5f, high, 1.5f));
        float lowest = INFINITY;
        for (int frame = 0; frame < 30; ++frame) {
            const DrawList list = Drawn(view, *hung);
            for (const DrawVertex& vertex : list.Vertices()) {
                const Vec4 clip = view.viewProjection * list.transform * Vec4(vertex.position, 1);
                if (frame == 29) lowest = std::min(lowest, clip.y / clip.w);
            }
            Step();
        }
        const AlphaGroup* group = panel->Get<AlphaGroup>();
        const float alpha = group ? group->alpha : 1.0f;
        if (lowest < covered.max.y) {
            ++under;
            EXPECT_NEAR(alpha, 0.3f, 1e-3f) << "faded while the marker is under it";
        } else {
            ++above;
            EXPECT_NEAR(alpha, 1, 1e-3f) << "nothing lies under it";
        }
        hung->Destroy();
        RunFor(0.6f);
    }
    EXPECT_GT(under, 0);
    EXPECT_GT(above, 2);
}

TEST_F(UiPainting, APanelOfTheScreenFadesOnlyWhereWhatItDrawsLiesOverAMarker) {
    // The column at the top left as the HUD lays it out: a round minimap beside the clock's taller rows, and under
    // both a narrower bar. A quest giver's marker over the hair, hung ever higher at the left of the view, comes to
    // lie under the minimap, the rows or the bar, or in the corners of the minimap's box and the gap under it, where
    // nothing is drawn over it.
    Camera* camera = SpawnEyes();
    Entity* hud =
        Spawn("{Canvas: {}, children: [{Rectangle: {anchor: TopLeft, margin: 16}, Column: {align: Start}, children: ["
              "{name: Row, Row: {align: Start}, SignCover: {fadedAlpha: 0.3}, children: ["
              "{name: Map, Rectangle: {size: 128}, Image: {radius: 64}}, {name: Rows, Rectangle: {size: [224, 178]}, "
              "Column: {}, children: [{name: Clock, Rectangle: {size: [224, 56]}, Image: {radius: 12}}]}]},"
              "{name: Bar, Rectangle: {size: [144, 38]}, Image: {radius: 19}, SignCover: {fadedAlpha: 0.3}}]}]}");
    Step();
    const View view = camera->MakeView(16.0f / 9.0f);
    const Vec2 pixels = Service<Screen>().Size();
    // In pixels from the bottom left.
    const auto box = [&](const char* name) {
        Rectangle& element = Rectangle::Of(hud->FindDescendant(name));
        const Rect local = element.LocalRect();
        const Vec2 a = *element.LocalToScreen(local.min), b = *element.LocalToScreen(local.max);
        return Rect{glm::min(a, b), glm::max(a, b)};
    };
    const Rect map = box("Map"), clock = box("Clock"), row = box("Row"), bar = box("Bar");
    const auto alpha = [&](const char* name) {
        const AlphaGroup* group = hud->FindDescendant(name)->Get<AlphaGroup>();
        return group ? group->alpha : 1.0f;
    };
    const auto meets = [](const Rect& a, const Rect& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    };
    int underMap = 0, underRows = 0, underBar = 0, inTheGaps = 0;
    for (const float away : {1.5f, 3.0f, 6.0f}) {
        for (const float aside : {0.72f, 0.82f, 0.9f}) {
            for (float high = 1.9f; high < 3.4f; high += 0.05f) {
                SCOPED_TRACE(fmt::format("{} m away, {} of the way to the left edge, hung at {} m", away, aside, high));
                Entity* hung = Spawn(
                    fmt::format(fmt::runtime(kMarkerOverTheHair), -aside * 16.0f / 9.0f * 0.7f * away, high, away));
                Rect sign{Vec2(INFINITY), Vec2(-INFINITY)};
                for (int frame = 0; frame < 30; ++frame) {
                    const DrawList list = Drawn(view, *hung);
                    for (const DrawVertex& vertex : list.Vertices()) {
                        const Vec4 clip = view.viewProjection * list.transform * Vec4(vertex.position, 1);
                        const Vec2 at = (Vec2(clip) / clip.w + 1.0f) / 2.0f * pixels;
                        if (frame == 29) sign = {glm::min(sign.min, at), glm::max(sign.max, at)};
                    }
                    Step();
                }
                // Less the pixel over which its edges are softened.
                sign = sign.Grown(-1);
                // The nearest point of the sign to the minimap's middle lies within its round.
                const Vec2 middle = map.Center();
                const bool onMap = glm::distance(glm::clamp(middle, sign.min, sign.max), middle) < map.Width() / 2;
                const bool onRows = meets(sign, clock);
                const bool onBar = meets(sign, bar);
                underMap += onMap;
                underRows += onRows && !onMap;
                underBar += onBar;
                const bool inRowBox = meets(sign, row);
                inTheGaps += inRowBox && !onMap && !onRows;
                if (onMap || onRows) {
                    EXPECT_NEAR(alpha("Row"), 0.3f, 1e-3f) << "faded while the marker is under what it draws";
                } else {
                    EXPECT_NEAR(alpha("Row"), 1, 1e-3f) << "nothing that it draws lies over the marker";
                }
                EXPECT_NEAR(alpha("Bar"), onBar ? 0.3f : 1.0f, 1e-3f);
                hung->Destroy();
                RunFor(0.6f);
            }
        }
    }
    EXPECT_GT(underMap, 0);
    EXPECT_GT(underRows, 0);
    EXPECT_GT(underBar, 0);
    EXPECT_GT(inTheGaps, 0);
}

TEST_F(UiPainting, APanelOfTheScreenStaysClearOfAMarkerThatTheTownHides) {
    // A quest giver's marker under the column at the top left, 2 m off and hung high, as over someone inside a shop:
    // the shop's front between them hides it, a wall to the side or a person in the way does not.
    Camera* camera = SpawnEyes();
    Entity* panel = Spawn(kLeftColumn.Spawned("{fadedAlpha: 0.3}"))->FindDescendant("Panel");
    Step();
    const View view = camera->MakeView(16.0f / 9.0f);
    const float away = 2, aside = -0.75f * 16.0f / 9.0f * 0.7f * away;
    struct Case {
        const char* what;
        const char* between;
        /// Metres to the side of the line of sight.
        float beside;
        bool hides;
    };
    for (const Case& test : {
             Case{"nothing", "{{}}", 0, false},
             Case{"a shop's front", "{{position: [{}, 2, {}], BoxCollider: {{size: [4, 1.5, 0.2]}}}}", 0, true},
             Case{"a wall beside the line", "{{position: [{}, 2, {}], BoxCollider: {{size: [0.2, 1.5, 0.2]}}}}", 1.5f,
                  false},
             Case{"a person", "{{position: [{}, 2, {}], layer: 7, BoxCollider: {{size: [4, 1.5, 0.2]}}}}", 0, false},
         }) {
        SCOPED_TRACE(test.what);
        // Five sixths of the way along the line of sight.
        Entity* between = Spawn(fmt::format(fmt::runtime(test.between), aside * 5 / 6 + test.beside, away * 5 / 6));
        Entity* hung = Spawn(fmt::format(fmt::runtime(kMarkerOverTheHair), aside, 2.6f, away));
        bool drawn = false;
        for (int frame = 0; frame < 30; ++frame) {
            drawn |= !Drawn(view, *hung).Indices().empty();
            Step();
        }
        EXPECT_TRUE(drawn) << "it is drawn, and the depth test hides it";
        const AlphaGroup* group = panel->Get<AlphaGroup>();
        EXPECT_NEAR(group ? group->alpha : 1.0f, test.hides ? 1.0f : 0.3f, 1e-3f);
        hung->Destroy();
        between->Destroy();
        RunFor(0.6f);
    }
}

/// A change to a canvas, made alike to the one that is shown and to the one that is only painted after it.
struct ChangeCase {
    const char* what;
    std::function<void(Entity&)> change;
};

bool SameTriangles(const DrawList& a, const DrawList& b) {
    const auto sameVertex = [](const DrawVertex& x, const DrawVertex& y) {
        return x.position == y.position && x.uv == y.uv && x.color == y.color;
    };
    const auto sameBatch = [](const DrawList::Batch& x, const DrawList::Batch& y) {
        return x.texture == y.texture && x.firstIndex == y.firstIndex && x.indexCount == y.indexCount;
    };
    return std::ranges::equal(a.Vertices(), b.Vertices(), sameVertex) && a.Indices() == b.Indices() &&
           std::ranges::equal(a.Batches(), b.Batches(), sameBatch);
}

TEST_F(UiPainting, AWorldCanvasShowsEveryChangeInTheNextFrame) {
    // A label in the regional forms' range, whose glyphs differ between languages.
    const char* sign = "{position: [0, 1.6, 1], scale: 0.004, Canvas: {mode: World}, Rectangle: {size: [200, 100]}, "
                       "Image: {color: teal}, children: [{name: Text, Rectangle: {size: [180, 40]}, "
                       "Label: {text: '12 \u76f4\u9aa8'}}, {name: Tag, Rectangle: {size: 20, position: [80, 40]}, "
                       "Image: {radius: 10}}]}";
    const ChangeCase cases[] = {
        {"a label's text", [](Entity& e) { e.FindChild("Text")->Get<Label>()->SetText("13 \u76f4\u9aa8"); }},
        {"a colour", [](Entity& e) { e.Get<Image>()->SetColor(Color::Black()); }},
        {"a hidden child", [](Entity& e) { e.FindChild("Tag")->SetActive(false); }},
        {"a switched-off picture", [](Entity& e) { e.FindChild("Tag")->Get<Image>()->SetEnabled(false); }},
        {"a size",
         [](Entity& e) {
             Rectangle::Of(e.FindChild("Text")).SetSize({120, 40});
         }},
        {"the language", [](Entity&) { Service<FontLibrary>().language = "ja"; }},
        {"twice the distance",
         [](Entity& e) {
             e.SetPosition({0, 1.6f, 2});
         }},
    };
    Camera* camera = Spawn("{position: [0, 1.6, 0], Camera: {fieldOfView: 60}}")->Get<Camera>();
    const View view = camera->MakeView(16.0f / 9);
    for (const auto& [what, change] : cases) {
        SCOPED_TRACE(what);
        Service<FontLibrary>().language = "zh-Hans";
        // The same sign in the same place twice: one shown before the change, one only after it.
        Entity* shown = Spawn(sign);
        Entity* fresh = Spawn(sign);
        Step();
        Drawn(view, *shown);
        const DrawList before = Drawn(view, *shown);
        ASSERT_FALSE(before.Indices().empty());
        change(*shown);
        change(*fresh);
        Step();
        const DrawList after = Drawn(view, *shown);
        EXPECT_FALSE(SameTriangles(after, before)) << "the change shows";
        EXPECT_TRUE(SameTriangles(after, Drawn(view, *fresh))) << "as painted anew";
        EXPECT_TRUE(SameTriangles(after, Drawn(view, *shown))) << "and stays";
        shown->Destroy();
        fresh->Destroy();
    }
    Service<FontLibrary>().language = "en";
}

TEST_F(UiPainting, AScreenCanvasShowsEveryChangeInTheNextFrame) {
    const char* screen = "{Canvas: {}, children: [{Rectangle: {size: [200, 100]}, Image: {color: teal, shadow: 2}, "
                         "children: [{name: Text, Rectangle: {size: [180, 40]}, Label: {text: '12 \u76f4'}}, "
                         "{name: Tag, Rectangle: {size: 20, position: [80, 40]}, Image: {radius: 10}}]}]}";
    const ChangeCase cases[] = {
        {"a label's text", [](Entity& e) { e.FindDescendant("Text")->Get<Label>()->SetText("13"); }},
        // A label notes what its glyphs follow from rather than each glyph.
        {"a label's colour", [](Entity& e) { e.FindDescendant("Text")->Get<Label>()->SetColor(Color::Black()); }},
        {"a label's size", [](Entity& e) { e.FindDescendant("Text")->Get<Label>()->SetFontSize(30); }},
        {"a label's style", [](Entity& e) { e.FindDescendant("Text")->Get<Label>()->SetStyle("hud"); }},
        {"a label's alignment", [](Entity& e) { e.FindDescendant("Text")->Get<Label>()->align = TextAlign::Right; }},
        {"a label's room",
         [](Entity& e) {
             Rectangle::Of(e.FindDescendant("Text")).SetSize({20, 40});
         }},
        {"a label moved",
         [](Entity& e) {
             Rectangle::Of(e.FindDescendant("Text")).SetAnchoredPosition({0, 30});
         }},
        {"a label faded", [](Entity& e) { e.FindDescendant("Text")->GetOrAdd<AlphaGroup>()->alpha = 0.5f; }},
        {"a colour", [](Entity& e) { e.Child(0)->Get<Image>()->SetColor(Color::Black()); }},
        {"a hidden child", [](Entity& e) { e.FindDescendant("Tag")->SetActive(false); }},
        {"the language", [](Entity&) { Service<FontLibrary>().language = "ja"; }},
    };
    const auto painted = [](Entity& canvas, KeptPaint& kept) {
        DrawList list;
        PaintScreenCanvas(*canvas.Get<Canvas>(), list, kept);
        return list;
    };
    for (const auto& [what, change] : cases) {
        SCOPED_TRACE(what);
        Service<FontLibrary>().language = "zh-Hans";
        Entity* canvas = Spawn(screen);
        Step();
        KeptPaint kept;
        painted(*canvas, kept);
        const DrawList before = painted(*canvas, kept);
        change(*canvas);
        Step();
        const DrawList after = painted(*canvas, kept);
        KeptPaint fresh;
        EXPECT_FALSE(SameTriangles(after, before)) << "the change shows";
        EXPECT_TRUE(SameTriangles(after, painted(*canvas, fresh))) << "as painted anew";
        canvas->Destroy();
    }
    Service<FontLibrary>().language = "en";
}

} // namespace
} // namespace quellora
