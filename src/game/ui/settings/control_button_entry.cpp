#include "game/ui/settings/control_button_entry.h"

#include "engine/ui/image.h"
#include "engine/ui/rectangle.h"
#include "game/ui/settings/control_setup_menu.h"

namespace quellora {

REGISTER_COMPONENT(ControlButtonEntry);
REGISTER_COMPONENT(ControlButtonEditEntry);

void ControlButtonEntry::Describe(Fields& fields) { fields.Value("ControlID", ControlID); }

Rectangle& ControlButtonEntry::RT() const { return Rectangle::Of(this); }

void ControlButtonEntry::LoadButtonData(const ControlButtonSaveData& data) {
    RT().SetAnchoredPosition(data.AnchoredPos);
    entity->SetLocalScale(Vec3(data.LocalScale));
}

ControlButtonSaveData ControlButtonEntry::GetControlButtonEntryData() const {
    return {ControlID, RT().AnchoredPosition(), entity->LocalScale().x};
}

void ControlButtonEditEntry::Describe(Fields& fields) {
    ControlButtonEntry::Describe(fields);
    fields.Value("_boundingBox", _boundingBox);
    fields.Required("selectedObject", selectedObject);
    fields.Required("deselectedObject", deselectedObject);
    fields.Required("icon", icon);
}

void ControlButtonEditEntry::StandInFor(const ControlButtonEntry& control) {
    ControlID = control.ControlID;
    entity->SetName(fmt::format("Edit {}", ControlID));
    Rectangle& original = control.RT();
    RT().SetAnchors(original.Anchors().min, original.Anchors().max);
    RT().SetPivot(original.Pivot());
    RT().SetSize(original.GivenSize());
    LoadButtonData(control.GetControlButtonEntryData());
    if (const auto* picture = control.GetInChildren<Icon>(true); picture && picture->GetSprite()) {
        icon->SetSprite(picture->GetSprite());
    }
    SetActive(true);
}

void ControlButtonEditEntry::ChangeObject(bool selected) {
    selectedObject->SetActive(selected);
    deselectedObject->SetActive(!selected);
}

void ControlButtonEditEntry::OnPointerDown(const PointerEvent&) {
    GetInParent<ControlSetupMenu>()->SetCurrentSelectedControlButton(this);
}

void ControlButtonEditEntry::OnDrag(const PointerEvent& event) {
    if (_boundingBox && !_boundingBox->ContainsScreenPoint(event.position)) return;
    entity->SetPosition(Vec3(event.position, 0));
}

} // namespace quellora
