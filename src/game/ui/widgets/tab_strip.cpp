/*
 * Keeps a row of tab buttons and their panels in step, matching them by index, and turns the tab
 * actions into a step that Neighbour makes an index for Switch.
 */
#include "game/ui/widgets/tab_strip.h"

#include "game/player/input/input_manager.h"
#include "game/ui/widgets/ui_tab_button.h"

namespace quellora {

int TabStrip::PressedStep() {
    const InputManager* input = InputManager::Instance();
    if (!input) return 0;
    return input->nextTabAction->WasPressedThisFrame() ? 1 : input->prevTabAction->WasPressedThisFrame() ? -1 : 0;
}

void TabStrip::Describe(Fields& fields) {
    fields.Required("tabButtons", tabButtons);
    fields.Required("panels", panels);
}

bool TabStrip::Switch(int index) {
    // The current tab is unselected too, so choosing it again still raises both of its events.
    for (UITabButton* button : tabButtons) button->TabUnSelected();
    for (int tab = 0; tab < std::ssize(panels); ++tab) panels[tab]->SetActive(tab == index);
    tabButtons.at(index)->TabSelected();
    return std::exchange(tabSelected, index) != index;
}

int TabStrip::Neighbour(int step) const {
    const int count = static_cast<int>(tabButtons.size());
    // Adding count keeps the sum from going negative: from tab 0 of 4, a step of -1 gives 3. There
    // must be at least one tab, as count is the divisor.
    return (tabSelected + step + count) % count;
}

} // namespace quellora
