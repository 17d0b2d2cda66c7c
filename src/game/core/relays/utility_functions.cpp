#include "game/core/audio/audio_manager.h"

#include "game/ui/notices/notices.h"
#include "game/ui/tutorials/one_time_pop_up_managers.h"

namespace quellora {

/// One-line actions for content to wire events to.
class UtilityFunctions final : public Component {
public:
    void Describe(Fields& fields) override {
        // The left edge takes standing conditions only, so a wire that still sends a text there is reported.
        fields.Operation("ShowLeftPopUp", [](std::string_view) { LogInfo("Please change"); });
        fields.Operation("ShowTopPopUp", [](std::string stringID) { ShowNotice(std::move(stringID)); });
        fields.Operation("PlaySFX", [](std::string_view audioID) { AudioManager::Instance()->PlaySFX(audioID); });
    }
};

REGISTER_COMPONENT(UtilityFunctions);

/// Lets a step of a scene wait for a one-time explanation.
class ShowOneTimePopupScript final : public Component {
public:
    void Describe(Fields& fields) override {
        fields.Required("popupType", popupType);
        fields.Value("OnPopupClosed", OnPopupClosed);
        fields.Value("OnNoPopup", OnNoPopup);
        fields.Operation("TryShowPopup", &ShowOneTimePopupScript::TryShowPopup);
    }

    void TryShowPopup() {
        const auto closed = [self = Ref<ShowOneTimePopupScript>(this)] {
            if (self) self->OnPopupClosed.Invoke();
        };
        ShowTutorial(popupType, closed, [this] { OnNoPopup.Invoke(); });
    }

private:
    OneTimePopUpTypeEnum popupType{};
    Event<> OnPopupClosed;
    Event<> OnNoPopup;
};

REGISTER_COMPONENT(ShowOneTimePopupScript);

} // namespace quellora
