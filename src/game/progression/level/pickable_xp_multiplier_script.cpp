/*
 * Connects an item's placement events to the level's XP multiplier. Applying hands LevelXPManager
 * the item's id, the entity's slot and a fraction; removing hands over the same id and slot, so
 * that the same copy is found again. Without a PickablesScript or a manager both calls do nothing.
 */
#include "game/items/item_data.h"
#include "game/items/world/pickables_script.h"
#include "game/progression/level/level_xp_manager.h"

namespace quellora {

/// Registers its item as an XP multiplier while it stands in the shop. Content wires it to the placement events.
class PickableXPMultiplierScript final : public Component {
public:
    void Describe(Fields& fields) override {
        fields.Value("xpMultiplierPercentage", xpMultiplierPercentage);
        fields.Operation("ApplyMultiplier", &PickableXPMultiplierScript::ApplyMultiplier);
        fields.Operation("RemoveMultiplier", &PickableXPMultiplierScript::RemoveMultiplier);
    }

    void ApplyMultiplier(bool isOnLoaded) {
        if (!CanRegister()) return;
        // The field holds a percentage and the ladder takes a fraction: 25 becomes 0.25, which
        // XPLadder adds to 1.
        LevelXPManager::Instance()->AddXPMultiplierItem(ItemID(), InstanceID(), xpMultiplierPercentage / 100,
                                                        isOnLoaded);
    }

    void RemoveMultiplier() {
        if (CanRegister()) LevelXPManager::Instance()->RemoveXPMultiplierItem(ItemID(), InstanceID());
    }

private:
    bool CanRegister() const { return Get<PickablesScript>() && LevelXPManager::HasInstance(); }
    // Call it only after CanRegister, because the PickablesScript is dereferenced here without a
    // check.
    const std::string& ItemID() const { return Get<PickablesScript>()->itemToPlace->ItemID(); }
    int InstanceID() const { return static_cast<int>(entity->GetHandle().slot); }

    float xpMultiplierPercentage = 0;
};

REGISTER_COMPONENT(PickableXPMultiplierScript);

} // namespace quellora
