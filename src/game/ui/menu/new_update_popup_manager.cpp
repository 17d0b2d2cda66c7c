/*
 * Decides whether the patch-notes badge shows, by looking for the running version's first two
 * parts in the slot's list of versions already read.
 */
#include "game/ui/menu/new_update_popup_manager.h"

#include "engine/base/strings.h"
#include "engine/platform/device_info.h"
#include "game/core/collections.h"
#include "game/save/offline_data_manager.h"

namespace quellora {

REGISTER_COMPONENT(NewUpdatePopupManager);

std::string NewUpdatePopupManager::GetJoinedCurrVer() {
    std::vector<std::string> parts = Split(Service<DeviceInfo>().version, ".");
    // Version 1.4.3 gives the same key as 1.4.2, so a patch release does not bring the badge back.
    // A version of one part stays as it is.
    if (parts.size() > 2) parts.resize(2);
    return Join(parts, ".");
}

void NewUpdatePopupManager::Describe(Fields& fields) {
    fields.Required("redIndicator", redIndicator);
    fields.Operation("OnClickOpenPatchNotes", &NewUpdatePopupManager::OnClickOpenPatchNotes);
}

bool NewUpdatePopupManager::Initialize() {
    const bool isUnread = !Contains(OfflineDataManager::Instance()->slot.newUpdatePopupList, GetJoinedCurrVer());
    redIndicator->SetActive(entity->IsActive() && isUnread);
    return redIndicator->IsActiveSelf();
}

void NewUpdatePopupManager::OnClickOpenPatchNotes() {
    // Only changes the slot in memory; it lasts once the slot is next saved.
    AddOnce(OfflineDataManager::Instance()->slot.newUpdatePopupList, GetJoinedCurrVer());
    redIndicator->SetActive(false);
}

} // namespace quellora
