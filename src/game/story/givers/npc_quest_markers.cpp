/*
 * Keeps a quest giver's markers, over the head and on the map, in step with the quest manager.
 * Both kinds share QuestMarkers, which shows one marker of three and listens for the end of the
 * quest; the canvas also listens for progress and updates its count and bar.
 */
#include "game/story/givers/npc_quest_markers.h"

#include "engine/ui/image.h"
#include "game/story/quests/quest_manager.h"

namespace quellora {

REGISTER_COMPONENT(NPCQuestCanvasScript);
REGISTER_COMPONENT(NPCQuestMapIconScript);

void QuestMarkers::Describe(Fields& fields) {
    fields.Required("availableQuestMarker", availableQuestMarker);
    fields.Required("onProgressQuestMarker", onProgressQuestMarker);
    fields.Required("finishedQuestMarker", finishedQuestMarker);
}

void QuestMarkers::Show(const Entity* marker) const {
    for (Entity* each : {availableQuestMarker, onProgressQuestMarker, finishedQuestMarker})
        each->SetActive(each == marker);
}

void QuestMarkers::Follow(const Object* owner, std::string id) {
    QuestManager& quests = *QuestManager::Instance();
    _questID = std::move(id);
    // The quest may already be complete, in which case the event below would come too late to set
    // the marker.
    Show(quests.IsQuestComplete(_questID) ? finishedQuestMarker : onProgressQuestMarker);
    // Following again with the same owner must leave one listener, not two. The lambda reads
    // _questID when it runs, so it goes by the latest quest.
    quests.OnQuestFinish.Remove(owner);
    quests.OnQuestFinish.Add(owner, [this](const std::string& finished) {
        if (finished == _questID) Show(finishedQuestMarker);
    });
}

void NPCQuestCanvasScript::Describe(Fields& fields) {
    markers.Describe(fields);
    fields.Required("onProgress", onProgress);
    fields.Required("onProgressImageOnly", onProgressImageOnly);
    fields.Required("icon", icon);
    fields.Required("progressText", progressText);
    fields.Required("progressBar", progressBar);
}

void NPCQuestCanvasScript::SetQuestOnProgress(const std::string& id) {
    QuestManager& quests = *QuestManager::Instance();
    markers.Follow(this, id);
    onProgress->SetActive(!quests.IsHideQuestProgress(id));
    onProgressImageOnly->SetActive(quests.IsHideQuestProgress(id));

    const std::vector<Sprite> icons = quests.GetQuestIcon(id);
    // A quest without icons hides the image, so the picture of an earlier quest does not stay
    // visible.
    icon->SetActive(!icons.empty());
    if (!icons.empty()) icon->SetSprite(icons.front());

    UpdateProgress(id);
    quests.OnAddProgress.Remove(this);
    quests.OnAddProgress.Add(this, &NPCQuestCanvasScript::UpdateProgress);
}

void NPCQuestCanvasScript::UpdateProgress(std::string id) {
    const QuestData* quest = QuestManager::Instance()->GetQuestData(id);
    // The event also reports other quests, so ids that are not followed here are dropped.
    if (!quest || id != markers.QuestID()) return;
    progressText->SetText(fmt::format("{}/{}", quest->CurrentProgress, quest->maxProgress));
    // At 3 of 4 the bar is filled to 0.75. The divisor is at least 1, so a maximum of 0 does not
    // divide by zero.
    progressBar->SetFillAmount(static_cast<float>(quest->CurrentProgress) /
                               static_cast<float>(std::max(quest->maxProgress, 1)));
}

void NPCQuestMapIconScript::Describe(Fields& fields) {
    markers.Describe(fields);
    fields.Value("setRotationTo", setRotationTo);
}

} // namespace quellora
