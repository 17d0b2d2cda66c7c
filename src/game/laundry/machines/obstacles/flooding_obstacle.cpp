/*
 * Grows and shrinks a puddle and makes walking customers slip in it. Activate and Deactivate
 * switch the trigger area and the visuals, while _isTriggerEnable separately decides whether the
 * next step counts. It is off while the puddle grows and during the cooldown after a fall.
 */
#include "game/laundry/machines/obstacles/flooding_obstacle.h"

#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/scene/entity_tweens.h"
#include "game/businesses/shirts/shirt_printing_customer_script.h"
#include "game/laundry/customers/laundry_customer.h"

namespace quellora {

REGISTER_COMPONENT(FloodingObstacle);

void FloodingObstacle::Describe(Fields& fields) {
    fields.Required("triggerArea", triggerArea);
    fields.Required("floodVisual", floodVisual);
    fields.Value("puddleVariant", puddleVariant);
    fields.Required("activeWhenFlooded", activeWhenFlooded);
    fields.Operation("OnNPCStepFlood", &FloodingObstacle::OnNPCStepFlood);
}

void FloodingObstacle::Activate() {
    // A second call while flooded changes nothing, so the puddle keeps its variant and doesn't
    // grow anew.
    if (std::exchange(isActive, true)) return;
    triggerArea->SetEnabled(true);
    activeWhenFlooded->SetActive(true);
    _isTriggerEnable = false;
    ShowPuddle(Random().Index(puddleVariant));
    // Nobody slips until the puddle has reached full size, 0.75 seconds later.
    Resize(1).OnComplete([this] { _isTriggerEnable = true; });
}

void FloodingObstacle::Deactivate() {
    if (!std::exchange(isActive, false)) return;
    triggerArea->SetEnabled(false);
    activeWhenFlooded->SetActive(false);
    _isTriggerEnable = false;
    // The puddle is hidden only after shrinking; -1 matches no index, so every variant is switched
    // off.
    Resize(0).OnComplete([this] { ShowPuddle(-1); });
}

void FloodingObstacle::OnNPCStepFlood(Collider& other) {
    if (!_isTriggerEnable) return;
    auto* customer = other.Get<ILaundryCustScript>();
    // The printing room's customers keep their feet.
    if (!customer || !customer->IsNPCWalking() || other.Get<ShirtPrintingCustomerScript>()) return;
    // One fall makes the water harmless for 15 seconds, so customers close behind pass through.
    SetFloodToCooldwon();
    customer->Slipped();
}

void FloodingObstacle::SetFloodToCooldwon() {
    _isTriggerEnable = false;
    _timer = STEP_COOLDOWN_DURATION;
}

void FloodingObstacle::OnUpdate() {
    if (!isActive || _timer <= 0) return;
    _timer = std::max(_timer - Time().Delta(), 0.0f);
    if (_timer == 0) _isTriggerEnable = true;
}

void FloodingObstacle::ShowPuddle(int index) {
    for (int each = 0; each < std::ssize(puddleVariant); ++each) puddleVariant[each]->SetActive(each == index);
}

Tween FloodingObstacle::Resize(float size) {
    // Stops the earlier resize, so growing and shrinking don't pull at the scale together.
    CancelTweens(this);
    return TweenScale(this, floodVisual, Vec3(size), VISUAL_DURATION);
}

} // namespace quellora
