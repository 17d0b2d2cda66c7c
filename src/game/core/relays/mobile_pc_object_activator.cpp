/*
 * Switches two lists of entities in opposite ways at start, according to the device. The same
 * switch is offered as an operation, so content can apply either state later.
 */
#include "engine/platform/device_info.h"
#include "engine/scene/component.h"

namespace quellora {

/// Shows one set of entities on phones and another on the desktop.
class MobilePCObjectActivator final : public Component {
public:
    void Describe(Fields& fields) override {
        fields.Value("activeOnMobile", activeOnMobile);
        fields.Value("activeOnPC", activeOnPC);
        fields.Operation("SetState", &MobilePCObjectActivator::SetState);
    }

    // An entity in both lists ends as the second loop leaves it: with isMobile true it is switched
    // on, then off.
    void SetState(bool isMobile) {
        for (Entity* object : activeOnMobile) {
            if (object) object->SetActive(isMobile);
        }
        for (Entity* object : activeOnPC) {
            if (object) object->SetActive(!isMobile);
        }
    }

private:
    void OnStart() override { SetState(Service<DeviceInfo>().IsMobile()); }

    std::vector<Ref<Entity>> activeOnMobile;
    std::vector<Ref<Entity>> activeOnPC;
};

REGISTER_COMPONENT(MobilePCObjectActivator);

} // namespace quellora
