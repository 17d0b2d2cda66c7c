/*
 * Keeps the standing notices in step with counted conditions. AddNotify counts a source and queues
 * a notice for the first one; OnUpdate moves notices from the queue to free panels, one slide at a
 * time; ClearNotify takes a notice out of either place. The text id links a condition to its
 * queued notice and its panel. Restack gives the shown panels their heights, while OnLateUpdate
 * moves the whole stack down when the panels above it grow.
 */
#include "game/ui/notices/obtain_left_notifier_script.h"

#include "engine/ui/rectangle.h"
#include "game/core/collections.h"
#include "game/ui/localization/language_library_manager.h"

namespace quellora {
namespace {

// Applies with hasMaximumDisplay set. Otherwise the number of panels under the root is the limit.
constexpr int kMaxDisplay = 8;

} // namespace

REGISTER_COMPONENT(ObtainLeftNotifierScript);

void PermanentNotifyData::Describe(Fields& fields) {
    fields.Required("notifyID", notifyID);
    fields.Value("type", type);
    fields.Required("notifyStringID", notifyStringID);
    fields.Value("notifyIcon", notifyIcon);
}

void ObtainLeftNotifierScript::Describe(Fields& fields) {
    fields.Required("root", root);
    fields.Value("keepBelow", keepBelow);
    fields.Value("gapBelow", gapBelow);
    fields.Value("entrySpacing", entrySpacing);
    fields.Value("hasMaximumDisplay", hasMaximumDisplay);
    fields.Value("permanentNotifyData", permanentNotifyData);
    fields.Operation("AddNotify", &ObtainLeftNotifierScript::AddNotify);
    fields.Operation("RemoveNotify", &ObtainLeftNotifierScript::RemoveNotify);
    fields.Operation("ClearNotify", &ObtainLeftNotifierScript::ClearNotify);
}

void ObtainLeftNotifierScript::CheckContent() {
    for (const PermanentNotifyData& data : permanentNotifyData) {
        LanguageLibraryManager::CheckId(data.notifyStringID, *this);
        // The search yields the first row with this text, so the first of two equal rows finds
        // itself and passes, and the second finds the first and is reported. ClearNotify could not
        // tell their panels apart.
        if (FindBy(permanentNotifyData, &PermanentNotifyData::notifyStringID, data.notifyStringID) != &data) {
            LogError("{}: two conditions share the text \"{}\"", DebugName(), data.notifyStringID);
        }
    }
}

void ObtainLeftNotifierScript::OnCreate() {
    SceneInstance::OnCreate();
    // Without a root there are no panels: conditions are still counted and queued, but OnUpdate
    // finds nothing to show them on.
    if (!root) return;
    for (auto* entry : root->GetAllInChildren<LeftNotifierEntry>(true)) {
        entry->SetupEntry();
        _entries.emplace_back(entry);
    }
}

void ObtainLeftNotifierScript::AddNotify(PermanentNotifyID id) {
    PermanentNotifyData* data = FindBy(permanentNotifyData, &PermanentNotifyData::notifyID, id);
    // The old count is tested. The first source takes it from 0 to 1 and queues the notice; a
    // second takes it from 1 to 2 and adds nothing.
    if (!data || data->notifyCounter++ > 0) return;
    _queue.push_back({.textID = data->notifyStringID, .type = data->type, .icon = data->notifyIcon});
}

void ObtainLeftNotifierScript::RemoveNotify(PermanentNotifyID id) {
    PermanentNotifyData* data = FindBy(permanentNotifyData, &PermanentNotifyData::notifyID, id);
    // One removal too many takes the count to -1, and ClearNotify sets it back to 0. Left at -1,
    // the next two sources would each queue a notice.
    if (data && --data->notifyCounter <= 0) ClearNotify(id);
}

void ObtainLeftNotifierScript::ClearNotify(PermanentNotifyID id) {
    PermanentNotifyData* data = FindBy(permanentNotifyData, &PermanentNotifyData::notifyID, id);
    if (!data) return;
    data->notifyCounter = 0;

    const std::string& textID = data->notifyStringID;
    // The notice may still be waiting for a panel, in which case this is all there is to remove.
    std::erase_if(_queue, [&](const LeftNotifyData& waiting) { return waiting.textID == textID; });
    const auto shown =
        std::ranges::find_if(_showingNotify, [&](const auto& entry) { return entry->entryID == textID; });
    if (shown == _showingNotify.end()) return;
    (*shown)->DeactivateNotif();
    // The panel leaves the list while it still slides out, so the others close the gap at once. It
    // stays busy, and is not reused, until it reaches Idle.
    _showingNotify.erase(shown);
    Restack();
}

bool ObtainLeftNotifierScript::IsNotifyExist(PermanentNotifyID id) const {
    const PermanentNotifyData* data = FindBy(permanentNotifyData, &PermanentNotifyData::notifyID, id);
    // True from the first source on, even while the notice waits in the queue.
    return data && data->notifyCounter > 0;
}

void ObtainLeftNotifierScript::ClearAllNotify() {
    _queue.clear();
    // The panels go back to the pool, and must not answer for their old conditions there.
    _showingNotify.clear();
    for (LeftNotifierEntry* entry : _entries) entry->DeactivateNotif();
}

void ObtainLeftNotifierScript::HideAllNotif(bool hide) {
    isHidden = hide;
    // Panels that are leaving for good are no longer in this list, so showing the stack again does
    // not bring them back.
    for (LeftNotifierEntry* entry : _showingNotify) entry->SetHidden(hide);
}

void ObtainLeftNotifierScript::OnUpdate() {
    // A notice waits while the one before it slides in, so a burst enters one by one.
    if (_queue.empty() || isHidden || (_currentEntry && _currentEntry->isTransitioningIn())) return;
    const auto isBusy = [](const Ref<LeftNotifierEntry>& entry) { return entry->isActive(); };
    // Panels that are hidden or sliding out count as busy too.
    if (hasMaximumDisplay && std::ranges::count_if(_entries, isBusy) >= kMaxDisplay) return;
    const auto free = std::ranges::find_if_not(_entries, isBusy);
    if (free == _entries.end()) return;

    _currentEntry = *free;
    _currentEntry->Display(_queue.front());
    _queue.pop_front();
    _showingNotify.push_back(_currentEntry);
    Restack();
}

void ObtainLeftNotifierScript::OnLateUpdate() {
    Entity* parent = entity->Parent();
    if (keepBelow.empty() || !parent) return;
    Rectangle& own = Rectangle::Of(entity);
    // Taken once, before the first move below. Taken later, it would include an earlier shift.
    if (!isPlaced) {
        placedAt = own.AnchoredPosition();
        isPlaced = true;
    }
    // Upwards in the parent's space.
    float foot = INFINITY;
    for (Entity* panel : keepBelow) {
        if (!panel || !panel->IsActive()) continue;
        Rectangle& shape = Rectangle::Of(panel);
        // Laid out first, so the height and foot read next fit what the panel shows now.
        shape.Relayout();
        if (shape.Height() > 0) foot = std::min(foot, shape.BoundsIn(parent).min.y);
    }
    // Lowered by as much as its top, where it was placed, would reach over the line under the panels.
    const float placedTop = own.BoundsIn(parent).max.y - own.AnchoredPosition().y + placedAt.y;
    // With a placed top of 300, a foot of 280 and a gap of 10, the line is at 270 and the stack
    // goes down by 30. The top is worked out as if unmoved, so the next frame gets 30 again and
    // the stack rests. With no panel to avoid, foot is infinite, over is negative and the placed
    // height holds.
    const float over = placedTop - (foot - gapBelow);
    const float y = over > 0 ? placedAt.y - over : placedAt.y;
    if (y != own.AnchoredPosition().y) own.SetAnchoredPosition({placedAt.x, y});
}

void ObtainLeftNotifierScript::Restack() {
    // Starts one step too low, since the loop adds before it uses the value. Three panels with a
    // spacing of 100 start from -300 and get -200, -100 and 0, the newest last.
    float y = -entrySpacing * float(_showingNotify.size());
    for (LeftNotifierEntry* entry : _showingNotify) entry->MoveSlotTo(y += entrySpacing);
}

} // namespace quellora
