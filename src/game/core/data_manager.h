#pragma once

#include "game/core/singleton.h"

#include <map>

namespace quellora {

class BuildItem;

/// Finds an item's definition by the id that saves, rewards and orders carry.
class DataManager final : public Singleton<DataManager> {
public:
    /// Null for an id that no item has.
    BuildItem* GetBuildItemData(std::string_view id) const;
    static std::string_view MonsterTierRomanNumerals(int tier);

private:
    void InitializeAwake() override;

    std::map<std::string, Ref<BuildItem>, std::less<>> _dictBuildItemData;
};

} // namespace quellora
