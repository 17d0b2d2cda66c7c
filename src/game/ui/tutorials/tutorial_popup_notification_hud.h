#pragma once

#include "engine/scene/component.h"

namespace quellora {

/// The badge that shows while an explanation is unread.
class TutorialPopupNotificationHUD final : public Component {
public:
    void Describe(Fields& fields) override;
    void RefreshNotif();

private:
    Ref<Entity> notificationObject;
};

} // namespace quellora
