#pragma once

#include "engine/base/color.h"
#include "engine/base/event.h"
#include "engine/scene/component.h"

namespace quellora {

class Image;
class LanguageText;

/// A stepper: one of several texts between a left and a right button, over a small bar for each.
/// An index outside the list takes the nearest option.
class UISelectionOption final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Raises nothing.
    void Setup(std::vector<std::string> values, int selectedOption);
    /// The two buttons. Raises the event also at an end of the list.
    void ChangeOption(bool increase);
    void SetCustomValue(int selected);
    int Selected() const { return oldSelectionIndex; }

    /// With the index, and whether the player chose it.
    Event<int, bool> OnValueChanged;

private:
    void Show(int index);

    Ref<LanguageText> languageText;
    Ref<Image> optionBar;
    Ref<Entity> optionBarContainer;
    Color selectColor;
    Color deselectColor;

    std::vector<std::string> options;
    std::vector<Ref<Image>> optionBarList;
    int oldSelectionIndex = 0;
};

} // namespace quellora
