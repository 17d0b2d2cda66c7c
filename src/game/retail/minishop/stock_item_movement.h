#pragma once

#include "engine/scene/component.h"

#include <functional>

namespace quellora {

/// The arc that a stocked unit flies along into its place on a row.
class StockItemMovement final : public Component {
public:
    void Describe(Fields& fields) override;

    /// A flight already under way is replaced.
    void AnimateItem(Vec3 startPos, Vec3 endPos, float heigh, Entity* item, float duration,
                     std::function<void()> onComplete);
    bool IsAnimating() const { return _isAnimating; }

    /// The point of the arc at fraction t of the way.
    static Vec3 ParabolaMove(int easeType, Vec3 start, Vec3 end, float height, float t);
    /// The numbered easing: 0 straight, then out, in, in-out and out-in of quad, expo, cubic, quart, quint, circ,
    /// sine, elastic, bounce and back. Any other number is straight.
    static float ApplyEasing(float t, float start, float end, float duration, int easingType);

    int moveEaseType = 0;

protected:
    void OnUpdate() override;

private:
    float _moveDuration = 0;
    float _heigh = 0;
    float _timer = 0;
    Ref<Entity> _objectToMove;
    Vec3 _itemPosition{};
    Vec3 _shelfPosition{};
    std::function<void()> _onComplete;
    bool _isAnimating = false;
    bool _hasChangedLayer = false;
};

} // namespace quellora
