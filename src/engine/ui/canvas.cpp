#include "engine/ui/canvas.h"

#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_painting.h"
#include "engine/ui/rectangle.h"
#include "engine/ui/ui_system.h"

namespace quellora {

namespace {

/// Counts the created canvases that went without being told, which any canvas may have kept as its outermost.
uint64_t strayCanvases = 0;
/// Counts the walks up a branch in search of the outermost canvas.
uint64_t lookUps = 0;

} // namespace

REGISTER_COMPONENT(Canvas);

Canvas::Canvas() = default;

Canvas::~Canvas() {
    // One that was told it goes has already let those under it forget it, and one never created is never kept.
    if (isWatching && !isForgotten) ++strayCanvases;
}

uint64_t Canvas::LookUps() { return lookUps; }

void Canvas::Describe(Fields& fields) {
    fields.Value("mode", mode);
    fields.Value("order", order);
    fields.Value("camera", camera);
    fields.Value("alwaysOnTop", alwaysOnTop);
    fields.Value("lit", lit);
    fields.Value("keepInView", keepInView);
    fields.Value("keepAbove", keepAbove);
    fields.Value("keepUnder", keepUnder);
    fields.Value("keepNarrow", keepNarrow);
    fields.Value("keepUnderCorner", keepUnderCorner);
    fields.Value("facesViewer", facesViewer);
}

Canvas& Canvas::Outermost() {
    // Asked of every canvas several times in every frame.
    if (outermost && outermostFor == strayCanvases) return *outermost;
    ++lookUps;
    // The class is final, so comparing types does what a slow cast would.
    Canvas* found = this;
    for (const Entity* above = entity->Parent(); above; above = above->Parent()) {
        for (const auto& owned : above->Components()) {
            Component& component = *owned;
            if (&typeid(component) == &typeid(Canvas)) found = static_cast<Canvas*>(&component);
        }
    }
    // One that is going stays in its place until the frame ends, and one not yet created may go unheard: neither is
    // kept.
    if (isWatching && found->isWatching && !found->isForgotten) {
        outermost = found;
        outermostFor = strayCanvases;
    }
    return *found;
}

Rectangle& Canvas::GetRectangle() {
    if (Rectangle* kept = rectangle) return *kept;
    Rectangle& found = Rectangle::Of(entity);
    rectangle = &found;
    return found;
}

void Canvas::ForgetOutermostBelow(const Entity& branch) {
    for (int index = 0; index < branch.ChildCount(); ++index) {
        const Entity& child = *branch.Child(index);
        for (const auto& owned : child.Components()) {
            Component& component = *owned;
            if (&typeid(component) == &typeid(Canvas)) static_cast<Canvas&>(component).outermost = nullptr;
        }
        ForgetOutermostBelow(child);
    }
}

void Canvas::OnEntityChanged(EntityChange change) {
    if (change == EntityChange::Parent) {
        outermost = nullptr;
        // It may now be outermost, or lie in another.
        needsLayout = true;
        MarkLayoutChanged();
    }
}

void Canvas::LayOutIfChanged() {
    Rectangle& own = GetRectangle();
    if (!IsInWorld()) {
        // Put back on the screen in every frame, since what it hangs under may move.
        FitToScreen();
        const glm::ivec2 window = Service<Screen>().Size();
        needsLayout |= window != laidOutFor;
        laidOutFor = window;
    }
    if (!std::exchange(needsLayout, false)) return;
    own.RelayoutOutermost();
}

float Canvas::ScreenScale() {
    const Vec2 ratio = Vec2(glm::max(Service<Screen>().Size(), 1)) / kReferenceSize;
    return std::min(ratio.x, ratio.y);
}

Vec2 Canvas::FitToScreen() {
    const Vec2 pixels(Service<Screen>().Size());
    const Vec3 scale(ScreenScale());
    const Vec3 center(pixels / 2.0f, 0);
    if (entity->LocalScale() != scale) entity->SetLocalScale(scale);
    if (entity->Position() != center) entity->SetPosition(center);
    // It may hang under something in the world that is turned.
    if (std::abs(entity->Rotation().w) < 0.99999f) entity->SetEuler(Vec3(0));
    return pixels / scale.x;
}

Camera* Canvas::PointingCamera() const {
    Camera* own = Outermost().camera;
    return own ? own : Camera::Main();
}

std::optional<Ray> Canvas::RayThrough(Vec2 screenPoint) const {
    // Starts well in front, since elements may be turned out of the screen's plane.
    if (!IsInWorld()) return Ray{Vec3(screenPoint, -10000), kForward};
    const Camera* eye = PointingCamera();
    return eye ? std::optional(eye->ScreenPointToRay(screenPoint)) : std::nullopt;
}

std::optional<Vec2> Canvas::ToScreen(Vec3 worldPoint) const {
    if (!IsInWorld()) return Vec2(worldPoint);
    const Camera* eye = PointingCamera();
    if (!eye) return std::nullopt;
    const Vec3 projected = eye->WorldToScreenPoint(worldPoint);
    return projected.z > 0 ? std::optional(Vec2(projected)) : std::nullopt;
}

void Canvas::OnCreate() {
    WatchEntity();
    isWatching = true;
    // Only the canvases under it may now have it as their outermost.
    outermost = nullptr;
    ForgetOutermostBelow(*entity);
    if (mode == CanvasMode::World && &Outermost() == this) entity->GetOrAdd<WorldCanvasRenderer>();
}

void Canvas::OnEnable() {
    needsLayout = true;
    Service<UiSystem>().Add(this);
}

void Canvas::OnDisable() { Service<UiSystem>().Remove(this); }

void Canvas::OnDestroy() {
    // When its entity goes, all that is under it goes too, and nothing is freed before the frame ends.
    if (!entity->IsDestroyed()) ForgetOutermostBelow(*entity);
    isForgotten = true;
}

} // namespace quellora
