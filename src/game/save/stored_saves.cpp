#include "game/save/stored_saves.h"

#include "engine/base/fields.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/base/services.h"
#include "engine/base/strings.h"
#include "engine/platform/preferences.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

namespace quellora {
namespace {

/// The player names signs freely, and the cloud entry's separator is made of slashes.
constexpr JsonStyle kSaveStyle{.escapeSlashes = true};

void Note(UnreadKeys& unread, std::string_view key) {
    if (std::ranges::find(unread, key) == unread.end()) unread.emplace_back(key);
}

/// Holds every number within a billion either way, and names the keys of the record under which one was not.
void LimitNumbers(Data& value, std::string_view recordKey, UnreadKeys& unread) {
    for (size_t i = 0; i < value.Size(); ++i) {
        Data& item = value.Items()[i];
        const std::string key(recordKey.empty() ? item.Key() : recordKey);
        LimitNumbers(item, key, unread);
        if (!item.IsNumber() || std::abs(item.AsDouble()) <= kLargestStoredNumber) continue;
        const Data limit = item.AsDouble() < 0 ? -kLargestStoredNumber : kLargestStoredNumber;
        value.IsMap() ? value.Set(std::string(item.Key()), limit) : item = limit;
        Note(unread, key);
    }
}

/// Keeps, in each object at any depth, the last of the values given under one key, which is the one that the reader
/// took before the others were dropped here. Every check made on the parsed text then sees what the reader reads.
/// Names the keys of the record under which such an object lies.
void DropRepeatedKeys(Data& value, std::string_view recordKey, UnreadKeys& unread) {
    for (Data& item : value.Items()) DropRepeatedKeys(item, recordKey.empty() ? item.Key() : recordKey, unread);
    if (!value.IsMap() || value.Size() < 2) return;
    std::unordered_map<std::string_view, size_t> last;
    last.reserve(value.Size());
    for (size_t i = 0; i < value.Size(); ++i) last[value.Items()[i].Key()] = i;
    if (last.size() == value.Size()) return;
    std::vector<Data> kept;
    kept.reserve(last.size());
    for (size_t i = 0; i < value.Size(); ++i) {
        Data& item = value.Items()[i];
        if (last.at(item.Key()) != i) {
            Note(unread, recordKey.empty() ? std::string_view(item.Key()) : recordKey);
            continue;
        }
        kept.push_back(std::move(item));
    }
    value.Items() = std::move(kept);
}

/// Every key of a record, each with a value of its kind.
template <class T>
const Data& KeysOf() {
    static const Data keys = ToData(T{});
    return keys;
}

bool IsOfKind(const Data& value, const Data& model) { return detail::IsOfKind(value, model); }

/// A text that parses but gives none of its record's fields is somebody else's record, or ours wrapped or renamed:
/// read as an empty game, it would be replaced by the next save.
bool YieldsAField(const Data& record, const Data& keys) {
    return std::ranges::any_of(record, [&](const Data& value) {
        // Both records carry it, so it tells neither from the other.
        if (value.Key() == "saveFormat") return false;
        const Data* model = keys.Find(value.Key());
        return model && IsOfKind(value, *model);
    });
}

/// Nothing, after a warning, for a text that is damaged or not one of ours.
std::optional<Data> ParseFamiliarObject(std::string_view text, const Data& keys, UnreadKeys* unread = nullptr) {
    std::optional<Data> object = ParseSaveObject(text, unread);
    if (object && !YieldsAField(*object, keys)) {
        LogWarning("ERROR PARSE JSON, RETURNING NULL CLASS (none of the keys of a saved record)");
        return std::nullopt;
    }
    return object;
}

bool HasNewerFormat(const Data& record) {
    const Data* format = record.Find("saveFormat");
    return format && format->IsNumber() && format->AsDouble() > kSaveFormat;
}

/// What a field that cannot be read takes: the value of a new game, not that of an empty record, so that a player's
/// health or the time of day do not become 0.
template <class T>
const T& Fresh() {
    static const T fresh = [] {
        if constexpr (std::is_same_v<T, PlayerData_Storage_Per_Slot>) {
            return PlayerData_Storage_Per_Slot::NewGame();
        } else {
            // The field of view is the store's own, and out of range here; loading puts it right.
            return PlayerData_Storage_Global::Defaults(0);
        }
    }();
    return fresh;
}

/// Whether the stored value holds a key, at any depth, that its field does not write: a key of no record of ours.
/// Lists of another length lost entries, which counts already.
bool HasUnknownKeys(const Data& stored, const Data& written) {
    if (stored.IsMap() && written.IsMap()) {
        return std::ranges::any_of(stored, [&](const Data& item) {
            const Data* field = written.Find(item.Key());
            return !field || HasUnknownKeys(item, *field);
        });
    }
    if (!stored.IsList() || !written.IsList() || stored.Size() != written.Size()) return false;
    for (size_t i = 0; i < stored.Size(); ++i) {
        if (HasUnknownKeys(stored.At(i), written.At(i))) return true;
    }
    return false;
}

/// What reading a stored text found, remembered for the text's length and hash, so that a save that replaces the text
/// that was loaded, or written last, does not read it again.
struct Verdict {
    size_t size = 0;
    size_t hash = 0;
    bool isGlobal = false;
    bool isDamaged = false;
    bool isNewer = false;
};
std::vector<Verdict> verdicts;
constexpr size_t kVerdictsKept = 8;

size_t HashOf(std::string_view text) { return std::hash<std::string_view>{}(text); }

const Verdict* FindVerdict(std::string_view text, std::optional<bool> isGlobal = std::nullopt) {
    const size_t hash = HashOf(text);
    const auto found = std::ranges::find_if(verdicts, [&](const Verdict& verdict) {
        return verdict.size == text.size() && verdict.hash == hash && (!isGlobal || verdict.isGlobal == *isGlobal);
    });
    return found != verdicts.end() ? &*found : nullptr;
}

void Remember(std::string_view text, bool isGlobal, bool isDamaged, bool isNewer) {
    const size_t hash = HashOf(text);
    std::erase_if(verdicts, [&](const Verdict& verdict) {
        return verdict.size == text.size() && verdict.hash == hash && verdict.isGlobal == isGlobal;
    });
    if (verdicts.size() == kVerdictsKept) verdicts.erase(verdicts.begin());
    verdicts.push_back({text.size(), hash, isGlobal, isDamaged, isNewer});
}

template <class T>
std::optional<T> ParseRecord(std::string_view text, UnreadKeys* unread) {
    constexpr bool isGlobal = std::is_same_v<T, PlayerData_Storage_Global>;
    UnreadKeys found;
    const std::optional<Data> object = ParseFamiliarObject(text, KeysOf<T>(), &found);
    if (!object) {
        if (!Trim(text).empty()) Remember(text, isGlobal, true, false);
        return std::nullopt;
    }
    // What a later version meant by its keys is not known here.
    if (HasNewerFormat(*object)) {
        Remember(text, isGlobal, false, true);
        return std::nullopt;
    }

    T record{};
    const Fields fields = FieldsOf(record);
    const Fields fresh = FieldsOf(Fresh<T>());
    ReadContext context(ReadContext::Mode::Lenient);
    for (const Data& value : *object) {
        // Later versions write a higher number; a key that no record of ours has is damage.
        const Field* field = fields.Find(value.Key());
        if (!field) {
            Note(found, value.Key());
            continue;
        }
        const int before = context.UnreadableCount();
        field->type->read(field->address, value, context);
        if (context.UnreadableCount() == before) {
            if ((value.IsMap() || value.IsList()) && HasUnknownKeys(value, field->type->write(field->address)))
                Note(found, value.Key());
            continue;
        }
        Note(found, value.Key());
        // A list keeps the entries that could be read; anything else starts afresh.
        if (!value.IsList()) field->type->copy(field->address, fresh.Find(value.Key())->address, {});
    }
    // Out of its range, a value is replaced as well; a key that the text lacks is no loss.
    std::vector<std::string_view> replaced;
    if constexpr (isGlobal) {
        replaced = record.ReplaceUnusableValues(Fresh<T>());
    } else {
        replaced = record.ReplaceUnusableValues();
    }
    for (const std::string_view key : replaced) {
        if (object->Has(key)) Note(found, key);
    }
    Remember(text, isGlobal, !found.empty(), false);
    if (unread) *unread = std::move(found);
    return record;
}

/// The slot and settings keys, whose damaged texts are kept before they are replaced.
bool IsRecordKey(std::string_view key) {
    if (key == GetPrefsKeyGlobal()) return true;
    for (int slot = 0; slot < SAVE_DATA_SLOT_AMOUNT; ++slot) {
        if (key == GetPrefsKeySlot(slot)) return true;
    }
    return false;
}

/// The number of a kept copy of `key`'s texts: 1 for "<key><suffix>", n for "<key><suffix>_n".
std::optional<int> CopyNumber(std::string_view key, std::string_view candidate, std::string_view suffix) {
    const std::string base = fmt::format("{}{}", key, suffix);
    if (!candidate.starts_with(base)) return std::nullopt;
    const std::string_view rest = candidate.substr(base.size());
    if (rest.empty()) return 1;
    if (!rest.starts_with('_')) return std::nullopt;
    const std::optional<int> number = ParseInt(rest.substr(1));
    return number && *number > 1 ? number : std::nullopt;
}

std::string CopyKey(std::string_view key, int number, std::string_view suffix) {
    return number == 1 ? fmt::format("{}{}", key, suffix) : fmt::format("{}{}_{}", key, suffix, number);
}

/// The numbers of the copies kept of `key`, oldest first.
std::vector<int> KeptCopyNumbers(std::string_view key, std::string_view suffix) {
    std::vector<int> numbers;
    for (const auto& [candidate, text] : Service<Preferences>().All()) {
        if (const std::optional<int> number = CopyNumber(key, candidate, suffix)) numbers.push_back(*number);
    }
    std::ranges::sort(numbers);
    return numbers;
}

/// The key under which `text` is or would be kept, and whether it is already there.
std::pair<std::string, bool> PlaceForCopy(std::string_view key, std::string_view text,
                                          std::string_view suffix = kKeptCopySuffix) {
    const std::vector<int> numbers = KeptCopyNumbers(key, suffix);
    for (const int number : numbers) {
        if (Service<Preferences>().GetString(CopyKey(key, number, suffix)) == text)
            return {CopyKey(key, number, suffix), true};
    }
    return {CopyKey(key, numbers.empty() ? 1 : numbers.back() + 1, suffix), false};
}

/// Drops the oldest copies beyond the bound. Only once a newer one is stored.
void DropOldestCopies(std::string_view key, std::string_view suffix = kKeptCopySuffix) {
    const std::vector<int> numbers = KeptCopyNumbers(key, suffix);
    for (size_t i = 0; i + kKeptCopiesPerKey < numbers.size(); ++i) {
        Service<Preferences>().DeleteKey(CopyKey(key, numbers[i], suffix));
    }
}

/// Whether something of the text now stored under `key` would be lost if it were replaced: it cannot be read, or
/// not all of it.
bool IsDamagedText(std::string_view key, std::string_view text) {
    if (Trim(text).empty()) return false;
    if (const Verdict* verdict = FindVerdict(text, key == GetPrefsKeyGlobal())) return verdict->isDamaged;
    UnreadKeys unread;
    const bool isRead = key == GetPrefsKeyGlobal() ? ParseGlobalText(text, &unread).has_value()
                                                   : ParseOfflineJsonData(text, &unread).has_value();
    return !isRead || !unread.empty();
}

/// Writes the entries and, in the same transaction, a copy of each damaged text that they replace.
bool WriteKeepingDamage(Preferences::Entries entries) {
    Preferences& preferences = Service<Preferences>();
    std::vector<std::string> copied;
    const size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
        const std::string key = entries[i].first;
        if (!IsRecordKey(key)) continue;
        const std::string current = preferences.GetString(key);
        if (current == entries[i].second) continue;
        if (IsOfNewerFormat(current)) {
            LogWarning("{} was written by a later version, and is not written over", key);
            return false;
        }
        if (!IsDamagedText(key, current)) continue;
        auto [copyKey, isKept] = PlaceForCopy(key, current);
        if (isKept) continue;
        entries.emplace_back(std::move(copyKey), current);
        copied.push_back(key);
    }
    if (!preferences.SetStrings(entries)) return false;
    for (size_t i = 0; i < count; ++i) {
        if (IsRecordKey(entries[i].first))
            Remember(entries[i].second, entries[i].first == GetPrefsKeyGlobal(), false, false);
    }
    for (const std::string& key : copied) {
        LogWarning("A damaged save under {} was kept before it was replaced", key);
        DropOldestCopies(key);
    }
    return true;
}

} // namespace

