/*
 * Fixture that starts the main scene with the player at the morning spot, and offers short access
 * to the shop's managers and figures. The waiting methods let game time pass through the player
 * until a customer appears or reaches a state, and fail the step otherwise.
 */
#pragma once

#include "game/core/game_manager.h"
#include "game/items/item_data.h"
#include "game/laundry/customers/customer_script.h"
#include "game/laundry/customers/customer_spawner_script.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/laundry/tables/dirty_laundry_table_script.h"
#include "game/progression/records/laundry_stat_tracking_system.h"
#include "support/game_test.h"

namespace quellora {

/// A new game in the shop, before opening.
class ShopTest : public GameTest {
protected:
    /// Longer than any walk through the town.
    static constexpr float kWalkSeconds = 60;

    void SetUp() override {
        StartInMainScene();
        player.Teleport(Find("Morning Spot").Position());
    }

    static LaundryManager& Shop() { return *LaundryManager::Instance(); }
    static CustomerSpawnerScript& Spawner() { return *CustomerSpawnerScript::Instance(); }
    static DirtyLaundryTableScript& FirstTable() { return *Shop().dirtyTableList.at(0); }
    static float Money() { return GameManager::Instance()->GetCurrency(MoneyType::Lp); }
    static float Today(LaundryStatTypeEnum type) {
        return LaundryStatTrackingSystem::Instance()->GetDailyStatValue(type);
    }
    // The kind completes the asset's name: "small" asks for "basket-small" within the items file.
    static BuildItem* Basket(const std::string& kind) {
        return LoadAsset<BuildItem>("laundry/baskets/items#basket-" + kind);
    }

    // The number is looked up again after the wait, which ends only once that customer exists.
    CustomerScript& AwaitCustomer(int number) {
        player.WaitUntil([&] { return Spawner().GetCustByNum(number) != nullptr; }, "a customer");
        return *Spawner().GetCustByNum(number);
    }

    // Works for any type with a CurrState that compares to the given enum. The state's name
    // describes the wait, so a timeout tells which state was missed.
    template <class Customer, class StateEnum>
    void AwaitState(const Customer& customer, StateEnum state) {
        player.WaitUntil([&] { return customer.CurrState() == state; }, EnumName(state), kWalkSeconds);
    }
};

} // namespace quellora
