#include "game/core/audio/audio_manager.h"

namespace quellora {

/// One-line actions for content to wire events to.
class UtilityFunctions final : public Component {
public:
    void Describe(Fields& fields) override {
        // TODO(ObtainLeftNotifierScript): the operation ShowLeftPopUp(stringID), which calls the string form of
        // AddNotify.

        // TODO(TopPopupNotifier): the operation ShowTopPopUp(stringID), a notice of 3 seconds.

        fields.Operation("PlaySFX", [](std::string_view audioID) { AudioManager::Instance()->PlaySFX(audioID); });
    }
};

REGISTER_COMPONENT(UtilityFunctions);

// TODO(OneTimePopUpManagers): add ShowOneTimePopupScript (popupType, OnPopupClosed, OnNoPopup, TryShowPopup) beside
// this.

} // namespace quellora
