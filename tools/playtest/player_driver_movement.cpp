#include "playtest/player_driver.h"

namespace quellora {

// TODO(NavAgent): walk, look and teleport.
void PlayerDriver::LookAt(const Entity&) { throw StepFailed("the player cannot move yet"); }
void PlayerDriver::LookAt(Vec3) { throw StepFailed("the player cannot move yet"); }
void PlayerDriver::WalkTo(const Entity&) { throw StepFailed("the player cannot move yet"); }
void PlayerDriver::WalkTo(Vec3, float) { throw StepFailed("the player cannot move yet"); }
void PlayerDriver::Teleport(const Entity&) { throw StepFailed("the player cannot move yet"); }
void PlayerDriver::Teleport(Vec3) { throw StepFailed("the player cannot move yet"); }

} // namespace quellora
