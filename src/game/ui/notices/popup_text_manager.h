#pragma once

#include "game/core/scene_instance.h"
#include "game/ui/notices/base_popup_text_template.h"

#include <deque>

namespace quellora {

class ObtainLeftNotifierScript;
class ObtainNotifier;
class TopPopupNotifier;

/// Holds a scene's notifiers, and one queue for each kind of pop-up text. notices.h has the usual calls.
class PopupTextManager final : public SceneInstance<PopupTextManager> {
public:
    static constexpr std::string_view TOP_POP_UP = "Top Popup Text";
    static constexpr std::string_view LEFT_POP_UP = "Left Popup Text";

    void Describe(Fields& fields) override;

    /// An unknown kind means the first. `backgroundEnum` picks one of the manager's backgrounds.
    void AddTextToQueue(PopupTextData data, std::string_view kindName = {}, int backgroundEnum = -1);
    void AddTextToQueue(PopupTextData data, const BasePopupTextTemplate& kindTemplate);

    /// Shows or hides everything at once. Queues and timers run on.
    void SetActivePopUp(bool isActive);
    /// False while a cut-scene or a conversation hides the notices.
    bool AreShown() const;
    void ClearAllActivePopUp();
    /// Clears the top notices, and slides the left ones out of the way or back.
    /// The HUD hides or shows again: the notices on screen go, and of those waiting only the forced ones stay.
    void HideAllActivePopup(bool value);

    Ref<TopPopupNotifier> topPopup;
    Ref<ObtainLeftNotifierScript> leftPopup;
    Ref<ObtainNotifier> itemObtainPopup;
    /// Drops the top notices that are not forced. Whatever hides or shows the HUD inverts it.
    bool StopNotify = false;

private:
    struct Kind {
        std::string name;
        Ref<BasePopupTextTemplate> instance;
        std::deque<PopupTextData> queue{};
    };

    void OnCreate() override;
    void Register(const BasePopupTextTemplate& kindTemplate);
    void ShowNext(Kind& kind);
    bool MayEndHold(Kind& kind);

    Ref<Entity> popupTextParent;
    std::vector<Sprite> _backgroundSprites;
    std::vector<Ref<BasePopupTextTemplate>> popupTemplates;
    /// In the order of registration. A deque, since the instances' callbacks point into it.
    std::deque<Kind> kinds;
};

} // namespace quellora
