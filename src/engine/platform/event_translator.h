#pragma once

#include <optional>
#include <vector>

#include "engine/platform/raw_event.h"

union SDL_Event;

namespace quellora {

/// Turns the window library's input events into the engine's own.
class EventTranslator {
public:
    /// `points` is the window's size in the units of its events, `pixels` the size that is drawn.
    void SetWindowSize(glm::ivec2 points, glm::ivec2 pixels);

    void Translate(const SDL_Event& event, std::vector<RawEvent>& out);
    /// The window library has put the pointer there, in points, as it does when the cursor is locked. The motion that
    /// follows comes from there, though the library reports it as none.
    void PointerPlaced(glm::ivec2 point) {
        placedAt = point;
        warpedTo.reset();
    }
    /// The game has moved the pointer there, in points. The motion that the window reports for it on arriving there is
    /// the game's, not the player's, and moves nothing.
    void PointerWarped(glm::ivec2 point) {
        warpedTo = point;
        placedAt.reset();
    }

private:
    Vec2 size{1};
    Vec2 pixelsPerPoint{1};
    std::optional<glm::ivec2> placedAt;
    std::optional<glm::ivec2> warpedTo;
};

} // namespace quellora
