#pragma once

#include "game/ui/screens/ui_screen.h"
#include "game/ui/widgets/tab_strip.h"

namespace quellora {

class QuestJournalMainSideQuestPanel;

/// The quest log, with a tab for each QuestType. The screen manager refuses it during the tutorial.
class QuestJournal final : public UIScreen {
public:
    void Describe(Fields& fields) override;

    void OpenMenu() override;
    /// Closes an open question first.
    void BackBtnPressed() override;
    void SwitchTab(int index);
    /// The lists of chains, not the selected chain's quests.
    void SortCard();

    void ShowMarkQuestPopup(std::string questID, bool isAvailableTime);
    void CloseMarkQuestPopup() { markQuestPopUp->CloseMenu(); }
    void SetMarker();
    void ClearMapMarker();
    void OpenMarkQuestNotAvailablePopUp() { markQuestNotAvailablePopUp->OpenMenu(); }
    void CloseMarkQuestNotAvailablePopUp() { markQuestNotAvailablePopUp->CloseMenu(); }

private:
    void OnUpdate() override;
    void Build();
    void ResetMarkQuestPopup();
    QuestJournalMainSideQuestPanel& Panel(int tab) const;

    /// In the order of QuestType.
    TabStrip tabs;
    Ref<OpenClosePopUp> markQuestPopUp;
    Ref<Entity> markQuestPopupNormalConfirmationText;
    Ref<Entity> markQuestPopupNotAvailableTimeConfirmationText;
    Ref<OpenClosePopUp> markQuestNotAvailablePopUp;
    Ref<Entity> clearMarkerBtn;
    std::string markQuestID;
};

} // namespace quellora