namespace {
UnreadKeys unreadInSlot;
} // namespace

bool WasReadWhole(std::string_view key) { return std::ranges::find(unreadInSlot, key) == unreadInSlot.end(); }

void RememberUnreadInSlot(UnreadKeys unread) { unreadInSlot = std::move(unread); }

std::string GetPrefsKeyGlobal() { return fmt::format("{}_global", MOBILE_PREFS_KEY); }

std::string GetPrefsKeySlot(int slot) { return fmt::format("{}_{}", MOBILE_PREFS_KEY, slot); }

std::string ToSaveText(const PlayerData_Storage_Global& global) { return WriteJson(ToData(global), kSaveStyle); }

std::string ToSaveText(const PlayerData_Storage_Per_Slot& slot) { return WriteJson(ToData(slot), kSaveStyle); }

bool IsOfNewerFormat(std::string_view text) {
    if (Trim(text).empty() || IsLargerThanAnyGame(text)) return false;
    if (const Verdict* verdict = FindVerdict(text)) return verdict->isNewer;
    std::optional<Data> record = ParseJson(text);
    if (!record || !record->IsMap()) return false;
    UnreadKeys repeated;
    DropRepeatedKeys(*record, {}, repeated);
    return HasNewerFormat(*record);
}

bool IsLargerThanAnyGame(std::string_view text) { return text.size() > kLargestRecordBytes; }

