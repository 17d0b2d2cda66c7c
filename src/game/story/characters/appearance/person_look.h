#pragma once

#include "engine/scene/component.h"

namespace quellora {

class MeshRenderer;

/// Gives a person one fixed look, or else any of the crowd's.
class PersonLook final : public Component {
public:
    void Describe(Fields& fields) override;
    void CheckContent() override;

private:
    void OnCreate() override;

    Ref<MeshRenderer> figure;
    /// The id of a model on the shared rig.
    std::string fixedLook;
    std::vector<std::string> crowdLooks;
    /// The least and the greatest factor on the size of someone from the crowd.
    Vec2 crowdScale{1};
    /// What varies the crowd further; a fixed look switches these off.
    std::vector<Ref<Entity>> crowdOnly;
};

} // namespace quellora
