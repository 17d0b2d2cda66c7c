#pragma once

#include "engine/base/color.h"
#include "engine/scene/component.h"

namespace quellora {

class Image;
class Slider;

/// Three sliders from 0 to 255, and buttons that each offer the colour of their own image.
class ColorPicker final : public Component {
public:
    void Describe(Fields& fields) override;

    Color GetColor() const;
    void SetColorWithoutNotify(Color color);

    Event<> onColorChanged;

private:
    void OnCreate() override;
    void Announce();

    Ref<Slider> red;
    Ref<Slider> green;
    Ref<Slider> blue;
    Ref<Entity> swatches;
    Ref<Image> sample;
};

} // namespace quellora