std::optional<Data> ParseSaveObject(std::string_view text, UnreadKeys* unread) {
    if (Trim(text).empty()) return std::nullopt;
    // Read, it would take minutes or all of the memory.
    if (IsLargerThanAnyGame(text)) {
        LogWarning("ERROR PARSE JSON, RETURNING NULL CLASS (larger than any game, at {} bytes)", text.size());
        return std::nullopt;
    }
    std::optional<Data> parsed = ParseJson(text);
    if (parsed && parsed->IsMap()) {
        UnreadKeys replaced;
        DropRepeatedKeys(*parsed, {}, replaced);
        LimitNumbers(*parsed, {}, replaced);
        if (unread) *unread = std::move(replaced);
        return parsed;
    }
    LogWarning("ERROR PARSE JSON, RETURNING NULL CLASS {}", parsed ? "(not an object)" : "(malformed)");
    return std::nullopt;
}

std::optional<PlayerData_Storage_Global> ParseGlobalText(std::string_view text, UnreadKeys* unread) {
    return ParseRecord<PlayerData_Storage_Global>(text, unread);
}

std::optional<PlayerData_Storage_Per_Slot> ParseOfflineJsonData(std::string_view text, UnreadKeys* unread) {
    return ParseRecord<PlayerData_Storage_Per_Slot>(text, unread);
}

