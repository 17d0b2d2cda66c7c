#pragma once

#include "engine/ui/button.h"

namespace quellora {

/// A button that plays a sound when it is clicked. The widget templates' buttons are of this kind.
class ButtonWithSound final : public Button {
public:
    void Describe(Fields& fields) override;
    void CheckContent() override;
    void OnPointerClick(const PointerEvent& event) override;

    bool IsInteractableAndAnimated() const { return interactable; }
    void SetInteractableAndAnimated(bool value);

    std::string AudioName;
};

} // namespace quellora
