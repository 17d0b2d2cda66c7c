#pragma once

#include "engine/scene/component.h"
#include "engine/ui/insets.h"

namespace quellora {

class AlphaGroup;
class Canvas;
class Graphic;
class Layout;
class Mask;
class Widget;

/// Where an element holds on to its parent. It also sets the pivot.
enum class Anchor {
    /// Center when the element has a size, otherwise Fill.
    Auto,
    Center,
    Top,
    Bottom,
    Left,
    Right,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
    /// These stretch with the parent: both ways, along one edge, or through its middle.
    Fill,
    TopEdge,
    BottomEdge,
    LeftEdge,
    RightEdge,
    Across,
    Down,
};

/// The place and size of an interface element. Every entity under a canvas gets one.
///
/// The entity's position is the pivot; on a screen canvas its world position is in screen pixels. Moving the entity
/// and setting the anchored position come to the same. An axis that is neither stretched nor given a size fits the
/// element's text or layout.
class Rectangle final : public Component {
public:
    /// The components of the entity that the interface asks about every frame.
    struct Parts {
        std::vector<Ref<Graphic>> graphics;
        Ref<Canvas> canvas;
        Ref<Layout> layout;
        Ref<AlphaGroup> group;
        Ref<Mask> mask;
        Ref<Widget> widget;
        std::vector<Ref<Component>> pointerHandlers;
    };

    static Rectangle& Of(Entity* element) { return *element->GetOrAdd<Rectangle>(); }
    static Rectangle& Of(const Component* element) { return Of(element->GetEntity()); }

    void Describe(Fields& fields) override;

    /// From the anchor to the pivot.
    Vec2 AnchoredPosition();
    void SetAnchoredPosition(Vec2 value);

    /// As last laid out.
    Vec2 Size();
    float Width() { return Size().x; }
    float Height() { return Size().y; }
    /// The size asked for: on a stretched axis it is added to the stretch, and elsewhere 0 fits the content.
    Vec2 GivenSize() const { return size; }
    void SetSize(Vec2 value);
    void SetWidth(float width) { SetSize({width, size.y}); }
    void SetHeight(float height) { SetSize({size.x, height}); }

    /// Fractions of the parent; where min and max differ the element stretches.
    Rect Anchors() const;
    void SetAnchors(Vec2 min, Vec2 max);
    bool HasOwnAnchors() const { return anchors || anchor != Anchor::Auto; }
    Vec2 Pivot() const;
    void SetPivot(Vec2 value);

    /// In the entity's own space, whose origin is the pivot.
    Rect LocalRect();
    /// Null for an outermost canvas.
    Rectangle* ParentRectangle();

    /// Where a screen point falls in the entity's own space; nothing when the element's plane is not under it.
    std::optional<Vec2> ScreenToLocal(Vec2 screenPoint);
    /// Nothing for a point of a world canvas that is behind the camera.
    std::optional<Vec2> LocalToScreen(Vec2 localPoint);
    bool ContainsScreenPoint(Vec2 screenPoint);
    /// The bounds of this element in the space of another entity.
    Rect BoundsIn(const Entity* space);

    /// Has the element's canvas laid out again before the frame is drawn. A canvas is laid out only when something
    /// that its layout reads has changed: the setters here, the entity's children, their activity and order, a move of
    /// the entity, a graphic's content, a layout's fields, a component that comes or goes. Code that writes one of the
    /// public fields of an element, its graphics or its layout after that element was laid out calls this.
    void MarkChanged() { MarkChanged(entity); }
    static void MarkChanged(const Entity* element);
    /// Lays out at once what would otherwise be laid out before the frame is drawn.
    void Relayout();
    /// Relayout for an element that is known to have no parent rectangle, as an outermost canvas has none.
    void RelayoutOutermost();
    /// The given size, or else the size of the content.
    float PreferredWidth();
    float PreferredHeight(float width);
    /// For layouts: takes that part of the parent's space, whatever the anchors say.
    void ArrangeIn(const Rect& slot);
    /// Keeps the size and position that it has and lays out what is inside.
    void ArrangeAs(Vec2 newSize);

    const Parts& GetParts();

    /// Kept clear between the element and its parent's edges, or its neighbours in a layout.
    Insets margin;
    /// Its share of the spare room in a row or column.
    float grow = 0;
    /// Limits of a size that fits the content; a maximum of 0 is none.
    Vec2 minSize;
    Vec2 maxSize;
    /// Placed by its own anchors although the parent has a layout.
    bool ignoreLayout = false;

    void OnFieldsChanged() override { MarkChanged(); }

private:
    void OnCreate() override;
    void OnDestroy() override { MarkChanged(); }
    void OnEntityChanged(EntityChange change) override;

    void ArrangeByAnchors(Rectangle* parent);
    Vec2 AnchorPoint(Rectangle* parent) const;
    /// Takes over a move that was made through the entity.
    void FollowEntity();
    void MoveTo(Vec2 localPosition);
    std::vector<Rectangle*> LaidOutChildren();
    bool TakesRoom();
    float Limited(float length, int axis) const;

    Anchor anchor = Anchor::Auto;
    std::optional<Vec4> anchors;
    std::optional<Vec2> pivot;
    Vec2 position;
    Vec2 size;

    /// The local position last given to the entity.
    Vec2 placedAt;
    Vec2 arrangedSize;
    bool isArranged = false;
    Parts parts;
    size_t componentCount = 0;
};

} // namespace quellora
