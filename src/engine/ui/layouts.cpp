/*
 * Measures and places the children of rows, columns and grids. Row and Column turn children into
 * outer lengths, margins included, let Grow and Starts share out the room, then take the margin
 * off each slot before ArrangeIn. Widths are settled before heights, because a child's height
 * depends on its width. Y points up, so whatever counts from the top works down from area.max.y.
 */
#include "engine/ui/layouts.h"

#include <numeric>

namespace quellora {
namespace {

/// The share of the spare room that goes before what is aligned.
float Lead(Align align) { return align == Align::Start ? 0.0f : align == Align::End ? 1.0f : 0.5f; }

std::vector<float> PreferredWidths(const Layout::Children& children) {
    std::vector<float> widths;
    for (Rectangle* child : children) widths.push_back(child->PreferredWidth() + child->margin.Total().x);
    return widths;
}

// The margin comes off the width before the content is measured: 200 with side margins of 20 in
// all asks for the height at 180.
float OuterHeight(Rectangle& child, float outerWidth) {
    const Vec2 margin = child.margin.Total();
    return child.PreferredHeight(outerWidth - margin.x) + margin.y;
}

} // namespace

REGISTER_COMPONENT(Row);
REGISTER_COMPONENT(Column);
REGISTER_COMPONENT(Grid);

void Layout::Describe(Fields& fields) {
    fields.Value("padding", padding);
    fields.Value("gap", gap);
}

void LineLayout::Describe(Fields& fields) {
    Layout::Describe(fields);
    fields.Value("align", align);
    fields.Value("justify", justify);
}

// There is one gap fewer than lengths: 100, 50 and 50 with a gap of 8 make 216. Without the empty
// case, size() - 1 would wrap round.
float LineLayout::Total(const std::vector<float>& lengths) const {
    return lengths.empty() ? 0 : std::accumulate(lengths.begin(), lengths.end(), gap * float(lengths.size() - 1));
}

// Two lengths of 50 with a gap of 8 in a room of 208 leave 100 spare: Start gives 0 and 58, End
// 100 and 158, Stretch 0 and 158.
std::vector<float> LineLayout::Starts(const std::vector<float>& lengths, float room) const {
    const float spare = room - Total(lengths);
    const bool spreads = justify == Align::Stretch && lengths.size() > 1;
    const float step = gap + (spreads ? std::max(spare, 0.0f) / float(lengths.size() - 1) : 0);
    // A lone child under Stretch is centred. Spare room may be negative here, so a centred line
    // that is too long sticks out equally at both ends.
    float next = spreads ? 0 : spare * Lead(justify);
    std::vector<float> starts;
    for (const float length : lengths) {
        starts.push_back(next);
        next += length + step;
    }
    return starts;
}

void LineLayout::Grow(const Children& children, std::vector<float>& lengths, float room, int axis) const {
    float shares = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        shares += children[i]->grow;
        // Growing children first count as bare margins, so their content does not eat into the
        // room being shared.
        if (children[i]->grow > 0) lengths[i] = children[i]->margin.Total()[axis];
    }
    const float spare = std::max(room - Total(lengths), 0.0f);
    for (size_t i = 0; i < children.size(); ++i) {
        const Rectangle& child = *children[i];
        // A spare 200 with grow 1 and 3 gives 50 and 150. A larger minSize wins without taking
        // from the others, so the line can outgrow the room.
        if (child.grow > 0) lengths[i] += std::max(spare * child.grow / shares, child.minSize[axis]);
    }
}

bool LineLayout::Stretches(const Rectangle& child, int axis) const {
    if (child.GivenSize()[axis] > 0) return false;
    return child.HasOwnAnchors() ? child.Anchors().Size()[axis] > 0 : align == Align::Stretch;
}

// Start has a lead of 0 but lies at the top, which is 1 on the y axis, hence the flip.
float LineLayout::Side(const Rectangle& child, int axis) const {
    if (child.HasOwnAnchors()) return child.Anchors().Center()[axis];
    return axis == 0 ? Lead(align) : 1 - Lead(align);
}

std::vector<float> Row::Widths(const Children& children, float room) const {
    std::vector<float> widths = PreferredWidths(children);
    Grow(children, widths, room, 0);

    // In a row that is too short, children sized by their content give way: texts then wrap or shrink.
    const auto yields = [&](size_t i) { return children[i]->GivenSize().x <= 0 && children[i]->grow <= 0; };
    const float excess = Total(widths) - room;
    float yielding = 0;
    for (size_t i = 0; i < widths.size(); ++i) yielding += yields(i) ? widths[i] : 0;
    if (excess <= 0 || yielding <= 0) return widths;
    for (size_t i = 0; i < widths.size(); ++i) {
        // A given 100 beside contents of 90 and 30, without gaps, in a room of 200 is 20 too long:
        // the contents shrink by a sixth, to 75 and 25. The floor of 0 keeps widths from turning
        // negative.
        if (yields(i)) widths[i] *= std::max(1 - excess / yielding, 0.0f);
    }
    return widths;
}

