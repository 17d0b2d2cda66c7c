/*
 * Turns a badge on or off by whether the save slot lists any unread pop-up; it changes only when
 * RefreshNotif is called.
 */
#include "game/ui/tutorials/tutorial_popup_notification_hud.h"

#include "game/save/offline_data_manager.h"

namespace quellora {

REGISTER_COMPONENT(TutorialPopupNotificationHUD);

void TutorialPopupNotificationHUD::Describe(Fields& fields) {
    fields.Required("notificationObject", notificationObject);
}

void TutorialPopupNotificationHUD::RefreshNotif() {
    notificationObject->SetActive(!OfflineDataManager::Instance()->slot.oneTimePopUpNotRead.empty());
}

} // namespace quellora
