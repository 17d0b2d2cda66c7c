#include "game/items/furniture/plank_script.h"

#include "engine/ui/label.h"
#include "game/core/audio/audio_manager.h"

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
    // TODO(UIUtilityManager): the text box.
}

} // namespace quellora
