#include "engine/scene/component.h"
#include "engine/scene/entity_tweens.h"

namespace quellora {

/// Lets wires turn the entity to face the way that another does.
class RotateObjectScript final : public Component {
public:
    void Describe(Fields& fields) override {
        fields.Value("rotInPlaceDur", rotInPlaceDur);
        fields.Operation("RotateInPlace", &RotateObjectScript::RotateInPlace);
        fields.Operation("SetRotInPlaceDur", [this](float dur) { rotInPlaceDur = dur; });
    }

    void RotateInPlace(Entity* trans) {
        TweenRotation(this, entity, trans->Rotation(), rotInPlaceDur).Eased(Ease::InOutCubic);
    }

private:
    float rotInPlaceDur = 0.25f;
};

REGISTER_COMPONENT(RotateObjectScript);

} // namespace quellora
