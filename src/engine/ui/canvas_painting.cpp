#include "engine/ui/canvas_painting.h"

#include <algorithm>
#include <ranges>

#include "engine/physics/queries.h"
#include "engine/platform/screen.h"
#include "engine/render/frame/draw_queue.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/image.h"
#include "engine/ui/painter.h"
#include "engine/ui/sign_cover.h"
#include "engine/ui/theme.h"
#include "engine/ui/widget.h"

namespace quellora {
namespace {

constexpr float kFocusRingWidth = 3;
constexpr float kFocusRingGap = 1;
constexpr float kPlainRadius = 10;
/// How far a shadow or an outline may reach beyond its rectangle.
constexpr float kOverhang = 32;
/// A world canvas smaller than this on screen is not worth its triangles.
constexpr float kSmallestPixels = 6;
/// A canvas that keeps in view covers at most this share of the view's height...
constexpr float kLargestShare = 0.22f;
/// ...and stays this share of the half height below the top edge...
constexpr float kTopMargin = 0.06f;
/// ...while the thing that it hangs over, this many metres below its lower edge, is in sight. It fades out over
/// this many metres as that thing leaves the view, rather than hang in front of whatever the player looks at.
constexpr float kThingBelow = 0.5f;
constexpr float kFadeReach = 0.1f;
/// In metres before the eye.
constexpr float kNearest = 0.05f;
/// A world canvas painted for a density this close to the present one looks the same, its edges softened over
/// a pixel and its glyphs drawn from the same size, so that one which shakes or moves a little can keep its
/// triangles.
constexpr float kDensityTolerance = 0.02f;

class CanvasPainter {
public:
    /// `space` is the entity whose space the list is in; without one, the list is in the world's.
    CanvasPainter(Painter& painter, const Entity* space, float restingScale)
        : painter(painter), theme(Theme::Current()), space(space), restingScale(restingScale) {}

    void Paint(Canvas& canvas, float opacity = 1) {
        GroupState groups = GroupState::Above(canvas.GetEntity());
        groups.alpha *= opacity;
        Paint(Rectangle::Of(&canvas), {groups});
    }

private:
    struct Inherited {
        GroupState groups;
        bool isDisabled = false;
        bool isSunk = false;
    };

    void Paint(Rectangle& element, Inherited state) {
        const Rectangle::Parts& parts = element.GetParts();
        state.groups = state.groups.With(parts.group);
        if (!state.groups.IsShown()) return;

        const Widget* widget = parts.widget;
        if (widget && (!widget->showsState || !widget->IsEnabled())) widget = nullptr;
        if (widget && !widget->interactable) state.isDisabled = true;
        if (widget && !widget->IsInteractable()) widget = nullptr;
        state.isSunk |= widget && widget->IsPressed() && widget->SinksWhenPressed();

        Enter(element, state);
        PaintGraphics(element, false);
        if (widget) PaintShade(element, *widget);
        PaintGraphics(element, true);

        const std::optional<RoundedRect> mask = MaskShape(element);
        if (mask) painter.PushClip(painter.Outline(*mask));
        for (int i = 0; i < element.GetEntity()->ChildCount(); ++i) {
            if (Rectangle* child = DrawnChild(element, i)) Paint(*child, state);
        }
        if (mask) painter.PopClip();

        if (widget && widget->IsHighlighted()) {
            Enter(element, state);
            painter.Stroke(ShapeOf(element).Grown(kFocusRingGap + kFocusRingWidth), kFocusRingWidth, theme.focusColor);
        }
    }

    void Enter(Rectangle& element, const Inherited& state) {
        const Vec3 sink(0, state.isSunk ? -theme.pressDepth : 0, 0);
        painter.SetTransform(glm::translate(ToList(element.GetEntity()), sink), restingScale);
        painter.opacity = state.groups.alpha;
        painter.wash = state.isDisabled ? theme.disabledWash : Color::Clear();
    }

    void PaintGraphics(Rectangle& element, bool foreground) {
        for (Graphic* graphic : element.GetParts().graphics) {
            if (!graphic || !graphic->IsEnabled() || graphic->IsForeground() != foreground) continue;
            const Rect rect = element.LocalRect();
            if (graphic->KeepsToRectangle() && painter.IsClippedAway(rect.Grown(kOverhang))) continue;
            graphic->Paint(painter, rect);
        }
    }

    void PaintShade(Rectangle& element, const Widget& widget) {
        if (!widget.IsHovered() && !widget.IsPressed()) return;
        const auto* image = element.Get<Image>();
        const Color face = image && !image->GetSprite() ? image->GetColor() : Color::Clear();
        const bool isDark = face.a > 0.3f && std::min({face.r, face.g, face.b}) < 0.7f;
        painter.Fill(ShapeOf(element), widget.IsPressed() ? theme.pressShade
                                       : isDark           ? theme.hoverLight
                                                          : theme.hoverDark);
    }

