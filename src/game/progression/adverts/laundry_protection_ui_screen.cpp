/*
 * Switches off the day's random events in return for a rewarded advert, and shows one of two sets
 * of entities to tell whether the protection is on. The screen keeps no flag for this: the state
 * is only in which entities are active.
 */
#include "game/core/audio/audio_manager.h"
#include "game/core/clock/day_night_manager.h"
#include "game/events/incidents/event_manager.h"
#include "game/progression/adverts/tovanel_ads_manager.h"
#include "game/ui/screens/ui_screen.h"

namespace quellora {

/// Trades an advert for a day without random events. It lies over whatever opened it, and closes itself.
class LaundryProtectionUIScreen final : public UIScreen {
public:
    void Describe(Fields& fields) override {
        UIScreen::Describe(fields);
        fields.Required("protectionActive", protectionActive);
        fields.Required("protectionInactive", protectionInactive);
        fields.Operation("OnClickWatchAdLaundryProtection",
                         &LaundryProtectionUIScreen::OnClickWatchAdLaundryProtection);
    }

    void CloseUI() override { CloseMenu(); }

    void OnClickWatchAdLaundryProtection() {
        TovanelAdsManager::Instance()->ShowRewarded(this, [this] {
            if (auto* incidents = events::EventManager::Existing()) incidents->DeactivateEventForTheDay();
            SetStateProtection(true);
            AudioManager::Instance()->PlaySFX("Upgrade");
        });
    }

private:
    void OnStart() override {
        SetStateProtection(false);
        // The protection lasts for one day, so the display has to go back when the next one
        // starts.
        DayNightManager::Instance()->OnDayStartEvent.Add(this, [this] { SetStateProtection(false); });
    }

    // The two lists get opposite states. An entity in both would follow protectionInactive, which
    // is set last.
    void SetStateProtection(bool state) {
        for (Entity* shown : protectionActive) shown->SetActive(state);
        for (Entity* shown : protectionInactive) shown->SetActive(!state);
    }

    std::vector<Ref<Entity>> protectionActive;
    std::vector<Ref<Entity>> protectionInactive;
};

REGISTER_COMPONENT(LaundryProtectionUIScreen);

} // namespace quellora
