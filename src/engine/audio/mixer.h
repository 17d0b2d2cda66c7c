#pragma once

#include <map>
#include <string>
#include <string_view>

namespace quellora {

/// `None` bypasses the mixer, its master level too.
enum class MixerGroup { None, SFX, BGM };

float DecibelsToGain(float decibels);

/// The levels "SFXVol" and "BGMVol" of the two groups, and "MasterVol" over both. Another name is a logged error.
class Mixer {
public:
    float Decibels(std::string_view level) const;
    void SetDecibels(std::string_view level, float decibels);
    float Gain(MixerGroup group) const;

private:
    bool Check(std::string_view level) const;

    std::map<std::string, float, std::less<>> levels{{"MasterVol", 0}, {"SFXVol", 0}, {"BGMVol", 0}};
};

} // namespace quellora
