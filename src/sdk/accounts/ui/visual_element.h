#pragma once

#include "engine/base/asset.h"
#include "engine/base/color.h"
#include "engine/base/event.h"
#include "engine/scene/component.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quellora {
class Dropdown;
class Label;
class TextField;
} // namespace quellora

namespace quellora::velkor {

/// What one style class does to an element that carries it, from the SDK's theme (`sdk/VelkorTheme#<class>`).
/// Classes later in an element's list win where two set the same thing.
class VelkorStyleRule final : public Asset {
public:
    void Describe(Fields& fields) override;

    /// False takes the element out of view and out of the layout.
    std::optional<bool> display;
    /// The element's panel, its border and its text.
    std::optional<Color> color;
    std::optional<Color> borderColor;
    std::optional<Color> textColor;
    /// Moves the element from where its view placed it, sliding there over `transitionSeconds` of real time.
    std::optional<Vec2> offset;
    float transitionSeconds = 0;
};

/// The view documents' side of an element: its style classes and its visibility flag. Any entity under a view is an
/// element; this component is added when a class or the flag is first set.
///
/// The three visibility states: shown; hidden by the flag, which keeps the element's room but leaves it to neither the
/// pointer nor the focus; and taken out by a class whose rule has `display: false`, which frees its room too.
class VisualElement final : public Component {
public:
    void Describe(Fields& fields) override;

    static VisualElement& Of(Entity* element) { return *element->GetOrAdd<VisualElement>(); }

    bool IsVisible() const { return visible; }
    void SetVisible(bool value);

    const std::vector<std::string>& Classes() const { return classes; }
    bool ClassListContains(std::string_view name) const;
    void AddToClassList(const std::string& name);
    void RemoveFromClassList(std::string_view name);

    /// Applies the classes' rules again, as after the theme changed.
    void ApplyStyles();

private:
    void OnCreate() override;
    void TakeBaseLook();

    std::vector<std::string> classes;
    bool visible = true;
    /// How the view drew the element before any class touched it.
    bool baseTaken = false;
    bool baseActive = true;
    std::optional<Color> baseColor;
    std::optional<Color> baseBorderColor;
    std::optional<Color> baseTextColor;
    Vec2 basePosition;
    /// The last sliding class's time, which the way back takes too.
    float slideSeconds = 0;
};

/// A text field of a view: the box that the player types into (`input`), its own label (`label`, the engine field's
/// placeholder, shown while the field is empty) and the "title" and "error" labels among its children. Its kind is
/// "TextField".
class TextFieldElement final : public Component {
public:
    void Describe(Fields& fields) override;

    TextField* Input() const { return input.Get(); }
    const std::string& Value() const;
    /// Raises the field's value change when that is a change, as typing does.
    void SetValue(std::string value);
    std::string LabelText() const;
    void SetLabelText(std::string text);
    Label* OwnLabel() const { return label.Get(); }

private:
    Ref<TextField> input;
    Ref<Label> label;
};

/// A drop-down field of a view: the list (`input`), its own label (`label`, shown until a choice is made) and the
/// "title" and "error" labels among its children. Its kind is "DropdownField".
class DropdownFieldElement final : public Component {
public:
    void Describe(Fields& fields) override;

    Dropdown* Input() const { return input.Get(); }
    /// The chosen text; until a choice is made, by the player or by code, the text set in its place (empty at first).
    std::string Value() const;
    /// Chooses the entry of that text and raises the value change as a choice does. A text of no entry is shown in the
    /// field's own label in place of a choice, and is the value until an entry is chosen.
    void SetValue(const std::string& value);
    bool HasChoice() const { return chosen; }
    std::string LabelText() const;
    void SetLabelText(std::string text);
    Label* OwnLabel() const { return label.Get(); }

    Event<const std::string&> onValueChanged;

private:
    void OnCreate() override;
    void Chosen();

    Ref<Dropdown> input;
    Ref<Label> label;
    bool chosen = false;
    std::string shownValue;
    /// The own label's text while no value stands in it.
    std::string ownText;
};

/// The kind names that view documents' look-ups and translation keys use: "Button", "TextField",
/// "DropdownField" (also an engine field outside such an element), "Label", "Toggle", "ScrollView", or "VisualElement"
/// for anything else.
std::string KindName(const Entity* element);

/// The first element at or under `root`, depth first in order, with that name (any, when empty) and kind (any, when
/// empty); null when there is none. Inactive elements are searched too.
Entity* Query(Entity* root, std::string_view name, std::string_view kind = {});
std::vector<Entity*> QueryAll(Entity* root, std::string_view name, std::string_view kind = {});

template <class T>
T* QueryComponent(Entity* root, std::string_view name) {
    if (!root) return nullptr;
    if ((name.empty() || root->Name() == name) && root->Get<T>()) return root->Get<T>();
    for (Entity* child : root->Children()) {
        if (T* found = QueryComponent<T>(child, name)) return found;
    }
    return nullptr;
}

// Shortcuts over VisualElement that leave elements which never had a class alone.
bool HasClass(const Entity* element, std::string_view name);
void AddClass(Entity* element, const std::string& name);
void RemoveClass(Entity* element, std::string_view name);
bool IsVisible(const Entity* element);
void SetVisible(Entity* element, bool visible);

/// Whether the device's on-screen keyboard is up: text is being typed on a touch screen.
bool IsOnScreenKeyboardVisible();

} // namespace quellora::velkor
