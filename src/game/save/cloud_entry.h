#pragma once

#include "game/save/records/global_record.h"

#include <array>
#include <optional>
#include <string_view>

namespace quellora {

inline constexpr std::string_view cloudDataKey = "TovanelQuellora";

/// The one value that the game keeps in the cloud: the texts of the settings and of the three slots.
struct CloudEntry {
    std::string global;
    /// Empty for a slot that was never saved.
    std::array<std::string, SAVE_DATA_SLOT_AMOUNT> slots;

    /// Nothing unless the value has exactly four parts; any other is empty or an old single save.
    static std::optional<CloudEntry> Parse(std::string_view value);
    std::string Text() const;
};

} // namespace quellora
