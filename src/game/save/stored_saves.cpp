#include "game/save/stored_saves.h"

#include "engine/base/fields.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/base/services.h"
#include "engine/base/strings.h"
#include "engine/platform/preferences.h"

namespace quellora {
namespace {

/// The player names signs freely, and the cloud entry's separator is made of slashes.
constexpr JsonStyle kSaveStyle{.escapeSlashes = true};

/// No game gets near it, and two whole numbers of this size can still be added.
constexpr int kLargestNumber = 1'000'000'000;

void LimitNumbers(Data& record) {
    for (size_t i = 0; i < record.Size(); ++i) {
        Data& value = record.Items()[i];
        LimitNumbers(value);
        if (!value.IsNumber() || std::abs(value.AsDouble()) <= kLargestNumber) continue;
        const Data limit = value.AsDouble() < 0 ? -kLargestNumber : kLargestNumber;
        record.IsMap() ? record.Set(std::string(value.Key()), limit) : value = limit;
    }
}

template <class T>
std::optional<T> ParseRecord(std::string_view text) {
    const std::optional<Data> object = ParseSaveObject(text);
    if (!object) return std::nullopt;
    return FromData<T>(*object, ReadContext::Mode::Lenient);
}

} // namespace

std::string GetPrefsKeyGlobal() { return fmt::format("{}_global", MOBILE_PREFS_KEY); }

std::string GetPrefsKeySlot(int slot) { return fmt::format("{}_{}", MOBILE_PREFS_KEY, slot); }

std::string ToSaveText(const PlayerData_Storage_Global& global) { return WriteJson(ToData(global), kSaveStyle); }

std::string ToSaveText(const PlayerData_Storage_Per_Slot& slot) { return WriteJson(ToData(slot), kSaveStyle); }

std::optional<Data> ParseSaveObject(std::string_view text) {
    if (Trim(text).empty()) return std::nullopt;
    std::optional<Data> parsed = ParseJson(text);
    if (parsed && parsed->IsMap()) {
        LimitNumbers(*parsed);
        return parsed;
    }
    LogWarning("ERROR PARSE JSON, RETURNING NULL CLASS {}", parsed ? "(not an object)" : "(malformed)");
    return std::nullopt;
}

std::optional<PlayerData_Storage_Global> ParseGlobalText(std::string_view text) {
    return ParseRecord<PlayerData_Storage_Global>(text);
}

std::optional<PlayerData_Storage_Per_Slot> ParseOfflineJsonData(std::string_view text) {
    return ParseRecord<PlayerData_Storage_Per_Slot>(text);
}

std::string StoredGlobalText() { return Service<Preferences>().GetString(GetPrefsKeyGlobal()); }

std::string StoredSlotText(int slot) { return Service<Preferences>().GetString(GetPrefsKeySlot(slot)); }

std::optional<PlayerData_Storage_Per_Slot> ReadStoredSlot(int slot) {
    const std::string text = StoredSlotText(slot);
    std::optional<PlayerData_Storage_Per_Slot> record = ParseOfflineJsonData(text);
    if (!record && !Trim(text).empty()) Service<Preferences>().SetString(GetPrefsKeySlot(slot) + "_unreadable", text);
    return record;
}

bool SaveDataLocally(std::string globalText, std::string slotText, int slot) {
    return Service<Preferences>().SetStrings(
        {{GetPrefsKeyGlobal(), std::move(globalText)}, {GetPrefsKeySlot(slot), std::move(slotText)}});
}

bool SaveDataLocally(std::string_view slotText, int slot) {
    return Service<Preferences>().SetString(GetPrefsKeySlot(slot), slotText);
}

} // namespace quellora
