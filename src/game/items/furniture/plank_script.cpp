/*
 * Keeps a sign's label in step with its stored text, which is replaced through SetItemProperties
 * whether it comes as property text or from the pop-up that Interact opens.
 */
#include "game/items/furniture/plank_script.h"

#include "engine/ui/label.h"
#include "game/core/audio/audio_manager.h"
#include "game/ui/windows/ui_utility_manager.h"

namespace quellora {

REGISTER_COMPONENT(PlankScript);

void PlankScript::Describe(Fields& fields) {
    fields.Required("displayText", displayText);
    fields.Value("currText", currText);
    fields.Operation("Interact", &PlankScript::Interact);
}

void PlankScript::SetItemProperties(const std::string& itemProperties) {
    currText = itemProperties;
    SetDisplayText();
}

void PlankScript::SetDisplayText() { displayText->SetText(currText); }

void PlankScript::Interact() {
    AudioManager::Instance()->PlaySFX("Papan");
    UIUtilityManager::Instance()->ShowPopUpWindowTextBox({
        .titleStringID = "plank-popup-title",
        .contentStringID = "plank-popup-content",
        .inputFillText = currText,
        .OnOkBtnClicked =
            [plank = Ref<PlankScript>(this)](const std::string& text) {
                // The window may be confirmed after the plank has gone, so the reference is tested
                // before use.
                if (plank) plank->SetItemProperties(text);
            },
        .lockInputAndPauseGame = true,
    });
}

} // namespace quellora
