#pragma once

namespace quellora {

/// Says at the top how to swing, raise the bat and block, in the buttons of the device in use: the first time that a
/// fight starts on each device in this save.
void TellHowToFightOnce();

/// Whether that lesson is on screen or waiting for its turn there.
bool IsTellingHowToFight();

} // namespace quellora
