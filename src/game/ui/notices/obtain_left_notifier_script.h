#pragma once

#include "game/core/scene_instance.h"
#include "game/ui/notices/left_notifier_entry.h"

#include <deque>

namespace quellora {

/// The notice of one condition. No two may share a string id, by which their panels are told apart.
struct PermanentNotifyData {
    void Describe(Fields& fields);

    PermanentNotifyID notifyID = PermanentNotifyID::Undefined;
    PopUpType type = PopUpType::PermanentNormal;
    std::string notifyStringID;
    Sprite notifyIcon;
    /// How many sources raise the condition now.
    int notifyCounter = 0;
};

/// The stack of standing notices at the left edge, newest on top.
class ObtainLeftNotifierScript final : public SceneInstance<ObtainLeftNotifierScript> {
public:
    void Describe(Fields& fields) override;
    void CheckContent() override;

    // The notice comes with the first source and leaves with the last. An id without a row is ignored.
    void AddNotify(PermanentNotifyID id);
    void RemoveNotify(PermanentNotifyID id);
    void ClearNotify(PermanentNotifyID id);
    bool IsNotifyExist(PermanentNotifyID id) const;

    /// Leaves the counts, so a condition shows again only after its count has been back at 0.
    void ClearAllNotify();
    void HideAllNotif(bool hide);

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void Restack();

    /// Its children are the panels.
    Ref<Entity> root;
    /// The HUD's panels above the notices. They grow with what they show, and the notices go down under the lowest,
    /// never above where they were placed.
    std::vector<Ref<Entity>> keepBelow;
    /// Kept between the lowest panel's foot and the top of the notices.
    float gapBelow = 0;
    float entrySpacing = 0;
    bool hasMaximumDisplay = false;
    std::vector<PermanentNotifyData> permanentNotifyData;

    std::vector<Ref<LeftNotifierEntry>> _entries;
    std::deque<LeftNotifyData> _queue;
    /// Oldest first.
    std::vector<Ref<LeftNotifierEntry>> _showingNotify;
    /// The panel shown last. The next waits for its slide.
    Ref<LeftNotifierEntry> _currentEntry;
    /// While set, new notices wait instead of sliding in over an open screen.
    bool isHidden = false;
    /// Where the notices were placed.
    Vec2 placedAt;
    bool isPlaced = false;
};

} // namespace quellora
