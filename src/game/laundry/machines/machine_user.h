#pragma once

#include <string>

namespace quellora {
class BuildItem;
}

/// How a machine deals with the player in front of it.
namespace quellora::machine_user {

/// False, with the notice, while the player holds something.
bool RequireEmptyHand();
/// Into the selected hand slot.
void PutInHand(BuildItem* item, std::string itemProperties);

} // namespace quellora::machine_user
