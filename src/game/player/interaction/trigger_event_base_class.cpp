/*
 * Carries a chosen trigger from the click to its effect. Execute refuses a full hand or plays the
 * sound, then hands over to OnExecute, where a subclass does its own work and
 * GenericInteractEventScript raises onInteract. Enabling and disabling are passed on as events,
 * and disabling also withdraws the trigger from PlayerInteractScript.
 */
#include "game/player/interaction/trigger_event_base_class.h"

#include "engine/render/outline.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/game_manager.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/player/interaction/highlight.h"
#include "game/player/interaction/player_interact_script.h"
#include "game/progression/level/level_xp_manager.h"
#include "game/ui/localization/language_library_manager.h"
#include "game/ui/notices/notices.h"

namespace quellora {

REGISTER_COMPONENT(GenericInteractEventScript);

void TriggerEventBaseClass::Describe(Fields& fields) {
    fields.Value("interactionNameStringID", interactionNameStringID);
    fields.Value("interactionNameFrameStringID", interactionNameFrameStringID);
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

// The pop-up text is checked only when an empty hand is needed, since Execute shows it in no other
// case.
void TriggerEventBaseClass::CheckContent() {
    LanguageLibraryManager::CheckId(interactionNameStringID, *this);
    LanguageLibraryManager::CheckId(interactionNameFrameStringID, *this);
    if (needEmptyHandToInteract) LanguageLibraryManager::CheckId(needEmptyHandPopUpStringID, *this);
}

void TriggerEventBaseClass::OnCreate() {
    if (!outline) outline = Get<Outline>();
}

void TriggerEventBaseClass::OnStart() {
    const GameManager* game = GameManager::Existing();
    // Without a GameManager, or with autoSetOutlineColor off, the outline keeps the colour and
    // width that it came with.
    if (!outline || !autoSetOutlineColor || !game) return;
    outline->color = game->interactionOutlineColor;
    outline->width = game->interactionOutlineWidth;
}

void TriggerEventBaseClass::OnEnable() { OnEnabled.Invoke(); }

void TriggerEventBaseClass::OnDisable() {
    // Withdrawn before OnDisabled is raised, so listeners find the offer already gone.
    if (auto* look = PlayerInteractScript::Existing()) look->ClearTriggerEvent(*this);
    OnDisabled.Invoke();
}

// A refusal ends before the sound and OnExecute, so only the notice is noticed. The level is not
// tested here; IsLevelRequirementMet answers that separately.
void TriggerEventBaseClass::Execute() {
    if (DisableInteractEmptyHand()) {
        ShowNotice(needEmptyHandPopUpStringID);
        return;
    }
    if (!sfxIdToPlayOnInteract.empty()) AudioManager::Instance()->PlaySFX(sfxIdToPlayOnInteract);
    OnExecute();
}

bool TriggerEventBaseClass::IsLevelRequirementMet() const {
    // A requirement of 0 passes without touching LevelXPManager, while 1 already asks it.
    return levelRequirement < 1 || LevelXPManager::Instance()->IsRequiredLevelMet(levelRequirement);
}

bool TriggerEventBaseClass::DisableInteractEmptyHand() const {
    const PickupPlaceScript* hand = PickupPlaceScript::Existing();
    // In a scene without a PickupPlaceScript nothing counts as held, so the trigger does not
    // refuse.
    return needEmptyHandToInteract && hand && hand->GetCurrHeldItem();
}

void TriggerEventBaseClass::SetOutline(bool active) { SetHighlight(outline, this, active); }

void GenericInteractEventScript::Describe(Fields& fields) {
    TriggerEventBaseClass::Describe(fields);
    fields.Value("onInteract", onInteract);
}

} // namespace quellora
