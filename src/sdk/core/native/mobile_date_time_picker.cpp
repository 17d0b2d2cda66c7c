#include "sdk/core/native/mobile_date_time_picker.h"

#include "engine/scene/entity.h"

#include <fmt/format.h>

#include <stdexcept>

namespace quellora::velkor {
namespace {

/// The digits of text[start, start + count), or a format error.
int Digits(const std::string& text, std::size_t start, std::size_t count) {
    int value = 0;
    for (std::size_t i = start; i < start + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            throw std::invalid_argument("the time is not of yyyy-MM-dd HH:mm:ss: " + text);
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

} // namespace

std::map<int, Ref<MobileDateTimePicker>>& MobileDateTimePicker::ActivePickers() {
    static std::map<int, Ref<MobileDateTimePicker>> pickers;
    return pickers;
}

std::function<void(int, int, int, int)>& MobileDateTimePicker::ShowAction() {
    static std::function<void(int, int, int, int)> action;
    return action;
}

void MobileDateTimePicker::SetShowDatePickerAction(std::function<void(int, int, int, int)> action) {
    ShowAction() = std::move(action);
}

MobileDateTimePicker* MobileDateTimePicker::Active(int id) {
    const auto found = ActivePickers().find(id);
    return found == ActivePickers().end() ? nullptr : found->second.Get();
}

MobileDateTimePicker* MobileDateTimePicker::CreateDate(int id, int year, int month, int day, Callback onChange,
                                                       Callback onClose) {
    Entity* holder = Entity::Create(fmt::format("MobileDateTimePicker_{}", id));
    MobileDateTimePicker* picker = holder->Add<MobileDateTimePicker>();
    picker->OnDateChanged = std::move(onChange);
    picker->OnPickerClosed = std::move(onClose);
    std::map<int, Ref<MobileDateTimePicker>>& pickers = ActivePickers();
    if (const auto open = pickers.find(id); open != pickers.end()) {
        const Ref<MobileDateTimePicker> replaced = open->second;
        pickers.erase(open);
        if (replaced) replaced->GetEntity()->Destroy();
    }
    pickers[id] = Ref<MobileDateTimePicker>(picker);
    if (ShowAction()) ShowAction()(year, month, day, id);
    return picker;
}

PickerDateTime MobileDateTimePicker::ParseTime(const std::string& time) {
    // yyyy-MM-dd HH:mm:ss, nothing more and nothing less.
    if (time.size() != 19 || time[4] != '-' || time[7] != '-' || time[10] != ' ' || time[13] != ':' ||
        time[16] != ':') {
        throw std::invalid_argument("the time is not of yyyy-MM-dd HH:mm:ss: " + time);
    }
    PickerDateTime parsed{Digits(time, 0, 4),  Digits(time, 5, 2),  Digits(time, 8, 2),
                          Digits(time, 11, 2), Digits(time, 14, 2), Digits(time, 17, 2)};
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (parsed.year % 4 == 0 && parsed.year % 100 != 0) || parsed.year % 400 == 0;
    const bool valid = parsed.year >= 1 && parsed.month >= 1 && parsed.month <= 12 && parsed.day >= 1 &&
                       parsed.day <= kDays[parsed.month - 1] && (parsed.month != 2 || parsed.day <= 28 || leap) &&
                       parsed.hour <= 23 && parsed.minute <= 59 && parsed.second <= 59;
    if (!valid) throw std::invalid_argument("the time is not a date of the calendar: " + time);
    return parsed;
}

void MobileDateTimePicker::PickerClosedEvent(const std::string& time) {
    const std::string& name = GetEntity()->Name();
    const std::size_t split = name.find('_');
    if (split == std::string::npos || name.find('_', split + 1) != std::string::npos) return;
    const std::string number = name.substr(split + 1);
    if (number.empty() || number.size() > 9 || number.find_first_not_of("0123456789") != std::string::npos) return;
    const int id = std::stoi(number);
    MobileDateTimePicker* registered = Active(id);
    if (!registered) return;
    const PickerDateTime date = ParseTime(time);
    if (registered->OnPickerClosed) registered->OnPickerClosed(date);
    ActivePickers().erase(id);
    registered->GetEntity()->Destroy();
}

void MobileDateTimePicker::DateChangedEvent(const std::string& time, int id) {
    MobileDateTimePicker* registered = Active(id);
    if (!registered) return;
    const PickerDateTime date = ParseTime(time);
    if (registered->OnDateChanged) registered->OnDateChanged(date);
}

void MobileDateTimePicker::OnDestroy() {
    // A picker that goes with its scene leaves no entry behind.
    for (auto entry = ActivePickers().begin(); entry != ActivePickers().end(); ++entry) {
        if (entry->second.Get() == this) {
            ActivePickers().erase(entry);
            break;
        }
    }
}

REGISTER_COMPONENT(MobileDateTimePicker);

} // namespace quellora::velkor
