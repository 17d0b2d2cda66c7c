#include "playtest/grown_game.h"

#include "engine/base/json.h"
#include "playtest/step_failed.h"

#include <cmath>

namespace quellora {

const std::vector<std::string_view>& ListsKeptWhole() {
    static const std::vector<std::string_view> lists = {
        "buyableUnlockedList",    "genericThrowableSystemList",
        "genericSavedStringList", "redeemedQuestRewardsList",
        "genericFloatWithIdList", "easterEggList",
        "laundryStatsDataList",   "laundryWaterBillList",
        "laundryElecBillList",    "dailyChallengeData",
        "unlockedSignId",         "paintableSurfaceDataList",
        "groundItemsList",        "itemsInSceneRegisteredList",
        "chestDataList",          "demolishObjectList",
        "deliveryOrderDataList",
    };
    return lists;
}

namespace {

/// The entries of a list that a longer game has more of. Orders pile up on their way, while the crates that have come
/// are opened as they come: a thousand unopened crates would stand as a tower in the street.
std::vector<Data> Repeated(const Data& list) {
    if (list.Key() != "deliveryOrderDataList") return list.Items();
    std::vector<Data> onTheirWay;
    for (const Data& order : list) {
        if (order["currentDuration"].AsDouble() < order["deliveryTime"].AsDouble()) onTheirWay.push_back(order);
    }
    return onTheirWay;
}

} // namespace

std::string GrownGame(std::string_view slot, double factor) {
    const std::optional<Data> parsed = ParseJson(slot);
    if (!parsed || !parsed->IsMap()) throw StepFailed("the game to grow is not a record");
    Data game = *parsed;
    std::size_t listBytes = 0;
    for (const std::string_view key : ListsKeptWhole()) {
        if (const Data* list = game.Find(key); list && list->IsList()) {
            for (const Data& entry : Repeated(*list)) listBytes += WriteJson(entry).size() + 1;
        }
    }
    if (listBytes == 0) throw StepFailed("the game has none of the lists that grow");
    const auto copies = static_cast<int>(std::ceil((factor - 1) * static_cast<double>(slot.size()) / listBytes)) + 1;
    for (const std::string_view key : ListsKeptWhole()) {
        Data* list = game.Find(key);
        if (!list || !list->IsList()) continue;
        const std::vector<Data> entries = Repeated(*list);
        for (int copy = 1; copy < copies; ++copy) {
            for (const Data& entry : entries) list->Append(entry);
        }
    }
    return WriteJson(game, {.escapeSlashes = true});
}

} // namespace quellora
