#include "game/ui/settings/control_setup_menu.h"

#include "engine/scene/templates.h"
#include "engine/ui/slider.h"
#include "game/save/offline_data_manager.h"
#include "game/ui/screens/game_ui_screens_manager.h"
#include "game/ui/settings/control_button_entry.h"

namespace quellora {

REGISTER_COMPONENT(ControlSetupMenu);

void ControlSetupMenu::Describe(Fields& fields) {
    fields.Required("editEntryTemplate", editEntryTemplate);
    fields.Required("_sliderParentGO", _sliderParentGO);
    fields.Required("_sizeSlider", _sizeSlider);
    fields.Value("_sliderMinMaxValue", _sliderMinMaxValue);
    fields.Value("onControlButtonEntryChanged", onControlButtonEntryChanged);
    fields.Operation("CloseUI", &ControlSetupMenu::CloseMenu);
    fields.Operation("OnSliderValueChanged", &ControlSetupMenu::OnSliderValueChanged);
    fields.Operation("ResetControlSetup_BtnClicked", &ControlSetupMenu::ResetControlSetup_BtnClicked);
}

void ControlSetupMenu::AddControls() {
    const Entity& hud = *GameUIScreensManager::Instance()->mobileControls;
    for (const ControlButtonEntry* control : hud.GetAllInChildren<ControlButtonEntry>(true)) {
        _listDefaultControlButtonEntry.push_back(control->GetControlButtonEntryData());
        ControlButtonEditEntry* entry = Instantiate(editEntryTemplate, editEntryTemplate->GetEntity()->Parent());
        entry->StandInFor(*control);
        _listControlButtonEntry.emplace_back(entry);
    }
}

void ControlSetupMenu::LoadControl(const Layout& data) {
    if (std::exchange(hasLoaded, true)) return;
    AddControls();
    _currListControlButtonEntry = data;
    onControlButtonEntryChanged.Invoke(_currListControlButtonEntry);
    SetPresetControlSetup(_currListControlButtonEntry);
}

const ControlSetupMenu::Layout& ControlSetupMenu::SaveControl() const {
    return _currListControlButtonEntry.empty() ? _listDefaultControlButtonEntry : _currListControlButtonEntry;
}

void ControlSetupMenu::SetPresetControlSetup(const Layout& preset) {
    for (const ControlButtonSaveData& record : preset) {
        const auto entry = std::ranges::find_if(_listControlButtonEntry,
                                                [&](const auto& each) { return each->ControlID == record.ControlID; });
        if (entry != _listControlButtonEntry.end()) (*entry)->LoadButtonData(record);
    }
}

void ControlSetupMenu::OpenMenu() {
    if (_currListControlButtonEntry.empty()) _currListControlButtonEntry = _listDefaultControlButtonEntry;
    SetCurrentSelectedControlButton(nullptr);
    SetActive(true);
}

void ControlSetupMenu::CloseMenu() {
    _currListControlButtonEntry.clear();
    for (const ControlButtonEditEntry* entry : _listControlButtonEntry) {
        _currListControlButtonEntry.push_back(entry->GetControlButtonEntryData());
    }
    onControlButtonEntryChanged.Invoke(_currListControlButtonEntry);
    // A save that is refused gathers nothing, and the settings are then stored by themselves.
    OfflineDataManager::Instance()->global.controlBtnSaveDataList = _currListControlButtonEntry;
    SetActive(false);
}

void ControlSetupMenu::SetCurrentSelectedControlButton(ControlButtonEditEntry* button) {
    if (_currSelectedControlButton) _currSelectedControlButton->ChangeObject(false);
    // Cleared first, as a new range may move the slider.
    _currSelectedControlButton = nullptr;
    _sizeSlider->SetRange(_sliderMinMaxValue.x, _sliderMinMaxValue.y);
    _currSelectedControlButton = button;
    if (button) {
        _sizeSlider->SetValueWithoutNotify(button->GetEntity()->LocalScale().x);
        button->ChangeObject(true);
    }
    _sliderParentGO->SetActive(button != nullptr);
}

void ControlSetupMenu::OnSliderValueChanged(float val) {
    if (_currSelectedControlButton) _currSelectedControlButton->GetEntity()->SetLocalScale(Vec3(val));
}

void ControlSetupMenu::ResetControlSetup_BtnClicked() {
    SetPresetControlSetup(_listDefaultControlButtonEntry);
    SetCurrentSelectedControlButton(nullptr);
}

} // namespace quellora
