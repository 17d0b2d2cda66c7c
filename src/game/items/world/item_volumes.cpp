#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/core/collections.h"
#include "game/items/world/pickables_script.h"

// Trigger volumes that act on the items inside them.
namespace quellora {
namespace {

/// A spot, such as a bin, where items that allow it destroy themselves.
class OnTriggerPlaceThrown final : public Component {
public:
    void OnTriggerEnter(Collider& other) override {
        auto* item = other.Get<PickablesScript>();
        if (!item || !item->destroyOnSpecificSpot) return;
        item->destroyOnThrowDelay = 1;
        item->Thrown();
    }
};

/// Notices what stands on a table, and lets it down when the volume is switched off or destroyed.
class RigidbodyKinematicerScript final : public Component {
public:
    void OnTriggerEnter(Collider& other) override {
        Rigidbody* body = other.Get<Rigidbody>();
        if (body && other.GetEntity()->Layer() == PickablesScript::kItemLayer) AddOnce(rbList, body);
    }

    void OnTriggerExit(Collider& other) override {
        const int layer = other.GetEntity()->Layer();
        if (layer == PickablesScript::kItemLayer || layer == PickablesScript::kHeldLayer)
            std::erase(rbList, other.Get<Rigidbody>());
    }

private:
    void OnDisable() override {
        for (Rigidbody* body : std::exchange(rbList, {})) {
            PickablesScript* item = body ? body->Get<PickablesScript>() : nullptr;
            const int layer = item ? item->GetEntity()->Layer() : 0;
            // An item that was put away in the hand before it could leave the volume is still listed.
            if (!item || layer == PickablesScript::kHeldLayer) continue;
            if (layer != PickablesScript::kItemLayer || !item->ObjBelowPickedUp()) body->SetKinematic(false);
        }
    }

    std::vector<Ref<Rigidbody>> rbList;
};

REGISTER_COMPONENT(OnTriggerPlaceThrown);
REGISTER_COMPONENT(RigidbodyKinematicerScript);

} // namespace
} // namespace quellora
