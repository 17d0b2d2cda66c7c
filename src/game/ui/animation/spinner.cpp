#include "engine/scene/component.h"

namespace quellora {

/// Turns its entity clockwise on real time.
class Spinner final : public Component {
public:
    void Describe(Fields& fields) override { fields.Value("degreesPerSecond", degreesPerSecond); }

private:
    void OnUpdate() override { entity->Rotate({0, 0, -degreesPerSecond * Time().RealDelta()}); }

    float degreesPerSecond = 300;
};

REGISTER_COMPONENT(Spinner);

} // namespace quellora
