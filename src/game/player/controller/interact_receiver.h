#pragma once

#include "engine/scene/component.h"

namespace quellora {

/// Passes the controller's own hover and interact requests on as named operations, for switches and the like.
class InteractReceiver final : public Component {
public:
    static constexpr const char* kTag = "Interactable";

    void Describe(Fields& fields) override;
    void InteractRequest();
    void HoverRequest();

private:
    static constexpr float interactDelay = 0.1f;

    void OnStart() override { entity->SetTag(kTag); }
    void Send(const std::string& operation);

    std::string funcInteractName = "Interact";
    std::string funcHoverName = "Hover";
    /// Sends to its own entity instead of the list.
    bool self = true;
    std::vector<Ref<Entity>> interactiveObjects;
    double nextInteractTime = 0.0;
};

} // namespace quellora
