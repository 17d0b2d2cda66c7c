#include "engine/base/strings.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"

namespace quellora {

/// Shows a slider's value as a whole number in the entity's label.
class SliderReadout final : public Component {
public:
    void Describe(Fields& fields) override {
        fields.Required("slider", slider);
        fields.Value("factor", factor);
        fields.Value("unit", unit);
    }

private:
    void OnLateUpdate() override { Get<Label>()->SetText(FixedText(slider->Value() * factor, 0) + unit); }

    Ref<Slider> slider;
    float factor = 1;
    std::string unit;
};

REGISTER_COMPONENT(SliderReadout);

} // namespace quellora
