/*
 * Works out the size and place of interface elements from their anchors, margin, pivot and
 * content. A new size, pivot or anchors only clear `isArranged` and tell the canvas; the next
 * question about the size starts the layout, which climbs to an ancestor that can be arranged and
 * then works down through the active children. A parent is thus sized before its children are
 * placed. `placedAt` holds the local position last written or taken over here, so a move made
 * directly on the entity stands out and becomes a new anchored position.
 */
#include "engine/ui/rectangle.h"

#include "engine/ui/alpha_group.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layouts.h"
#include "engine/ui/mask.h"
#include "engine/ui/widget.h"

namespace quellora {
namespace {

// In fractions of the parent, (0, 0) being the bottom left. An axis whose ends coincide keeps the
// element's own length; one that spans stretches with the parent.
Rect PresetAnchors(Anchor anchor) {
    const auto point = [](float x, float y) { return Rect{{x, y}, {x, y}}; };
    switch (anchor) {
    case Anchor::Auto:
    case Anchor::Center: return point(0.5f, 0.5f);
    case Anchor::Top: return point(0.5f, 1);
    case Anchor::Bottom: return point(0.5f, 0);
    case Anchor::Left: return point(0, 0.5f);
    case Anchor::Right: return point(1, 0.5f);
    case Anchor::TopLeft: return point(0, 1);
    case Anchor::TopRight: return point(1, 1);
    case Anchor::BottomLeft: return point(0, 0);
    case Anchor::BottomRight: return point(1, 0);
    case Anchor::Fill: return {{0, 0}, {1, 1}};
    case Anchor::TopEdge: return {{0, 1}, {1, 1}};
    case Anchor::BottomEdge: return {{0, 0}, {1, 0}};
    case Anchor::LeftEdge: return {{0, 0}, {0, 1}};
    case Anchor::RightEdge: return {{1, 0}, {1, 1}};
    case Anchor::Across: return {{0, 0.5f}, {1, 0.5f}};
    case Anchor::Down: return {{0.5f, 0}, {0.5f, 1}};
    }
    return {};
}

} // namespace

REGISTER_COMPONENT(Rectangle);

void Rectangle::Describe(Fields& fields) {
    fields.Value("anchor", anchor);
    fields.Value("anchors", anchors);
    fields.Value("pivot", pivot);
    fields.Value("position", position);
    fields.Value("size", size);
    fields.Value("margin", margin);
    fields.Value("grow", grow);
    fields.Value("minSize", minSize);
    fields.Value("maxSize", maxSize);
    fields.Value("ignoreLayout", ignoreLayout);
    // Copied with the entity's position, so that a copy does not take that for a move.
    fields.Value("placedAt", placedAt);
    fields.Operation("Relayout", &Rectangle::Relayout);
}

void Rectangle::OnCreate() {
    WatchEntity();
    // Start hooks read positions before the first frame's layout. Within a layout that has to wait, or filling a
    // list would lay it out again for every item.
    if (ParentRectangle() && !isArranged && !entity->Parent()->GetInParent<Layout>())
        SetAnchoredPosition(AnchoredPosition());
}

void Rectangle::MarkChanged(const Entity* element) {
    if (Canvas* canvas = element ? element->GetInParent<Canvas>() : nullptr) canvas->MarkLayoutChanged();
}

void Rectangle::OnEntityChanged(EntityChange change) {
    if (change == EntityChange::Layer) return;
    if (change != EntityChange::Pose) return MarkChanged();
    // The layout reads only the local position, and gives it back as it was unless the entity was moved.
    if (Vec2(entity->LocalPosition()) == placedAt) return;
    // An outermost canvas is placed by the window or the world, never by its own layout.
    if (const Canvas* canvas = GetParts().canvas; canvas && &canvas->Outermost() == canvas) return;
    MarkChanged();
}

Vec2 Rectangle::AnchoredPosition() {
    FollowEntity();
    return position;
}

void Rectangle::SetAnchoredPosition(Vec2 value) {
    // Asked for before comparing, since it may lay out the parent and with it move this element.
    const Vec2 anchorPoint = AnchorPoint(ParentRectangle());
    if (position != value || Vec2(entity->LocalPosition()) != anchorPoint + value) MarkChanged();
    position = value;
    MoveTo(anchorPoint + value);
}

Vec2 Rectangle::Size() {
    if (!isArranged) Relayout();
    return arrangedSize;
}

void Rectangle::SetSize(Vec2 value) {
    // Shrinking to nothing must not turn into filling the parent.
    if (anchor == Anchor::Auto && size != Vec2(0) && value == Vec2(0)) anchor = Anchor::Center;
    if (size != value) MarkChanged();
    size = value;
    isArranged = false;
}

// Explicit anchors win over the preset. Auto fills the parent only while both sizes are zero; a
// size of (0, 30) already centres it.
Rect Rectangle::Anchors() const {
    if (anchors) return {{anchors->x, anchors->y}, {anchors->z, anchors->w}};
    return PresetAnchors(anchor == Anchor::Auto && size == Vec2(0) ? Anchor::Fill : anchor);
}

void Rectangle::SetAnchors(Vec2 min, Vec2 max) {
    anchors = Vec4(min, max);
    isArranged = false;
    MarkChanged();
}

// By default the element hangs by the matching point of itself: TopRight by its top right corner,
// Fill by its middle. Explicit anchors do not alter this.
Vec2 Rectangle::Pivot() const { return pivot ? *pivot : PresetAnchors(anchor).Center(); }

void Rectangle::SetPivot(Vec2 value) {
    pivot = value;
    isArranged = false;
    MarkChanged();
}

// The pivot is the origin: at 200 by 100 with pivot (0, 1) this runs from (0, -100) to (200, 0).
Rect Rectangle::LocalRect() {
    const Vec2 extent = Size();
    return {-Pivot() * extent, (1.0f - Pivot()) * extent};
}

Rectangle* Rectangle::ParentRectangle() {
    Entity* parent = entity->Parent();
    return parent && parent->GetInParent<Canvas>() ? &Of(parent) : nullptr;
}

std::optional<Vec2> Rectangle::ScreenToLocal(Vec2 screenPoint) {
    const Canvas* canvas = GetInParent<Canvas>();
    const std::optional<Ray> ray = canvas ? canvas->RayThrough(screenPoint) : std::nullopt;
    if (!ray) return std::nullopt;

    // Solved in the element's plane, since an animation may have scaled its depth to nothing.
    const Mat4& matrix = entity->WorldMatrix();
    // The unknowns are x and y along the element's axes and t along the ray: x * right + y * up -
    // t * direction = origin - position.
    const glm::mat3 system(Vec3(matrix[0]), Vec3(matrix[1]), -ray->direction);
    if (glm::determinant(system) == 0) return std::nullopt;
    const Vec3 solution = glm::inverse(system) * (ray->origin - Vec3(matrix[3]));
    // A negative t means the plane is met behind the ray's start.
    return solution.z >= 0 ? std::optional(Vec2(solution)) : std::nullopt;
}

std::optional<Vec2> Rectangle::LocalToScreen(Vec2 localPoint) {
    const Canvas* canvas = GetInParent<Canvas>();
    return canvas ? canvas->ToScreen(entity->TransformPoint(Vec3(localPoint, 0))) : std::nullopt;
}

bool Rectangle::ContainsScreenPoint(Vec2 screenPoint) {
    // Before the matrix is read, since a pending layout may move the element.
    const Rect rect = LocalRect();
    const std::optional<Vec2> local = ScreenToLocal(screenPoint);
    return local && rect.Contains(*local);
}

Rect Rectangle::BoundsIn(const Entity* space) {
    const Rect rect = LocalRect();
    const Mat4 toSpace = glm::inverse(space->WorldMatrix()) * entity->WorldMatrix();
    const Bounds bounds = Bounds{Vec3(rect.min, 0), Vec3(rect.max, 0)}.Transformed(toSpace);
    return {Vec2(bounds.min), Vec2(bounds.max)};
}

void Rectangle::Relayout() {
    Rectangle* parent = ParentRectangle();
    if (!parent) return RelayoutOutermost();
    // With a layout, this element's size may also shift its siblings, so the parent arranges them
    // all again.
    if (!parent->isArranged || (parent->GetParts().layout && !ignoreLayout)) {
        parent->Relayout();
        // An active element was reached by the parent's pass. That pass skips inactive ones, which
        // therefore go on to their anchors.
        if (entity->IsActiveSelf()) return;
    }
    ArrangeByAnchors(parent);
}

void Rectangle::RelayoutOutermost() {
    Canvas* canvas = GetParts().canvas;
    if (canvas && !canvas->IsInWorld()) return ArrangeAs(canvas->FitToScreen());
    const float width = PreferredWidth();
    ArrangeAs({width, PreferredHeight(width)});
}

// A width set in `size` is taken as it is, without the limits. Otherwise the widest of the
// graphics and the padded layout content counts.
float Rectangle::PreferredWidth() {
    if (size.x > 0) return size.x;
    float width = 0;
    for (Graphic* graphic : GetParts().graphics) width = std::max(width, graphic ? graphic->PreferredWidth() : 0);
    if (Layout* layout = parts.layout) {
        width = std::max(width, layout->ContentWidth(LaidOutChildren()) + layout->padding.Total().x);
    }
    return Limited(width, 0);
}

float Rectangle::PreferredHeight(float width) {
    if (size.y > 0) return size.y;
    float height = 0;
    for (Graphic* graphic : GetParts().graphics) {
        height = std::max(height, graphic ? graphic->PreferredHeight(width) : 0);
    }
    if (Layout* layout = parts.layout) {
        const Vec2 padding = layout->padding.Total();
        // With a padding of 10 on each side, a width of 300 leaves 280 for the children, and a
        // content height of 90 makes 110.
        height = std::max(height, layout->ContentHeight(LaidOutChildren(), width - padding.x) + padding.y);
    }
    return Limited(height, 1);
}

// A maximum of 0 means none, and the minimum wins: length 300 with maximum 100 and minimum 120
// gives 120.
float Rectangle::Limited(float length, int axis) const {
    return std::max(maxSize[axis] > 0 ? std::min(length, maxSize[axis]) : length, minSize[axis]);
}

void Rectangle::ArrangeIn(const Rect& slot) {
    const Vec2 localPosition = slot.At(Pivot());
    position = localPosition - AnchorPoint(&Of(entity->Parent()));
    MoveTo(localPosition);
    ArrangeAs(slot.Size());
}

void Rectangle::ArrangeByAnchors(Rectangle* parent) {
    // A direct move of the entity has to be taken over before the place is written again below.
    FollowEntity();
    const Vec2 stretch = Anchors().Size();
    // On a stretched axis the size is an addition: Fill in a parent 400 wide, with margins of 10
    // and a size of -20, gives 360.
    const Vec2 stretched = margin.Shrink(parent->LocalRect()).Size() * stretch + size;
    const float width = stretch.x > 0 ? stretched.x : PreferredWidth();
    MoveTo(AnchorPoint(parent) + position);
    ArrangeAs({width, stretch.y > 0 ? stretched.y : PreferredHeight(width)});
}

void Rectangle::ArrangeAs(Vec2 newSize) {
    arrangedSize = glm::max(newSize, Vec2(0));
    // Set before the children are arranged: they ask for this size, and would otherwise start this
    // layout again without end.
    isArranged = true;
    Layout* layout = GetParts().layout;
    if (layout) layout->Arrange(LaidOutChildren(), layout->padding.Shrink(LocalRect()));
    for (int i = 0; i < entity->ChildCount(); ++i) {
        if (!entity->Child(i)->IsActiveSelf()) continue;
        if (Rectangle& child = Of(entity->Child(i)); !layout || !child.TakesRoom()) child.ArrangeByAnchors(this);
    }
}

// Where the pivot lands at an anchored position of zero. In a parent 400 by 200 with a centred
// pivot and no margin, Right gives (200, 0).
Vec2 Rectangle::AnchorPoint(Rectangle* parent) const {
    return parent ? margin.Shrink(parent->LocalRect()).At(Anchors().At(Pivot())) : Vec2(0);
}

void Rectangle::FollowEntity() {
    const Vec2 localPosition(entity->LocalPosition());
    if (localPosition == placedAt) return;
    // Noted first: asking for the anchor may lay out the parent, and so this element.
    placedAt = localPosition;
    const Vec2 anchorPoint = AnchorPoint(ParentRectangle());
    position = localPosition - anchorPoint;
    // Laying out the parent may have just put the entity back by its old `position`; this restores
    // the move.
    MoveTo(localPosition);
}

void Rectangle::MoveTo(Vec2 localPosition) {
    // Noted before the entity moves, so that OnEntityChanged can tell this from a move made
    // elsewhere.
    placedAt = localPosition;
    const Vec3 current = entity->LocalPosition();
    if (Vec2(current) != localPosition) entity->SetLocalPosition(Vec3(localPosition, current.z));
}

std::vector<Rectangle*> Rectangle::LaidOutChildren() {
    std::vector<Rectangle*> children;
    for (int i = 0; i < entity->ChildCount(); ++i) {
        if (!entity->Child(i)->IsActiveSelf()) continue;
        if (Rectangle& child = Of(entity->Child(i)); child.TakesRoom()) children.push_back(&child);
    }
    return children;
}

bool Rectangle::TakesRoom() {
    if (ignoreLayout) return false;
    // An element with nothing but empty graphics closes up, while one with no graphics at all
    // still holds its place.
    if (size != Vec2(0) || grow > 0 || entity->ChildCount() > 0 || GetParts().graphics.empty()) return true;
    return std::ranges::any_of(parts.graphics, [](const Graphic* graphic) { return graphic && !graphic->IsEmpty(); });
}

const Rectangle::Parts& Rectangle::GetParts() {
    if (componentCount == entity->Components().size()) return parts;
    componentCount = entity->Components().size();
    parts = {{}, Get<Canvas>(), Get<Layout>(), Get<AlphaGroup>(), Get<Mask>(), Get<Widget>(), {}};
    for (const auto& component : entity->Components()) {
        if (auto* graphic = dynamic_cast<Graphic*>(component.get())) parts.graphics.emplace_back(graphic);
        if (IsPointerHandler(*component)) parts.pointerHandlers.emplace_back(component.get());
    }
    // False sorts before true, so foreground graphics come last, and each group keeps the order of
    // the components.
    std::ranges::stable_sort(parts.graphics, {}, [](Graphic* graphic) { return graphic->IsForeground(); });
    return parts;
}

} // namespace quellora
