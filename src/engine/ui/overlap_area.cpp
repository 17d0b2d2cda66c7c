/*
 * Finds which areas overlap and tells both sides when that changes. Update first places every
 * area's outline in the space of its outermost canvas, then compares each pair once and passes the
 * outcome to SetTouching. Each touch is stored in the lists of both areas, so whatever adds or
 * removes one must change both.
 */
#include "engine/ui/overlap_area.h"

#include "engine/ui/canvas.h"
#include "engine/ui/rectangle.h"
#include "engine/ui/ui_system.h"

namespace quellora {
namespace {

constexpr int kCornerSteps = 4;

struct PlacedArea {
    OverlapArea* area;
    const Canvas* canvas;
    Polygon outline;
};

} // namespace

REGISTER_COMPONENT(OverlapArea);

void OverlapArea::Describe(Fields& fields) {
    fields.Value("radius", radius);
    fields.Value("onEnter", onEnter);
    fields.Value("onExit", onExit);
}

// Entries can be null, so a null argument must not match one of them.
bool OverlapArea::IsTouching(const OverlapArea* other) const {
    return std::ranges::any_of(touching, [&](const OverlapArea* known) { return known && known == other; });
}

void OverlapArea::OnEnable() { Service<UiSystem>().Add(this); }

void OverlapArea::OnDisable() {
    Service<UiSystem>().Remove(this);
    // The own list is emptied first, then this area is taken out of the others' lists, without
    // raising an event.
    for (OverlapArea* other : std::exchange(touching, {})) {
        if (other) std::erase(other->touching, this);
    }
}

void OverlapArea::Update(std::vector<Ref<OverlapArea>> areas) {
    std::vector<PlacedArea> placed;
    for (OverlapArea* area : areas) {
        const Canvas* canvas = area->GetInParent<Canvas>();
        if (!canvas) continue;
        canvas = &canvas->Outermost();
        const RoundedRect shape(Rectangle::Of(area).LocalRect(), Vec4(area->radius));
        const Mat4 toCanvas = glm::inverse(canvas->GetEntity()->WorldMatrix()) * area->entity->WorldMatrix();
        // Outlines are fixed before any listener runs, so a move made by a listener counts from
        // the next update.
        placed.push_back({area, canvas, Transformed(shape.Outline(area->radius > 0 ? kCornerSteps : 0), toCanvas)});
    }
    for (auto a = placed.begin(); a != placed.end(); ++a) {
        for (auto b = a + 1; b != placed.end(); ++b) {
            // A listener may have switched either off.
            if (!a->area->IsActiveAndEnabled() || !b->area->IsActiveAndEnabled()) continue;
            // Areas on different canvases count as apart, which also ends a touch that began when
            // they shared one.
            a->area->SetTouching(*b->area, a->canvas == b->canvas && Overlap(a->outline, b->outline));
        }
    }
}

// Both lists are changed before the events, so listeners on either side already see the new state
// from IsTouching. An unchanged state raises nothing.
void OverlapArea::SetTouching(OverlapArea& other, bool touches) {
    if (touches == IsTouching(&other)) return;
    if (touches) {
        touching.emplace_back(&other);
        other.touching.emplace_back(this);
    } else {
        std::erase(touching, &other);
        std::erase(other.touching, this);
    }
    (touches ? onEnter : onExit).Invoke(other);
    (touches ? other.onEnter : other.onExit).Invoke(*this);
}

} // namespace quellora
