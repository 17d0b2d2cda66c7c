#include "game/player/interaction/trigger_event_base_class.h"

#include "engine/render/outline.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/game_manager.h"
#include "game/progression/level/level_xp_manager.h"
#include "game/ui/localization/language_library_manager.h"

namespace quellora {

REGISTER_COMPONENT(GenericInteractEventScript);

void TriggerEventBaseClass::Describe(Fields& fields) {
    fields.Value("interactionNameStringID", interactionNameStringID);
    fields.Value("sfxIdToPlayOnInteract", sfxIdToPlayOnInteract);
    fields.Value("clearInteractionOnInteract", clearInteractionOnInteract);
    fields.Value("outline", outline);
    fields.Value("autoSetOutlineColor", autoSetOutlineColor);
    fields.Value("levelRequirement", levelRequirement);
    fields.Value("businessRankRequirement", businessRankRequirement);
    fields.Value("needEmptyHandToInteract", needEmptyHandToInteract);
    fields.Value("needEmptyHandPopUpStringID", needEmptyHandPopUpStringID);
    fields.Value("OnEnabled", OnEnabled);
    fields.Value("OnDisabled", OnDisabled);
    fields.Operation("Execute", &TriggerEventBaseClass::Execute);
    fields.Operation("ChangeInteractionNameStringID", &TriggerEventBaseClass::ChangeInteractionNameStringID);
}

void TriggerEventBaseClass::CheckContent() {
    LanguageLibraryManager::CheckId(interactionNameStringID, *this);
    if (needEmptyHandToInteract) LanguageLibraryManager::CheckId(needEmptyHandPopUpStringID, *this);
}

void TriggerEventBaseClass::OnCreate() {
    if (!outline) outline = Get<Outline>();
}

void TriggerEventBaseClass::OnStart() {
    const GameManager* game = GameManager::Existing();
    if (!outline || !autoSetOutlineColor || !game) return;
    outline->color = game->interactionOutlineColor;
    outline->width = game->interactionOutlineWidth;
}

void TriggerEventBaseClass::OnEnable() { OnEnabled.Invoke(); }

void TriggerEventBaseClass::OnDisable() {
    // TODO(PlayerInteractScript): ClearTriggerEvent(this), when the player exists.
    OnDisabled.Invoke();
}

void TriggerEventBaseClass::Execute() {
    if (DisableInteractEmptyHand()) {
        // TODO(TopPopupNotifier): show needEmptyHandPopUpStringID.
        return;
    }
    if (!sfxIdToPlayOnInteract.empty()) AudioManager::Instance()->PlaySFX(sfxIdToPlayOnInteract);
    OnExecute();
}

bool TriggerEventBaseClass::IsLevelRequirementMet() const {
    return levelRequirement < 1 || LevelXPManager::Instance()->IsRequiredLevelMet(levelRequirement);
}

bool TriggerEventBaseClass::DisableInteractEmptyHand() const {
    // TODO(PickupPlaceScript): true when needEmptyHandToInteract and GetCurrHeldItem gives an item.
    return false;
}

void TriggerEventBaseClass::SetOutline(bool active) {
    // TODO(PlayerScript): stay dark while IsF1ObjActive is false, and follow OnF1Toggle with F1Listener while lit.
    if (outline) outline->FadeOutline(active);
}

void GenericInteractEventScript::Describe(Fields& fields) {
    TriggerEventBaseClass::Describe(fields);
    fields.Value("onInteract", onInteract);
}

} // namespace quellora
