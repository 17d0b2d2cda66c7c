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

/// Any callback may cancel the tween, so it is tested again after each.
void Advance(TweenState& tween) {
    constexpr double kSlack = 1e-6;
    const float delta = tween.realTime ? Time().RealDelta() : Time().Delta();
    if (tween.paused || (delta == 0 && tween.seconds > 0)) return;
    tween.elapsed += delta;
    if (tween.elapsed < -kSlack) return;
    if (!std::exchange(tween.started, true) && tween.onStart) tween.onStart();

    const bool passEnded = tween.elapsed >= tween.seconds - kSlack;
    const float progress = passEnded ? 1 : static_cast<float>(tween.elapsed / tween.seconds);
    const float t = tween.backwards ? 1 - progress : progress;
    if (!tween.ended && tween.step)
        tween.step(tween.curve.keys.empty() ? Evaluate(tween.ease, t) : tween.curve.Evaluate(t));
    if (!tween.ended && tween.onUpdate) tween.onUpdate();
    if (tween.ended || !passEnded) return;

    if (tween.passes > 0 && --tween.passes == 0) return End(tween, Completion::Run);
    tween.elapsed = Clamp(tween.elapsed - tween.seconds, 0, tween.seconds);
    tween.backwards = tween.pingPong && !tween.backwards;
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
    // Those that callbacks add wait for the next frame, so a call that renews itself cannot hang this one.
    for (std::size_t index = 0, count = tweens.size(); index < count; ++index) {
        TweenState& tween = *tweens[index];
        try {
            if (tween.IsLive()) Advance(tween);
        } catch (...) {
            tween.ended = true;
            ReportException(tween.owner);
        }
    }
    std::erase_if(tweens, [](const auto& tween) { return !tween->IsLive(); });
}

} // namespace quellora
