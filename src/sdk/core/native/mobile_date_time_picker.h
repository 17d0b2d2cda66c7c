#pragma once

#include "engine/scene/component.h"

#include <functional>
#include <map>
#include <string>

namespace quellora::velkor {

/// A date and time as the native date dialog hands it over.
struct PickerDateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool operator==(const PickerDateTime&) const = default;
};

/// The engine's half of the native date dialog: one per open dialog, on a scene object named after its id, which the
/// native side addresses when the dialog closes.
class MobileDateTimePicker final : public Component {
public:
    using Callback = std::function<void(PickerDateTime)>;

    /// Replaces the open dialog of the same id, whose callbacks then never run, and asks for the dialog to be shown.
    static MobileDateTimePicker* CreateDate(int id, int year, int month, int day, Callback onChange, Callback onClose);
    /// What shows the native dialog: (year, month, day, id).
    static void SetShowDatePickerAction(std::function<void(int, int, int, int)> action);
    /// Hands a changed date to the open dialog of that id. Text not of `formatDate` raises a format error.
    static void DateChangedEvent(const std::string& time, int id);
    /// Reads text of `formatDate`; anything else raises a format error.
    static PickerDateTime ParseTime(const std::string& time);
    /// The open dialog of that id, or null.
    static MobileDateTimePicker* Active(int id);

    void Describe(Fields&) override {}
    /// The native side closed this dialog with the date. Text not of `formatDate` raises a format error, and the
    /// dialog stays open.
    void PickerClosedEvent(const std::string& time);

    Callback OnDateChanged;
    Callback OnPickerClosed;
    const std::string formatDate = "yyyy-MM-dd HH:mm:ss";

private:
    void OnDestroy() override;

    static std::map<int, Ref<MobileDateTimePicker>>& ActivePickers();
    static std::function<void(int, int, int, int)>& ShowAction();
};

} // namespace quellora::velkor
