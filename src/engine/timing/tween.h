#pragma once

#include "engine/base/curve.h"
#include "engine/base/object.h"
#include "engine/timing/ease.h"

#include <functional>

namespace quellora {

/// Names a tween or a delayed call. The default names none, and a stale one hits nothing.
enum class TweenId : std::uint64_t {};

/// Sets the options of a tween that was just made, and converts to its id.
class Tween {
public:
    explicit Tween(TweenId id) : id(id) {}
    operator TweenId() const { return id; }

    Tween Eased(Ease ease) const;
    Tween Eased(Curve curve) const;
    Tween Delay(float seconds) const;
    /// Runs on at time scale 0.
    Tween RealTime(bool real = true) const;
    /// Plays that many times; -1 is for ever.
    Tween Loop(int count = -1) const;
    /// Plays there and back that many times; -1 is for ever.
    Tween PingPong(int count = -1) const;
    /// Also dies with that object, and is cancelled by CancelTweens on it.
    Tween BoundTo(const Object* target) const;
    Tween OnStart(std::function<void()> callback) const;
    /// Runs after each step has been applied.
    Tween OnUpdate(std::function<void()> callback) const;
    Tween OnComplete(std::function<void()> callback) const;

private:
    TweenId id;
};

/// Calls `step` with the eased progress once a frame, never inside this call.
/// The tween runs on while its owner is inactive and dies with it.
Tween StartTween(const Object* owner, float seconds, std::function<void(float)> step);
Tween DelayedCall(const Object* owner, float seconds, std::function<void()> callback);

/// Tweens a float, vector, rotation or colour.
template <class T, class Apply>
Tween TweenValue(const Object* owner, T from, std::type_identity_t<T> to, float seconds, Apply apply) {
    static_assert(!std::is_integral_v<T>, "tween floats");
    return StartTween(owner, seconds, [=](float t) mutable { apply(t == 1 ? to : LerpUnclamped(from, to, t)); });
}

/// The same from the value that `read` gives when the tween starts, after its delay.
template <class T, class Read, class Apply>
Tween TweenProperty(const Object* owner, Read read, T to, float seconds, Apply apply) {
    return StartTween(owner, seconds, [=, from = std::optional<T>()](float t) mutable {
        if (!from) from = read();
        apply(t == 1 ? to : LerpUnclamped(*from, to, t));
    });
}

/// Whether cancelling runs the completion callback. The value never jumps to the end.
enum class Completion { Skip, Run };
void Cancel(TweenId id, Completion completion = Completion::Skip);
/// Cancels the tweens that the object owns or that are bound to it.
void CancelTweens(const Object* object, Completion completion = Completion::Skip);
bool IsRunning(TweenId id);
void SetPaused(TweenId id, bool paused);

void UpdateTweens();

} // namespace quellora
