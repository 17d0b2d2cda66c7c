#pragma once

#include "sdk/accounts/ui/date_text.h"
#include "sdk/accounts/ui/presenter.h"

#include <string>

namespace quellora::velkor {

/// The desktop's date dialog: a day, a month and a year, each stepped up or down, then Done or Cancel. It stands in
/// for the device's own dialog and answers the open date picker of its id as that one would: every step is a change,
/// Done closes the picker with the date, and Cancel reports the date it opened at as a change and drops the picker.
class DatePickerDialogPresenter final : public Presenter<EmptyModel> {
public:
    static constexpr int kFirstYear = 1900;

    /// Shows the dialog at that date for the picker of that id; made on the SDK's panel on first use.
    static void Open(int year, int month, int day, int pickerId);
    /// Hides it without an answer, as when the screen that opened it goes.
    static void Close();
    static DatePickerDialogPresenter* Current();

    /// Moves the day (0), the month (1) or the year (2) by `by`; the day stays within its month.
    void Step(int part, int by);
    void Confirm();
    void Cancel();
    const CalendarDate& Date() const { return _date; }

private:
    bool CapturesInput() const override { return true; }
    void OnBack() override { Cancel(); }
    void OnCreate() override;
    void Refresh();
    void Wire(const std::string& name, int part, int by);

    VelkorLogger _log{"DatePickerDialogPresenter"};
    CalendarDate _date;
    CalendarDate _opened;
    int _pickerId = 0;
};

} // namespace quellora::velkor
