#include "game/ui/settings/control_setup_menu.h"

#include "engine/ui/rectangle.h"
#include "game/ui/screens/game_ui_screens_manager.h"
#include "game/ui/settings/control_button_entry.h"
#include "support/engine_test.h"

namespace quellora {
namespace {

class LayoutEditor : public EngineTest {
protected:
    LayoutEditor() {
        ui = Spawn("use: Managers/GameUIScreensManager\nGameUIScreensManager: {scenePermission: BlackList}");
        editor = Spawn("use: ui/settings/layout_editor", ui)->Get<ControlSetupMenu>();
        RunFor(0.1f);
    }

    /// The HUD's controls of this id, or with `standIns` the editor's.
    std::vector<ControlButtonEntry*> WithID(std::string_view id, bool standIns = false) const {
        std::vector<ControlButtonEntry*> found;
        for (ControlButtonEntry* control : ui->GetAllInChildren<ControlButtonEntry>(true)) {
            const bool isStandIn = dynamic_cast<ControlButtonEditEntry*>(control) != nullptr;
            if (control->ControlID == id && isStandIn == standIns) found.push_back(control);
        }
        return found;
    }

    Entity* ui;
    ControlSetupMenu* editor;
};

TEST_F(LayoutEditor, EveryControlHasAStandInAndTheLaterRecordOfAnIdStands) {
    // Two controls of one id, as a layout may have them.
    WithID("Place").front()->ControlID = "Pickup";
    const std::vector<ControlButtonEntry*> hud = WithID("Pickup");
    ASSERT_EQ(hud.size(), 2u);
    const Vec2 authored = hud[1]->RT().AnchoredPosition();

    editor->LoadControl({{"Pickup", {-100, 200}, 1.2f}, {"Pickup", {-300, 400}, 0.8f}, {"Nowhere", {0, 0}, 1}});

    const std::vector<ControlButtonEntry*> standIns = WithID("Pickup", true);
    ASSERT_EQ(standIns.size(), 2u);
    // The first stand-in of the id takes each record in turn; the second keeps its place.
    EXPECT_EQ(standIns[0]->RT().AnchoredPosition(), Vec2(-300, 400));
    EXPECT_FLOAT_EQ(standIns[0]->GetEntity()->LocalScale().x, 0.8f);
    EXPECT_EQ(standIns[1]->RT().AnchoredPosition(), authored);
    // Every control of the id takes the records in order.
    for (const ControlButtonEntry* control : hud) {
        EXPECT_EQ(control->RT().AnchoredPosition(), Vec2(-300, 400));
        EXPECT_FLOAT_EQ(control->GetEntity()->LocalScale().x, 0.8f);
    }
}

} // namespace
} // namespace quellora
