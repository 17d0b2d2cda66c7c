#pragma once

#include "engine/ui/pointer_handlers.h"

namespace quellora {

/// The base of what the player operates. The theme draws its hover, press, focus and disabled looks.
class Widget : public Component, public PressHandler, public HoverHandler {
public:
    void Describe(Fields& fields) override;

    /// Its own switch, and that of every alpha group above it.
    bool IsInteractable() const;
    void SetInteractable(bool value) { interactable = value; }
    bool IsHovered() const { return hoveringPointers > 0; }
    bool IsPressed() const { return pressingPointers > 0; }
    bool HasFocus() const;
    void TakeFocus();

    void OnPointerDown(const PointerEvent&) override { ++pressingPointers; }
    void OnPointerUp(const PointerEvent&) override { pressingPointers = std::max(pressingPointers - 1, 0); }
    void OnPointerEnter(const PointerEvent&) override { ++hoveringPointers; }
    void OnPointerExit(const PointerEvent&) override { hoveringPointers = std::max(hoveringPointers - 1, 0); }

    /// Enter or the gamepad's confirm button, while it has the focus. A widget that can be clicked is.
    virtual void OnSubmit();
    /// An arrow key or the direction pad. True keeps the focus here.
    virtual bool OnMove(Vec2 /*direction*/) { return false; }
    /// Whether it moves down a little while held.
    virtual bool SinksWhenPressed() const { return false; }
    /// Whether it wears the focus ring.
    virtual bool IsHighlighted() const { return HasFocus(); }

    bool interactable = true;
    /// Whether keys and the gamepad can reach it.
    bool focusable = true;
    /// Off where the focus should begin only if there is nothing else, as on a close button.
    bool startsFocus = true;
    /// Off for bare click areas and for bars that only show a value: they look the same in every state.
    bool showsState = true;

protected:
    void OnDisable() override;

private:
    int hoveringPointers = 0;
    int pressingPointers = 0;
};

} // namespace quellora
