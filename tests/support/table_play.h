#pragma once

#include "playtest/player_driver.h"

namespace quellora {

// Each plays the table minigame that has just been started, through input from that device alone. By default it plays
// to the end and waits until the view is the player's again; otherwise it stops after that many pieces.

constexpr int kAllPieces = 1000;

void PlayFolding(PlayerDriver& player, InputDevice device = InputDevice::Keyboard, int pieces = kAllPieces);
void PlayIroning(PlayerDriver& player, InputDevice device = InputDevice::Mouse, int pieces = kAllPieces);
void PlayMoneyLaundering(PlayerDriver& player, InputDevice device = InputDevice::Mouse, int pieces = kAllPieces);

} // namespace quellora
