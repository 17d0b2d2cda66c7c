#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "game/laundry/customers/laundry_customer.h"

namespace quellora {

/// A volume in the doorway that rings for customers who are coming in.
class CustDoorBellSfxTrigger final : public Component {
public:
    void Describe(Fields& fields) override { fields.Required("sfx", sfx); }

private:
    void OnTriggerEnter(Collider& other) override {
        const auto* customer = other.Get<ILaundryCustScript>();
        if (customer && customer->RingsDoorBell()) sfx->Play();
    }

    Ref<AudioSource> sfx;
};

REGISTER_COMPONENT(CustDoorBellSfxTrigger);

} // namespace quellora
