/*
 * Wraps elements of the dialogs in small value types that find their parts by name and switch
 * style classes on them, next to a self-turning spinner and some form helpers. The wrappers hold
 * references, so copies act on the same screen parts, and the listeners rely on that by capturing
 * a copy. Error lines, titles, action buttons and their spinner boxes are shown and hidden through
 * one shared class. Build a wrapper before showing errors, since its constructor resets the look.
 */
#include "sdk/accounts/ui/widgets.h"

#include "engine/scene/entity.h"
#include "engine/timing/clock.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rectangle.h"
#include "engine/ui/text_field.h"
#include "sdk/accounts/ui/visual_element.h"
#include "sdk/core/velkor_locale.h"

#include <algorithm>

namespace quellora::velkor {
namespace {

// ResetIfShowing reads this class back to learn whether an error is on show, so an error line must
// not be hidden by other means.
constexpr const char* kHide = "hide";
constexpr const char* kInputError = "velkor-text-input-error";
constexpr const char* kInputFocus = "velkor-text-input-focus";

/// A label named so among the element's descendants, not the element itself.
Entity* InnerLabel(Entity* element, std::string_view name) {
    // Searching from the children leaves the element itself out. A null element gives an empty
    // list, and the first match in child order wins.
    for (Entity* child : element ? element->Children() : std::vector<Entity*>{}) {
        if (Entity* found = Query(child, name, "Label")) return found;
    }
    return nullptr;
}

Label* LabelOf(const Ref<Entity>& element) { return element ? element->Get<Label>() : nullptr; }

} // namespace

Spinner* Spinner::Create(Entity* parent, float width, float height) {
    Entity* element = Entity::Create("Spinner", parent);
    Rectangle& rectangle = Rectangle::Of(element);
    // Both sizes must be positive: 30 by 0 is stretched to the parent just like 0 by 0.
    if (width > 0 && height > 0) {
        rectangle.SetSize({width, height});
    } else {
        rectangle.SetAnchors({0, 0}, {1, 1});
    }
    auto* spinner = element->Add<Spinner>();
    spinner->Initialize();
    return spinner;
}

void Spinner::Initialize() {
    GetEntity()->SetName("Spinner");
    Image* image = GetEntity()->GetOrAdd<Image>();
    image->SetSprite(Sprite("sdk/Spinner"));
    StartRotation();
}

// Starts a full interval afresh but keeps the angle, so a spinner stopped at 90 degrees goes on to
// 135.
void Spinner::StartRotation() {
    StopRotation();
    _scheduledRotation = true;
    _sinceStep = 0;
}

void Spinner::StopRotation() { _scheduledRotation = false; }

void Spinner::RotateStep() {
    // Whole degrees wrap at a full turn: 315 + 45 = 360 becomes 0. Eight steps make a turn, which
    // takes 0.8 seconds.
    _currentAngle = static_cast<float>((static_cast<int>(_currentAngle) + 45) % 360);
    // Turning clockwise on the screen.
    GetEntity()->SetLocalEuler({0, 0, -_currentAngle});
}

void Spinner::OnUpdate() {
    if (!_scheduledRotation) return;
    // Real time, so that it turns while the game stands still.
    _sinceStep += Time().RealDelta();
    // A long frame is made up for: 0.35 seconds give three steps and leave 0.05. The small
    // tolerance lets a sum that rounding left just short of the interval count as full.
    while (_sinceStep >= StepInterval - 1e-6) {
        _sinceStep -= StepInterval;
        RotateStep();
    }
}
// The game has a spinner of its own, so content names this one by the SDK's prefix.
[[maybe_unused]] static const bool registeredVelkorSpinner = ::quellora::RegisterType<Spinner>("VelkorSpinner");
[[maybe_unused]] static const bool registeredHooksVelkorSpinner =
    ::quellora::RegisterPhysicsHooks(typeid(Spinner), ::quellora::OverriddenPhysicsHooks<Spinner>());

ButtonVelkor::ButtonVelkor(Entity* button) : _element(button) {
    Entity* parent = button ? button->Parent() : nullptr;
    if (parent) {
        _error = InnerLabel(parent, "ErrCode");
        for (Entity* child : parent->Children()) {
            if (Entity* found = Query(child, "Spinner")) {
                _spinner = found;
                break;
            }
        }
    }
    // A box that already has a child, or is itself a spinner, is left as it is, so wrapping the
    // same button again adds no second spinner.
    if (_spinner && _spinner->ChildCount() == 0 && !_spinner->Get<Spinner>()) Spinner::Create(_spinner.Get(), 30, 30);
    Clear();
}

Button* ButtonVelkor::button() const { return _element ? _element->Get<Button>() : nullptr; }

Label* ButtonVelkor::labelError() const { return LabelOf(_error); }

void ButtonVelkor::Clear() {
    if (_error) AddClass(_error.Get(), kHide);
    ToggleLoading(false);
}

// Button and spinner trade places, with the hiding class on one of them at a time. The error line
// is left alone; Clear hides it.
void ButtonVelkor::ToggleLoading(bool isLoading) {
    if (isLoading) {
        AddClass(_element.Get(), kHide);
        RemoveClass(_spinner.Get(), kHide);
    } else {
        RemoveClass(_element.Get(), kHide);
        AddClass(_spinner.Get(), kHide);
    }
}

// Does not end the loading state: the caller brings the button back with ToggleLoading(false).
void ButtonVelkor::Error(const std::string& strMessage) {
    if (Label* label = labelError()) label->SetText(strMessage);
    RemoveClass(_error.Get(), kHide);
}

// Wrapping a field empties it through Clear, so text to be shown in advance is set afterwards.
InputFieldVelkor::InputFieldVelkor(Entity* textField, const Object* owner)
    : _field(textField ? textField->Get<TextFieldElement>() : nullptr), _owner(owner) {
    if (_field && _field->Input()) _box = _field->Input()->GetEntity();
    _title = InnerLabel(textField, "title");
    _error = InnerLabel(textField, "error");
    // The desktop has no text line over an on-screen keyboard to turn off.
    Clear();
}

Label* InputFieldVelkor::labelTitle() const { return LabelOf(_title); }
Label* InputFieldVelkor::labelError() const { return LabelOf(_error); }
std::string InputFieldVelkor::text() const { return _field ? _field->Value() : ""; }

void InputFieldVelkor::Clear() {
    if (_field) _field->SetValue("");
    Reset();
}

// Takes away the error look and keeps the text. The title turns grey even in a focused field, so
// OnFocusIn and ResetIfShowing paint it white afterwards.
void InputFieldVelkor::Reset() {
    RemoveClass(_box.Get(), kInputError);
    AddClass(_error.Get(), kHide);
    SetTitleColor(ColorModule::greyInactive);
}

void InputFieldVelkor::SetFocus(std::function<void()> onFocusIn, std::function<void()> onFocusOut) {
    TextField* input = _field ? _field->Input() : nullptr;
    if (!input) return;
    // The callbacks are shared with the listeners, so a newer widget over the field takes them over.
    _onFocusIn = std::make_shared<std::function<void()>>(std::move(onFocusIn));
    _onFocusOut = std::make_shared<std::function<void()>>(std::move(onFocusOut));
    // Removing first keeps one pair of listeners for an owner, however often a dialog wraps the
    // field.
    input->onBeginEdit.Remove(_owner);
    input->onEndEdit.Remove(_owner);
    // Copied after the callbacks are set, or the listeners would carry the old ones. The copy also
    // lets them outlive this wrapper.
    InputFieldVelkor self = *this;
    input->onBeginEdit.Add(_owner, [self]() mutable { self.OnFocusIn(); });
    input->onEndEdit.Add(_owner, [self]() mutable { self.OnFocusOut(); });
}

// Reset comes before the focus colours because it paints the title grey. Since the callback runs
// first, an error it raises is cleared again here.
void InputFieldVelkor::OnFocusIn() {
    if (_onFocusIn && *_onFocusIn) (*_onFocusIn)();
    Reset();
    AddClass(_box.Get(), kInputFocus);
    SetTitleColor(ColorModule::white);
}

// Does not call Reset, so an error raised by the callback keeps its line and its box class.
void InputFieldVelkor::OnFocusOut() {
    if (_onFocusOut && *_onFocusOut) (*_onFocusOut)();
    RemoveClass(_box.Get(), kInputFocus);
    SetTitleColor(ColorModule::greyInactive);
}

void InputFieldVelkor::Error(const std::string& strMessage) {
    if (Label* label = labelError()) label->SetText(strMessage);
    AddClass(_box.Get(), kInputError);
    RemoveClass(_error.Get(), kHide);
    SetTitleColor(ColorModule::redError);
}

void InputFieldVelkor::ResetIfShowing(const std::string& strMessage) {
    const Label* label = labelError();
    // A hidden line still holds its last text, so the class is checked as well as the message.
    if (!label || HasClass(_error.Get(), kHide) || label->Text() != strMessage) return;
    Reset();
    if (_field && _field->Input() && _field->Input()->IsEditing()) SetTitleColor(ColorModule::white);
}

void InputFieldVelkor::AdjustLabel() {
    const bool empty = text().empty();
    if (Label* own = _field ? _field->OwnLabel() : nullptr) own->GetEntity()->SetActive(empty);
    ToggleTitle(!empty);
}

void InputFieldVelkor::ToggleTitle(bool isShow) {
    if (isShow) {
        RemoveClass(_title.Get(), kHide);
    } else {
        AddClass(_title.Get(), kHide);
    }
}

void InputFieldVelkor::SetTitleColor(Color color) {
    if (Label* title = labelTitle()) title->SetColor(color);
}

DropdownVelkor::DropdownVelkor(Entity* dropdownField, const Object* owner)
    : _field(dropdownField ? dropdownField->Get<DropdownFieldElement>() : nullptr), _owner(owner) {
    // The border is taken by position, as the second child; with fewer children it stays empty.
    if (dropdownField && dropdownField->ChildCount() > 1) _border = dropdownField->Child(1);
    _title = InnerLabel(dropdownField, "title");
    _error = InnerLabel(dropdownField, "error");
    // Unlike the text field's constructor, this keeps the chosen value.
    Reset();
}

Label* DropdownVelkor::labelTitle() const { return LabelOf(_title); }
Label* DropdownVelkor::labelError() const { return LabelOf(_error); }
std::string DropdownVelkor::value() const { return _field ? _field->Value() : ""; }

void DropdownVelkor::setValue(const std::string& value) {
    if (_field) _field->SetValue(value);
}

void DropdownVelkor::SetupList(std::vector<std::string> listOptions) {
    if (!_field || !_field->Input()) return;
    _field->Input()->SetOptions(std::move(listOptions));
    // Drops what this owner has on the event, so RegisterForMultipleValueChanges with the same
    // owner must come after SetupList.
    _field->onValueChanged.Remove(_owner);
    DropdownVelkor self = *this;
    _field->onValueChanged.Add(_owner, [self](const std::string&) mutable {
        // Without a choice the labels stay as they are; after one, the field's own label makes
        // room for the title.
        if (!self._field || !self._field->HasChoice()) return;
        if (Label* own = self._field->OwnLabel()) own->GetEntity()->SetActive(false);
        self.ToggleTitle(true);
    });
}

void DropdownVelkor::Reset() {
    RemoveClass(_border.Get(), kInputError);
    AddClass(_error.Get(), kHide);
    SetTitleColor(ColorModule::greyInactive);
}

void DropdownVelkor::Error(const std::string& strMessage) {
    if (Label* label = labelError()) label->SetText(strMessage);
    AddClass(_border.Get(), kInputError);
    RemoveClass(_error.Get(), kHide);
    SetTitleColor(ColorModule::redError);
}

void DropdownVelkor::ToggleTitle(bool isShow) {
    if (isShow) {
        RemoveClass(_title.Get(), kHide);
    } else {
        AddClass(_title.Get(), kHide);
    }
}

void DropdownVelkor::SetTitleColor(Color color) {
    if (Label* title = labelTitle()) title->SetColor(color);
}

namespace UIUtility {
namespace {

/// The form utilities' own logger.
const VelkorLogger _sLog("UIUtility");

} // namespace

void UpdateButtonState(const std::vector<TextFieldElement*>& textFields, Button* submitButton) {
    // A null field counts as empty and disables the button; an empty list of fields enables it.
    const bool active = std::none_of(textFields.begin(), textFields.end(),
                                     [](const TextFieldElement* field) { return !field || field->Value().empty(); });
    UpdateButtonState(submitButton, active);
}

void UpdateButtonState(Button* submitButton, bool isActive) {
    if (!submitButton) return;
    submitButton->SetInteractable(isActive);
    // A disabled button is not there for the pointer, which reaches what lies under it.
    if (Image* image = submitButton->GetEntity()->Get<Image>()) image->blocksPointer = isActive;
}

void ClearMatchedRepetition(const InputFieldVelkor& password, InputFieldVelkor& repetition) {
    // The validator answers with a message, which is empty when the two agree. An error of another
    // kind stays on show.
    if (!Utility::ValidateReenterPassword(password.text(), repetition.text()).empty()) return;
    repetition.ResetIfShowing(Utility::Messages().errorRePasswordNotMatch);
}

void RegisterForMultipleValueChanges(Entity* root, const std::vector<std::string>& elementNames, Button* buttonToEnable,
                                     const Object* owner) {
    struct Tracked {
        std::string name;
        Ref<TextFieldElement> text;
        Ref<DropdownFieldElement> dropdown;
        std::string initial;
        std::string Current() const {
            if (text) return text->Value();
            return dropdown ? dropdown->Value() : "";
        }
    };
    // Shared, so that the listener on the first field also sees the fields added later in the
    // loop.
    auto tracked = std::make_shared<std::vector<Tracked>>();
    Ref<Button> button = buttonToEnable;
    const auto onChange = [tracked, button](const std::string&) {
        // Compares with the start values instead of counting edits: from Ann to Anna enables, back
        // to Ann disables, unless another field differs. The button keeps its state until the
        // first change.
        const bool active = std::any_of(tracked->begin(), tracked->end(),
                                        [](const Tracked& item) { return item.Current() != item.initial; });
        if (button) UpdateButtonState(button.Get(), active);
    };
    for (const std::string& name : elementNames) {
        Entity* element = Query(root, name, "TextField");
        if (!element) element = Query(root, name, "DropdownField");
        TextFieldElement* text = element ? element->Get<TextFieldElement>() : nullptr;
        DropdownFieldElement* dropdown = element ? element->Get<DropdownFieldElement>() : nullptr;
        if (!text && !dropdown) {
            _sLog.Warning("Element with name '" + name + "' not found.", "RegisterForMultipleValueChanges");
            continue;
        }
        Tracked item{name, text, dropdown, ""};
        item.initial = item.Current();
        tracked->push_back(item);
        // A text field without an input is tracked but gets no listener; its change counts when
        // another field reports one.
        if (text && text->Input()) {
            text->Input()->onValueChanged.Add(owner, onChange);
        } else if (dropdown) {
            dropdown->onValueChanged.Add(owner, onChange);
        }
    }
}

} // namespace UIUtility

} // namespace quellora::velkor