std::string StoredGlobalText() { return Service<Preferences>().GetString(GetPrefsKeyGlobal()); }

std::string StoredSlotText(int slot) { return Service<Preferences>().GetString(GetPrefsKeySlot(slot)); }

std::optional<PlayerData_Storage_Per_Slot> ReadStoredSlot(int slot, UnreadKeys* unread) {
    return ParseOfflineJsonData(StoredSlotText(slot), unread);
}

int LastPlayedSlot() {
    // "dd/MM/yyyy hh:mm:ss AM" as a number that grows with time.
    const auto moment = [](const std::string& stamp) -> std::optional<std::int64_t> {
        int day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
        char half[3] = {};
        if (std::sscanf(stamp.c_str(), "%2d/%2d/%4d %2d:%2d:%2d %2s", &day, &month, &year, &hour, &minute, &second,
                        half) != 7)
            return std::nullopt;
        hour = hour % 12 + (std::string_view(half) == "PM" ? 12 : 0);
        return ((((std::int64_t(year) * 13 + month) * 32 + day) * 24 + hour) * 60 + minute) * 60 + second;
    };
    int latest = 0;
    std::optional<std::int64_t> latestMoment;
    for (int slot = 0; slot < SAVE_DATA_SLOT_AMOUNT; ++slot) {
        const std::optional<PlayerData_Storage_Per_Slot> game = ParseOfflineJsonData(StoredSlotText(slot));
        const std::optional<std::int64_t> written = game ? moment(game->timeStamp) : std::nullopt;
        if (written && (!latestMoment || *written > *latestMoment)) {
            latest = slot;
            latestMoment = written;
        }
    }
    return latest;
}

KeptCopy KeepDamagedText(std::string_view key) { return KeepDamagedText(key, Service<Preferences>().GetString(key)); }

KeptCopy KeepDamagedText(std::string_view key, std::string_view text) {
    auto [copyKey, isKept] = PlaceForCopy(key, text);
    if (!isKept) {
        isKept = Service<Preferences>().SetString(copyKey, text);
        if (isKept) DropOldestCopies(key);
    }
    return {std::move(copyKey), isKept};
}

std::optional<std::string> FindKeptCopy(std::string_view key, std::string_view text) {
    auto [copyKey, isKept] = PlaceForCopy(key, text);
    if (!isKept) return std::nullopt;
    return std::move(copyKey);
}

bool SaveDataLocally(std::string globalText, std::string slotText, int slot) {
    return WriteKeepingDamage(
        {{GetPrefsKeyGlobal(), std::move(globalText)}, {GetPrefsKeySlot(slot), std::move(slotText)}});
}

