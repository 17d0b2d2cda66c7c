/*
 * Repeats the layout of its element some frames after being enabled, but only if the size differs
 * from the one kept after the last rebuild.
 */
#include "game/core/relays/rt_force_rebuild_layout_immediate.h"

#include "engine/ui/rectangle.h"

namespace quellora {

REGISTER_COMPONENT(RTForceRebuildLayoutImmediate);

void RTForceRebuildLayoutImmediate::Describe(Fields& fields) {
    fields.Value("_rebuiltAmount", _rebuiltAmount);
    fields.Value("_delayEndOfFrameTimes", _delayEndOfFrameTimes);
    fields.Operation("RebuiltLayout", [this] { RebuiltLayout(); });
}

void RTForceRebuildLayoutImmediate::OnEnable() {
    if (Rectangle::Of(this).Size() != _rebuiltPrevSizeDelta) StartRoutine(RebuildAfterDelay());
}

Routine RTForceRebuildLayoutImmediate::RebuildAfterDelay() {
    for (int frame = 0; frame < _delayEndOfFrameTimes; ++frame) co_await EndOfFrame();
    RebuiltLayout();
}

// An argument of 3 runs three passes whatever _rebuiltAmount says. A count below 1 returns before
// the size is stored, so the next enable still compares with the older one.
void RTForceRebuildLayoutImmediate::RebuiltLayout(std::optional<int> rebuiltAmount) {
    const int passes = rebuiltAmount.value_or(_rebuiltAmount);
    if (passes < 1) return;
    Rectangle& rectangle = Rectangle::Of(this);
    for (int pass = 0; pass < passes; ++pass) rectangle.Relayout();
    _rebuiltPrevSizeDelta = rectangle.Size();
}

} // namespace quellora
