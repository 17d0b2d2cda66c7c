#pragma once

#include "engine/base/color.h"
#include "engine/timing/tween.h"

namespace quellora {

class AlphaGroup;
class Graphic;
class Image;
class Rectangle;

// Each ends with its owner or the target's entity, and CancelTweens on either cancels it.
Tween TweenAnchoredPosition(const Object* owner, Rectangle* target, Vec2 to, float seconds);
Tween TweenSize(const Object* owner, Rectangle* target, Vec2 to, float seconds);
Tween TweenAlpha(const Object* owner, AlphaGroup* target, float to, float seconds);
Tween TweenAlpha(const Object* owner, Graphic* target, float to, float seconds);
Tween TweenColor(const Object* owner, Graphic* target, Color to, float seconds);
Tween TweenFill(const Object* owner, Image* target, float to, float seconds);

} // namespace quellora
