#include "game/ui/widgets/ui_tab_button.h"

#include <utility>

namespace quellora {

/// The two tabs of the patch notes: this version, and what is to come.
class UIPatchNotesScript final : public Component {
public:
    void Describe(Fields& fields) override {
        fields.Required("tabButtons", tabButtons);
        fields.Required("currentPanel", currentPanel);
        fields.Required("upcomingPanel", upcomingPanel);
        fields.Operation("SwitchTab", &UIPatchNotesScript::SwitchTab);
        fields.Operation("ChangeTab", &UIPatchNotesScript::ChangeTab);
    }

    void SwitchTab(int index) {
        tabButtons.at(TabSelected)->TabUnSelected();
        const int previous = std::exchange(TabSelected, index);
        if (index != previous) ChangeTab(index);
        tabButtons.at(index)->TabSelected();
    }

    /// A tab that is neither of the two changes nothing.
    void ChangeTab(int tab) {
        if (tab != 0 && tab != 1) return;
        currentPanel->SetActive(tab == 0);
        upcomingPanel->SetActive(tab == 1);
    }

private:
    void OnStart() override {
        SwitchTab(0);
        ChangeTab(0);
    }

    std::vector<Ref<UITabButton>> tabButtons;
    Ref<Entity> currentPanel;
    Ref<Entity> upcomingPanel;
    int TabSelected = 1;
};

REGISTER_COMPONENT(UIPatchNotesScript);

} // namespace quellora
