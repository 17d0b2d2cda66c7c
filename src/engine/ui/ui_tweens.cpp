/*
 * Animates UI properties by pairing a component's getter with its setter. The public functions
 * only choose the pair, and TweenOf turns it into a tween tied to the owner and to the target's
 * entity.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/ui/alpha_group.h"
#include "engine/ui/image.h"

namespace quellora {
namespace {

// std::invoke accepts member pointers and lambdas alike, so one template serves both kinds of
// accessor. The target must exist, as its entity is asked for at once.
template <class Target, class Read, class Write, class T>
Tween TweenOf(const Object* owner, Target* component, Read read, Write write, T to, float seconds) {
    // Both closures copy this Ref, because they run long after the call has returned.
    const Ref<Target> target = component;
    return TweenProperty(
               owner, [=] { return std::invoke(read, *target); }, to, seconds,
               [=](T value) { std::invoke(write, *target, value); })
        .BoundTo(target->GetEntity());
}

} // namespace

Tween TweenAnchoredPosition(const Object* owner, Rectangle* target, Vec2 to, float seconds) {
    return TweenOf(owner, target, &Rectangle::AnchoredPosition, &Rectangle::SetAnchoredPosition, to, seconds);
}

Tween TweenSize(const Object* owner, Rectangle* target, Vec2 to, float seconds) {
    return TweenOf(owner, target, &Rectangle::GivenSize, &Rectangle::SetSize, to, seconds);
}

Tween TweenAlpha(const Object* owner, AlphaGroup* target, float to, float seconds) {
    return TweenOf(owner, target, &AlphaGroup::alpha, &AlphaGroup::SetAlpha, to, seconds);
}

Tween TweenAlpha(const Object* owner, Graphic* target, float to, float seconds) {
    // Picks the alpha out of the whole colour, to match SetAlpha, which takes a single float.
    const auto alpha = [](const Graphic& graphic) { return graphic.GetColor().a; };
    return TweenOf(owner, target, alpha, &Graphic::SetAlpha, to, seconds);
}

Tween TweenColor(const Object* owner, Graphic* target, Color to, float seconds) {
    return TweenOf(owner, target, &Graphic::GetColor, &Graphic::SetColor, to, seconds);
}

Tween TweenFill(const Object* owner, Image* target, float to, float seconds) {
    return TweenOf(owner, target, &Image::FillAmount, &Image::SetFillAmount, to, seconds);
}

} // namespace quellora