float Row::ContentWidth(const Children& children) const { return Total(PreferredWidths(children)); }

float Row::ContentHeight(const Children& children, float width) const {
    const std::vector<float> widths = Widths(children, width);
    float height = 0;
    for (size_t i = 0; i < children.size(); ++i) height = std::max(height, OuterHeight(*children[i], widths[i]));
    return height;
}

void Row::Arrange(const Children& children, const Rect& area) const {
    const std::vector<float> widths = Widths(children, area.Width());
    const std::vector<float> starts = Starts(widths, area.Width());
    for (size_t i = 0; i < children.size(); ++i) {
        Rectangle& child = *children[i];
        float height = Stretches(child, 1) ? area.Height() : OuterHeight(child, widths[i]);
        // Content taller than the row is held to its height; a given height may stick out.
        if (child.GivenSize().y <= 0) height = std::min(height, area.Height());
        const Vec2 corner = area.min + Vec2(starts[i], (area.Height() - height) * Side(child, 1));
        child.ArrangeIn(child.margin.Shrink({corner, corner + Vec2(widths[i], height)}));
    }
}

float Column::WidthOf(Rectangle& child, float room) const {
    if (Stretches(child, 0)) return room;
    const float width = child.PreferredWidth() + child.margin.Total().x;
    return child.GivenSize().x > 0 ? width : std::min(width, room);
}

std::vector<float> Column::Heights(const Children& children, float width) const {
    std::vector<float> heights;
    for (Rectangle* child : children) heights.push_back(OuterHeight(*child, WidthOf(*child, width)));
    return heights;
}

float Column::ContentWidth(const Children& children) const {
    return children.empty() ? 0 : std::ranges::max(PreferredWidths(children));
}

float Column::ContentHeight(const Children& children, float width) const { return Total(Heights(children, width)); }

void Column::Arrange(const Children& children, const Rect& area) const {
    std::vector<float> heights = Heights(children, area.Width());
    Grow(children, heights, area.Height(), 1);
    const std::vector<float> starts = Starts(heights, area.Height());
    for (size_t i = 0; i < children.size(); ++i) {
        Rectangle& child = *children[i];
        const float width = WidthOf(child, area.Width());
        // This is the lower left corner: with the top at 300, a start of 58 and a height of 50, it
        // lies at 192.
        const Vec2 corner(area.min.x + (area.Width() - width) * Side(child, 0), area.max.y - starts[i] - heights[i]);
        child.ArrangeIn(child.margin.Shrink({corner, corner + Vec2(width, heights[i])}));
    }
}

void Grid::Describe(Fields& fields) {
    Layout::Describe(fields);
    fields.Value("cell", cell);
    fields.Value("columns", columns);
    fields.Value("justify", justify);
}

int Grid::ColumnsIn(float width) const {
    if (columns > 0) return columns;
    // With one gap added, each column costs cell plus gap: a width of 304 with cells of 96 and
    // gaps of 8 gives 312 / 104 = 3. The 0.01 absorbs rounding that would lose a column.
    return cell.x > 0 ? std::max(FloorToInt((width + gap + 0.01f) / (cell.x + gap)), 1) : 1;
}

float Grid::Span(int count, float length) const { return count > 0 ? float(count) * (length + gap) - gap : 0; }

float Grid::ContentWidth(const Children& children) const {
    return Span(columns > 0 ? columns : static_cast<int>(children.size()), cell.x);
}

float Grid::ContentHeight(const Children& children, float width) const {
    const int across = ColumnsIn(width);
    // Rounds up: 7 children in 3 columns take 3 rows, and no children take 0.
    return Span((static_cast<int>(children.size()) + across - 1) / across, cell.y);
}

void Grid::Arrange(const Children& children, const Rect& area) const {
    const int across = ColumnsIn(area.Width());
    // Solves Span for the length of a cell, so columns without a width of their own fill the area
    // exactly.
    const Vec2 size(cell.x > 0 ? cell.x : (area.Width() + gap) / float(across) - gap, cell.y);
    const Vec2 first(area.min.x + (area.Width() - Span(across, size.x)) * Lead(justify), area.max.y - size.y);
    for (int i = 0; Rectangle * child : children) {
        const Vec2 corner = first + Vec2(i % across, -(i / across)) * (size + gap);
        child->ArrangeIn(child->margin.Shrink({corner, corner + size}));
        ++i;
    }
}

} // namespace quellora
