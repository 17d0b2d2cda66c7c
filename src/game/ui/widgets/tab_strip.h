#pragma once

#include "engine/scene/entity.h"

namespace quellora {

class UITabButton;

/// A screen's row of tabs, each of which shows one panel.
struct TabStrip {
    /// 1 in the frame in which the next-tab action is pressed, -1 for the previous tab, else 0.
    static int PressedStep();

    void Describe(Fields& fields);

    /// Answers whether that is another tab than before.
    bool Switch(int index);
    /// The index that many tabs on, wrapping round.
    int Neighbour(int step) const;

    std::vector<Ref<UITabButton>> tabButtons;
    std::vector<Ref<Entity>> panels;
    /// -1 for none.
    int tabSelected = -1;
};

} // namespace quellora
