/*
 * Uses the component's enabled flag as the highlight switch: enabling shows an outline and starts
 * its pulse, and disabling stops both. The outline is added on the first highlight and reused
 * afterwards.
 */
#include "game/core/utility/hightlight_object.h"

#include "engine/render/outline.h"

namespace quellora {

namespace {
constexpr float kThinnest = 2;
constexpr float kThickest = 5;
} // namespace

REGISTER_COMPONENT(HightlightObject);

void HightlightObject::Describe(Fields& fields) {
    fields.Value("highlightColor", highlightColor);
    fields.Value("durationAnimation", durationAnimation);
    fields.Operation("Highlight", &HightlightObject::Highlight);
}

// The highlight starts off, until Highlight(true) is called.
void HightlightObject::OnCreate() { SetEnabled(false); }

void HightlightObject::OnEnable() {
    if (!outline) outline = entity->Add<Outline>();
    outline->color = highlightColor;
    outline->SetEnabled(true);
    // Half the duration goes each way: with 1 second, the width takes 0.5 seconds from 2 to 5 and
    // 0.5 back.
    pulse =
        TweenValue(this, kThinnest, kThickest, durationAnimation / 2, [this](float width) { outline->width = width; })
            .Eased(Ease::InOutSine)
            .PingPong();
}

void HightlightObject::OnDisable() {
    Cancel(pulse);
    if (outline) outline->SetEnabled(false);
    SetEnabled(false);
}

} // namespace quellora
