/*
 * Edits a date in one dialog that is made on first use and then reused for every picker. Open
 * brings the date into range and remembers it twice, as the current date and as the one to return
 * to. Each arrow button goes through Step, which redraws and reports the change under the picker's
 * id; Confirm and Cancel hide the dialog before they answer.
 */
#include "sdk/accounts/ui/date_picker_dialog.h"

#include "engine/scene/entity.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "sdk/accounts/ui/ui_document.h"
#include "sdk/accounts/ui/ui_factory.h"
#include "sdk/accounts/ui/visual_element.h"
#include "sdk/core/native/mobile_date_time_picker.h"
#include "sdk/core/velkor.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

namespace quellora::velkor {
namespace {

Ref<DatePickerDialogPresenter>& Made() {
    static Ref<DatePickerDialogPresenter> made;
    return made;
}

EmptyModel& DialogModel() {
    static EmptyModel model;
    return model;
}

// The current year by UTC, which is the latest year the dialog accepts.
int ThisYear() {
    const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    return static_cast<int>(std::chrono::year_month_day(today).year());
}

std::string PickerText(const CalendarDate& date) {
    return fmt::format("{:04}-{:02}-{:02} 00:00:00", date.year, date.month, date.day);
}

} // namespace

DatePickerDialogPresenter* DatePickerDialogPresenter::Current() { return Made().Get(); }

void DatePickerDialogPresenter::Open(int year, int month, int day, int pickerId) {
    if (!Made()) {
        DatePickerDialogPresenter* dialog = Velkor::Instance().UI().Create<DatePickerDialogPresenter>(&DialogModel());
        // Over the account dialogs that open it.
        dialog->Document()->SetSortingOrder(1);
        Made() = Ref<DatePickerDialogPresenter>(dialog);
    }
    DatePickerDialogPresenter& dialog = *Made();
    // The day waits at 1 because its limit depends on the year and month after clamping: 31, 2,
    // 2023 opens at 28 February.
    CalendarDate date{std::clamp(year, kFirstYear, ThisYear()), std::clamp(month, 1, 12), 1};
    date.day = std::clamp(day, 1, DateText::DaysInMonth(date.year, date.month));
    dialog._date = date;
    dialog._opened = date;
    dialog._pickerId = pickerId;
    dialog.Refresh();
    dialog.SetVisible(true);
}

void DatePickerDialogPresenter::Close() {
    if (Made() && Made()->Visible()) Made()->SetVisible(false);
}

void DatePickerDialogPresenter::OnCreate() {
    panelVE = Query(View(), "Panel");
    Wire("DayUp", 0, 1);
    Wire("DayDown", 0, -1);
    Wire("MonthUp", 1, 1);
    Wire("MonthDown", 1, -1);
    Wire("YearUp", 2, 1);
    Wire("YearDown", 2, -1);
    if (Entity* done = Query(View(), "DoneButton", "Button"))
        done->Get<Button>()->onClick.Add(this, [this] { Confirm(); });
    if (Entity* cancel = Query(View(), "CancelButton", "Button"))
        cancel->Get<Button>()->onClick.Add(this, [this] { Cancel(); });
}

void DatePickerDialogPresenter::Wire(const std::string& name, int part, int by) {
    if (Entity* element = Query(View(), name, "Button")) {
        element->Get<Button>()->onClick.Add(this, [this, part, by] { Step(part, by); });
    }
}

void DatePickerDialogPresenter::Step(int part, int by) {
    CalendarDate date = _date;
    if (part == 0) {
        const int days = DateText::DaysInMonth(date.year, date.month);
        // C++ remainders keep the dividend's sign, so the month's length is added before the last
        // one. From day 1, a step of -1 in a 31-day month gives (0 - 1 + 31) % 31 + 1 = 31. The
        // month is not carried.
        date.day = (date.day - 1 + by % days + days) % days + 1;
    } else if (part == 1) {
        date.month = (date.month - 1 + by % 12 + 12) % 12 + 1;
    } else {
        date.year = std::clamp(date.year + by, kFirstYear, ThisYear());
    }
    // A new month or year may be shorter: 31 January stepped to February 2023 becomes the 28th.
    date.day = std::min(date.day, DateText::DaysInMonth(date.year, date.month));
    // A year already at its limit changes nothing, so no event is sent.
    if (date == _date) return;
    _date = date;
    Refresh();
    MobileDateTimePicker::DateChangedEvent(PickerText(_date), _pickerId);
}

void DatePickerDialogPresenter::Confirm() {
    _log.Debug("clicking done", "Confirm");
    SetVisible(false);
    // The picker may have gone while the dialog was open; the date is then dropped.
    if (MobileDateTimePicker* picker = MobileDateTimePicker::Active(_pickerId)) {
        picker->PickerClosedEvent(PickerText(_date));
    }
}

void DatePickerDialogPresenter::Cancel() {
    _log.Debug("clicking cancel", "Cancel");
    SetVisible(false);
    // The steps were already reported as changes, so the opening date is sent to undo them, before
    // the picker is destroyed.
    MobileDateTimePicker::DateChangedEvent(PickerText(_opened), _pickerId);
    if (MobileDateTimePicker* picker = MobileDateTimePicker::Active(_pickerId)) picker->GetEntity()->Destroy();
}

void DatePickerDialogPresenter::Refresh() {
    const auto set = [this](const char* name, const std::string& text) {
        if (Entity* element = Query(View(), name, "Label")) element->Get<Label>()->SetText(text);
    };
    set("DayValue", fmt::format("{:02}", _date.day));
    set("MonthValue", fmt::format("{:02}", _date.month));
    set("YearValue", fmt::format("{:04}", _date.year));
}

REGISTER_COMPONENT(DatePickerDialogPresenter);

} // namespace quellora::velkor
