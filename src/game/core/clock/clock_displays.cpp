/*
 * Keeps clock widgets in step with the game's clock. The shared base waits for the game to be
 * ready, subscribes to the clock's time and day events, and paints once straight away; the
 * displays supply ShowTime, ShowDay and, where needed, more subscriptions. Disabling a widget
 * drops its listeners, and enabling it again repeats the sequence.
 */
#include "game/core/clock/day_night_manager.h"
#include "game/core/game_manager.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/progression/records/laundry_stat_tracking_system.h"
#include "game/ui/localization/language_library_manager.h"
#include "game/ui/localization/language_text.h"

namespace quellora {

/// Something that shows the game's clock for as long as it is enabled.
class ClockDisplay : public Component {
protected:
    virtual void ShowTime(const DayNightManager& clock) = 0;
    virtual void ShowDay(const DayNightManager&) {}

    // Either event repaints both the time and the day. The call at the end fills the widget at
    // once, since the next event may be a while off: by day the clock can be stopped.
    virtual void Init() {
        DayNightManager* clock = DayNightManager::Instance();
        const auto show = [this, clock] {
            ShowTime(*clock);
            ShowDay(*clock);
        };
        clock->timeChanged.Add(this, show);
        clock->OnChangeDay.Add(this, show);
        show();
    }

    void OnEnable() override {
        if (!GameManager::HasInstance()) return;
        GameManager::WaitUntilInitialize(this, [this] {
            // The game may become ready after the widget was disabled, and then nothing may be
            // subscribed. OnDisable is called first so that enabling twice during the wait does
            // not leave two subscriptions; being virtual, it also clears what a derived display
            // added.
            if (!IsActiveAndEnabled()) return;
            OnDisable();
            Init();
        });
    }

    void OnDisable() override {
        if (auto* clock = DayNightManager::Existing()) {
            clock->timeChanged.Remove(this);
            clock->OnChangeDay.Remove(this);
        }
    }
};

/// The HUD's clock, with the weekday. At night it does not tell the hour.
class TimeUI final : public ClockDisplay {
public:
    void Describe(Fields& fields) override {
        fields.Required("timeText", timeText);
        fields.Required("dayText", dayText);
    }

private:
    void ShowTime(const DayNightManager& clock) override {
        if (!clock.IsNight()) return timeText->SetLiteral(clock.GetTimeString());
        std::string night;
        // Only the result matters here: it tells whether the language has the night text, and the
        // English literal stands in when it does not.
        if (LanguageLibraryManager::GetText(kNightTextID, night)) return timeText->SetStringID(kNightTextID);
        timeText->SetLiteral("NIGHT");
    }

    static constexpr const char* kNightTextID = "ui-time-display-night-time";

    void ShowDay(const DayNightManager& clock) override {
        // The weekday's enumerator name, such as MONDAY, serves as the text id, so renaming one
        // breaks the lookup.
        dayText->SetStringID(std::string(EnumName(clock.GetDayID())));
    }

    Ref<LanguageText> timeText;
    Ref<LanguageText> dayText;
};

/// A digital clock with the day's number and whether the shop is open. Every part is optional.
class TimeDisplay final : public ClockDisplay {
public:
    void Describe(Fields& fields) override {
        fields.Value("text", text);
        fields.Value("dayText", dayText);
        fields.Value("laundryShiftStateText", laundryShiftStateText);
        fields.Value("warningClosePanel", warningClosePanel);
        fields.Value("warningCloseText", warningCloseText);
        fields.Value("readDailyReportNoticePanel", readDailyReportNoticePanel);
    }

private:
    void Init() override {
        ClockDisplay::Init();
        LaundryManager* shop = LaundryManager::Existing();
        // With no shop in the scene the status text and the panels keep their authored state.
        if (!shop) return;
        shop->OnShiftStateChanged.Add(this, &TimeDisplay::UpdateShiftStateDisplay);
        UpdateShiftStateDisplay(shop->ShiftState());
    }

    void OnDisable() override {
        ClockDisplay::OnDisable();
        if (auto* shop = LaundryManager::Existing()) shop->OnShiftStateChanged.Remove(this);
    }

    void ShowTime(const DayNightManager& clock) override {
        if (text) text->SetText(clock.GetTimeString());
    }

    void ShowDay(const DayNightManager&) override {
        if (!dayText) return;
        const int day = LaundryStatTrackingSystem::Instance()->CurrentDay();
        dayText->SetStringIDText("day-text", {{"{value}", std::to_string(day)}});
    }

    void UpdateShiftStateDisplay(LaundryShiftStateEnum newState) {
        using enum LaundryShiftStateEnum;
        if (newState == NotStarted) {
            ShowStatus("laundry-status-text-not-open", {0.5f, 0.5f, 0.5f});
        } else if (newState == Finished) {
            ShowStatus("laundry-status-text-close", {1, 0, 0});
        } else {
            // InProgressCloseToFinish lands here too: the shop still counts as open in its last
            // hour, and only the warning panels differ.
            ShowStatus("laundry-status-text-open", Color::White());
        }

        // Closing time is when night begins, turned into whole minutes first: 20.5 hours gives
        // 1230, shown as 20:30.
        const int minutes = FloorToInt(DayNightManager::Instance()->nightStartsDayEnds * 60);
        const std::string closingTime = fmt::format("{:02}:{:02}", minutes / 60, minutes % 60);
        for (Entity* panel : warningClosePanel) panel->SetActive(newState == InProgressCloseToFinish);
        for (LanguageText* warning : warningCloseText)
            warning->SetStringIDText("laundry-warning-status", {{"{value}", closingTime}});
        for (Entity* panel : readDailyReportNoticePanel) panel->SetActive(newState == Finished);
    }

    void ShowStatus(std::string stringID, Color color) {
        if (!laundryShiftStateText) return;
        laundryShiftStateText->SetStringID(std::move(stringID));
        laundryShiftStateText->SetColor(color);
    }

    Ref<Label> text;
    Ref<LanguageText> dayText;
    Ref<LanguageText> laundryShiftStateText;
    std::vector<Ref<Entity>> warningClosePanel;
    std::vector<Ref<LanguageText>> warningCloseText;
    std::vector<Ref<Entity>> readDailyReportNoticePanel;
};

/// A dial whose one hand goes round once a day.
class TimeAnalogClockDisplay final : public ClockDisplay {
public:
    void Describe(Fields& fields) override {
        fields.Required("hourHand", hourHand);
        fields.Value("midnightHourHandRot", midnightHourHandRot);
    }

private:
    void ShowTime(const DayNightManager& clock) override {
        // 15 degrees an hour, subtracted from the midnight angle: with that at 0, hour 6 gives -90
        // and hour 18 gives -270.
        hourHand->SetLocalEuler({0, 0, midnightHourHandRot - clock.timeOfDay * (360 / 24)});
    }

    Ref<Entity> hourHand;
    float midnightHourHandRot = 0;
};

REGISTER_COMPONENT(TimeUI);
REGISTER_COMPONENT(TimeDisplay);
REGISTER_COMPONENT(TimeAnalogClockDisplay);

} // namespace quellora
