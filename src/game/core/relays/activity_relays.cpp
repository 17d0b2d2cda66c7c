#include "engine/scene/component.h"
#include "engine/scene/frame_loop.h"

namespace quellora {

/// Raises its event each time it is enabled.
class OnEnabledEvent final : public Component {
public:
    void Describe(Fields& fields) override { fields.Value("enabledEvent", enabledEvent); }

private:
    void OnEnable() override { enabledEvent.Invoke(); }

    Event<> enabledEvent;
};

/// Raises its event each time it is disabled, unless that is because the game is quitting.
class OnDisabledEvent final : public Component {
public:
    void Describe(Fields& fields) override { fields.Value("disabledEvent", disabledEvent); }

private:
    void OnDisable() override {
        if (!EngineRun::IsEnding()) disabledEvent.Invoke();
    }

    Event<> disabledEvent;
};

REGISTER_COMPONENT(OnEnabledEvent);
REGISTER_COMPONENT(OnDisabledEvent);

} // namespace quellora
