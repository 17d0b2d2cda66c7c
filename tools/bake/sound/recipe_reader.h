#pragma once

#include "bake/sound/score.h"
#include "bake/sound/synth.h"

namespace quellora {

class Data;

// Both throw, naming the file and line, at an unknown key or an unusable value.

/// `sound` is one entry of `file`, in which it may name another to be `like`.
SoundRecipe ReadSoundRecipe(const Data& sound, const Data& file);
Score ReadScore(const Data& file);

} // namespace quellora
