#pragma once

#include "engine/base/fields.h"

namespace quellora {

enum class AddItemToEnum { Bag, QuestBag };
enum class RemoveItemFromEnum { All, Hotbar, Bag, QuestBag };

/// Items that the story gives or takes. An id that no item has is passed over.
struct ItemToAddRemove {
    void Describe(Fields& fields);

    /// What finds no room is lost.
    void AddTo(AddItemToEnum bag) const;
    void Remove() const;

    std::string itemID;
    int amount = 1;
    /// Only a single item gets it.
    std::string itemProperty;
    bool showPopUpWhenAdd = false;
    AddItemToEnum addItemTo = AddItemToEnum::Bag;
    bool removeAllInstanceOfItems = false;
    /// `All` takes the amount from each list.
    RemoveItemFromEnum removeItemFrom = RemoveItemFromEnum::All;
};

/// Whether the bag has that many free slots. If not, the player is told that it is full.
bool HasBagRoomOrTell(int slots);

} // namespace quellora
