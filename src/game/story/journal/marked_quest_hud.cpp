/*
 * Draws the tracked quest and keeps its count current. SetQuestDisplay stores the id and picks the
 * look: an unclaimed quest is drawn in full and listens for progress, and a claimed quest that
 * ends its chain gets the finished look and stops listening. Progress on the stored id then
 * redraws the count alone. The follower passes the stored id through SetQuestDisplay again, so
 * that method has to stand being repeated for the same quest.
 */
#include "game/story/journal/marked_quest_hud.h"

#include "engine/ui/image.h"
#include "game/story/journal/quest_display.h"
#include "game/story/quests/quest_manager.h"

namespace quellora {

REGISTER_COMPONENT(MarkedQuestHUD);

void MarkedQuestHUD::Describe(Fields& fields) {
    fields.Required("questName", questName);
    fields.Required("questDescription", questDescription);
    fields.Required("objectiveBGImages", objectiveBGImages);
    fields.Required("objectiveImages", objectiveImages);
    fields.Required("progressPanel", progressPanel);
    fields.Required("questProgress", questProgress);
    fields.Required("questProgressBar", questProgressBar);
    fields.Required("checkList", checkList);
    fields.Required("controlHints", controlHints);
}

void MarkedQuestHUD::OnEnable() {
    // Drawn again once the save has loaded, and whenever the language changes.
    follower.Start(*this, [this](Language) { SetQuestDisplay(questID); });
}

void MarkedQuestHUD::SetQuestDisplay(const std::string& id) {
    questID = id;
    // The hints are settled before the quest is looked up, so an id that no quest has still clears
    // the hints of the quest before.
    controlHints->SetActive(controlHints->FindChild(id) != nullptr);
    for (Entity* hints : controlHints->Children()) hints->SetActive(hints->Name() == id);
    QuestManager* quests = QuestManager::Existing();
    const QuestNPC* quest = quests ? quests->GetQuestNPC(id) : nullptr;
    if (!quest) return;

    if (!quests->IsCompletedQuestClaimed(id)) {
        RefreshDisplay(false);
        // Removed before it is added, since a redraw of the same quest comes through here again
        // and must not leave two listeners.
        quests->OnAddProgress.Remove(this);
        quests->OnAddProgress.Add(this, &MarkedQuestHUD::AddProgressListener);
    } else if (quest->NextQuestID.empty()) {
        questName->SetStringID(quests->GetQuestChainName(id));
        SetQuestFinish();
        quests->OnAddProgress.Remove(this);
    }
}

void MarkedQuestHUD::RefreshDisplay(bool onlyRefreshProgress) {
    const QuestManager& quests = *QuestManager::Instance();
    const QuestNPC* quest = quests.GetQuestNPC(questID);
    const QuestData* record = quests.GetQuestData(questID);
    if (!quest || !record) return;

    checkList->SetActive(false);
    if (!onlyRefreshProgress) {
        questName->SetStringID(quests.GetQuestChainName(questID));
        ShowObjectiveText(*questDescription, *quest, quests.questHUDColors);
        ShowObjectiveIcons(objectiveImages, quest->GetQuestIcons());
        SyncIconBackgrounds();
    }
    // A negative progress means there is nothing to count: -1 hides the panel, while 0 of 5 shows
    // it.
    const bool isCounted = !quest->hideProgress && record->CurrentProgress >= 0;
    if (isCounted) ShowQuestCount(*questProgress, *questProgressBar, record->CurrentProgress, quest->MaxProgress);
    progressPanel->SetActive(isCounted);
}

void MarkedQuestHUD::SetQuestFinish() {
    checkList->SetActive(true);
    progressPanel->SetActive(false);
    ShowObjectiveIcons(objectiveImages, {});
    SyncIconBackgrounds();
    questDescription->SetStringID("quest-finish-desc");
}

void MarkedQuestHUD::AddProgressListener(const std::string& id) {
    if (id == questID) RefreshDisplay(true);
}

void MarkedQuestHUD::SyncIconBackgrounds() {
    for (size_t i = 0; i < objectiveImages.size(); ++i) {
        // There must be at least as many backgrounds as images, or at() throws.
        objectiveBGImages.at(i)->SetActive(objectiveImages[i]->GetEntity()->IsActiveSelf());
    }
}

} // namespace quellora
