/*
 * Edits one line of UTF-8 text, with the caret kept as an index into the decoded characters. While
 * editing runs, each frame passes typed characters through the acceptance test and then handles
 * the pressed keys. Both change the text through SetText, which places the caret, redraws and then
 * notifies listeners. Editing starts by a call, a click or typing into the focused field. It ends
 * on Enter, Escape or Tab, on disabling, or when the field stops being interactable.
 */
#include "engine/ui/text_field.h"

#include "engine/base/strings.h"
#include "engine/input/input.h"
#include "engine/ui/focus.h"
#include "engine/ui/label.h"

namespace quellora {
namespace {

constexpr double kBlinkSeconds = 1.0;
// Width kept free at the right of the visible room, so the caret still fits behind the last
// character of a long text.
constexpr float kCaretRoom = 4;

bool IsDigit(char32_t character) { return character >= U'0' && character <= U'9'; }

// Only ASCII letters count, so an alphanumeric field refuses accented ones when they are typed.
bool IsLetter(char32_t character) {
    return (character >= U'a' && character <= U'z') || (character >= U'A' && character <= U'Z');
}

} // namespace

REGISTER_COMPONENT(TextField);

void TextField::Describe(Fields& fields) {
    Widget::Describe(fields);
    fields.Value("text", text);
    fields.Value("kind", kind);
    fields.Value("characterLimit", characterLimit);
    fields.Required("label", label);
    fields.Value("placeholder", placeholder);
    fields.Required("caret", caret);
    fields.Value("onValueChanged", onValueChanged);
    fields.Value("onSubmit", onSubmit);
    fields.Value("onBeginEdit", onBeginEdit);
    fields.Value("onEndEdit", onEndEdit);
    fields.Operation("SetText", &TextField::SetText);
    fields.Operation("BeginEditing", &TextField::BeginEditing);
}

void TextField::SetText(std::string value) {
    // The early return also stops a listener that sets the same text again from recursing without
    // end.
    if (value == text) return;
    SetTextWithoutNotify(std::move(value));
    // Listeners get a copy, because one of them may set the text again while the event is still
    // being raised.
    onValueChanged.Invoke(std::string(text));
}

void TextField::SetTextWithoutNotify(std::string value) {
    // The caret keeps its distance from the end, so a listener that adds a prefix does not displace it.
    const size_t before = DecodeUtf8(text).size();
    const size_t after = DecodeUtf8(value).size();
    // With "abc" and the caret at 1, the distance to the end is 2, so "xabc" puts the caret at 4 -
    // 2 = 2. If the new text is just "z", the distance is cut to 1 and the caret lands at 0. The
    // inner min covers a caret beyond the old text, so the result is never past the new end.
    caretIndex = after - std::min(before - std::min(caretIndex, before), after);
    text = std::move(value);
    Show();
}

void TextField::SetKind(TextKind value) {
    kind = value;
    Show();
}

void TextField::BeginEditing() {
    if (isEditing || !IsActiveAndEnabled() || !IsInteractable()) return;
    Service<Focus>().SetEditing(this);
    isEditing = true;
    caretIndex = DecodeUtf8(text).size();
    // OnUpdate compares this with the current frame and leaves out the input of the frame in which
    // editing began.
    beganInFrame = Time().Frame();
    caretMovedAt = Time().RealNow();
    Show();
    onBeginEdit.Invoke(std::string(text));
}

void TextField::EndEditing() {
    if (!isEditing) return;
    // Cleared before anything is called, so a nested EndEditing returns at once and onEndEdit is
    // raised once per editing.
    isEditing = false;
    Service<Focus>().SetEditing(nullptr);
    // OnDisable comes through here too, and an inactive field is not redrawn; OnEnable shows it
    // again.
    if (entity->IsActive()) Show();
    onEndEdit.Invoke(std::string(text));
}

void TextField::OnDisable() {
    Widget::OnDisable();
    EndEditing();
}

void TextField::OnPointerClick(const PointerEvent& event) {
    BeginEditing();
    if (!isEditing || HasFocus()) return;
    if (const std::optional<Vec2> point = label->GetRectangle().ScreenToLocal(event.position)) {
        // Measured from the label's left edge, as the caret offsets are. A character is split at
        // its middle: with edges at 10 and 20, a click at 14 puts the caret before it and one at
        // 16 leaves it behind.
        const float x = point->x - label->GetRectangle().LocalRect().min.x;
        while (caretIndex > 0 && x < (label->OffsetOf(caretIndex - 1) + label->OffsetOf(caretIndex)) / 2) --caretIndex;
    }
}

void TextField::BeginEditingByTyping() {
    if (isEditing) return;
    Input& input = Service<Input>();
    const std::u32string characters = DecodeUtf8(text);
    // Accepts reads the caret, so it must already stand at the end, where BeginEditing will put
    // it, before the typed characters are tested.
    caretIndex = characters.size();
    const std::u32string typed = DecodeUtf8(input.TypedText());
    const std::vector<Key>& strokes = input.KeyStrokes();
    const bool changes =
        std::ranges::any_of(typed, [&](char32_t character) { return Accepts(characters, character); }) ||
        (!characters.empty() && std::ranges::find(strokes, Key::Backspace) != strokes.end());
    if (!changes) return;
    BeginEditing();
    // BeginEditing refuses a field that is inactive or not interactable, and then the keys must
    // stay unconsumed.
    if (!isEditing) return;
    // This frame's typing is part of the editing, and its keys go to the field alone, as they do from here on.
    beganInFrame = Time().Frame() - 1;
    for (const Key key : strokes) input.Consume(key);
}

void TextField::OnUpdate() {
    if (!isEditing) return;
    if (!IsInteractable()) return EndEditing();
    // The key that began the editing is not part of it.
    if (Time().Frame() != beganInFrame) {
        const Input& input = Service<Input>();
        // Typed characters go in before the frame's keys, so a Backspace in the same frame works
        // on the text that includes them.
        Type(DecodeUtf8(input.TypedText()));
        for (const Key key : input.KeyStrokes()) {
            // Tested for each key, since Enter, Escape, Tab or a listener can end the editing; the
            // keys after that are dropped.
            if (isEditing) Press(key);
        }
    }
    // Needed every frame, as the caret's blinking depends on the time alone.
    Show();
}

bool TextField::Accepts(const std::u32string& characters, char32_t character) const {
    // Control characters are refused for every kind. A text that code has set beyond the limit
    // stays as it is but takes no more typing.
    if (character < U' ' || (characterLimit > 0 && std::ssize(characters) >= characterLimit)) return false;
    if (kind == TextKind::Any || kind == TextKind::Password) return true;
    if (kind == TextKind::Alphanumeric) return IsDigit(character) || IsLetter(character);
    // From here on only Integer and Decimal are left. Nothing may go in front of a minus sign: in
    // "-5" with the caret at 0, a 3 would give "3-5".
    if (caretIndex == 0 && characters.starts_with(U'-')) return false;
    if (character == U'.') return kind == TextKind::Decimal && characters.find(U'.') == std::u32string::npos;
    return IsDigit(character) || (character == U'-' && caretIndex == 0);
}

void TextField::Type(std::u32string_view typed) {
    for (const char32_t character : typed) {
        // Decoded again for each character, because SetText and its listeners may have changed the
        // text since the last one.
        std::u32string characters = DecodeUtf8(text);
        if (!Accepts(characters, character)) continue;
        caretMovedAt = Time().RealNow();
        // The caret needs no step of its own: inserting into "ab" at 1 gives length 3, and SetText
        // keeps the distance 1 to the end, so the caret moves to 2.
        SetText(EncodeUtf8(characters.insert(caretIndex, 1, character)));
    }
}

void TextField::Press(Key key) {
    std::u32string characters = DecodeUtf8(text);
    caretMovedAt = Time().RealNow();
    switch (key) {
    case Key::Backspace:
        if (caretIndex > 0) SetText(EncodeUtf8(characters.erase(caretIndex - 1, 1)));
        break;
    case Key::Delete:
        // The caret is stepped past the erased character first, because SetText keeps the distance
        // to the end. In "abc" at 1 it becomes 2, one from the end, and in "ac" that is 1 again.
        if (caretIndex < characters.size()) SetText(EncodeUtf8(characters.erase(caretIndex++, 1)));
        break;
    // The comparison counts as 0 or 1, which keeps the unsigned index from wrapping below 0; the
    // right arrow stops at the end in the same way.
    case Key::LeftArrow: caretIndex -= caretIndex > 0; break;
    case Key::RightArrow: caretIndex += caretIndex < characters.size(); break;
    case Key::Home: caretIndex = 0; break;
    case Key::End: caretIndex = characters.size(); break;
    case Key::Enter:
        onSubmit.Invoke(std::string(text));
        EndEditing();
        break;
    case Key::Escape:
    case Key::Tab: EndEditing(); break;
    default: break;
    }
}

void TextField::Show() {
    const bool isMasked = kind == TextKind::Password;
    // Typed markup must appear as plain characters, or the label's offsets would no longer match
    // the caret index.
    label->SetRichText(false);
    // One bullet for each character, not each byte, so that the caret index is valid in the masked
    // text as well.
    label->SetText(isMasked ? EncodeUtf8(std::u32string(DecodeUtf8(text).size(), U'\u2022')) : text);
    if (placeholder) placeholder->SetActive(text.empty());
    // Shown for the first 0.6 seconds of each second since the caret last moved, so it is visible
    // right after a key press.
    caret->SetActive(isEditing && std::fmod(Time().RealNow() - caretMovedAt, kBlinkSeconds) < kBlinkSeconds * 0.6);

    Rectangle& line = label->GetRectangle();
    float scrolled = 0;
    if (isEditing) {
        const float x = label->OffsetOf(caretIndex);
        const float room = Rectangle::Of(line.GetEntity()->Parent()).Width() - kCaretRoom;
        const float most = std::max(label->PreferredWidth() - room, 0.0f);
        // Keeps the present scroll unless the caret would leave the room. With room 100, a text
        // 180 wide and the caret at 150, a scroll of 0 becomes 50; moving the caret to 40 then
        // makes it 40. The outer clamp, here to 80, leaves no gap behind the text when it gets
        // shorter.
        scrolled = Clamp(Clamp(-line.AnchoredPosition().x, x - room, x), 0, most);
        caret->SetAnchoredPosition({x, 0});
    }
    if (line.AnchoredPosition().x != -scrolled) line.SetAnchoredPosition({-scrolled, 0});
}

} // namespace quellora
