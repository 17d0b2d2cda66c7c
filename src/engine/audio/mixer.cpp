#include "engine/audio/mixer.h"

#include "engine/base/log.h"

#include <cmath>

namespace quellora {

float DecibelsToGain(float decibels) { return std::pow(10.0f, decibels / 20); }

float Mixer::Decibels(std::string_view level) const { return Check(level) ? levels.find(level)->second : 0; }

void Mixer::SetDecibels(std::string_view level, float decibels) {
    if (Check(level)) levels.find(level)->second = decibels;
}

float Mixer::Gain(MixerGroup group) const {
    if (group == MixerGroup::None) return 1;
    return DecibelsToGain(Decibels("MasterVol") + Decibels(group == MixerGroup::SFX ? "SFXVol" : "BGMVol"));
}

bool Mixer::Check(std::string_view level) const {
    if (!levels.contains(level)) LogError("the mixer has no level \"{}\"", level);
    return levels.contains(level);
}

} // namespace quellora
