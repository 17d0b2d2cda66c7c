#pragma once

#include "engine/scene/component.h"

namespace quellora {

/// A trigger volume round a character, which content wires to its look rig.
class NPCDetectionPlayerArea final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    Event<Collider&> onTriggerEnter;
    Event<Collider&> onTriggerExit;

private:
    bool Notices(const Collider& other) const;

    bool isTriggeredPlayerOnly = false;
};

} // namespace quellora
