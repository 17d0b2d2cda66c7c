/*
 * Checks form helpers and widgets against real engine entities instead of mocks. The fixture
 * builds a fresh form for each test. The tests then drive the engine components underneath, for
 * example by editing a field or clicking a list entry, and read the outcome back as active flags,
 * style classes, colours, angles and text. Since the form outlives a widget, a second widget over
 * the same entity meets what the first one left there, and two tests rely on that.
 */
#include "../../core/sdk_test.h"
#include "engine/scene/entity.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/label.h"
#include "engine/ui/text_field.h"
#include "sdk/accounts/ui/visual_element.h"
#include "sdk/accounts/ui/widgets.h"

namespace quellora::velkor {
namespace {

// The tests look entities up by these names, so renaming one here breaks the lookups. Spinner and
// ErrCode are siblings of ContinueBtn, and a widget given only the button still has to reach both.
constexpr std::string_view kForm = R"(
name: Form
Rectangle: {size: [400, 300]}
Column: {}
children:
  - {name: EmailTF, use: sdk/widgets/text_field}
  - {name: PasswordTF, use: sdk/widgets/text_field, with: {kind: Password}}
  - {name: CountryDF, use: sdk/widgets/dropdown_field}
  - name: Actions
    children:
      - {name: ContinueBtn, Rectangle: {size: [120, 32]}, Image: {color: teal}, Label: {text: Continue}, Button: {}}
      - {name: Spinner, Rectangle: {size: [32, 32]}}
      - {name: ErrCode, Label: {text: ""}}
)";

class WidgetsTest : public SdkTest {
protected:
    WidgetsTest() : owner(Entity::Create("Owner")) {
        // Holds the canvas only until the template is instantiated under it. The canvas stays
        // reachable as form->Parent(), which the drop-down test searches.
        form = Spawn("{name: Canvas, Canvas: {}}");
        // The content has to be registered under "form" before LoadTemplate can ask for that name.
        AddContent("form", kForm);
        form = Instantiate(LoadTemplate("form").Get(), form);
        Step(1);
    }
    Entity* Find(std::string_view name) const { return Query(form, name); }
    // The found entity is dereferenced unchecked, so the name must exist in kForm.
    TextFieldElement* Field(std::string_view name) const { return Find(name)->Get<TextFieldElement>(); }
    Button* Continue() const { return Find("ContinueBtn")->Get<Button>(); }

