#pragma once

#include <functional>

#include "sdk/accounts/account_container.h"
#include "sdk/accounts/ui/presenter.h"
#include "sdk/core/tasks.h"
#include "sdk/core/velkor_logger.h"

namespace quellora {
class Label;
} // namespace quellora

namespace quellora::velkor {

class AuthUIController;
struct GlobalConfig;

/// The toast that greets the account that signed in, a second after the change, for three seconds of real time. Every
/// change of account also reports the custom event "login".
class WelcomeNotificationPresenter final : public Presenter<AuthUIController> {
public:
    void OnAccountChanged(const AccountPtr& userBundle);
    void Show(AccountPtr userBundle);
    void SetBehaviourWhitelabel(const GlobalConfig* config);

    /// What keeps the greeting and the app's own notices at the top of the screen apart, both of them readable: while
    /// it answers true the greeting waits after its lead-in, and once it answers true while the greeting is out, the
    /// greeting leaves at once for the app's notice.
    static std::function<bool()> waitWhile;
    /// Real seconds between two looks at `waitWhile`.
    static constexpr double kWaitStepSeconds = 0.1;

private:
    void Attach() override;
    void Detach() override;
    void OnCreate() override;
    static Task<void> Toast(Ref<WelcomeNotificationPresenter> self, AccountPtr userBundle);

    VelkorLogger _log{"WelcomeNotificationPresenter"};
    Ref<Entity> _root;
    Ref<Label> _playerName;
    Ref<Entity> _playerAvatarImage;
    const GlobalConfig* _config = nullptr;
    int _subscription = -1;
};

} // namespace quellora::velkor
