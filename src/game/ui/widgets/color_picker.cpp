/*
 * Lets the player mix a colour with three sliders or take one from a swatch. The sliders hold the
 * only copy of the colour: GetColor reads it from them, and the sample is repainted from that
 * reading. Both kinds of input end in Announce, which updates the sample before it tells
 * listeners.
 */
#include "game/ui/widgets/color_picker.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"

namespace quellora {

REGISTER_COMPONENT(ColorPicker);

void ColorPicker::Describe(Fields& fields) {
    fields.Required("red", red);
    fields.Required("green", green);
    fields.Required("blue", blue);
    fields.Required("swatches", swatches);
    fields.Required("sample", sample);
    fields.Value("onColorChanged", onColorChanged);
}

void ColorPicker::OnCreate() {
    for (Slider* slider : {red, green, blue}) slider->onValueChanged.Add(this, [this] { Announce(); });
    for (Button* swatch : swatches->GetAllInChildren<Button>()) {
        // The colour is captured once here, so recolouring a swatch later does not change what it
        // offers. The sliders are set silently so that one click announces once, not once per
        // slider.
        swatch->onClick.Add(this, [this, color = swatch->Get<Image>()->GetColor()] {
            SetColorWithoutNotify(color);
            Announce();
        });
    }
}

Color ColorPicker::GetColor() const {
    return {red->NormalizedValue(), green->NormalizedValue(), blue->NormalizedValue()};
}

void ColorPicker::SetColorWithoutNotify(Color color) {
    red->SetValueWithoutNotify(color.r * red->MaxValue());
    green->SetValueWithoutNotify(color.g * green->MaxValue());
    blue->SetValueWithoutNotify(color.b * blue->MaxValue());
    sample->SetColor(GetColor());
}

void ColorPicker::Announce() {
    sample->SetColor(GetColor());
    onColorChanged.Invoke();
}

} // namespace quellora
