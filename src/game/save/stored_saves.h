#pragma once

#include "game/save/records/global_record.h"
#include "game/save/records/slot_record.h"

#include <optional>
#include <string_view>

// The records as texts, and the places in the preferences where those texts lie.
namespace quellora {

class Data;

/// The key of the old single save, and the prefix of all the others.
inline constexpr std::string_view MOBILE_PREFS_KEY = "QuelloraMobile";

std::string GetPrefsKeyGlobal();
std::string GetPrefsKeySlot(int slot);

std::string ToSaveText(const PlayerData_Storage_Global& global);
std::string ToSaveText(const PlayerData_Storage_Per_Slot& slot);

// These give nothing for a blank text, and nothing after a warning for a damaged one.
std::optional<Data> ParseSaveObject(std::string_view text);
std::optional<PlayerData_Storage_Global> ParseGlobalText(std::string_view text);
std::optional<PlayerData_Storage_Per_Slot> ParseOfflineJsonData(std::string_view text);

std::string StoredGlobalText();
std::string StoredSlotText(int slot);
/// A damaged text counts as none. It is first copied under "<key>_unreadable", as the slot's next write replaces it.
std::optional<PlayerData_Storage_Per_Slot> ReadStoredSlot(int slot);

/// Stores both texts or neither.
bool SaveDataLocally(std::string globalText, std::string slotText, int slot);
bool SaveDataLocally(std::string_view slotText, int slot);

} // namespace quellora
