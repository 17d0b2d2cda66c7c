#pragma once

#include "game/ui/localization/language_text.h"

namespace quellora {

/// What the colour tokens of quest and dialogue texts stand for on one display.
struct StoryTextColors {
    void Describe(Fields& fields);

    /// "<#RRGGBB>".
    static std::string Tag(Color color);
    /// The player's name and the seven colour tokens. A text closes a colour with {WARNA_ORIGINAL}.
    std::vector<SubstituteText> Substitutes() const;

    Color item, npc, normal, important, place, lp, crystal;
};

} // namespace quellora