bool SaveDataLocally(std::string_view slotText, int slot) {
    return WriteKeepingDamage({{GetPrefsKeySlot(slot), std::string(slotText)}});
}

bool SaveGlobalLocally(std::string globalText, std::vector<std::pair<std::string, std::string>> besides) {
    besides.emplace_back(GetPrefsKeyGlobal(), std::move(globalText));
    return WriteKeepingDamage(std::move(besides));
}

std::optional<std::string> SaveDataLocallyKeepingGame(std::string globalText, std::string slotText, int slot) {
    const std::string key = GetPrefsKeySlot(slot);
    const std::string current = StoredSlotText(slot);
    const bool replacesGame =
        !Trim(current).empty() && current != slotText && !IsOfNewerFormat(current) && !IsDamagedText(key, current);
    Preferences::Entries entries{{GetPrefsKeyGlobal(), std::move(globalText)}, {key, std::move(slotText)}};
    std::string copyKey;
    if (replacesGame) {
        bool isKept = false;
        std::tie(copyKey, isKept) = PlaceForCopy(key, current, kReplacedGameSuffix);
        if (!isKept) entries.emplace_back(copyKey, current);
    }
    if (!WriteKeepingDamage(std::move(entries))) return std::nullopt;
    if (replacesGame) {
        LogWarning("The game under {} was kept as {} before it was replaced", key, copyKey);
        DropOldestCopies(key, kReplacedGameSuffix);
    }
    return copyKey;
}

namespace {

bool HoldsWhole(const Data& given, const Data& loaded) {
    if (loaded.IsNumber()) {
        return given.IsNumber() &&
               std::abs(given.AsDouble() - loaded.AsDouble()) <= 0.01 + 1e-6 * std::abs(loaded.AsDouble());
    }
    if (loaded.IsMap()) {
        return given.IsMap() && std::ranges::all_of(loaded, [&](const Data& value) {
                   const Data* now = given.Find(value.Key());
                   return now && HoldsWhole(*now, value);
               });
    }
    if (!loaded.IsList()) return given.GetKind() == loaded.GetKind() && WriteJson(given) == WriteJson(loaded);
    if (!given.IsList() || given.Size() < loaded.Size()) return false;
    // Mostly in the same places; the others are looked for by their text, then one by one.
    std::vector<bool> isInPlace(loaded.Size());
    for (size_t i = 0; i < loaded.Size(); ++i) isInPlace[i] = HoldsWhole(given.At(i), loaded.At(i));
    std::unordered_map<std::string, int> unmatched;
    std::vector<const Data*> others;
    for (size_t i = 0; i < given.Size(); ++i) {
        if (i < loaded.Size() && isInPlace[i]) continue;
        ++unmatched[WriteJson(given.At(i))];
        others.push_back(&given.At(i));
    }
    std::vector<const Data*> missing;
    for (size_t i = 0; i < loaded.Size(); ++i) {
        if (isInPlace[i]) continue;
        const auto found = unmatched.find(WriteJson(loaded.At(i)));
        if (found != unmatched.end() && found->second > 0) {
            --found->second;
        } else {
            missing.push_back(&loaded.At(i));
        }
    }
    if (missing.size() > others.size()) return false;
    std::vector<bool> isUsed(others.size());
    return std::ranges::all_of(missing, [&](const Data* entry) -> bool {
        for (size_t i = 0; i < others.size(); ++i) {
            if (!isUsed[i] && HoldsWhole(*others[i], *entry)) return isUsed[i] = true;
        }
        return false;
    });
}

} // namespace

UnreadKeys KeysNotHeldWhole(const Data& loaded, const Data& given, const Data* newGame) {
    UnreadKeys keys;
    for (const Data& value : loaded) {
        const Data* fresh = newGame ? newGame->Find(value.Key()) : nullptr;
        if (fresh && fresh->GetKind() == value.GetKind() && WriteJson(*fresh) == WriteJson(value)) continue;
        const Data* now = given.Find(value.Key());
        if (!now || !HoldsWhole(*now, value)) keys.emplace_back(value.Key());
    }
    return keys;
}

void CountAsDamaged(std::string_view key) {
    Remember(Service<Preferences>().GetString(key), key == GetPrefsKeyGlobal(), true, false);
}

std::optional<std::pair<std::string, std::string>> CopyOfDamagedText(std::string_view key, std::string_view text) {
    auto [copyKey, isKept] = PlaceForCopy(key, text);
    if (isKept) return std::nullopt;
    return std::pair{std::move(copyKey), std::string(text)};
}

void DropOldestKeptCopies(std::string_view key) { DropOldestCopies(key); }

} // namespace quellora
