/*
 * Turns an animation record into tweens on an object. Animate works out the target, applies a
 * custom start, and then runs Start at once or after the delay. Start tweens to the target and can
 * bring the old value back afterwards. PresentValue and SetValue hide whether the value is a
 * position, rotation, scale or alpha, with vectors carrying all four. AnimateWithEvents adds
 * callbacks that are timed from the same record, apart from the tween itself.
 */
#include "game/ui/animation/tween_animation_controller.h"

#include "engine/render/effects/sprite_renderer.h"
#include "engine/ui/alpha_group.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace quellora::TweenAnimationController {
namespace {

/// Seconds for which the target value stays before the old one comes back.
constexpr float kChangeBackPause = 0.1f;

/// Owns the delayed starts, which cancelling the object's tweens leaves alone.
struct PendingStarts : Object {};

// Decides between anchored and local position for movement. The search for a canvas begins at the
// parent, so a canvas on the object itself does not count.
bool IsInterfaceElement(Entity* object) {
    return object->Get<Rectangle>() || (object->Parent() && object->Parent()->GetInParent<Canvas>());
}

// With both an alpha group and a graphic, the group wins here as in SetValue, so that a fade
// starts from the value it will write.
std::optional<float> AlphaOf(Entity* object) {
    if (const auto* group = object->Get<AlphaGroup>()) return group->alpha;
    if (const auto* graphic = object->Get<Graphic>()) return graphic->GetColor().a;
    if (const auto* sprite = object->Get<SpriteRenderer>()) return sprite->color.a;
    return std::nullopt;
}

Vec3 PresentValue(Entity* object, AnimationType type, std::string_view purpose) {
    switch (type) {
    case AnimationType::LocalMovement:
        return IsInterfaceElement(object) ? Vec3(Rectangle::Of(object).AnchoredPosition(), 0) : object->LocalPosition();
    case AnimationType::LocalRotate: return object->Euler();
    case AnimationType::Scale: return object->LocalScale();
    case AnimationType::Alpha:
        if (const std::optional<float> alpha = AlphaOf(object)) return {*alpha, 0, 0};
        LogWarning("No available alpha in {}{}", object->Name(), purpose);
        return Vec3(1);
    case AnimationType::None: break;
    }
    return Vec3(0);
}

void SetValue(Entity* object, AnimationType type, Vec3 value) {
    switch (type) {
    case AnimationType::LocalMovement:
        if (IsInterfaceElement(object)) return Rectangle::Of(object).SetAnchoredPosition(Vec2(value));
        return object->SetLocalPosition(value);
    case AnimationType::LocalRotate: return object->SetEuler(value);
    case AnimationType::Scale: return object->SetLocalScale(value);
    case AnimationType::Alpha:
        if (auto* group = object->Get<AlphaGroup>()) return group->SetAlpha(value.x);
        if (auto* graphic = object->Get<Graphic>()) graphic->SetAlpha(value.x);
        return;
    case AnimationType::None: return;
    }
}

void TweenTo(Entity* object, const TweenAnimationData& data, Vec3 target) {
    const AnimationType type = data.AnimationTypeEnum;
    // Without this check PresentValue would answer 1 and a tween would run with nothing to fade.
    if (type == AnimationType::Alpha && !AlphaOf(object)) return;
    // Read when the tween starts, so it includes a custom start and anything that moved the object
    // during the delay.
    const Vec3 from = type == AnimationType::LocalRotate ? data.ValueFrom : PresentValue(object, type, {});
    TweenValue(object, from, target, data.Duration, [object, type](Vec3 value) { SetValue(object, type, value); })
        .Eased(ToEase(data.Easing))
        .RealTime(data.IgnoreTimeScale);
}

void Start(Entity* object, const TweenAnimationData& data, Vec3 target, Vec3 before) {
    TweenTo(object, data, target);
    if (!data.ChangeBackToOrigValue) return;
    // With a duration of 0.5 the return begins 0.6 seconds after the start. Alpha fades back over
    // the same duration again, while the other types jump back in one step.
    DelayedCall(object, data.Duration + kChangeBackPause, [object, data, before] {
        if (data.AnimationTypeEnum == AnimationType::Alpha) return TweenTo(object, data, before);
        SetValue(object, data.AnimationTypeEnum, before);
    }).RealTime(data.IgnoreTimeScale);
}

} // namespace

Vec3 ValueTo(Entity* object, const TweenAnimationData& data) {
    const auto present = [&] { return PresentValue(object, data.AnimationTypeEnum, " to return."); };
    const Vec3 target = data.ValueToUsedEnum == ValueUsed::Custom ? data.ValueTo : present();
    // An object at x 100 with a custom target of 50 ends at 150. If the target is the object's own
    // value, adding doubles it.
    return data.IsAddValueFrom ? target + present() : target;
}

Vec3 ChangeObjValueFrom(Entity* object, const TweenAnimationData& data, bool isChangeObjectValue) {
    const Vec3 before = PresentValue(object, data.AnimationTypeEnum, " to be change");
    // An alpha start is applied only through an alpha group. On a bare graphic the fade begins
    // from the alpha it has.
    const bool canBeSet = data.AnimationTypeEnum != AnimationType::Alpha || object->Get<AlphaGroup>();
    if (isChangeObjectValue && canBeSet && data.ValueFromUsedEnum == ValueUsed::Custom) {
        SetValue(object, data.AnimationTypeEnum, data.ValueFrom);
    }
    return before;
}

void Animate(Entity* object, const TweenAnimationData& data, bool cancelObj, bool cancelCallOnComplete) {
    if (!object || data.AnimationTypeEnum == AnimationType::None) return;
    if (cancelObj) CancelTweens(object, cancelCallOnComplete ? Completion::Run : Completion::Skip);

    // The target must be worked out before the custom start is applied. For an object at 100, a
    // start of 0 and an added 50, the other order would give 50 and not 150.
    const Vec3 target = ValueTo(object, data);
    const Vec3 before = ChangeObjValueFrom(object, data);
    // Started at once, so that a close in the same frame as an open can still cancel it.
    if (data.StartDelay <= 0) return Start(object, data, target, before);
    // The record is copied, because the caller's may be gone by then, and the reference is checked
    // in case the object was destroyed during the delay. The target stays as it was at the
    // request.
    DelayedCall(&Service<PendingStarts>(), data.StartDelay, [object = Ref<Entity>(object), data, target, before] {
        if (object) Start(object, data, target, before);
    }).RealTime(data.IgnoreTimeScale);
}

void AnimateWithEvents(Entity* object, const TweenAnimationData& data, const std::function<void()>& OnInitialize,
                       std::function<void()> OnStartAnimating, std::function<void()> OnDoneAnimating) {
    // Runs before Animate reads the object, so a position or scale set here counts as the present
    // value. It also runs when there is no object.
    if (OnInitialize) OnInitialize();
    if (!object) return;

    // Requested first, so that in the frame where the animation ends its last step comes before the done call.
    Animate(object, data);
    // The done call comes after the delay plus the duration: 0.2 and 0.3 seconds put it about 0.5
    // seconds after the request. It does not wait for a change back, which begins 0.1 seconds
    // later.
    DelayedCall(object, data.StartDelay, [=] {
        // Scheduled first, so that another animation which the start callback begins cancels it.
        if (OnDoneAnimating) DelayedCall(object, data.Duration, OnDoneAnimating).RealTime(data.IgnoreTimeScale);
        if (OnStartAnimating) OnStartAnimating();
    }).RealTime(data.IgnoreTimeScale);
}

} // namespace quellora::TweenAnimationController
