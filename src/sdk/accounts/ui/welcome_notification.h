#pragma once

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
