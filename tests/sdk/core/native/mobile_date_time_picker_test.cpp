/*
 * Checks the life of a date dialog, from the call that shows it to the events that report a change
 * or a close. Creating a dialog runs a show action shared by the whole class and makes an entity
 * whose name carries the id; later events find their dialog through that id. The fixture records
 * what was shown in place of a real dialog.
 */
#include "engine/scene/entity.h"
#include "engine/scene/scene.h"
#include "sdk/core/native/mobile_date_time_picker.h"
#include "support/engine_test.h"

namespace quellora::velkor {
namespace {

class MobileDateTimePickerTest : public EngineTest {
protected:
    MobileDateTimePickerTest() {
        MobileDateTimePicker::SetShowDatePickerAction([this](int year, int month, int day, int id) {
            shown.push_back({year, month, day, id});
        });
    }
    // The action belongs to the class and captures this fixture, so it must be cleared before the
    // fixture's members are gone.
    ~MobileDateTimePickerTest() override { MobileDateTimePicker::SetShowDatePickerAction({}); }

    std::vector<std::array<int, 4>> shown;
};

TEST_F(MobileDateTimePickerTest, ANewDialogOfAnIdReplacesTheOldOneAndOnlyItsCallbacksRun) {
    std::vector<std::string> calls;
    // Each callback notes its label and the day, so "second change 9" names both the dialog that
    // answered and the date it parsed.
    const auto record = [&calls](std::string what) {
        return [&calls, what](PickerDateTime date) { calls.push_back(what + std::to_string(date.day)); };
    };
    MobileDateTimePicker* first =
        MobileDateTimePicker::CreateDate(1, 1990, 5, 17, record("first change "), record("first close "));
    MobileDateTimePicker* second =
        MobileDateTimePicker::CreateDate(1, 2001, 2, 3, record("second change "), record("second close "));
    EXPECT_EQ(shown, (std::vector<std::array<int, 4>>{{1990, 5, 17, 1}, {2001, 2, 3, 1}}));
    EXPECT_EQ(second->GetEntity()->Name(), "MobileDateTimePicker_1");
    EXPECT_EQ(MobileDateTimePicker::Active(1), second);
    // Both dialogs use the same entity name. After one frame the lookup by name must find the
    // second one.
    Step();
    EXPECT_EQ(FindEntity("MobileDateTimePicker_1"), second->GetEntity());
    (void)first;

    MobileDateTimePicker::DateChangedEvent("2001-02-09 00:00:00", 1);
    // A text of another form is a format error: no callback, and the dialog stays.
    EXPECT_THROW(second->PickerClosedEvent("2001-02-10"), std::invalid_argument);
    // This text has the right form but names a day that does not exist, and is refused in the same
    // way.
    EXPECT_THROW(second->PickerClosedEvent("2001-02-30 00:00:00"), std::invalid_argument);
    EXPECT_EQ(MobileDateTimePicker::Active(1), second);
    second->PickerClosedEvent("2001-02-10 08:30:00");
    EXPECT_EQ(calls, (std::vector<std::string>{"second change 9", "second close 10"}));
    // The id is free as soon as the close returns, while the entity is checked only after another
    // frame.
    EXPECT_EQ(MobileDateTimePicker::Active(1), nullptr);
    Step();
    EXPECT_EQ(FindEntity("MobileDateTimePicker_1"), nullptr);
    EXPECT_EQ(MobileDateTimePicker::ParseTime("2024-02-29 23:59:59"), (PickerDateTime{2024, 2, 29, 23, 59, 59}));
}

TEST_F(MobileDateTimePickerTest, APickerWhoseNameHoldsNoSingleNumberIgnoresTheClose) {
    bool closed = false;
    MobileDateTimePicker::CreateDate(2, 2000, 1, 1, {}, [&closed](PickerDateTime) { closed = true; });
    // One name has no number after the underscore, one has a second underscore and one has none.
    // The middle one ends in the id of the open dialog and still must not close it.
    for (const char* name : {"MobileDateTimePicker_x", "Mobile_DateTimePicker_2", "MobileDateTimePicker"}) {
        MobileDateTimePicker* stray = Entity::Create(name)->Add<MobileDateTimePicker>();
        EXPECT_NO_THROW(stray->PickerClosedEvent("2000-01-05 00:00:00")) << name;
    }
    EXPECT_FALSE(closed);
    EXPECT_NE(MobileDateTimePicker::Active(2), nullptr);
}

} // namespace
} // namespace quellora::velkor
