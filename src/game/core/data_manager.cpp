/*
 * Indexes the build items by id when it wakes, and names monster tiers in Roman numerals.
 */
#include "game/core/data_manager.h"

#include "game/items/item_data.h"

namespace quellora {

REGISTER_COMPONENT(DataManager);

void DataManager::InitializeAwake() {
    for (BuildItem* item : AllAssets<BuildItem>()) {
        // An existing entry is kept, so of two items with one id the first enumerated wins and the
        // other is logged.
        const auto [entry, isNew] = _dictBuildItemData.emplace(item->ItemID(), item);
        if (!isNew) LogError("{} has the same id as {}", item->AssetId(), entry->second->AssetId());
    }
}

BuildItem* DataManager::GetBuildItemData(std::string_view id) const {
    const auto found = _dictBuildItemData.find(id);
    return found != _dictBuildItemData.end() ? found->second.Get() : nullptr;
}

std::string_view DataManager::MonsterTierRomanNumerals(int tier) {
    constexpr std::string_view kNumerals[] = {"I", "II", "III", "IV", "V"};
    // Tier 4 reads index 3, "IV"; 0 and 6 give "-".
    return tier >= 1 && tier <= 5 ? kNumerals[tier - 1] : "-";
}

} // namespace quellora
