#pragma once

#include "engine/ui/alpha_group.h"
#include "engine/ui/canvas.h"
#include "engine/ui/mask.h"
#include "engine/ui/polygon.h"
#include "engine/ui/rectangle.h"

namespace quellora {

/// What the alpha groups above an element, and its own, come to.
struct GroupState {
    static GroupState Above(const Entity* element) {
        const Entity* parent = element->Parent();
        return parent ? Above(parent).With(parent->Get<AlphaGroup>()) : GroupState();
    }
    GroupState With(const AlphaGroup* group) const {
        if (!group || !group->IsEnabled()) return *this;
        return {alpha * group->alpha, blocksPointer && group->blocksPointer};
    }
    bool IsShown() const { return alpha > 0.002f; }

    float alpha = 1;
    bool blocksPointer = true;
};

/// The child at that index if it is drawn with its parent: switched on, and not a canvas of its own.
inline Rectangle* DrawnChild(const Rectangle& parent, int index) {
    Entity* child = parent.GetEntity()->Child(index);
    if (!child->IsActiveSelf()) return nullptr;
    Rectangle& rectangle = Rectangle::Of(child);
    return rectangle.GetParts().canvas ? nullptr : &rectangle;
}

/// What the element's mask lets through, in its own space; nothing when it has no mask.
inline std::optional<RoundedRect> MaskShape(Rectangle& element) {
    const Mask* mask = element.GetParts().mask;
    if (!mask || !mask->IsEnabled()) return std::nullopt;
    return RoundedRect(element.LocalRect(), Vec4(mask->radius));
}

} // namespace quellora
