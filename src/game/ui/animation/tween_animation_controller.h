#pragma once

#include "game/ui/animation/tween_animation_data.h"

namespace quellora {

class Entity;

/// Plays animation records. `CancelTweens(object)` stops them, except for a start whose delay is still running.
namespace TweenAnimationController {

void Animate(Entity* object, const TweenAnimationData& data, bool cancelObj = false, bool cancelCallOnComplete = false);
/// The first callback runs inside the call. The others are timed by the record, also when it animates nothing.
void AnimateWithEvents(Entity* object, const TweenAnimationData& data, const std::function<void()>& OnInitialize = {},
                       std::function<void()> OnStartAnimating = {}, std::function<void()> OnDoneAnimating = {});

/// Where the animation would end if it were requested now.
Vec3 ValueTo(Entity* object, const TweenAnimationData& data);
/// Applies a custom start, and gives the value that the object had.
Vec3 ChangeObjValueFrom(Entity* object, const TweenAnimationData& data, bool isChangeObjectValue = true);

} // namespace TweenAnimationController
} // namespace quellora
