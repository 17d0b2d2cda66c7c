#pragma once

#include "engine/scene/component.h"

namespace quellora {

/// Plays a named effect when an event calls for it.
class PlaySFXScript final : public Component {
public:
    void Describe(Fields& fields) override;
    void PlaySFX();

private:
    std::string sfxAudioID;
    bool isPlay3DAudio = false;
};

} // namespace quellora