    /// Made of the local poses below the list's space, which stay the same to the last bit while the whole moves.
    Mat4 ToList(const Entity* element) const {
        if (!space) return element->WorldMatrix();
        if (element == space) return Mat4(1);
        return ToList(element->Parent()) *
               Compose(element->LocalPosition(), element->LocalRotation(), element->LocalScale());
    }

    static RoundedRect ShapeOf(Rectangle& element) {
        const auto* image = element.Get<Image>();
        return image ? image->Shape(element.LocalRect()) : RoundedRect(element.LocalRect(), Vec4(kPlainRadius));
    }

    Painter& painter;
    const Theme& theme;
    const Entity* space;
    float restingScale;
};

/// Adds the corners of what is drawn of the element and the elements in it, in the world.
void AddDrawnCorners(Rectangle& element, GroupState groups, std::vector<Vec3>& corners) {
    const Rectangle::Parts& parts = element.GetParts();
    groups = groups.With(parts.group);
    if (!groups.IsShown()) return;
    const bool isDrawn = std::ranges::any_of(
        parts.graphics, [](const Ref<Graphic>& graphic) { return graphic && graphic->IsEnabled(); });
    if (isDrawn) {
        const Rect rect = element.LocalRect();
        const Mat4& world = element.GetEntity()->WorldMatrix();
        for (const Vec2& corner : {rect.min, rect.max, Vec2(rect.min.x, rect.max.y), Vec2(rect.max.x, rect.min.y)}) {
            corners.push_back(Vec3(world * Vec4(corner, 0, 1)));
        }
    }
    for (int i = 0; i < element.GetEntity()->ChildCount(); ++i) {
        if (Rectangle* child = DrawnChild(element, i)) AddDrawnCorners(*child, groups, corners);
    }
}

} // namespace

const DrawList& KeptPaint::Paint(float newDensity, bool isInPixels, const std::function<void(Painter&)>& paint) {
    // Most canvases show the same from one frame to the next, and noting what they would paint spares making their
    // triangles again.
    asked.Clear();
    Painter recorder(asked, newDensity, isInPixels);
    paint(recorder);
    if (asked == record) return list;
    // Until the list is painted in full, it matches no record.
    record.Clear();
    list.Clear();
    Painter painter(list, newDensity, isInPixels);
    paint(painter);
    std::swap(asked, record);
    density = newDensity;
    return list;
}

void PaintScreenCanvas(Canvas& canvas, DrawList& list, KeptPaint& kept) {
    list.Append(kept.Paint(
        1, true, [&](Painter& painter) { CanvasPainter(painter, nullptr, Canvas::ScreenScale()).Paint(canvas); }));
}

REGISTER_COMPONENT(WorldCanvasRenderer);

Bounds WorldCanvasRenderer::WorldBounds() const {
    // Twice the size, since elements may hang over the edge.
    const Rect rect = Rectangle::Of(entity).LocalRect();
    return Bounds::Around(Vec3(rect.Center(), 0), Vec3(2.0f * rect.Size(), 0)).Transformed(entity->WorldMatrix());
}

void WorldCanvasRenderer::Submit(DrawQueue& queue) {
    if (queue.forShadows) return;
    const Canvas* own = Get<Canvas>();
    if (!own || !own->IsEnabled()) return;
    const float floor = own->keepAbove > 0 ? entity->Position().y - own->keepAbove : -INFINITY;
    const Mat4 facing = own->facesViewer ? FacingView(queue.view) : Mat4(1);
    const Placement placement = own->keepInView ? PlaceInView(queue.view, *own, floor, facing) : Placement{facing};
    if (placement.opacity <= 0) return;
    const Bounds bounds = WorldBounds().Transformed(placement.transform);
    if (!queue.view.Sees(bounds)) return;
    // Painting is dear, so a canvas behind a wall is left out before it.
    if (!own->alwaysOnTop && queue.IsHidden(bounds)) return;
    // One that the town hides, as a marker over someone behind a shop's front, shows nothing under the panel.
    if (!placement.stillUnder.empty() && IsInSight(queue.view, placement)) {
        for (SignCover* cover : placement.stillUnder) cover->Uncover();
    }
    ListDraw draw(bounds.Center(), sortingOrder);
    Paint(*own, draw.list, queue.view, placement);
    if (!draw.list.Indices().empty()) queue.lists.push_back(std::move(draw));
}

bool WorldCanvasRenderer::IsInSight(const View& view, const Placement& placement) const {
    // What stands still and keeps the eye out: walls, floors, furniture and machines, not people or what is carried.
    const LayerMask solid =
        MaskNamed("Default") | MaskNamed("TransparentFX") | MaskNamed("Busy") | MaskNamed("Placeable");
    const Rect rect = Rectangle::Of(entity).LocalRect();
    const Mat4 placed = placement.transform * entity->WorldMatrix();
    for (const Vec2& point :
         {rect.Center(), rect.min, rect.max, Vec2(rect.min.x, rect.max.y), Vec2(rect.max.x, rect.min.y)}) {
        if (!Linecast(view.eye, Vec3(placed * Vec4(point, 0, 1)), solid, Triggers::Ignore)) return true;
    }
    return false;
}

Mat4 WorldCanvasRenderer::FacingView(const View& view) const {
    const Vec3 origin = entity->Position();
    // Its width runs along the view's right, so that its lines of text stay level wherever it is in the view.
    const Vec3 wanted = Flat(view.right);
    const Vec3 across = Flat(Vec3(entity->WorldMatrix()[0]));
    if (view.orthographic || glm::length(wanted) < 1e-4f || glm::length(across) < 1e-4f) return Mat4(1);
    const Vec3 from = glm::normalize(across), to = glm::normalize(wanted);
    const float angle = std::atan2(glm::dot(kUp, glm::cross(from, to)), glm::dot(from, to));
    return glm::translate(Mat4(1), origin) * glm::rotate(Mat4(1), angle, kUp) * glm::translate(Mat4(1), -origin);
}

WorldCanvasRenderer::Placement WorldCanvasRenderer::PlaceInView(const View& view, const Canvas& own, float floor,
                                                                const Mat4& facing) const {
    if (view.orthographic) return {facing};
    std::vector<Vec3> corners;
    AddDrawnCorners(Rectangle::Of(entity), GroupState::Above(entity), corners);
    for (Vec3& corner : corners) corner = Vec3(facing * Vec4(corner, 1));
    // Heights and depths in the view, with the eye at nought.
    const auto height = [&](Vec3 point) { return glm::dot(point - view.eye, view.up); };
    const auto depth = [&](Vec3 point) { return glm::dot(point - view.eye, view.forward); };
    // How far a point is above the highest that a sign may reach: positive when it is out of sight.
    const auto overLine = [&](Vec3 point, float margin) {
        return height(point) - depth(point) * view.halfSize.y * (1 - margin);
    };
    const auto overTop = [&](Vec3 point) { return overLine(point, kTopMargin); };
    // The line that it comes down under, which may lie lower than the top.
    const float margin = std::max(kTopMargin, 2 * own.keepUnder);
    // One that reaches over the eye is looked away from: what it hangs over is out of sight.
    if (corners.empty() || std::ranges::any_of(corners, [&](Vec3 corner) { return depth(corner) <= kNearest; })) {
        return {facing};
    }

    // How much of the view's height and width it covers, by the slopes of the lines of sight to its corners.
    const auto across = [&](Vec3 point) { return glm::dot(point - view.eye, view.right); };
    float lowest = INFINITY, highest = -INFINITY, leftmost = INFINITY, rightmost = -INFINITY;
    for (const Vec3& corner : corners) {
        lowest = std::min(lowest, height(corner) / depth(corner));
        highest = std::max(highest, height(corner) / depth(corner));
        leftmost = std::min(leftmost, across(corner) / depth(corner));
        rightmost = std::max(rightmost, across(corner) / depth(corner));
    }
    const float share = (highest - lowest) / (2.0f * view.halfSize.y);
    const float wide = (rightmost - leftmost) / (2.0f * view.halfSize.x);
    const float narrow = own.keepNarrow > 0 && wide > own.keepNarrow ? own.keepNarrow / wide : 1.0f;
    const float shrink = std::min(share > kLargestShare ? kLargestShare / share : 1.0f, narrow);
    const Vec3 origin = entity->Position();
    const Mat4 shrunk =
        glm::translate(Mat4(1), origin) * glm::scale(Mat4(1), Vec3(shrink)) * glm::translate(Mat4(1), -origin);

    // Under the top right corner's line where it reaches into that corner's columns, and under each panel that the
    // screen shows over the world likewise, by where it stands now. A screen canvas is at least the reference size,
    // so the corner's share of the view follows the view's shape.
    float lineShare = margin;
    // With the span of each, from -1 at the bottom of the view to 1 at its top.
    std::vector<std::pair<SignCover*, Rect>> reached;
    if (own.keepUnderCorner.x > 0 && own.keepUnderCorner.y > 0) {
        // Its columns, from -1 at the view's left edge to 1 at its right.
        float left = INFINITY, right = -INFINITY;
        for (const Vec3& corner : corners) {
            const Vec3 point = Vec3(shrunk * Vec4(corner, 1));
            left = std::min(left, across(point) / depth(point) / view.halfSize.x);
            right = std::max(right, across(point) / depth(point) / view.halfSize.x);
        }
        const float aspect = view.halfSize.x / view.halfSize.y;
        const float unitsHigh = std::max(Canvas::kReferenceSize.y, Canvas::kReferenceSize.x / aspect);
        if (right > 1 - 2 * own.keepUnderCorner.x / (unitsHigh * aspect)) {
            lineShare = std::max(lineShare, kTopMargin + 2 * own.keepUnderCorner.y / unitsHigh);
        }
        for (SignCover* cover : SignCover::Enabled()) {
            const std::optional<Rect> covered = cover->OnScreen();
            if (covered && left < covered->max.x && right > covered->min.x) {
                lineShare = std::max(lineShare, kTopMargin + 1 - covered->min.y);
                reached.emplace_back(cover, *covered);
            }
        }
    }

    // Coming down along the view's up keeps every depth, so each corner's room under the edge shrinks alike.
    float overhang = 0;
    Vec3 foot = Vec3(shrunk * Vec4(corners.front(), 1));
    for (const Vec3& corner : corners) {
        const Vec3 point = Vec3(shrunk * Vec4(corner, 1));
        overhang = std::max(overhang, overLine(point, lineShare));
        if (point.y < foot.y) foot = point;
    }
    // Its lowest point stays above the floor, even if that leaves it cut off at the top.
    if (view.up.y > 0) overhang = std::min(overhang, std::max(0.0f, (foot.y - floor) / view.up.y));
    const float thingOut = overTop(foot - Vec3(0, kThingBelow, 0));
    Placement placement{glm::translate(Mat4(1), -overhang * view.up) * shrunk * facing,
                        std::clamp(1 - thingOut / kFadeReach, 0.0f, 1.0f)};
    // Under a panel is above its foot and below its top: one kept higher, between it and the panel above it or over
    // the view, leaves it as it is. Within its box, it must lie under something that the panel draws: the gap under
    // a round minimap beside a taller column hides nothing.
    std::optional<Polygon> placed;
    for (const auto& [cover, span] : reached) {
        const auto over = [&](Vec3 corner, float top) { return overLine(Vec3(shrunk * Vec4(corner, 1)), 1 - top); };
        const bool reachesOverFoot =
            std::ranges::any_of(corners, [&](Vec3 corner) { return over(corner, span.min.y) > overhang + 1e-4f; });
        const bool reachesUnderTop =
            std::ranges::any_of(corners, [&](Vec3 corner) { return over(corner, span.max.y) < overhang - 1e-4f; });
        if (!reachesOverFoot || !reachesUnderTop) continue;
        if (!placed) {
            Rect box{Vec2(INFINITY), Vec2(-INFINITY)};
            for (const Vec3& corner : corners) {
                const Vec3 point = Vec3(shrunk * Vec4(corner, 1)) - overhang * view.up;
                const Vec2 share(across(point) / depth(point) / view.halfSize.x,
                                 height(point) / depth(point) / view.halfSize.y);
                box = {glm::min(box.min, share), glm::max(box.max, share)};
            }
            // A sign that only touches an edge is not under it.
            box = box.Grown(-1e-4f);
            placed = Polygon{box.min, {box.max.x, box.min.y}, box.max, {box.min.x, box.max.y}};
        }
        const std::vector<Polygon> drawn = cover->DrawnOnScreen();
        if (std::ranges::any_of(drawn, [&](const Polygon& outline) { return Overlap(outline, *placed); })) {
            placement.stillUnder.push_back(cover);
        }
    }
    return placement;
}

void WorldCanvasRenderer::Paint(const Canvas& own, DrawList& list, const View& view, const Placement& placement) {
    const float unit = std::abs(entity->WorldScale().y) * glm::length(Vec3(placement.transform[1]));
    const Vec3 middle = Vec3(placement.transform * Vec4(entity->Position(), 1));
    float density = view.RelativeHeight(middle, unit) * float(Service<Screen>().Height());
    if (glm::length(Rectangle::Of(entity).Size()) * density < kSmallestPixels) return;
    if (std::abs(density - painted.Density()) < kDensityTolerance * density) density = painted.Density();

    std::vector<Canvas*> canvases = entity->GetAllInChildren<Canvas>();
    std::ranges::stable_sort(canvases, {}, &Canvas::order);
    list = painted.Paint(density, false, [&](Painter& painter) {
        // The painter works in the canvas's own space, which the list's transform places.
        CanvasPainter canvasPainter(painter, entity, 0);
        for (Canvas* canvas : canvases) {
            if (canvas->IsEnabled()) canvasPainter.Paint(*canvas, placement.opacity);
        }
    });
    list.transform = placement.transform * entity->WorldMatrix();
    list.depthTest = !own.alwaysOnTop;
    list.lit = own.lit;
}

} // namespace quellora
