#pragma once

#include "game/save/records/global_record.h"
#include "game/save/records/slot_record.h"

#include <optional>
#include <string>
#include <string_view>

namespace quellora {

/// The single record in which early versions kept the settings and their one game, split into today's two.
struct OldSave {
    PlayerData_Storage_Global global;
    PlayerData_Storage_Per_Slot slot;

    /// From the preferences, where it is never changed or deleted.
    static std::optional<OldSave> ReadLocal();
    static std::optional<OldSave> FromCloudValue(std::string_view value);

    /// Stores it as the global record and slot 0. A game that slot 0 held is kept aside first: the key of its copy,
    /// empty when slot 0 held none, or nothing when nothing could be written.
    std::optional<std::string> TransitionToNewSaveFile() const;
};

} // namespace quellora
