#pragma once

#include "engine/ui/widget.h"

namespace quellora {

class Button : public Widget, public ClickHandler {
public:
    void Describe(Fields& fields) override;

    /// Clicks it from code, unless it is hidden or cannot be used.
    void Click();
    /// Also runs for the confirm key.
    void OnPointerClick(const PointerEvent&) override { Click(); }
    bool SinksWhenPressed() const override { return true; }

    Event<> onClick;
};

} // namespace quellora
