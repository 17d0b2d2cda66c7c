#pragma once

#include "playtest/player_driver.h"

namespace quellora {

// Small things that several tests do with the player's device. Each waits as long wherever it is done, so that the
// tests that share it also share their timing.

/// Opens the tool wheel and takes the tool of that button, and waits for it to come up.
void TakeFromTheWheel(PlayerDriver& player, std::string_view button);
/// Walks up to it, looks at it and strokes it once with what is held.
void StrokeOnce(PlayerDriver& player, const Entity& target);
/// Gives the player the plain bat, takes it from the wheel and raises it to guard.
void RaiseTheBat(PlayerDriver& player);
/// Steps up to the office PC, sits down at it by the keyboard and opens the app of that icon on its desktop.
void OpenPcApp(PlayerDriver& player, std::string_view icon);
/// Waits for the delivery service's ring, answers it on the phone and gives the answer, 1 to accept or 2 to reject.
void AnswerTheDeliveryCall(PlayerDriver& player, int answer);
/// Claims every reward of the lucky box's reveal, and waits until the store is back and takes keys again.
void ClaimTheRevealedRewards(PlayerDriver& player);

} // namespace quellora
