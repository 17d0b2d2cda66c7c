/*
 * Flies one entity at a time from a start to an end point along an eased arc. AnimateItem stores
 * the flight, OnUpdate advances its timer and places the entity through ParabolaMove, and the
 * callback runs on landing. The easing and arc functions are static and keep no state.
 */
#include "game/retail/minishop/stock_item_movement.h"

#include "engine/base/fields.h"
#include "engine/scene/entity.h"
#include "engine/scene/entity_tweens.h"
#include "engine/timing/clock.h"
#include "engine/timing/ease.h"

#include <array>

namespace quellora {

REGISTER_COMPONENT(StockItemMovement);

namespace {

constexpr int kDefaultLayer = 0;

/// The out, in and in-out forms of each family, in the order of the numbering.
constexpr std::array<std::array<Ease, 3>, 10> kFamilies{{
    {Ease::OutQuad, Ease::InQuad, Ease::InOutQuad},
    {Ease::OutExpo, Ease::InExpo, Ease::InOutExpo},
    {Ease::OutCubic, Ease::InCubic, Ease::InOutCubic},
    {Ease::OutQuart, Ease::InQuart, Ease::InOutQuart},
    {Ease::OutQuint, Ease::InQuint, Ease::InOutQuint},
    {Ease::OutCirc, Ease::InCirc, Ease::InOutCirc},
    {Ease::OutSine, Ease::InSine, Ease::InOutSine},
    {Ease::OutElastic, Ease::InElastic, Ease::InOutElastic},
    {Ease::OutBounce, Ease::InBounce, Ease::InOutBounce},
    {Ease::OutBack, Ease::InBack, Ease::InOutBack},
}};

// Four numbers belong to each family. Type 7 gives 6 / 4 = 1, expo, and 6 % 4 = 2, in-out.
float Eased(int type, float t) {
    if (type < 1 || type > 40) return t;
    const auto& family = kFamilies[(type - 1) / 4];
    switch ((type - 1) % 4) {
    case 0: return Evaluate(family[0], t);
    case 1: return Evaluate(family[1], t);
    case 2: return Evaluate(family[2], t);
    // Out-in has no table entry: the out form fills the first half and the in form the second. For
    // quad at t = 0.75, the in form at 0.5 gives 0.25, so the result is 0.625.
    default: return t < 0.5f ? Evaluate(family[0], t * 2) / 2 : Evaluate(family[1], t * 2 - 1) / 2 + 0.5f;
    }
}

} // namespace

void StockItemMovement::Describe(Fields& fields) { fields.Value("moveEaseType", moveEaseType); }

float StockItemMovement::ApplyEasing(float t, float start, float end, float duration, int easingType) {
    // A duration of zero counts as finished, which also avoids the division.
    const float fraction = duration > 0 ? t / duration : 1;
    return start + (end - start) * Eased(easingType, fraction);
}

Vec3 StockItemMovement::ParabolaMove(int easeType, Vec3 start, Vec3 end, float height, float t) {
    const float e = ApplyEasing(t, 0, 1, 1, easeType);
    // Zero at both ends and the full height halfway: height 2 at e = 0.25 gives 1.5. It uses e
    // before clamping, so an easing that overshoots 1 bends the arc below the straight path.
    const float arc = 4 * height * e * (1 - e);
    const float c = std::clamp(e, 0.0f, 1.0f);
    Vec3 point = start + (end - start) * c;
    point.y += arc;
    return point;
}

void StockItemMovement::AnimateItem(Vec3 startPos, Vec3 endPos, float heigh, Entity* item, float duration,
                                    std::function<void()> onComplete) {
    _itemPosition = startPos;
    _shelfPosition = endPos;
    _heigh = heigh;
    _objectToMove = item;
    _moveDuration = duration;
    // A replaced flight's callback is dropped without being called.
    _onComplete = std::move(onComplete);
    _timer = 0;
    _isAnimating = true;
    _hasChangedLayer = false;
    TweenLocalRotation(this, item, Quat(1, 0, 0, 0), duration);
}

void StockItemMovement::OnUpdate() {
    if (!_isAnimating) return;
    if (!_objectToMove) {
        _isAnimating = false;
        return;
    }
    _timer = std::clamp(_timer + Time().Delta(), 0.0f, _moveDuration);
    const float fraction = _moveDuration > 0 ? _timer / _moveDuration : 1;
    _objectToMove->SetPosition(ParabolaMove(moveEaseType, _itemPosition, _shelfPosition, _heigh, fraction));
    // The layer changes once per flight, at the first update at or past half the time.
    if (!_hasChangedLayer && fraction >= 0.5f) {
        _hasChangedLayer = true;
        _objectToMove->SetLayerRecursively(kDefaultLayer);
    }
    if (_timer >= _moveDuration) {
        // Cleared before the callback, so IsAnimating is already false inside it.
        _isAnimating = false;
        _timer = 0;
        Entity* item = _objectToMove;
        if (auto done = std::move(_onComplete)) done();
        // Placed again after the callback, which may have moved or destroyed the item.
        if (item && !item->IsDestroyed()) item->SetPosition(_shelfPosition);
    }
}

} // namespace quellora
