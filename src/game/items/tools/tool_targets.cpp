/*
 * Decides what happens to an object when a held tool is used on it. The tool calls Interacted with
 * an optional value, and the target raises its event; a stain also gives rewards and hides itself,
 * and something to cut may first demand a tool tier. Hovering only switches the outline.
 */
#include "game/items/tools/tool_targets.h"

#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/render/effects/sprite_renderer.h"
#include "engine/render/outline.h"
#include "game/items/tools/tools_manager.h"
#include "game/player/interaction/highlight.h"
#include "game/progression/achievements/achievement_manager.h"
#include "game/progression/challenges/daily_challenge_manager.h"
#include "game/progression/level/level_xp_manager.h"
#include "game/progression/records/laundry_stat_tracking_system.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/notices/notices.h"

namespace quellora {

REGISTER_COMPONENT(GenericTargetInteractablePickable);
REGISTER_COMPONENT(ToolInteract);
REGISTER_COMPONENT(StainTargetInteractBroom);
REGISTER_COMPONENT(GuntingInteractable);

void GrantTidyingXP() {
    LevelXPManager* level = LevelXPManager::Existing();
    // Gives nothing in a scene without a level manager.
    if (level && !QuestManager::InTutorial()) level->AddXP(level->xp_BroomUsed);
}

void TargetInteractablePickableBaseClass::Describe(Fields& fields) {
    fields.Required("typeEnum", typeEnum);
    fields.Value("outline", outline);
}

void TargetInteractablePickableBaseClass::OnCreate() {
    // An outline set in content wins over the one on the same entity.
    if (!outline) outline = Get<Outline>();
}

void TargetInteractablePickableBaseClass::SetOutline(bool active) { SetHighlight(outline, this, active); }

void GenericTargetInteractablePickable::Describe(Fields& fields) {
    TargetInteractablePickableBaseClass::Describe(fields);
    fields.Value("OnInteracted", OnInteracted);
}

void ToolInteract::Describe(Fields& fields) {
    TargetInteractablePickableBaseClass::Describe(fields);
    fields.Value("onInteract", onInteract);
}

void StainTargetInteractBroom::Describe(Fields& fields) {
    TargetInteractablePickableBaseClass::Describe(fields);
    fields.Value("OnCleaned", OnCleaned);
    fields.Required("icon", icon);
    fields.Required("iconsSprites", iconsSprites);
}

void StainTargetInteractBroom::OnEnable() {
    // With an empty list the icon keeps the sprite it has.
    if (!iconsSprites.empty()) icon->sprite = Random().Pick(iconsSprites);
    Get<Collider>()->SetEnabled(true);
}

void StainTargetInteractBroom::Interacted(std::optional<int>) {
    GrantTidyingXP();
    DailyChallengeManager::Credit(DailyChallengeObjEnum::CleanDirt);
    AchievementManager::Credit(AchievementGroup::UseMop);
    // Hidden before the listeners run, so that one which shows the stain again is not undone by
    // this line.
    SetActive(false);
    OnCleaned.Invoke();
    // A stain can be shown many times; without this, listeners would pile up and run again for
    // earlier subscriptions. It also drops any that subscribe during the Invoke above.
    OnCleaned.RemoveAll();
    LaundryStatTrackingSystem::Instance()->AddTotalAndDailyStat(LaundryStatTypeEnum::MopUsed, 1);
}

void GuntingInteractable::Describe(Fields& fields) {
    TargetInteractablePickableBaseClass::Describe(fields);
    fields.Value("useMinLevel", useMinLevel);
    fields.Value("minLevelToolType", minLevelToolType);
    fields.Value("minToolLevelToInteract", minToolLevelToInteract);
    fields.Value("OnInteract", OnInteract);
}

void GuntingInteractable::Interacted(std::optional<int> param) {
    // Compares tiers, while the notice shows levels: with a minimum of 2, a tool at tier 1 is
    // refused and the text asks for level 3. A refused cut does not raise OnInteract.
    if (useMinLevel && ToolsManager::Instance()->GetToolCurrTier(minLevelToolType) < minToolLevelToInteract) {
        return ShowNotice("popup-tool-level-not-met",
                          {SubstituteText::Localized("{tool-name}", fmt::format("tool-{}", EnumName(minLevelToolType))),
                           {"{min-level}", std::to_string(minToolLevelToInteract + 1)}});
    }
    OnInteract.Invoke(param.value_or(0));
}

} // namespace quellora
