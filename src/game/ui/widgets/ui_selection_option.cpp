/*
 * Steps through a list of texts and marks the current one in a row of bars. Setup, ChangeOption
 * and SetCustomValue all go through Show, which clamps the index and stores it. The last two then
 * raise the event with the stored index, so listeners get the clamped value and not the one asked
 * for.
 */
#include "game/ui/widgets/ui_selection_option.h"

#include "engine/scene/templates.h"
#include "engine/ui/image.h"
#include "game/ui/localization/language_text.h"

namespace quellora {

namespace {
constexpr size_t kMostBarsShown = 14;
} // namespace

REGISTER_COMPONENT(UISelectionOption);

void UISelectionOption::Describe(Fields& fields) {
    fields.Required("languageText", languageText);
    fields.Required("optionBar", optionBar);
    fields.Required("optionBarContainer", optionBarContainer);
    fields.Value("selectColor", selectColor);
    fields.Value("deselectColor", deselectColor);
    fields.Value("OnValueChanged", OnValueChanged);
    fields.Operation("ChangeOption", &UISelectionOption::ChangeOption);
}

void UISelectionOption::Setup(std::vector<std::string> values, int selectedOption) {
    options = std::move(values);
    // Bars are added but never removed; Show hides the surplus. After five options, a list of
    // three reuses bars 0 to 2 and switches off 3 and 4.
    while (optionBarList.size() < options.size())
        optionBarList.emplace_back(Instantiate(optionBar, optionBarContainer.Get()));
    optionBarContainer->SetActive(options.size() <= kMostBarsShown);
    Show(selectedOption);
}

void UISelectionOption::ChangeOption(bool increase) {
    Show(oldSelectionIndex + (increase ? 1 : -1));
    OnValueChanged.Invoke(oldSelectionIndex, true);
}

void UISelectionOption::SetCustomValue(int selected) {
    Show(selected);
    OnValueChanged.Invoke(oldSelectionIndex, false);
}

void UISelectionOption::Show(int index) {
    if (options.empty()) return;
    // With three options, a step right from index 2 asks for 3 and stays at 2. The empty case has
    // to return earlier, as it would leave no valid index.
    oldSelectionIndex = Clamp(index, 0, std::ssize(options) - 1);
    languageText->SetLiteral(options[oldSelectionIndex]);
    for (int bar = 0; bar < std::ssize(optionBarList); ++bar) {
        optionBarList[bar]->SetActive(bar < std::ssize(options));
        optionBarList[bar]->SetColor(bar == oldSelectionIndex ? selectColor : deselectColor);
    }
}

} // namespace quellora
