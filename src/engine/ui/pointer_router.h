#pragma once

#include "engine/ui/pointer_handlers.h"

#include <map>

namespace quellora {

struct Pointer;

/// Follows each pointer from frame to frame and tells the elements under it what it does.
class PointerRouter {
public:
    /// `ignorePresses` is for a frame in which the button that presses has already acted on the focus.
    void Update(bool ignorePresses);

private:
    struct Track {
        PointerEvent event;
        /// The hovered element and its ancestors.
        std::vector<Ref<Entity>> hovered;
        /// Who was told of the press, and who would be told of a click or a drag.
        Ref<Entity> pressTarget;
        Ref<Entity> clickTarget;
        Ref<Entity> dragTarget;
        Vec2 lastDragPosition;
        /// The drag target lies behind the pressed button rather than above it.
        bool passesDragOn = false;
        bool isDown = false;
    };

    static void Follow(Track& track, const Pointer& pointer, bool ignorePresses);
    static void Hover(Track& track, Entity* element);
    static void Press(Track& track);
    static void Drag(Track& track);
    /// Without `completes` the pointer was taken away, and neither clicks nor drops.
    static void Release(Track& track, bool completes);

    std::map<int, Track> tracks;
};

} // namespace quellora
