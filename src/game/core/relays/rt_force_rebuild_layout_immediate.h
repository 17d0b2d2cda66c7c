#pragma once

#include "engine/scene/component.h"

namespace quellora {

/// Lays its element out at once, for a panel that reads sizes right after filling its lists.
class RTForceRebuildLayoutImmediate final : public Component {
public:
    void Describe(Fields& fields) override;
    /// That many passes, or the authored number.
    void RebuiltLayout(std::optional<int> rebuiltAmount = {});

private:
    void OnEnable() override;
    Routine RebuildAfterDelay();

    int _rebuiltAmount = 1;
    int _delayEndOfFrameTimes = 1;
    Vec2 _rebuiltPrevSizeDelta;
};

} // namespace quellora
