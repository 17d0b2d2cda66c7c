#pragma once

#include "engine/scene/component.h"
#include "game/save/records/global_record.h"
#include "game/ui/screens/open_close_pop_up.h"

namespace quellora {

class ControlButtonEditEntry;
class Slider;

/// Lets a phone's player move and resize the on-screen controls. It opens over the settings, and the real controls
/// follow when it closes.
class ControlSetupMenu final : public Component, public IUIScreen {
public:
    using Layout = std::vector<ControlButtonSaveData>;

    void Describe(Fields& fields) override;

    Entity* screenObject() const override { return entity; }
    void OpenMenu() override;
    void CloseMenu() override;
    void BackBtnPressed() override { CloseMenu(); }

    /// Only the first call counts.
    void LoadControl(const Layout& data);
    const Layout& SaveControl() const;
    void SetPresetControlSetup(const Layout& preset);
    void SetCurrentSelectedControlButton(ControlButtonEditEntry* button);
    void OnSliderValueChanged(float val);
    void ResetControlSetup_BtnClicked();

    /// After loading and after closing. Content wires it to the HUD.
    Event<const Layout&> onControlButtonEntryChanged;

private:
    /// Makes a stand-in for each of the HUD's controls. Where they are now is the default layout.
    void AddControls();

    Ref<ControlButtonEditEntry> editEntryTemplate;
    Ref<Entity> _sliderParentGO;
    Ref<Slider> _sizeSlider;
    Vec2 _sliderMinMaxValue{0.5f, 1.5f};

    std::vector<Ref<ControlButtonEditEntry>> _listControlButtonEntry;
    Layout _listDefaultControlButtonEntry;
    Layout _currListControlButtonEntry;
    Ref<ControlButtonEditEntry> _currSelectedControlButton;
    bool hasLoaded = false;
};

} // namespace quellora
