/*
 * Turns touches into values for the control handler on the widget's own entity. The stick sends a
 * tilt on each drag, while the look pad gathers movement and sends it once a frame.
 */
#include "game/player/input/touch_widgets.h"

#include "engine/platform/screen.h"
#include "engine/ui/rectangle.h"
#include "game/player/input/on_screen_control_handler.h"

namespace quellora {

REGISTER_COMPONENT(TouchButton);
REGISTER_COMPONENT(TouchStick);
REGISTER_COMPONENT(TouchLookPad);

void TouchWidget::Send(Vec2 value) const {
    Ref<OnScreenControlHandler>(Get<OnScreenControlHandler>())->SendValue(value);
}

void TouchStick::Describe(Fields& fields) {
    fields.Required("knob", knob);
    fields.Value("range", range);
}

void TouchStick::OnDrag(const PointerEvent& event) {
    Rectangle& rectangle = Rectangle::Of(this);
    if (const auto point = rectangle.ScreenToLocal(event.position)) {
        // With a range of 60, a finger 30 units right of the centre gives (0.5, 0); one 90 units
        // away is clamped to length 1.
        Tilt(ClampLength((*point - rectangle.LocalRect().Center()) / range, 1));
    }
}

void TouchStick::Tilt(Vec2 tilt) {
    if (knob) Rectangle::Of(knob).SetAnchoredPosition(tilt * range);
    Send(tilt);
}

void TouchLookPad::Describe(Fields& fields) { fields.Value("pixelsPerScreenHeight", pixelsPerScreenHeight); }

void TouchLookPad::OnDrag(const PointerEvent& event) {
    // Added up, as several drags may come before the late update sends and resets it.
    moved += event.delta * pixelsPerScreenHeight / float(Service<Screen>().Height());
}

} // namespace quellora
