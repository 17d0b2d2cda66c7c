#pragma once

#include "engine/scene/entity.h"

namespace quellora {

class BuildItem;
class LaundryBasketPickableScript;

/// How items pass between the player's hand and a table or rack.
namespace TableItems {

/// Null unless the object has both the pickable and the basket component.
LaundryBasketPickableScript* AsBasket(const Entity* object);
/// A copy of the item with its present state, on that place, which can be neither picked up nor pushed.
Entity* MakeDisplayCopy(const Entity& item, Entity* place);
/// Lets an item that has just been put down land with a small bounce.
void Bounce(Entity& item);

/// False, with a notice, while the player holds something.
bool RequireEmptyHand();
/// Into the selected slot.
void PutInHand(BuildItem* definition, std::string properties);
/// A new item like this one, in the same state.
void PutCopyInHand(const Entity& item);
void DestroyHeldItem();

/// Whether the tutorial is running and has not got past that quest.
bool IsTutorialBefore(std::string_view questID);

} // namespace TableItems
} // namespace quellora
