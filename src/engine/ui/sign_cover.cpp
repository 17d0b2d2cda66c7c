/*
 * Keeps a list of the enabled covers, measures what each one takes up on the screen, and fades it
 * while it is reported to be in the way. The box comes from the element's four corners, and the
 * finer outlines from a walk down its children that carries the alpha groups along. Uncover only
 * stamps the time; the update compares that stamp with the hold and steps the alpha toward its
 * goal.
 */
#include "engine/ui/sign_cover.h"

#include "engine/platform/screen.h"
#include "engine/ui/alpha_group.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/image.h"
#include "engine/ui/rectangle.h"

#include <algorithm>

namespace quellora {
namespace {

/// In seconds of real time: how long it stays faded after a sign was last under it, and how long it takes to fade
/// out or back.
constexpr double kUncoveredHold = 0.25;
constexpr float kFadeSeconds = 0.2f;

// Holds plain pointers without owning them, so each cover has to take itself out when disabled.
// Being a local static, the list exists by the first call, whatever the order of static
// initialization.
std::vector<SignCover*>& Covers() {
    static std::vector<SignCover*> covers;
    return covers;
}

/// From a screen's pixels to -1 to 1 across and up.
std::optional<Vec2> ShareOnScreen(Rectangle& element, Vec2 local, Vec2 pixels) {
    const std::optional<Vec2> point = element.LocalToScreen(local);
    if (!point) return std::nullopt;
    // On a screen 1920 wide, x 1440 becomes 0.5.
    return 2.0f * *point / pixels - 1.0f;
}

bool DrawsItself(const Rectangle::Parts& parts) {
    return std::ranges::any_of(parts.graphics,
                               [](const Ref<Graphic>& graphic) { return graphic && graphic->IsEnabled(); });
}

// Stops at the first thing found. A hidden group rules out its whole subtree.
bool DrawsAnything(Rectangle& element, GroupState groups) {
    const Rectangle::Parts& parts = element.GetParts();
    if (!groups.With(parts.group).IsShown()) return false;
    if (DrawsItself(parts)) {
        return true;
    }
    for (int i = 0; i < element.GetEntity()->ChildCount(); ++i) {
        if (Rectangle* child = DrawnChild(element, i); child && DrawsAnything(*child, groups.With(parts.group))) {
            return true;
        }
    }
    return false;
}

/// Adds the outline of each element that draws something, and of each mask that lets something drawn through.
void AddDrawnOutlines(Rectangle& element, GroupState groups, Vec2 pixels, std::vector<Polygon>& outlines) {
    const Rectangle::Parts& parts = element.GetParts();
    // The state is a copy, so this group affects the element and its children but not its
    // siblings.
    groups = groups.With(parts.group);
    if (!groups.IsShown()) return;
    const auto add = [&](const RoundedRect& shape) {
        Polygon outline;
        for (const Vec2& point : shape.Outline(4)) {
            const std::optional<Vec2> share = ShareOnScreen(element, point, pixels);
            // One point that cannot be placed drops the whole outline, as a partial one would have
            // the wrong shape.
            if (!share) return;
            outline.push_back(*share);
        }
        // Counter-clockwise on the screen too, however the canvas turns it.
        float twiceArea = 0;
        // The sum runs around the closed loop, the last point joining the first; its sign tells
        // the direction.
        for (size_t i = 0; i < outline.size(); ++i)
            twiceArea += SideOf(Vec2(0), outline[i], outline[(i + 1) % outline.size()]);
        if (twiceArea < 0) std::ranges::reverse(outline);
        outlines.push_back(std::move(outline));
    };
    const Rect rect = element.LocalRect();
    if (DrawsItself(parts)) {
        // An image gives its own shape; another graphic counts as its full rectangle.
        const auto* image = element.Get<Image>();
        add(image ? image->Shape(rect) : RoundedRect(rect));
    }
    if (const std::optional<RoundedRect> mask = MaskShape(element)) {
        // What is drawn in it shows only through it.
        for (int i = 0; i < element.GetEntity()->ChildCount(); ++i) {
            // One drawn child is enough: the mask's outline stands for all of them, and the walk
            // goes no deeper. With none, the mask adds nothing.
            if (Rectangle* child = DrawnChild(element, i); child && DrawsAnything(*child, groups)) return add(*mask);
        }
        return;
    }
    for (int i = 0; i < element.GetEntity()->ChildCount(); ++i) {
        if (Rectangle* child = DrawnChild(element, i)) AddDrawnOutlines(*child, groups, pixels, outlines);
    }
}

} // namespace

REGISTER_COMPONENT(SignCover);

void SignCover::Describe(Fields& fields) { fields.Value("fadedAlpha", fadedAlpha); }

const std::vector<SignCover*>& SignCover::Enabled() { return Covers(); }

std::optional<Rect> SignCover::OnScreen() {
    const Canvas* canvas = GetInParent<Canvas>();
    // The cover's own group is added to those above it, so a panel hidden by either covers
    // nothing.
    if (!canvas || canvas->IsInWorld() || !GroupState::Above(entity).With(Get<AlphaGroup>()).IsShown()) {
        return std::nullopt;
    }
    Rectangle& shape = Rectangle::Of(entity);
    const Rect local = shape.LocalRect();
    if (local.Width() <= 0 || local.Height() <= 0) return std::nullopt;
    const Vec2 pixels = Service<Screen>().Size();
    std::optional<Rect> covered;
    // All four corners are needed, since a turned element can reach furthest with any of them. The
    // first corner starts the box; starting from an empty one at zero would pull in the middle of
    // the screen.
    for (const Vec2& corner : {local.min, local.max, Vec2(local.min.x, local.max.y), Vec2(local.max.x, local.min.y)}) {
        const std::optional<Vec2> point = shape.LocalToScreen(corner);
        if (!point) return std::nullopt;
        const Vec2 share = 2.0f * *point / pixels - 1.0f;
        covered = covered ? Rect{glm::min(covered->min, share), glm::max(covered->max, share)} : Rect{share, share};
    }
    return covered;
}

std::vector<Polygon> SignCover::DrawnOnScreen() {
    std::vector<Polygon> outlines;
    if (!OnScreen()) return outlines;
    // Passes only the groups above, because the walk adds the element's own.
    AddDrawnOutlines(Rectangle::Of(entity), GroupState::Above(entity), Service<Screen>().Size(), outlines);
    return outlines;
}

void SignCover::OnEnable() {
    // Minus infinity makes the time since the last sign endless, so the hold counts as over.
    Covers().push_back(this);
    // It comes back whole, whatever lay under it when it went.
    uncoveredAt = -INFINITY;
    // The alpha is left alone when the cover never fades, as something else may be using the
    // group.
    if (auto* group = Get<AlphaGroup>(); group && fadedAlpha < 1) group->SetAlpha(1);
}

void SignCover::OnDisable() { std::erase(Covers(), this); }

// Has to be repeated within the hold to keep the cover faded.
void SignCover::Uncover() { uncoveredAt = Time().RealNow(); }

void SignCover::OnUpdate() {
    if (fadedAlpha >= 1) return;
    // Adds a group when there is none, but only for covers that fade.
    AlphaGroup& group = *entity->GetOrAdd<AlphaGroup>();
    const float wanted = Time().RealNow() - uncoveredAt < kUncoveredHold ? fadedAlpha : 1.0f;
    // Scaled by the distance, so any fade takes the same time: with a faded alpha of 0.2, the 0.8
    // between is crossed at 4 per second. The step is not negative because fadedAlpha is below 1
    // here, which the clamp below relies on.
    const float step = (1 - fadedAlpha) * Time().RealDelta() / kFadeSeconds;
    group.SetAlpha(group.alpha + std::clamp(wanted - group.alpha, -step, step));
}

} // namespace quellora
