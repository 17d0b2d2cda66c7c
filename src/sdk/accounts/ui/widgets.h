#pragma once

#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "sdk/core/velkor_logger.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quellora {
class Button;
class Label;
} // namespace quellora

namespace quellora::velkor {

class DropdownFieldElement;
class TextFieldElement;

/// The colours of the SDK screens' texts.
struct ColorModule {
    static constexpr Color white{1, 1, 1, 1};
    static constexpr Color blueButton{0.231373f, 0.509804f, 0.964706f, 1};
    static constexpr Color greyInactive{0.486275f, 0.494118f, 0.505882f, 1};
    static constexpr Color redError{0.686275f, 0.109804f, 0.211765f, 1};
    static constexpr Color greenSuccess{0.090196f, 0.639216f, 0.290196f, 1};
    static constexpr Color redFailed{0.788235f, 0.305882f, 0.305882f, 1};
};

/// The turning picture that stands for waiting: 45 degrees a step, a step every tenth of a second of real time, from
/// the moment it is made until it is stopped.
class Spinner final : public Component {
public:
    static constexpr float StepInterval = 0.1f;

    void Describe(Fields&) override {}

    /// A new element named "Spinner" under `parent`: of that size in pixels, or as large as its parent for 0.
    static Spinner* Create(Entity* parent, float width = 0, float height = 0);

    void StartRotation();
    void StopRotation();
    void RotateStep();
    float Angle() const { return _currentAngle; }

private:
    void Initialize();
    void OnUpdate() override;

    float _currentAngle = 0;
    /// Whether it turns, and the real time since its last step.
    bool _scheduledRotation = false;
    double _sinceStep = 0;
};

/// A dialog's action button with the loading spinner and the error line beside it.
class ButtonVelkor {
public:
    ButtonVelkor() = default;
    /// Finds "ErrCode" and "Spinner" among the descendants of the button's parent, puts a spinner of 30 by 30 into an
    /// empty "Spinner" box, and clears.
    explicit ButtonVelkor(Entity* button);

    Entity* Element() const { return _element.Get(); }
    Button* button() const;
    Entity* veSpinner() const { return _spinner.Get(); }
    Label* labelError() const;

    void Clear();
    void ToggleLoading(bool isLoading);
    void Error(const std::string& strMessage);

private:
    Ref<Entity> _element;
    Ref<Entity> _spinner;
    Ref<Entity> _error;
};

/// A dialog's text field with its title and error lines.
class InputFieldVelkor {
public:
    InputFieldVelkor() = default;
    /// `owner` is the dialog, which the focus listeners belong to; one dialog listens to a field once.
    InputFieldVelkor(Entity* textField, const Object* owner);

    TextFieldElement* textField() const { return _field.Get(); }
    Entity* veTextInput() const { return _box.Get(); }
    Label* labelTitle() const;
    Label* labelError() const;
    std::string text() const;

    void Clear();
    void Reset();
    void SetFocus(std::function<void()> onFocusIn, std::function<void()> onFocusOut);
    void Error(const std::string& strMessage);
    /// `Reset` only while the error shown is that message.
    void ResetIfShowing(const std::string& strMessage);
    /// The field's own label while it is empty, the title once it holds text.
    void AdjustLabel();
    void ToggleTitle(bool isShow);

private:
    void OnFocusIn();
    void OnFocusOut();
    void SetTitleColor(Color color);

    Ref<TextFieldElement> _field;
    Ref<Entity> _box;
    Ref<Entity> _title;
    Ref<Entity> _error;
    const Object* _owner = nullptr;
    std::shared_ptr<std::function<void()>> _onFocusIn;
    std::shared_ptr<std::function<void()>> _onFocusOut;
};

/// A dialog's drop-down field with its title and error lines.
class DropdownVelkor {
public:
    DropdownVelkor() = default;
    DropdownVelkor(Entity* dropdownField, const Object* owner);

    DropdownFieldElement* dropdownField() const { return _field.Get(); }
    Entity* veBorder() const { return _border.Get(); }
    Label* labelTitle() const;
    Label* labelError() const;
    std::string value() const;
    void setValue(const std::string& value);

    void SetupList(std::vector<std::string> listOptions);
    void Clear() { Reset(); }
    void Reset();
    void Error(const std::string& strMessage);
    void ToggleTitle(bool isShow);

private:
    void SetTitleColor(Color color);

    Ref<DropdownFieldElement> _field;
    Ref<Entity> _border;
    Ref<Entity> _title;
    Ref<Entity> _error;
    const Object* _owner = nullptr;
};

/// The SDK screens' form helpers.
namespace UIUtility {

/// Enabled only while no field is empty; a field of spaces counts as filled.
void UpdateButtonState(const std::vector<TextFieldElement*>& textFields, Button* submitButton);
/// An enabled button takes the pointer, a disabled one lets it through.
void UpdateButtonState(Button* submitButton, bool isActive);
/// Once the repetition equals the password, drops its "not matched" error, whichever of the two was corrected.
void ClearMatchedRepetition(const InputFieldVelkor& password, InputFieldVelkor& repetition);
/// Enables the button while any of the named fields (text or drop-down) under `root` differs from its value at this
/// call. Names that are not found are logged and skipped.
void RegisterForMultipleValueChanges(Entity* root, const std::vector<std::string>& elementNames, Button* buttonToEnable,
                                     const Object* owner);

} // namespace UIUtility

} // namespace quellora::velkor
