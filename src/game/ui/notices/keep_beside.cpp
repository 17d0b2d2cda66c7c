#include "engine/scene/component.h"
#include "engine/ui/rectangle.h"

namespace quellora {

/// Stands its element beside a panel of the HUD that moves and grows with what it shows: its left edge a gap to the
/// right of the panel's, its middle level with the panel's. While the panel is away or empty it keeps its place.
class KeepBeside final : public Component {
public:
    void Describe(Fields& fields) override {
        fields.Required("panel", panel);
        fields.Value("gap", gap);
    }

private:
    void OnLateUpdate() override {
        Entity* parent = entity->Parent();
        if (!parent || !panel || !panel->IsActive()) return;
        Rectangle& beside = Rectangle::Of(panel.Get());
        beside.Relayout();
        if (beside.Width() <= 0 || beside.Height() <= 0) return;
        const Rect by = beside.BoundsIn(parent);
        Rectangle& own = Rectangle::Of(entity);
        const Rect placed = own.BoundsIn(parent);
        const Vec2 offset = Vec2(by.max.x + gap, by.Center().y) - Vec2(placed.min.x, placed.Center().y);
        if (glm::length(offset) > 0.01f) own.SetAnchoredPosition(own.AnchoredPosition() + offset);
    }

    Ref<Entity> panel;
    /// In the parent's units.
    float gap = 0;
};

REGISTER_COMPONENT(KeepBeside);

} // namespace quellora
