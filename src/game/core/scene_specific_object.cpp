#include "engine/scene/component.h"
#include "game/core/scene_rule.h"

namespace quellora {

/// Destroys its entity in scenes where it does not belong.
class SceneSpecificObject final : public Component {
public:
    void Describe(Fields& fields) override { sceneRule.Describe(fields); }

private:
    void OnCreate() override {
        if (!sceneRule.IsAllowed()) return entity->Destroy();
        sceneRule.Enforce(this, [this] { entity->Destroy(); });
    }

    SceneRule sceneRule;
};

REGISTER_COMPONENT(SceneSpecificObject);

} // namespace quellora
