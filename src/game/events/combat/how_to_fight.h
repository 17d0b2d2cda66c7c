#pragma once

namespace quellora {

/// Says at the top how to swing, raise the bat and block, in the buttons of the device in use: the first time that a
/// fight starts on each device in this save.
void TellHowToFightOnce();

/// Whether that lesson is on screen or waiting for its turn there.
bool IsTellingHowToFight();

/// Takes the lesson away once the fight that it was told for is over, so that it stands neither over what the win
/// shows nor over the news that waits behind it.
void EndHowToFight();

} // namespace quellora
