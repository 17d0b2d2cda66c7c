#pragma once

#include "support/late_game.h"

namespace quellora {

struct DamagedSave {
    LateSave save;
    /// What was done to it.
    std::string story;
};

/// The same number always does the same damage: a text cut short or garbled, or keys and list entries that are missing,
/// repeated, of the wrong type, or wildly out of range.
DamagedSave Damage(const LateSave& whole, int variant);

/// Whether loading kept a copy of a save aside as unreadable.
bool KeepsAnUnreadableCopy();

} // namespace quellora
