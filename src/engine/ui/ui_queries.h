#pragma once

#include "engine/base/math.h"
#include "engine/base/rect.h"

#include <optional>
#include <string>
#include <vector>

namespace quellora {

class Entity;
class Label;

/// The front element that stops the pointer at that screen point; null when the pointer reaches the world.
/// On a world canvas only elements that handle the pointer count.
Entity* ElementAt(Vec2 screenPoint);
/// The same, as if `passed` and all that it holds were not there.
Entity* ElementBehind(Vec2 screenPoint, const Entity* passed);

/// The middle of an element in screen pixels; nothing when it is not on a canvas or is behind the camera.
std::optional<Vec2> ScreenPointOf(Entity* element);

/// Whether it is switched on, has not faded out, and lies on the screen or can be scrolled onto it.
bool IsShown(Entity* element);

/// Whether its middle lies outside the view of the scroll view that holds it.
bool IsScrolledAway(Entity* element);

/// Whether it is shown and nothing covers it, once it has been scrolled into view.
bool IsReachable(Entity* element);

/// Scrolls each scroll view above the element so that it shows.
void ScrollIntoView(Entity* element);

struct VisibleText {
    Label* label;
    /// Without markup.
    std::string text;
};

/// Every shown label that has a text, from back to front.
std::vector<VisibleText> VisibleTexts();

/// Where a label's words lie, in the space of another entity of its canvas.
Rect WordsIn(Label& label, const Entity* space);

} // namespace quellora
