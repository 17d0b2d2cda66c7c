#pragma once

#include "game/core/singleton_scene_specific.h"
#include "game/ui/tutorials/one_time_pop_up_type.h"
#include "game/ui/windows/pop_up_window_page.h"

namespace quellora {

/// Whether an explanation opens at once, or waits unread in the collection.
enum class TutorialPopupType { ForceOpenPopup, Notification };

struct OneTimePopUpContent {
    void Describe(Fields& fields);
    bool HasPopupShown() const;
    bool IsPopupNotRead() const;
    /// Moves it to the slot's shown list and refreshes the badge.
    void MarkRead() const;
    std::string TitleStringID() const { return std::string(EnumName(type)); }

    TutorialPopupType popupType = TutorialPopupType::ForceOpenPopup;
    OneTimePopUpTypeEnum type{};
    PopUpWindowContentPerPlatform popupContent;
};

/// Gives each explanation once in a save slot.
class OneTimePopUpManagers final : public SingletonSceneSpecific<OneTimePopUpManagers> {
public:
    void Describe(Fields& fields) override;
    void CheckContent() override;

    /// `OnPopupClosed` follows the window and `OnNoPopup` stands in for it when it was shown before.
    /// An explanation that comes as a notification calls neither.
    void TryShowPopUp(OneTimePopUpTypeEnum type, std::function<void()> OnPopupClosed = {},
                      const std::function<void()>& OnNoPopup = {}, bool bypassOneTimeChecking = false);
    /// Opens one that the player has received, without pausing.
    void ShowPopupFromTutorialCollection(OneTimePopUpTypeEnum type);

    std::vector<OneTimePopUpContent> popupsList;
};

/// TryShowPopUp where the scene has the manager. Elsewhere `OnNoPopup` runs, so that the caller goes on.
void ShowTutorial(OneTimePopUpTypeEnum type, std::function<void()> OnPopupClosed = {},
                  const std::function<void()>& OnNoPopup = {}, bool bypassOneTimeChecking = false);

} // namespace quellora
