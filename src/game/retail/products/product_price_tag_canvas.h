#pragma once

#include "engine/scene/component.h"

namespace quellora {

class LanguageText;

/// The price in front of a shelf row.
class ProductPriceTagCanvas final : public Component {
public:
    void Describe(Fields& fields) override;

    void SetupPriceTag(float price) { SetPrice(price); }
    void SetPrice(float price);
    void RemovePriceTag();

private:
    Ref<LanguageText> itemPrice;
};

} // namespace quellora
