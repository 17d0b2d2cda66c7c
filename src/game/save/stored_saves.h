#pragma once

#include "game/save/records/global_record.h"
#include "game/save/records/slot_record.h"

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

// The records as texts, and the places in the preferences where those texts lie.
namespace quellora {

class Data;

/// The key of the old single save, and the prefix of all the others.
inline constexpr std::string_view MOBILE_PREFS_KEY = "QuelloraMobile";

std::string GetPrefsKeyGlobal();
std::string GetPrefsKeySlot(int slot);

std::string ToSaveText(const PlayerData_Storage_Global& global);
std::string ToSaveText(const PlayerData_Storage_Per_Slot& slot);

/// Over a hundred and thirty times a finished game (30 kB, with every business, hire and story of this version), so
/// that only damage reaches it; every list loads in a time that grows with its length alone up to here.
inline constexpr size_t kLargestRecordBytes = 4'000'000;
bool IsLargerThanAnyGame(std::string_view text);
/// Written by a later version: such a record is neither read nor written over.
bool IsOfNewerFormat(std::string_view text);

/// Every number is read within this either way: no game gets near it, and two whole numbers of this size can still be
/// added.
inline constexpr int kLargestStoredNumber = 1'000'000'000;

/// The keys of a stored record whose values were not taken as the text gave them: of a kind that their field cannot
/// hold, given more than once in one object (the last is read, as it always was), out of their range (held within it),
/// or holding a key that no record of ours has (which is passed over). Such a field takes its new-game value, or keeps
/// what could be read of it, and the text is kept aside as a damaged one is.
using UnreadKeys = std::vector<std::string>;

// These give nothing for a blank text, and nothing after a warning for a damaged one, or one larger than any game.
// Given `unread`, they fill it in.
std::optional<Data> ParseSaveObject(std::string_view text, UnreadKeys* unread = nullptr);
std::optional<PlayerData_Storage_Global> ParseGlobalText(std::string_view text, UnreadKeys* unread = nullptr);
std::optional<PlayerData_Storage_Per_Slot> ParseOfflineJsonData(std::string_view text, UnreadKeys* unread = nullptr);

std::string StoredGlobalText();
std::string StoredSlotText(int slot);
/// Whether the slot in play gave that key's value as it was written. A system that rebuilds one record from another
/// must not take a value that stands in for a lost one as the truth.
bool WasReadWhole(std::string_view key);
/// What the store could not read of the slot that it loaded last.
void RememberUnreadInSlot(UnreadKeys unread);

/// A damaged text counts as none. The store keeps it aside once, when it tells the player, and every write that
/// replaces it carries a copy: on a locked store each attempt waits for the lock. So does a text read in part.
std::optional<PlayerData_Storage_Per_Slot> ReadStoredSlot(int slot, UnreadKeys* unread = nullptr);

/// The readable slot written last, by the slots' time stamps; 0 when none is readable.
int LastPlayedSlot();

/// The keys of the loaded record that `given`, what the systems hold once they have taken it, does not hold whole: an
/// entry that a list lost, a number that was limited, a text that was replaced. What is added does not count, nor the
/// order of a list's entries. Nor does a key that was loaded at its value in `newGame`: nothing was there to lose, and
/// a system that sets it up as for a new game adds.
UnreadKeys KeysNotHeldWhole(const Data& loaded, const Data& given, const Data* newGame = nullptr);
/// The text now stored under a record's key holds something that loading replaced: a write over it keeps it first.
void CountAsDamaged(std::string_view key);

// Damaged texts are kept under "<key>_unreadable", then "<key>_unreadable_2" and on, the oldest dropped first.
inline constexpr std::string_view kKeptCopySuffix = "_unreadable";
inline constexpr size_t kKeptCopiesPerKey = 5;

struct KeptCopy {
    std::string key;
    /// False while the preferences cannot be written: the damaged text then stays only where it was.
    bool isStored = false;
};
/// Copies the text now stored under a record's key aside, or the one that it held when it was loaded, unless that copy
/// is already kept.
KeptCopy KeepDamagedText(std::string_view key);
KeptCopy KeepDamagedText(std::string_view key, std::string_view text);
/// The entry that keeps aside a damaged text about to be replaced under `key` although it never lay there on this
/// device, as the settings that another cloud account brings: to be written with what replaces it. Nothing when that
/// text is kept already.
std::optional<std::pair<std::string, std::string>> CopyOfDamagedText(std::string_view key, std::string_view text);
/// Drops the oldest of the copies kept of `key` beyond their bound, once a newer one is stored.
void DropOldestKeptCopies(std::string_view key);
/// The key of the copy of `text` kept aside from `key`, when one is stored.
std::optional<std::string> FindKeptCopy(std::string_view key, std::string_view text);

// A damaged text that these would replace is copied aside in the same write, so that a write that cannot keep it
// replaces nothing. One of a newer format makes them write nothing.
/// Stores both texts or neither.
bool SaveDataLocally(std::string globalText, std::string slotText, int slot);
bool SaveDataLocally(std::string_view slotText, int slot);
/// The settings alone, with other keys of the device in the same write.
bool SaveGlobalLocally(std::string globalText, std::vector<std::pair<std::string, std::string>> besides = {});

// A readable game that the old single save is carried over is kept under "<key>_before_old_save", then "_2" and on.
inline constexpr std::string_view kReplacedGameSuffix = "_before_old_save";
/// As `SaveDataLocally`, with a copy of the game that it replaces in the same write. The copy's key, empty when no game
/// was replaced, or nothing when nothing was written.
std::optional<std::string> SaveDataLocallyKeepingGame(std::string globalText, std::string slotText, int slot);

} // namespace quellora
