#pragma once

#include "engine/scene/entity.h"

namespace quellora {

class Label;
class LanguageText;

/// One level of an upgrade: its number and what it gives. Its template is `ui/widgets/upgrade_level`.
struct BasicUpgradeUIGrid {
    void Describe(Fields& fields);

    /// `lvl` counts from 0 and is shown from 1. The value fills the description's "{value}".
    void SetUI(int lvl, const std::string& descStringId, float value, bool usePercentSymbol = false) const;

    Ref<Entity> gridPanel;
    Ref<Label> lvlText;
    Ref<LanguageText> descText;
};

} // namespace quellora
