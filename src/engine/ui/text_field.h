#pragma once

#include "engine/ui/widget.h"

namespace quellora {

class Label;
class Rectangle;
enum class Key;

/// What the player may type. Code can set any text.
enum class TextKind { Any, Integer, Decimal, Alphanumeric, Password };

/// One line of text that the player types. While it is being edited the keyboard feeds no action.
class TextField final : public Widget, public ClickHandler {
public:
    void Describe(Fields& fields) override;

    const std::string& Text() const { return text; }
    /// Raises `onValueChanged` when that is a change.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    TextKind Kind() const { return kind; }
    void SetKind(TextKind value);

    bool IsEditing() const { return isEditing; }
    void BeginEditing();
    /// Begins the editing with this frame's typing in it when that changes the text (a character that it takes, or
    /// Backspace): the focus's way to let a focused field be typed into without a click first.
    void BeginEditingByTyping();
    void EndEditing();
    bool IsHighlighted() const override { return isEditing || HasFocus(); }

    /// In characters; 0 is none.
    int characterLimit = 0;
    Event<const std::string&> onValueChanged;
    /// Enter was pressed; `onEndEdit` follows.
    Event<const std::string&> onSubmit;
    Event<const std::string&> onBeginEdit;
    Event<const std::string&> onEndEdit;

private:
    void OnEnable() override { Show(); }
    void OnFieldsChanged() override { SetTextWithoutNotify(text); }
    void OnDisable() override;
    void OnUpdate() override;
    void OnPointerClick(const PointerEvent& event) override;

    void Type(std::u32string_view typed);
    void Press(Key key);
    bool Accepts(const std::u32string& characters, char32_t character) const;
    void Show();

    std::string text;
    TextKind kind = TextKind::Any;
    /// Slides within its parent, which should have a Mask, to keep the caret in view.
    Ref<Label> label;
    Ref<Entity> placeholder;
    /// A child of the label, anchored at its left.
    Ref<Rectangle> caret;

    bool isEditing = false;
    size_t caretIndex = 0;
    std::int64_t beganInFrame = 0;
    double caretMovedAt = 0;
};

} // namespace quellora
