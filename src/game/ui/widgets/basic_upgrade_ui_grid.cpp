/*
 * Fills one upgrade row with its level and its localised description.
 */
#include "game/ui/widgets/basic_upgrade_ui_grid.h"

#include "engine/base/strings.h"
#include "game/ui/localization/language_text.h"

namespace quellora {

void BasicUpgradeUIGrid::Describe(Fields& fields) {
    fields.Required("gridPanel", gridPanel);
    fields.Required("lvlText", lvlText);
    fields.Required("descText", descText);
}

void BasicUpgradeUIGrid::SetUI(int lvl, const std::string& descStringId, float value, bool usePercentSymbol) const {
    lvlText->SetText(std::to_string(lvl + 1));
    // The percent sign joins the number before it replaces "{value}", so one description can serve
    // plain and percentage amounts.
    descText->SetStringIDText(descStringId, {{"{value}", FloatText(value) + (usePercentSymbol ? "%" : "")}});
}

} // namespace quellora
