#pragma once

#include "engine/ui/widget.h"

namespace quellora {

class Label;

/// Shows one of several texts, and opens a list of them all when clicked.
class Dropdown final : public Widget, public ClickHandler {
public:
    void Describe(Fields& fields) override;

    const std::vector<std::string>& Options() const { return options; }
    /// Keeps the chosen index as far as it can, and raises nothing.
    void SetOptions(std::vector<std::string> texts);
    int Value() const { return value; }
    /// Clamps, and raises the event when that is a change.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);

    bool IsOpen() const { return popup; }
    void Open();
    void Close();
    /// Escape or the gamepad's back closes an open list before anything else hears it, and is used up there: the
    /// list is one step of its own, and the screen behind stays. Run once a frame, before the updates.
    static void CloseOpenListOnCancel();

    Event<int> onValueChanged;
    /// The player picked an entry from the list, also the one that was showing; after `onValueChanged`.
    Event<int> onChosen;

private:
    void OnEnable() override { SetValueWithoutNotify(value); }
    void OnFieldsChanged() override { SetValueWithoutNotify(value); }
    void OnDisable() override;
    void OnPointerClick(const PointerEvent&) override;
    Entity* AddItem(int index, Entity* list);

    std::vector<std::string> options;
    int value = 0;
    Ref<Label> caption;
    /// A button over the whole canvas, with a scroll view inside.
    Ref<Entity> popupTemplate;
    /// A button with a label, and a child "Chosen" that marks the current option.
    Ref<Entity> itemTemplate;

    Ref<Entity> popup;
    /// What the window had focused when a pointer opened the list, given back once a pointer has picked from it.
    Ref<Widget> focusBeforeOpening;
};

} // namespace quellora
