#pragma once

#include "engine/base/math.h"
#include "engine/base/object.h"

namespace quellora {

class Entity;
class TextField;
class Widget;

/// The widget that keys and the gamepad act on. The first arrow press picks one, as does the gamepad's confirm button
/// when nothing has it, and using a pointer lets go of it.
/// It does not act on a widget that is hidden, covered or disabled, and none has it while the cursor is locked. A text
/// field that has it takes what is typed, as if it had been clicked.
class Focus {
public:
    Widget* Current() const { return current; }
    /// What had the focus when a pointer last took over from it, by moving onto a control or by a press.
    Widget* HeldBeforePointer() const { return beforePointer; }
    void Set(Widget* widget);

    /// The one field that receives typing; null for none.
    void SetEditing(TextField* field);
    /// A pointer went down on that element, which may be null.
    void NotePress(const Entity* element);

    /// True when this frame's press of the gamepad's cursor went to the focused widget instead.
    bool Update();

private:
    void Move(Vec2 direction);

    Ref<Widget> current;
    Ref<Widget> beforePointer;
    Ref<TextField> editing;
};

} // namespace quellora
