#include "engine/ui/image.h"

namespace quellora {

/// Lets wires recolour the entity's image.
class ImageChangeColor final : public Component {
public:
    void Describe(Fields& fields) override {
        fields.Operation("SetColor", &ImageChangeColor::SetColor);
        fields.Operation("SetAlpha", &ImageChangeColor::SetAlpha);
    }

    /// The digits without "#". Anything else changes nothing.
    void SetColor(std::string_view hexacode) {
        if (const auto color = ParseHexColor(fmt::format("#{}", hexacode))) Get<Image>()->SetColor(*color);
    }
    void SetAlpha(float val) { Get<Image>()->SetAlpha(Clamp01(val)); }
};

REGISTER_COMPONENT(ImageChangeColor);

} // namespace quellora
