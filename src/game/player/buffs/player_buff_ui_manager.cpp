/*
 * Shows a running buff as an icon with a countdown. The manager picks the icon by buff type, and
 * the icon then follows the buff through its timer and end events until it is deactivated.
 */
#include "game/player/buffs/player_buff_ui_manager.h"

#include "engine/ui/label.h"

namespace quellora {

REGISTER_COMPONENT(PlayerBuffUIIcon);
REGISTER_COMPONENT(PlayerBuffUIManager);

void PlayerBuffUIIcon::Describe(Fields& fields) {
    fields.Required("type", type);
    fields.Required("timerText", timerText);
}

void PlayerBuffUIIcon::Activate(PlayerBuffBaseClass* buff) {
    // A buff that starts over must not be followed twice.
    Deactivate();
    SetActive(true);
    buffClass = buff;
    // Writes the time at once, so the icon doesn't show stale text until the first timer event.
    UpdateUI(buff->timer);
    buff->OnTimerUpdate.Add(this, &PlayerBuffUIIcon::UpdateUI);
    buff->OnBuffDeactivate.Add(this, &PlayerBuffUIIcon::Deactivate);
}

void PlayerBuffUIIcon::UpdateUI(float timer) {
    // Rounds down and stops at zero: 75.9 shows as 01:15, and a negative timer as 00:00.
    const int seconds = std::max(0, FloorToInt(timer));
    timerText->SetText(fmt::format("{:02}:{:02}", seconds / 60, seconds % 60));
}

void PlayerBuffUIIcon::Deactivate() {
    if (buffClass) {
        buffClass->OnTimerUpdate.Remove(this);
        buffClass->OnBuffDeactivate.Remove(this);
    }
    buffClass = nullptr;
    SetActive(false);
}

void PlayerBuffUIManager::OnStart() {
    for (PlayerBuffUIIcon* icon : icons) icon->Deactivate();
}

void PlayerBuffUIManager::ActivateIcon(PlayerBuffTypeEnum type, PlayerBuffBaseClass* buffClass) {
    // Only the first icon of the type is used; without a match nothing happens.
    for (PlayerBuffUIIcon* icon : icons) {
        if (icon->type == type) return icon->Activate(buffClass);
    }
}

} // namespace quellora
