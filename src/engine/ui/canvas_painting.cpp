#include "engine/ui/canvas_painting.h"

#include "engine/platform/screen.h"
#include "engine/render/frame/draw_queue.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/image.h"
#include "engine/ui/painter.h"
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

class CanvasPainter {
public:
    CanvasPainter(Painter& painter, const Mat4& worldToList, float restingScale)
        : painter(painter), theme(Theme::Current()), worldToList(worldToList), restingScale(restingScale) {}

    void Paint(Canvas& canvas) { Paint(Rectangle::Of(&canvas), {GroupState::Above(canvas.GetEntity())}); }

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
        painter.SetTransform(glm::translate(worldToList * element.GetEntity()->WorldMatrix(), sink), restingScale);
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

    static RoundedRect ShapeOf(Rectangle& element) {
        const auto* image = element.Get<Image>();
        return image ? image->Shape(element.LocalRect()) : RoundedRect(element.LocalRect(), Vec4(kPlainRadius));
    }

    Painter& painter;
    const Theme& theme;
    Mat4 worldToList;
    float restingScale;
};

} // namespace

void PaintScreenCanvas(Canvas& canvas, DrawList& list) {
    Painter painter(list, 1, true);
    CanvasPainter(painter, Mat4(1), Canvas::ScreenScale()).Paint(canvas);
}

REGISTER_COMPONENT(WorldCanvasRenderer);

Bounds WorldCanvasRenderer::WorldBounds() const {
    // Twice the size, since elements may hang over the edge.
    const Rect rect = Rectangle::Of(entity).LocalRect();
    return Bounds::Around(Vec3(rect.Center(), 0), Vec3(2.0f * rect.Size(), 0)).Transformed(entity->WorldMatrix());
}

void WorldCanvasRenderer::Submit(DrawQueue& queue) {
    if (queue.forShadows) return;
    const Bounds bounds = WorldBounds();
    if (!queue.view.Sees(bounds)) return;
    const Canvas* own = Get<Canvas>();
    // Painting is dear, so a canvas behind a wall is left out before it.
    if (!own || !own->IsEnabled() || (!own->alwaysOnTop && queue.IsHidden(bounds))) return;
    ListDraw draw{{}, bounds.Center(), sortingOrder};
    Paint(*own, draw.list, queue.view);
    if (!draw.list.Indices().empty()) queue.lists.push_back(std::move(draw));
}

void WorldCanvasRenderer::Paint(const Canvas& own, DrawList& list, const View& view) {
    const float unit = std::abs(entity->WorldScale().y);
    const float density = view.RelativeHeight(entity->Position(), unit) * float(Service<Screen>().Height());
    if (glm::length(Rectangle::Of(entity).Size()) * density < kSmallestPixels) return;

    list.transform = entity->WorldMatrix();
    list.depthTest = !own.alwaysOnTop;
    list.lit = own.lit;
    std::vector<Canvas*> canvases = entity->GetAllInChildren<Canvas>();
    std::ranges::stable_sort(canvases, {}, &Canvas::order);
    Painter painter(list, density, false);
    for (Canvas* canvas : canvases) {
        if (canvas->IsEnabled()) CanvasPainter(painter, glm::inverse(list.transform), 0).Paint(*canvas);
    }
}

} // namespace quellora
