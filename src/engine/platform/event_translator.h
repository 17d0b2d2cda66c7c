#pragma once

#include <vector>

#include "engine/platform/raw_event.h"

union SDL_Event;

namespace quellora {

/// Turns the window library's input events into the engine's own.
class EventTranslator {
public:
    /// `points` is the window's size in the units of its events, `pixels` the size that is drawn.
    void SetWindowSize(glm::ivec2 points, glm::ivec2 pixels);

    void Translate(const SDL_Event& event, std::vector<RawEvent>& out) const;

private:
    Vec2 size{1};
    Vec2 pixelsPerPoint{1};
};

} // namespace quellora
