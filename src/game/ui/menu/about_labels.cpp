#include "engine/platform/device_info.h"
#include "engine/ui/label.h"
#include "game/sdk/velkor_sdk_handler.h"

namespace quellora {

class VersionTextScript final : public Component {
    void OnStart() override { Get<Label>()->SetText("v" + Service<DeviceInfo>().version); }
};

class UserIDTextScript final : public Component {
    void OnCreate() override {
        Get<Label>()->SetText("");
        if (!VelkorSDKHandler::HasInstance()) return;
        Get<Label>()->SetText(fmt::format("User ID : {0}", VelkorSDKHandler::Existing()->UserID));
    }
};

REGISTER_COMPONENT(VersionTextScript);
REGISTER_COMPONENT(UserIDTextScript);

} // namespace quellora
