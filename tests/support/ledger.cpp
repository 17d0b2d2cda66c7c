#include "support/ledger.h"

#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "game/events/combat/enemy_base_class.h"
#include "game/items/world/pickables_script.h"
#include "game/phone/deliveries/delivery_crate.h"
#include "game/phone/deliveries/delivery_system.h"
#include "game/phone/sign/shop_sign.h"
#include "game/retail/vending/vending_machine.h"
#include "game/save/stored_saves.h"

#include <gtest/gtest.h>

namespace quellora {
namespace {

/// Letters shown on each side of the first difference between two saves.
constexpr std::size_t kExcerpt = 150;

/// A sign bought and hung, which stands beside the shop's own.
bool IsABoughtSign(const Entity& parent, const Entity& board) {
    const auto* sign = parent.Get<ShopSign>();
    return sign && std::ranges::any_of(sign->signLIst, [&](const Ref<SignItemData>& each) {
               return each != sign->defaultSignData && each->signTemplate &&
                      each->signTemplate->TemplateId() == board.TemplateId();
           });
}

} // namespace

std::string StoredGameWithoutItsStamp() {
    PlayerData_Storage_Per_Slot record = ReadStoredSlot(0).value();
    record.timeStamp.clear();
    return ToSaveText(record);
}

void ExpectSameSave(const std::string& before, const std::string& after) {
    const auto same = static_cast<std::size_t>(std::ranges::mismatch(before, after).in1 - before.begin());
    const std::size_t from = std::max(same, kExcerpt) - kExcerpt;
    EXPECT_EQ(before.substr(from, 2 * kExcerpt), after.substr(from, 2 * kExcerpt)) << "a restart changed the save";
}

Census::Census() {
    CountBelow(*Scenes().Active().Holder());
    // A lootbox prize lies loose as soon as it comes, and its order does not know it: the loose one is counted.
    belongings += static_cast<int>(std::ranges::count_if(DeliverySystem::Instance()->Orders(), [](const auto& order) {
        return !order.isArrived || order.spawnedCrate || order.spawnedPickable;
    }));
}

std::string Census::GrownSince(const Census& earlier) const {
    std::string grown;
    for (const auto& [name, count] : named) {
        const auto was = earlier.named.find(name);
        const int before = was == earlier.named.end() ? 0 : was->second;
        if (count > before) grown += fmt::format("{} +{}; ", name, count - before);
    }
    return grown;
}

void Census::CountBelow(const Entity& parent) {
    for (const Entity* child : parent.Children()) {
        if (IsABoughtSign(parent, *child)) {
            ++belongings;
            continue;
        }
        const Canvas* canvas = child->Get<Canvas>();
        // A thug at his post comes and goes with the days.
        if (child->Get<DeliveryCrate>() || child->Get<EnemyBaseClass>() || (canvas && !canvas->IsInWorld())) continue;
        if (child->Get<PickablesScript>() && parent.Get<VendingMachineItemSpot>()) {
            ++stock;
        } else if (const auto* item = child->Get<PickablesScript>()) {
            // An order that has come may lie loose before it is picked up, and is counted as an order.
            const auto& orders = DeliverySystem::Instance()->Orders();
            const bool isOrdered = std::ranges::any_of(
                orders, [item](const DeliveryOrder& order) { return order.spawnedPickable.Get() == item; });
            belongings += isOrdered ? 0 : 1;
        } else {
            ++others;
            ++named[child->Name()];
            CountBelow(*child);
        }
    }
}

} // namespace quellora
