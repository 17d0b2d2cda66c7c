#pragma once

#include <functional>

#include "playtest/player_driver.h"

namespace quellora {

// Each plays the table minigame that has just been started, through input from that device alone. By default it plays
// to the end and waits until the view is the player's again; otherwise it stops after that many pieces.

constexpr int kAllPieces = 1000;

void PlayFolding(PlayerDriver& player, InputDevice device = InputDevice::Keyboard, int pieces = kAllPieces);
/// With `handLifts` the mouse's button stays down from stroke to stroke, and after the last crease the hand goes on
/// stroking until `handLifts` is true, as a hand does that does not stop dead on the last crease.
void PlayIroning(PlayerDriver& player, InputDevice device = InputDevice::Mouse, int pieces = kAllPieces,
                 const std::function<bool()>& handLifts = {});
void PlayMoneyLaundering(PlayerDriver& player, InputDevice device = InputDevice::Mouse, int pieces = kAllPieces);

} // namespace quellora
