#pragma once

#include "engine/scene/component.h"

namespace quellora {

class Button;
class Label;
class LanguageText;

/// The parts of a confirmation without a title, for the screen that fills and wires them.
class UISinglePopUpConfirmationWithoutTitle final : public Component {
public:
    void Describe(Fields& fields) override;

    Ref<LanguageText> descText;
    Ref<Label> priceText;
    Ref<Button> OKButton;
    Ref<Button> CancelButton;
};

} // namespace quellora
