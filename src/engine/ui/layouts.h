#pragma once

#include "engine/ui/rectangle.h"

namespace quellora {

/// Places the active children of its entity in sibling order. A child without a size gets the size of its content.
class Layout : public Component {
public:
    using Children = std::vector<Rectangle*>;

    void Describe(Fields& fields) override;

    // These three work inside the padding.
    virtual float ContentWidth(const Children& children) const = 0;
    virtual float ContentHeight(const Children& children, float width) const = 0;
    virtual void Arrange(const Children& children, const Rect& area) const = 0;

    Insets padding;
    float gap = 8;

protected:
    void OnCreate() override { Rectangle::MarkChanged(entity); }
    void OnDestroy() override { Rectangle::MarkChanged(entity); }
    void OnFieldsChanged() override { Rectangle::MarkChanged(entity); }
};

/// Start is the left or the top. Stretch makes the children as broad as the line, or spreads them along it.
enum class Align { Start, Center, End, Stretch };

/// What rows and columns share.
class LineLayout : public Layout {
public:
    void Describe(Fields& fields) override;

    /// Across the line. A child with an anchor of its own follows that instead.
    Align align = Align::Stretch;
    /// Along the line, when no child grows.
    Align justify = Align::Start;

protected:
    /// Lengths along the line include the children's margins, and so do the slots.
    float Total(const std::vector<float>& lengths) const;
    std::vector<float> Starts(const std::vector<float>& lengths, float room) const;
    /// Shares the room that the others leave among the children that grow.
    void Grow(const Children& children, std::vector<float>& lengths, float room, int axis) const;
    bool Stretches(const Rectangle& child, int axis) const;
    /// Where the child lies across the line: 0 is the left or the bottom.
    float Side(const Rectangle& child, int axis) const;
};

class Row final : public LineLayout {
public:
    Row() { align = Align::Center; }

    float ContentWidth(const Children& children) const override;
    float ContentHeight(const Children& children, float width) const override;
    void Arrange(const Children& children, const Rect& area) const override;

private:
    std::vector<float> Widths(const Children& children, float room) const;
};

class Column final : public LineLayout {
public:
    float ContentWidth(const Children& children) const override;
    float ContentHeight(const Children& children, float width) const override;
    void Arrange(const Children& children, const Rect& area) const override;

private:
    float WidthOf(Rectangle& child, float room) const;
    std::vector<float> Heights(const Children& children, float width) const;
};

/// Equal cells, filled row by row from the top left.
class Grid final : public Layout {
public:
    void Describe(Fields& fields) override;
    float ContentWidth(const Children& children) const override;
    float ContentHeight(const Children& children, float width) const override;
    void Arrange(const Children& children, const Rect& area) const override;

    /// With a width of 0 the columns share the grid's width.
    Vec2 cell{96};
    /// 0 is as many as fit.
    int columns = 0;
    Align justify = Align::Center;

private:
    int ColumnsIn(float width) const;
    float Span(int count, float length) const;
};

} // namespace quellora
