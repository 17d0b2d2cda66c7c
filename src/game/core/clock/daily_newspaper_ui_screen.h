#pragma once

#include "engine/scene/component.h"
#include "game/ui/screens/ui_screen.h"

namespace quellora {

/// One page a day, drawn at random and remembered among the daily flags.
class DailyNewspaperUIScreen final : public UIScreen {
public:
    void Describe(Fields& fields) override;

    void OpenMenu() override;
    void CloseUI() override;

    /// Shows the page of the day, drawing one when the day has none yet.
    void Init();
    void SelectRandomNewspaper();
    void SetPage(int idx);

private:
    std::vector<Ref<Entity>> pages;
};

} // namespace quellora
