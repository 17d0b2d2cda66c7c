#include "engine/timing/tween.h"

#include "engine/timing/clock.h"

#include <memory>

namespace quellora {
namespace {

struct TweenState {
    bool IsLive() const { return !ended && owner.Get() && (target == Handle() || target.Get()); }
    bool Concerns(const Object* object) const { return object && (owner.Get() == object || target.Get() == object); }

    TweenId id{};
    Handle owner;
    Handle target;
    double seconds = 0;
    /// Negative during the delay.
    double elapsed = 0;
    Ease ease = Ease::Linear;
    Curve curve;
    /// Passes still to play, this one included; negative for ever.
    int passes = 1;
    bool pingPong = false;
    bool backwards = false;
    bool realTime = false;
    bool paused = false;
    bool started = false;
    bool ended = false;
    /// Made by a start or completion callback, so it may already be due in the frame that made it.
    bool catchesUp = false;
    /// Seconds of each clock by which it began before the frame that made it: its maker called back late.
    double lateScaled = 0;
    double lateReal = 0;
    std::function<void(float)> step;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
};

struct TweenList {
    TweenState* Find(TweenId id) const {
        const auto found = std::lower_bound(tweens.begin(), tweens.end(), id,
                                            [](const auto& tween, TweenId key) { return tween->id < key; });
        return found != tweens.end() && (*found)->id == id && (*found)->IsLive() ? found->get() : nullptr;
    }