    Entity* owner;
    Entity* form = nullptr;
};

TEST_F(WidgetsTest, TheSubmitButtonWaitsForEveryFieldAndChangeTrackingForARealChange) {
    const std::vector<TextFieldElement*> fields = {Field("EmailTF"), Field("PasswordTF")};
    UIUtility::UpdateButtonState(fields, Continue());
    EXPECT_FALSE(Continue()->IsInteractable());
    Field("EmailTF")->SetValue("a@b.c");
    UIUtility::UpdateButtonState(fields, Continue());
    EXPECT_FALSE(Continue()->IsInteractable());
    // A single space counts as filled: the rule is "not empty", with no trimming.
    Field("PasswordTF")->SetValue(" ");
    UIUtility::UpdateButtonState(fields, Continue());
    EXPECT_TRUE(Continue()->IsInteractable());
    Field("EmailTF")->SetValue("");
    UIUtility::UpdateButtonState(fields, Continue());
    EXPECT_FALSE(Continue()->IsInteractable());

    // Tracking: a change enables, changing it back disables; a name that is not there is skipped.
    Find("CountryDF")->Get<DropdownFieldElement>()->Input()->SetOptions({"Indonesia", "Vietnam"});
    // Values are compared with those held at registration, here an empty EmailTF and no chosen
    // country. From now on the button follows changes without further UpdateButtonState calls.
    // "Nickname" is the name that kForm lacks.
    UIUtility::RegisterForMultipleValueChanges(form, {"EmailTF", "Nickname", "CountryDF"}, Continue(), owner);
    Field("EmailTF")->SetValue("x");
    EXPECT_TRUE(Continue()->IsInteractable());
    Field("EmailTF")->SetValue("");
    EXPECT_FALSE(Continue()->IsInteractable());
    Find("CountryDF")->Get<DropdownFieldElement>()->SetValue("Indonesia");
    EXPECT_TRUE(Continue()->IsInteractable());
}

TEST_F(WidgetsTest, AButtonShowsItsSpinnerOrItsErrorAndClearsBoth) {
    ButtonVelkor button(Find("ContinueBtn"));
    ASSERT_TRUE(button.veSpinner());
    EXPECT_TRUE(Query(button.veSpinner(), "", "VisualElement")->Get<Spinner>() ||
                button.veSpinner()->Child(0)->Get<Spinner>());
    EXPECT_TRUE(HasClass(button.veSpinner(), "hide"));
    button.ToggleLoading(true);
    EXPECT_FALSE(Find("ContinueBtn")->IsActiveSelf());
    EXPECT_TRUE(button.veSpinner()->IsActiveSelf());
    // Loading is still on when the error arrives, so the single Clear below has to undo both
    // states.
    button.Error("Try again");
    EXPECT_EQ(button.labelError()->Text(), "Try again");
    EXPECT_TRUE(Find("ErrCode")->IsActiveSelf());
    button.Clear();
    EXPECT_TRUE(Find("ContinueBtn")->IsActiveSelf());
    EXPECT_FALSE(button.veSpinner()->IsActiveSelf());
    EXPECT_FALSE(Find("ErrCode")->IsActiveSelf());
    // A second widget over the same button adds no second spinner.
    ButtonVelkor again(Find("ContinueBtn"));
    EXPECT_EQ(again.veSpinner()->ChildCount(), 1);
}

TEST_F(WidgetsTest, AFieldsErrorGivesWayToTheFocusAndItsTitleToItsOwnLabel) {
    InputFieldVelkor email(Find("EmailTF"), owner);
    int focusIns = 0;
    email.SetFocus([&focusIns] { ++focusIns; }, {});
    // The second call replaces the first callback. If callbacks added up, the one BeginEditing
    // below would count 2 instead of 1.
    email.SetFocus([&focusIns] { ++focusIns; }, {});
    email.Error("Email address is not valid");
    EXPECT_TRUE(HasClass(email.veTextInput(), "velkor-text-input-error"));
    EXPECT_TRUE(email.labelError()->GetEntity()->IsActiveSelf());
    EXPECT_EQ(email.labelTitle()->GetColor(), ColorModule::redError);

    // Focus removes the error as well as adding its own class, and the title goes from redError to
    // white, then to greyInactive once editing ends.
    email.textField()->Input()->BeginEditing();
    EXPECT_EQ(focusIns, 1);
    EXPECT_FALSE(HasClass(email.veTextInput(), "velkor-text-input-error"));
    EXPECT_TRUE(HasClass(email.veTextInput(), "velkor-text-input-focus"));
    EXPECT_FALSE(email.labelError()->GetEntity()->IsActiveSelf());
    EXPECT_EQ(email.labelTitle()->GetColor(), ColorModule::white);
    email.textField()->Input()->EndEditing();
    EXPECT_FALSE(HasClass(email.veTextInput(), "velkor-text-input-focus"));
    EXPECT_EQ(email.labelTitle()->GetColor(), ColorModule::greyInactive);

    // One of the two labels is active at a time: the title above a filled field, the field's own
    // label inside an empty one.
    email.textField()->SetValue("a");
    email.AdjustLabel();
    EXPECT_FALSE(email.textField()->OwnLabel()->GetEntity()->IsActiveSelf());
    EXPECT_TRUE(email.labelTitle()->GetEntity()->IsActiveSelf());
    email.textField()->SetValue("");
    email.AdjustLabel();
    EXPECT_TRUE(email.textField()->OwnLabel()->GetEntity()->IsActiveSelf());
    EXPECT_FALSE(email.labelTitle()->GetEntity()->IsActiveSelf());

    // A new widget over the field clears it.
    email.textField()->SetValue("kept?");
    InputFieldVelkor again(Find("EmailTF"), owner);
    EXPECT_EQ(again.text(), "");
}

TEST_F(WidgetsTest, AChoiceHidesTheDropDownsOwnLabelForGood) {
    DropdownVelkor country(Find("CountryDF"), owner);
    EXPECT_EQ(country.veBorder()->Name(), "Box");
    country.SetupList({"Indonesia", "Vietnam"});
    EXPECT_EQ(country.value(), "");
    // The player picks the entry that the closed list already showed: that is a choice as well.
    Dropdown* list = country.dropdownField()->Input();
    list->Open();
    Step(1);
    Button* first = nullptr;
    // The search starts at the canvas, so it also covers entries placed outside the form. The
    // drop-down's own entity is skipped because its caption can show "Indonesia" too. There is no
    // break, so the last match would win.
    for (Entity* element : QueryAll(form->Parent(), "", "Button")) {
        const Label* text = element->GetInChildren<Label>();
        if (element != list->GetEntity() && text && text->Text() == "Indonesia") first = element->Get<Button>();
    }
    ASSERT_NE(first, nullptr);
    first->Click();
    Step(1);
    EXPECT_EQ(country.value(), "Indonesia");
    EXPECT_FALSE(country.dropdownField()->OwnLabel()->GetEntity()->IsActiveSelf());
    EXPECT_TRUE(country.labelTitle()->GetEntity()->IsActiveSelf());
    country.Error("Choose one");
    EXPECT_TRUE(HasClass(country.veBorder(), "velkor-text-input-error"));
    country.Reset();
    EXPECT_FALSE(HasClass(country.veBorder(), "velkor-text-input-error"));
    // Unlike an emptied text field, a reset drop-down does not bring its own label back.
    EXPECT_FALSE(country.dropdownField()->OwnLabel()->GetEntity()->IsActiveSelf());
}

TEST_F(WidgetsTest, ASpinnerTurnsAnEighthEveryTenthOfASecondAlsoWhenTheGameStandsStill) {
    Spinner* spinner = Spinner::Create(form, 30, 30);
    std::vector<float> angles;
    for (int step = 0; step < 8; ++step) {
        spinner->RotateStep();
        angles.push_back(spinner->Angle());
    }
    // Eight steps of 45 make 360, which wraps to 0. Multiples of 45 are exact in a float, so
    // comparing with == holds.
    EXPECT_EQ(angles, (std::vector<float>{45, 90, 135, 180, 225, 270, 315, 0}));
    spinner->StopRotation();
    RunFor(0.5f);
    EXPECT_EQ(spinner->Angle(), 0);
    spinner->StartRotation();
    // Steps fall at 0.1, 0.2 and 0.3 seconds, giving 3 * 45 = 135. Stopping halfway to the fourth
    // leaves room for frame rounding, and a step taken at once on start would give 180.
    RunFor(0.35f);
    EXPECT_EQ(spinner->Angle(), 135);
}

} // namespace
} // namespace quellora::velkor
