/*
 * Runs the quest log: it deals the quest chains out to one panel per tab, switches between the
 * tabs, and asks before a quest is marked on the map. The panels are filled on the first opening,
 * and from then on quest events re-sort their lists. A panel's track button leads to
 * ShowMarkQuestPopup, which remembers the quest's ID until SetMarker looks it up. The marked
 * quest's ID lives in the save slot, which decides whether the clear button shows on opening.
 */
#include "game/story/journal/quest_journal.h"

#include "game/save/offline_data_manager.h"
#include "game/story/journal/quest_journal_panel.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/map/map_screen_script.h"
#include "game/ui/widgets/ui_tab_button.h"

namespace quellora {

REGISTER_COMPONENT(QuestJournal);

void QuestJournal::Describe(Fields& fields) {
    UIScreen::Describe(fields);
    tabs.Describe(fields);
    fields.Required("markQuestPopUp", markQuestPopUp);
    fields.Required("markQuestPopupNormalConfirmationText", markQuestPopupNormalConfirmationText);
    fields.Required("markQuestPopupNotAvailableTimeConfirmationText", markQuestPopupNotAvailableTimeConfirmationText);
    fields.Required("markQuestNotAvailablePopUp", markQuestNotAvailablePopUp);
    fields.Required("clearMarkerBtn", clearMarkerBtn);
    fields.Operation("SwitchTab", &QuestJournal::SwitchTab);
    fields.Operation("SetMarker", &QuestJournal::SetMarker);
    fields.Operation("ClearMapMarker", &QuestJournal::ClearMapMarker);
    fields.Operation("CloseMarkQuestPopup", &QuestJournal::CloseMarkQuestPopup);
    fields.Operation("CloseMarkQuestNotAvailablePopUp", &QuestJournal::CloseMarkQuestNotAvailablePopUp);
}

void QuestJournal::OpenMenu() {
    UIScreen::OpenMenu();
    // A negative index means that no tab was ever chosen. Build ends by choosing one, so the cards
    // and event handlers are made once.
    if (tabs.tabSelected < 0) Build();
    ResetMarkQuestPopup();
    // Forced, so each opening goes to the default chain of the tab if there is one, not to the
    // chain selected last time.
    Panel(tabs.tabSelected).ChangedTabToThis(true);
}

void QuestJournal::Build() {
    QuestManager& quests = *QuestManager::Instance();
    for (int tab = 0; tab < std::ssize(tabs.panels); ++tab) {
        std::vector<const QuestNPCHolder*> chains;
        for (const QuestNPCHolder* chain : quests.QuestNPCHolderList()) {
            // The tab's index is read as a QuestType value, so the panels must stand in enum
            // order. The first quest's type places the whole chain: a chain whose first quest has
            // type value 1 goes to panel 1, whatever its later quests are.
            if (chain->questNPCs.front().questType == static_cast<QuestType>(tab)) chains.push_back(chain);
        }
        Panel(tab).Initialize(chains);
    }
    for (auto* change : {&quests.OnQuestStart, &quests.OnAddProgress, &quests.OnQuestClaimed}) {
        change->Add(this, [this] { SortCard(); });
    }
    // Goes to the strip directly and not through SwitchTab, because OpenMenu refreshes the
    // selected panel right afterwards.
    tabs.Switch(0);
}

void QuestJournal::BackBtnPressed() {
    if (markQuestPopUp->IsOpen()) return CloseMarkQuestPopup();
    if (markQuestNotAvailablePopUp->IsOpen()) return CloseMarkQuestNotAvailablePopUp();
    CloseUI();
}

void QuestJournal::OnUpdate() {
    // While a question is open the tabs stay put, so the quest being asked about still belongs to
    // the tab on view.
    if (markQuestPopUp->IsOpen() || markQuestNotAvailablePopUp->IsOpen()) return;
    if (const int step = TabStrip::PressedStep()) SwitchTab(tabs.Neighbour(step));
}

void QuestJournal::SwitchTab(int index) {
    if (tabs.Switch(index)) Panel(index).ChangedTabToThis(false);
}

void QuestJournal::SortCard() {
    // Hidden tabs are sorted as well, since a quest event does not say here which tab it concerns.
    for (int tab = 0; tab < std::ssize(tabs.panels); ++tab) Panel(tab).RefreshAndSortCards();
}

QuestJournalMainSideQuestPanel& QuestJournal::Panel(int tab) const {
    // at() throws on an index without a panel.
    return *tabs.panels.at(tab)->Get<QuestJournalMainSideQuestPanel>();
}

void QuestJournal::ResetMarkQuestPopup() {
    markQuestID.clear();
    markQuestPopUp->SetActive(false);
    markQuestNotAvailablePopUp->SetActive(false);
    clearMarkerBtn->SetActive(!OfflineDataManager::Instance()->slot.playerMarkedQuestID.empty());
}

void QuestJournal::ShowMarkQuestPopup(std::string questID, bool isAvailableTime) {
    // Kept for SetMarker, which takes no argument. One of the two texts below is shown, by whether
    // the quest is available at this time.
    markQuestID = std::move(questID);
    markQuestPopupNormalConfirmationText->SetActive(isAvailableTime);
    markQuestPopupNotAvailableTimeConfirmationText->SetActive(!isAvailableTime);
    markQuestPopUp->OpenMenu();
}

void QuestJournal::SetMarker() {
    const QuestNPC* quest = QuestManager::Instance()->GetQuestNPC(markQuestID);
    // An ID that finds no quest, such as the empty one left by ResetMarkQuestPopup, changes
    // neither map nor button.
    if (!quest) return;
    if (auto* map = MapScreenScript::Existing()) map->SetMapMarkerForQuest(*quest);
    clearMarkerBtn->SetActive(true);
}

void QuestJournal::ClearMapMarker() {
    // The map screen may not exist yet; the saved ID is cleared either way.
    if (auto* map = MapScreenScript::Existing()) map->ClearMapMarker();
    OfflineDataManager::Instance()->slot.playerMarkedQuestID.clear();
    clearMarkerBtn->SetActive(false);
}

} // namespace quellora