    /// In the order of creation, so that of two on one property the later wins.
    std::vector<std::unique_ptr<TweenState>> tweens;
    std::uint64_t lastId = 0;
    /// Start and completion callbacks now running.
    int callingBack = 0;
};

TweenList& Tweens() { return Service<TweenList>(); }

template <class Change>
Tween Changed(TweenId id, Change change) {
    if (TweenState* tween = Tweens().Find(id)) change(*tween);
    return Tween(id);
}

void End(TweenState& tween, Completion completion) {
    tween.ended = true;
    if (completion == Completion::Run && tween.onComplete) Guarded(tween.owner, tween.onComplete);
}

/// Tells what a callback starts how long ago, on the tween's clock, its moment was.
class LateCallback {
public:
    LateCallback(const TweenState& tween, double late) : outer(Time().LateShare()) {
        const double frame = tween.realTime ? Time().RealDelta() : Time().Delta();
        Time().SetLateShare(frame > 0 ? std::max(late, 0.0) / frame : 0);
        ++Tweens().callingBack;
    }
    LateCallback(const LateCallback&) = delete;
    LateCallback& operator=(const LateCallback&) = delete;
    ~LateCallback() {
        Time().SetLateShare(outer);
        --Tweens().callingBack;
    }

private:
    double outer;
};

/// Any callback may cancel the tween, so it is tested again after each. Catching up adds only the time by which
/// the tween began before it was made.
void Advance(TweenState& tween, bool catchingUp) {
    if (catchingUp && !std::exchange(tween.catchesUp, false)) return;
    constexpr double kSlack = 1e-6;
    const double frame = tween.realTime ? Time().RealDelta() : Time().Delta();
    const double delta = (catchingUp ? 0 : frame) + (tween.realTime ? tween.lateReal : tween.lateScaled);
    if (tween.paused || (delta == 0 && tween.seconds > 0)) return;
    tween.lateScaled = tween.lateReal = 0;
    tween.elapsed += delta;
    if (tween.elapsed < -kSlack) return;
    if (!std::exchange(tween.started, true) && tween.onStart) {
        const LateCallback late(tween, tween.elapsed);
        tween.onStart();
    }

    const bool passEnded = tween.elapsed >= tween.seconds - kSlack;
    const float progress = passEnded ? 1 : static_cast<float>(tween.elapsed / tween.seconds);
    const float t = tween.backwards ? 1 - progress : progress;
    if (!tween.ended && tween.step)
        tween.step(tween.curve.keys.empty() ? Evaluate(tween.ease, t) : tween.curve.Evaluate(t));
    if (!tween.ended && tween.onUpdate) tween.onUpdate();
    if (tween.ended || !passEnded) return;

    if (tween.passes > 0 && --tween.passes == 0) {
        const LateCallback late(tween, tween.elapsed - tween.seconds);
        return End(tween, Completion::Run);
    }
    tween.elapsed = Clamp(tween.elapsed - tween.seconds, 0, tween.seconds);
    tween.backwards = tween.pingPong && !tween.backwards;
}

void AdvanceAll(std::size_t from, std::size_t to, bool catchingUp) {
    auto& tweens = Tweens().tweens;
    for (std::size_t index = from; index < to; ++index) {
        TweenState& tween = *tweens[index];
        try {
            if (tween.IsLive()) Advance(tween, catchingUp);
        } catch (...) {
            tween.ended = true;
            ReportException(tween.owner);
        }
    }
}

} // namespace

Tween Tween::Eased(Ease ease) const {
    return Changed(id, [&](TweenState& tween) { tween.ease = ease; });
}

Tween Tween::Eased(Curve curve) const {
    return Changed(id, [&](TweenState& tween) { tween.curve = std::move(curve); });
}

Tween Tween::Delay(float seconds) const {
    return Changed(id, [&](TweenState& tween) { tween.elapsed = -std::max(seconds, 0.0f); });
}

Tween Tween::RealTime(bool real) const {
    return Changed(id, [&](TweenState& tween) { tween.realTime = real; });
}

Tween Tween::Loop(int count) const {
    return Changed(id, [&](TweenState& tween) { tween.passes = count > 0 ? count : -1; });
}

Tween Tween::PingPong(int count) const {
    return Changed(Loop(2 * count), [](TweenState& tween) { tween.pingPong = true; });
}

Tween Tween::BoundTo(const Object* target) const {
    return Changed(id, [&](TweenState& tween) {
        tween.ended = !target;
        if (target) tween.target = target->GetHandle();
    });
}

Tween Tween::OnStart(std::function<void()> callback) const {
    return Changed(id, [&](TweenState& tween) { tween.onStart = std::move(callback); });
}

Tween Tween::OnUpdate(std::function<void()> callback) const {
    return Changed(id, [&](TweenState& tween) { tween.onUpdate = std::move(callback); });
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    return Changed(id, [&](TweenState& tween) { tween.onComplete = std::move(callback); });
}

Tween StartTween(const Object* owner, float seconds, std::function<void(float)> step) {
    if (!owner) throw std::logic_error("a tween needs an owner");
    TweenState& tween = *Tweens().tweens.emplace_back(std::make_unique<TweenState>());
    tween.id = TweenId{++Tweens().lastId};
    tween.owner = owner->GetHandle();
    tween.seconds = seconds > 0 ? seconds : 0;
    tween.step = std::move(step);
    tween.catchesUp = Tweens().callingBack > 0;
    tween.lateScaled = Time().Lateness(false);
    tween.lateReal = Time().Lateness(true);
    return Tween(tween.id);
}

Tween DelayedCall(const Object* owner, float seconds, std::function<void()> callback) {
    return StartTween(owner, seconds, nullptr).OnComplete(std::move(callback));
}

void Cancel(TweenId id, Completion completion) {
    if (TweenState* tween = Tweens().Find(id)) End(*tween, completion);
}

void CancelTweens(const Object* object, Completion completion) {
    auto& tweens = Tweens().tweens;
    for (std::size_t index = 0, count = tweens.size(); index < count; ++index) {
        if (tweens[index]->IsLive() && tweens[index]->Concerns(object)) End(*tweens[index], completion);
    }
}

bool IsRunning(TweenId id) { return Tweens().Find(id) != nullptr; }

void SetPaused(TweenId id, bool paused) {
    Changed(id, [paused](TweenState& tween) { tween.paused = paused; });
}

void UpdateTweens() {
    auto& tweens = Tweens().tweens;
    const std::size_t old = tweens.size();
    AdvanceAll(0, old, false);
    // Those that start and completion callbacks made catch up with the moment that their callback stood for,
    // which can end a call of no length at once. What they make in turn waits for the next frame, so that a call
    // which renews itself cannot hang this one.
    AdvanceAll(old, tweens.size(), true);
    std::erase_if(tweens, [](const auto& tween) { return !tween->IsLive(); });
}

} // namespace quellora
