#include "game/ui/widgets/ui_tab_button.h"

namespace quellora {

/// The two tabs of the patch notes: this version, and what is to come.
class UIPatchNotesScript final : public Component {
public:
    void Describe(Fields& fields) override {
        fields.Required("tabButtons", tabButtons);
        fields.Required("currentPanel", currentPanel);
        fields.Required("upcomingPanel", upcomingPanel);
        fields.Operation("SwitchTab", &UIPatchNotesScript::SwitchTab);
    }

    void SwitchTab(int index) {
        tabButtons.at(TabSelected)->TabUnSelected();
        TabSelected = index;
        currentPanel->SetActive(index == 0);
        upcomingPanel->SetActive(index == 1);
        tabButtons.at(index)->TabSelected();
    }

private:
    void OnStart() override { SwitchTab(0); }

    std::vector<Ref<UITabButton>> tabButtons;
    Ref<Entity> currentPanel;
    Ref<Entity> upcomingPanel;
    int TabSelected = 1;
};

REGISTER_COMPONENT(UIPatchNotesScript);

} // namespace quellora
