/*
 * Turns the single record of early versions, from the preferences or from the cloud, into a
 * settings record and a slot record. Both sources go through ParseSaveObject and SplitRecord, but
 * only the local text has its keys renamed in between. Text that does not parse gives nullopt, and
 * nothing is written until TransitionToNewSaveFile is called on the result.
 */
#include "game/save/old_save.h"

#include "engine/base/fields.h"
#include "engine/base/log.h"
#include "engine/base/services.h"
#include "engine/platform/preferences.h"
#include "game/save/stored_saves.h"

namespace quellora {
namespace {

/// The keys that the local form spelt differently. No record of today uses the old spellings, at any depth.
constexpr std::pair<std::string_view, std::string_view> kRenamedKeys[] = {
    {"ItemID", "itemID"},
    {"ItemSlot", "itemSlot"},
    {"ItemProperties", "itemProperties"},
    {"ItemPropeties", "itemProperties"},
    {"hasDisplayOnStore", "hasDisplayedOnShop"},
};

// Works in place and goes into nested values first, so a key deep inside a list is renamed too:
// {"ItemID": "x"} becomes {"itemID": "x"}.
void RenameKeys(Data& data) {
    for (Data& item : data.Items()) RenameKeys(item);
    if (!data.IsMap()) return;
    for (const auto& [from, to] : kRenamedKeys) {
        if (data.Has(from)) data.Set(to, data.Take(from));
    }
}

OldSave SplitRecord(const Data& record) {
    OldSave save{FromData<PlayerData_Storage_Global>(record, ReadContext::Mode::Lenient),
                 FromData<PlayerData_Storage_Per_Slot>(record, ReadContext::Mode::Lenient)};
    // The one game is stored as slot 0, so the settings must select that slot, whatever the text
    // named.
    save.global.currUsedSlot = 0;
    return save;
}

} // namespace

std::optional<OldSave> OldSave::ReadLocal() {
    std::optional<Data> record = ParseSaveObject(Service<Preferences>().GetString(MOBILE_PREFS_KEY));
    if (!record) return std::nullopt;
    // Must come before SplitRecord, which looks only for today's spellings.
    RenameKeys(*record);
    return SplitRecord(*record);
}

std::optional<OldSave> OldSave::FromCloudValue(std::string_view value) {
    const std::optional<Data> record = ParseSaveObject(value);
    if (!record) return std::nullopt;
    OldSave save = SplitRecord(*record);
    // The cloud form never had these two.
    save.slot.randomizedRedeemCodesList.clear();
    save.slot.isWarnetOpen = false;
    return save;
}

std::optional<std::string> OldSave::TransitionToNewSaveFile() const {
    std::optional<std::string> kept = SaveDataLocallyKeepingGame(ToSaveText(global), ToSaveText(slot), 0);
    if (kept) LogInfo("DONE TRANSITION");
    return kept;
}

} // namespace quellora
