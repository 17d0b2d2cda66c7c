#include "engine/platform/device_info.h"
#include "engine/ui/label.h"
#include "game/sdk/velkor_sdk_handler.h"

namespace quellora {

class VersionTextScript final : public Component {
    void OnStart() override { Get<Label>()->SetText("v" + Service<DeviceInfo>().version); }
};

/// The publisher's user id, once the player is signed in: playing offline there is none, and the line stays empty.
class UserIDTextScript final : public Component {
    void OnCreate() override {
        Get<Label>()->SetText("");
        if (!VelkorSDKHandler::HasInstance()) return;
        Show(VelkorSDKHandler::Existing()->UserID);
        // The menu can come before the sign-in does.
        VelkorSDKHandler::WaitUntilInitialize([label = Ref<Label>(Get<Label>())] {
            if (label && VelkorSDKHandler::HasInstance()) Show(*label, VelkorSDKHandler::Existing()->UserID);
        });
    }
    void Show(const std::string& userId) { Show(*Get<Label>(), userId); }
    static void Show(Label& label, const std::string& userId) {
        label.SetText(userId.empty() ? "" : fmt::format("User ID : {0}", userId));
    }
};

REGISTER_COMPONENT(VersionTextScript);
REGISTER_COMPONENT(UserIDTextScript);

} // namespace quellora
