#pragma once

#include "engine/scene/component.h"

namespace quellora {

class AudioSource;

/// Fades its entity's source between a volume for the day and one for the night.
class DayNightSound final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnStart() override;
    void OnUpdate() override;

    float dayVolume = 1;
    float nightVolume = 1;
    float fadeSeconds = 4;
    Ref<AudioSource> source;
};

} // namespace quellora
