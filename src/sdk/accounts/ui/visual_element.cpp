/*
 * Gives scene entities style classes, a visibility flag and lookup by name and kind, in the manner
 * of a document tree. Each change to a class list recomputes the element's whole look from a
 * snapshot taken before the first styling, so removing a class brings back what it had covered.
 * The text and drop-down elements wrap engine fields, and the drop-down also tracks whether a
 * choice was made. The free functions at the end accept a null element, so the result of Query can
 * be passed to them unchecked.
 */
#include "sdk/accounts/ui/visual_element.h"

#include "engine/base/services.h"
#include "engine/input/input.h"
#include "engine/scene/entity.h"
#include "engine/ui/alpha_group.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rectangle.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_field.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_tweens.h"

#include <algorithm>

namespace quellora::velkor {
namespace {

constexpr std::string_view kTheme = "sdk/VelkorTheme#";

// Builds the asset key from the class name, so "hide" is looked up as "sdk/VelkorTheme#hide".
// ApplyStyles skips a null result, so a class without a rule can still serve as a plain marker for
// HasClass.
const VelkorStyleRule* RuleOf(std::string_view name) {
    return FindAsset<VelkorStyleRule>(std::string(kTheme) + std::string(name));
}

} // namespace

void VelkorStyleRule::Describe(Fields& fields) {
    fields.Value("display", display);
    fields.Value("color", color);
    fields.Value("borderColor", borderColor);
    fields.Value("textColor", textColor);
    fields.Value("offset", offset);
    fields.Value("transitionSeconds", transitionSeconds);
}
REGISTER_ASSET(VelkorStyleRule);

void VisualElement::Describe(Fields& fields) {
    fields.Value("classes", classes);
    fields.Value("visible", visible);
}

// Brings the entity in line with loaded fields. A component with default values, such as one just
// added by Of, has nothing to apply and is left alone.
void VisualElement::OnCreate() {
    if (!visible || !classes.empty()) {
        const bool shown = visible;
        // SetVisible returns early when the flag already has the wanted value. Flipping it first
        // forces the work: a loaded false becomes true, then SetVisible(false) really writes the
        // AlphaGroup.
        visible = !shown;
        SetVisible(shown);
        ApplyStyles();
    }
}

void VisualElement::SetVisible(bool value) {
    if (visible == value) return;
    visible = value;
    AlphaGroup* group = GetEntity()->GetOrAdd<AlphaGroup>();
    group->alpha = value ? 1.0f : 0.0f;
    group->interactable = value;
    group->blocksPointer = value;
}

bool VisualElement::ClassListContains(std::string_view name) const {
    return std::find(classes.begin(), classes.end(), name) != classes.end();
}

void VisualElement::AddToClassList(const std::string& name) {
    if (ClassListContains(name)) return;
    classes.push_back(name);
    ApplyStyles();
}

// Removes the first match only. AddToClassList never adds a duplicate, so one is enough for names
// added through it.
void VisualElement::RemoveFromClassList(std::string_view name) {
    const auto found = std::find(classes.begin(), classes.end(), name);
    if (found == classes.end()) return;
    classes.erase(found);
    ApplyStyles();
}

// Records the unstyled look exactly once. A second reading would take styled colors or a shifted
// position for the base, and removing classes could no longer restore the element.
void VisualElement::TakeBaseLook() {
    if (baseTaken) return;
    baseTaken = true;
    Entity* entity = GetEntity();
    baseActive = entity->IsActiveSelf();
    if (const Image* image = entity->Get<Image>()) {
        baseColor = image->GetColor();
        baseBorderColor = image->borderColor;
    }
    if (const Label* label = entity->Get<Label>()) baseTextColor = label->GetColor();
    if (entity->Get<Rectangle>()) basePosition = Rectangle::Of(entity).AnchoredPosition();
}

// Starts from the base look, lays the rules over it in list order, then writes the result. If one
// class sets display to false and a later one sets it to true, the element ends up active.
void VisualElement::ApplyStyles() {
    TakeBaseLook();
    bool display = baseActive;
    std::optional<Color> color = baseColor;
    std::optional<Color> border = baseBorderColor;
    std::optional<Color> text = baseTextColor;
    Vec2 offset{};
    float seconds = slideSeconds;
    for (const std::string& name : classes) {
        const VelkorStyleRule* rule = RuleOf(name);
        if (!rule) continue;
        if (rule->display) display = *rule->display;
        if (rule->color) color = rule->color;
        if (rule->borderColor) border = rule->borderColor;
        if (rule->textColor) text = rule->textColor;
        if (rule->offset) {
            offset = *rule->offset;
            // The time is remembered for the way back, when no rule supplies one. From base (10,
            // 0), a rule with offset (0, -40) and 0.25 seconds slides to (10, -40). Once the class
            // is removed the offset is zero, and the stored 0.25 slides the element back to (10,
            // 0).
            seconds = slideSeconds = rule->transitionSeconds;
        }
    }
    Entity* entity = GetEntity();
    if (Image* image = entity->Get<Image>()) {
        if (color) image->SetColor(*color);
        if (border) image->borderColor = *border;
    }
    if (Label* label = entity->Get<Label>(); label && text) label->SetColor(*text);
    if (entity->Get<Rectangle>()) {
        Rectangle& rectangle = Rectangle::Of(entity);
        const Vec2 target = basePosition + offset;
        // A class that moves the element slides it there and back; the others place it at once.
        if (rectangle.AnchoredPosition() != target) {
            // Ends an earlier slide first, so that two tweens do not write the position at the
            // same time. The new one starts from wherever the element is now.
            CancelTweens(this);
            if (seconds > 0) {
                TweenAnchoredPosition(this, &rectangle, target, seconds).RealTime();
            } else {
                rectangle.SetAnchoredPosition(target);
            }
        }
    }
    if (entity->IsActiveSelf() != display) entity->SetActive(display);
}

REGISTER_COMPONENT(VisualElement);

void TextFieldElement::Describe(Fields& fields) {
    fields.Required("input", input);
    fields.Value("label", label);
}

const std::string& TextFieldElement::Value() const {
    // Static, because the method returns a reference, which must stay valid when there is no input
    // to refer to.
    static const std::string none;
    return input ? input->Text() : none;
}

void TextFieldElement::SetValue(std::string value) {
    if (input) input->SetText(std::move(value));
}

std::string TextFieldElement::LabelText() const { return label ? label->Text() : ""; }

void TextFieldElement::SetLabelText(std::string text) {
    if (label) label->SetText(std::move(text));
}
REGISTER_COMPONENT(TextFieldElement);

void DropdownFieldElement::Describe(Fields& fields) {
    fields.Required("input", input);
    fields.Value("label", label);
}

void DropdownFieldElement::OnCreate() {
    // A text set through SetLabelText before this point is kept; otherwise the label's initial
    // text becomes the one to return to.
    if (label && ownText.empty()) ownText = label->Text();
    if (!input) return;
    input->onValueChanged.Add(this, [this] { Chosen(); });
    // Picking the entry that the list already showed is a choice too, the first time.
    input->onChosen.Add(this, [this] {
        if (!chosen) Chosen();
    });
}

// Sets the flag before raising the event, so listeners that call Value or HasChoice already see
// the choice.
void DropdownFieldElement::Chosen() {
    chosen = true;
    onValueChanged.Invoke(Value());
}

std::string DropdownFieldElement::Value() const {
    // The list has a current entry even before anyone has picked one, so its index counts only
    // once chosen is set. The check for empty options keeps the index from reaching into an empty
    // list.
    if (!chosen || !input || input->Options().empty()) return shownValue;
    return input->Options()[input->Value()];
}

void DropdownFieldElement::SetValue(const std::string& value) {
    if (!input) return;
    const std::vector<std::string>& options = input->Options();
    const auto found = std::find(options.begin(), options.end(), value);
    if (found == options.end()) {
        // A text of no entry stands in the field's own label, with no entry chosen.
        const bool changes = chosen || value != shownValue;
        chosen = false;
        shownValue = value;
        if (label) {
            label->SetText(value.empty() ? ownText : value);
            // The label may have been switched off while a choice was showing, so it is turned on
            // again to carry the text.
            label->GetEntity()->SetActive(true);
        }
        if (changes) onValueChanged.Invoke(Value());
        return;
    }
    // The distance from the start is the entry's index: with entries A, B and C, the text "C"
    // gives 2.
    input->SetValue(static_cast<int>(found - options.begin()));
    // The same entry as the list showed is still a choice when none had been made, and so is any entry while the
    // field has not started yet to hear its list.
    if (!chosen) Chosen();
}

std::string DropdownFieldElement::LabelText() const { return ownText; }

void DropdownFieldElement::SetLabelText(std::string text) {
    ownText = std::move(text);
    if (label && shownValue.empty()) label->SetText(ownText);
}
REGISTER_COMPONENT(DropdownFieldElement);

// Looks at the entity's own components, not its children, and the first match wins: an entity with
// both a Button and a Label is a "Button". Reordering the tests would change what Query finds by
// kind.
std::string KindName(const Entity* element) {
    if (!element) return "";
    if (element->Get<Button>()) return "Button";
    if (element->Get<TextFieldElement>() || element->Get<TextField>()) return "TextField";
    if (element->Get<DropdownFieldElement>() || element->Get<Dropdown>()) return "DropdownField";
    if (element->Get<Toggle>()) return "Toggle";
    if (element->Get<ScrollView>()) return "ScrollView";
    if (element->Get<Label>()) return "Label";
    return "VisualElement";
}

namespace {

// Visits an element before its children. With first set, it stops at the first match; without it,
// the children of a match are searched too, so nested matches are all collected.
void Collect(Entity* element, std::string_view name, std::string_view kind, bool first, std::vector<Entity*>& found) {
    if ((name.empty() || element->Name() == name) && (kind.empty() || KindName(element) == kind)) {
        found.push_back(element);
        if (first) return;
    }
    for (Entity* child : element->Children()) {
        // Stops the remaining siblings once an earlier child's subtree has produced the match.
        // This relies on found being empty when the search starts.
        if (first && !found.empty()) return;
        Collect(child, name, kind, first, found);
    }
}

} // namespace

Entity* Query(Entity* root, std::string_view name, std::string_view kind) {
    if (!root) return nullptr;
    std::vector<Entity*> found;
    Collect(root, name, kind, true, found);
    return found.empty() ? nullptr : found.front();
}

std::vector<Entity*> QueryAll(Entity* root, std::string_view name, std::string_view kind) {
    std::vector<Entity*> found;
    if (root) Collect(root, name, kind, false, found);
    return found;
}

bool HasClass(const Entity* element, std::string_view name) {
    const VisualElement* styles = element ? element->Get<VisualElement>() : nullptr;
    return styles && styles->ClassListContains(name);
}

void AddClass(Entity* element, const std::string& name) {
    if (element) VisualElement::Of(element).AddToClassList(name);
}

// Unlike AddClass, this adds no component: an element without one has no class to lose.
void RemoveClass(Entity* element, std::string_view name) {
    if (VisualElement* styles = element ? element->Get<VisualElement>() : nullptr) styles->RemoveFromClassList(name);
}

// Reads only the element's own flag. An element taken out by a class, or lying under a hidden
// parent, still counts as visible here, and so does null.
bool IsVisible(const Entity* element) {
    const VisualElement* styles = element ? element->Get<VisualElement>() : nullptr;
    return !styles || styles->IsVisible();
}

void SetVisible(Entity* element, bool visible) {
    if (element) VisualElement::Of(element).SetVisible(visible);
}

// Inferred from the input state: text entry alone is not enough, since a player may be typing on a
// physical keyboard.
bool IsOnScreenKeyboardVisible() {
    const Input& input = Service<Input>();
    return input.IsTextEntry() && input.LastDevice() == InputDevice::Touch;
}

} // namespace quellora::velkor
