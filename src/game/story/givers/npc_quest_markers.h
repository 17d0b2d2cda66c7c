#pragma once

#include "game/ui/effects/look_at_cam_script.h"

namespace quellora {

class Image;
class Label;

/// Three markers, of which one shows: the quest is on offer, under way, or ready to be handed in.
class QuestMarkers {
public:
    void Describe(Fields& fields);

    void ShowAvailable() const { Show(availableQuestMarker); }
    /// Shows the quest as under way, and as finished once it is, for as long as the owner lives.
    void Follow(const Object* owner, std::string id);
    const std::string& QuestID() const { return _questID; }

private:
    void Show(const Entity* marker) const;

    Ref<Entity> availableQuestMarker;
    Ref<Entity> onProgressQuestMarker;
    Ref<Entity> finishedQuestMarker;
    std::string _questID;
};

/// The marker over a quest giver's head.
class NPCQuestCanvasScript final : public LookAtCamScript {
public:
    void Describe(Fields& fields) override;

    void SetQuestAvailable() { markers.ShowAvailable(); }
    void SetQuestOnProgress(const std::string& id);

private:
    void UpdateProgress(std::string id);

    QuestMarkers markers;
    /// The count and the bar, and what stands in for them when the quest hides its progress.
    Ref<Entity> onProgress;
    Ref<Entity> onProgressImageOnly;
    Ref<Image> icon;
    Ref<Label> progressText;
    Ref<Image> progressBar;
};

/// A quest giver's icon on the map.
class NPCQuestMapIconScript final : public Component {
public:
    void Describe(Fields& fields) override;

    void SetQuestAvailable() { markers.ShowAvailable(); }
    void SetQuestOnProgress(const std::string& id) { markers.Follow(this, id); }

private:
    void OnUpdate() override { entity->SetEuler(setRotationTo); }

    QuestMarkers markers;
    Vec3 setRotationTo{90, 0, 0};
};

} // namespace quellora
