#include "engine/platform/device_info.h"
#include "engine/ui/label.h"

namespace quellora {

class VersionTextScript final : public Component {
    void OnStart() override { Get<Label>()->SetText("v" + Service<DeviceInfo>().version); }
};

class UserIDTextScript final : public Component {
    void OnCreate() override {
        Get<Label>()->SetText("");
        // TODO(VelkorSDKHandler): when it exists, show "User ID : {0}" with its UserID.
    }
};

REGISTER_COMPONENT(VersionTextScript);
REGISTER_COMPONENT(UserIDTextScript);

} // namespace quellora
