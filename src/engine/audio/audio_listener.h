#pragma once

#include "engine/scene/component.h"

namespace quellora {

/// Where positional sounds are heard from. Of several, the one enabled last hears.
class AudioListener final : public Component {
private:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace quellora
