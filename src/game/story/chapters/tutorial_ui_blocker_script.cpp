/*
 * Switches a set of overlays by id, so that a tutorial step can have its own. Activating and
 * deactivating both end in Show, where an empty id stands for no overlay.
 */
#include "game/story/chapters/tutorial_ui_blocker_script.h"

#include "engine/scene/scene.h"

namespace quellora {

REGISTER_COMPONENT(TutorialUIBlockerScript);

void TutorialUIBlockerContainer::Describe(Fields& fields) {
    fields.Required("id", id);
    fields.Required("blocker", blocker);
}

void TutorialUIBlockerScript::Describe(Fields& fields) {
    fields.Value("blockersList", blockersList);
    fields.Operation("ActivateBlocker", &TutorialUIBlockerScript::ActivateBlocker);
    fields.Operation("DeactivateBlocker", &TutorialUIBlockerScript::DeactivateBlocker);
}

TutorialUIBlockerScript* TutorialUIBlockerScript::Holding(TutorialUIBlockerIDEnum id) {
    for (TutorialUIBlockerScript* each : FindComponents<TutorialUIBlockerScript>(true)) {
        if (std::ranges::any_of(each->blockersList, [id](const auto& entry) { return entry.id == id; })) return each;
    }
    return nullptr;
}

void TutorialUIBlockerScript::Show(std::optional<TutorialUIBlockerIDEnum> id) {
    SetActive(id.has_value());
    // An empty optional equals no id, so deactivating turns every overlay off. With an id, the
    // previous overlay goes off in the same pass.
    for (const TutorialUIBlockerContainer& entry : blockersList) entry.blocker->SetActive(entry.id == id);
}

} // namespace quellora
