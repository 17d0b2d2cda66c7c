#pragma once

#include "engine/scene/component.h"
#include "engine/ui/pointer_handlers.h"
#include "game/save/records/global_record.h"

namespace quellora {

class ControlSetupMenu;
class Image;
class Rectangle;

/// An on-screen control that the player may move and resize. Several may share an id.
class ControlButtonEntry : public Component {
public:
    void Describe(Fields& fields) override;

    Rectangle& RT() const;
    void LoadButtonData(const ControlButtonSaveData& data);
    ControlButtonSaveData GetControlButtonEntryData() const;

    std::string ControlID;
};

/// A control's stand-in inside the layout editor.
class ControlButtonEditEntry final : public ControlButtonEntry, public PressHandler, public DragHandler {
public:
    void Describe(Fields& fields) override;

    /// Takes the control's id, place, size and icon.
    void StandInFor(const ControlButtonEntry& control);
    void ChangeObject(bool selected);

private:
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    bool DragsAtOnce() const override { return true; }

    Ref<Rectangle> _boundingBox;
    Ref<Entity> selectedObject;
    Ref<Entity> deselectedObject;
    Ref<Image> icon;
};

} // namespace quellora
