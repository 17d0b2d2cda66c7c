/*
 * Moves the iron by drag or by keys and reports what its hit box touches. Pointer and keys share
 * isHeld, so a hold is announced once until ResetIron ends it, and touches reach onHitSpot only
 * for entities flagged as wrinkled spots.
 */
#include "game/laundry/minigames/ironing/iron.h"

#include "engine/ui/overlap_area.h"
#include "engine/ui/pointer_handlers.h"
#include "game/core/entity_enum_flag.h"
#include "game/laundry/minigames/table/panel_points.h"

namespace quellora {

REGISTER_COMPONENT(Iron);

void Iron::Describe(Fields& fields) {
    fields.Required("ironTransform", ironTransform);
    fields.Required("defaultPosition", defaultPosition);
    fields.Required("ironHitBox", ironHitBox);
    fields.Required("eventReceiver", eventReceiver);
    fields.Value("onHitSpot", onHitSpot);
    fields.Value("onIronHold", onIronHold);
    fields.Value("onIronRelease", onIronRelease);
}

void Iron::OnCreate() {
    eventReceiver->onDown.Add(this, &Iron::Hold);
    eventReceiver->onUp.Add(this, &Iron::ResetIron);
    eventReceiver->onDrag.Add(this, [this](const PointerEvent& event) {
        if (canBeHold) ironTransform->GetEntity()->SetPosition({event.position, 0});
    });
    ironHitBox->onEnter.Add(this, [this](OverlapArea& other) {
        if (EntityEnumFlag::Has(other.GetEntity(), EntityEnum::WrinkledSpot)) onHitSpot.Invoke(other.GetEntity());
    });
}

void Iron::EnableIron(bool value) { ironHitBox->SetEnabled(value); }

void Iron::Hold() {
    // canBeHold is tested first, so a press on a locked iron leaves isHeld false and no release
    // follows it.
    if (canBeHold && !std::exchange(isHeld, true)) onIronHold.Invoke();
}

void Iron::ResetIron() {
    ironTransform->SetAnchoredPosition(defaultPosition->AnchoredPosition());
    // Does not ask for canBeHold, so an iron that was locked while held still reports its release.
    // A second call only repeats the move.
    if (std::exchange(isHeld, false)) onIronRelease.Invoke();
}

void Iron::Steer(Vec2 step) {
    if (!canBeHold || step == Vec2(0)) return;
    Hold();
    Nudge(*ironTransform, step);
}

} // namespace quellora
