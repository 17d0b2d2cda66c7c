#pragma once

#include "game/save/records/global_record.h"
#include "game/save/records/slot_record.h"

#include <optional>
#include <string_view>

namespace quellora {

/// The single record in which early versions kept the settings and their one game, split into today's two.
struct OldSave {
    PlayerData_Storage_Global global;
    PlayerData_Storage_Per_Slot slot;

    /// From the preferences, where it is never changed or deleted.
    static std::optional<OldSave> ReadLocal();
    static std::optional<OldSave> FromCloudValue(std::string_view value);

    /// Stores it as the global record and slot 0, over whatever is there.
    void TransitionToNewSaveFile() const;
};

} // namespace quellora
