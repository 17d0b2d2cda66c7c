#include "game/core/game_input_manager.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/story/chapters/story_reference_manager.h"

namespace quellora {

void LaundryUpgradeManager::PlayFeatureTimeline(const LaundryUpgradeFeatureContainer& feature,
                                                const LaundryFeatureUpgradeTier* tier) {
    const Ref<Entity> timeline = tier && tier->upgradeTimeline ? tier->upgradeTimeline : feature.unlockTimeline;
    if (!timeline) return;
    currentlyUpgradingFeature = &feature;
    PlayTimeline(timeline);
}

void LaundryUpgradeManager::PlayTimeline(Ref<Entity> timeline) {
    // TODO(UIUtilityManager): do this behind FadeTransition.
    SetCutsceneShown(true);
    if (currActiveTimeline) currActiveTimeline->Destroy();
    currActiveTimeline = Instantiate(timeline, timeline->Position(), timeline->Rotation());
    currActiveTimeline->SetActive(true);
}

void LaundryUpgradeManager::UnlockTimelineFinished() {
    // TODO(UIUtilityManager): do this behind FadeTransition.
    SetCutsceneShown(false);
    if (currActiveTimeline) currActiveTimeline->Destroy();
    // TODO(PlayerScript): TeleportPlayer to the current room's or feature's afterUnlockPlayerTeleportPos.
    currentlyUpgradingRoom = nullptr;
    currentlyUpgradingFeature = nullptr;
}

void LaundryUpgradeManager::SetCutsceneShown([[maybe_unused]] bool shown) {
    if (auto* story = StoryReferenceManager::Existing()) story->SetObjectDuringTimeline(!shown);
    // TODO(PlayerScript): SetObjectDuringTimeline(!shown).
    // TODO(GameUIScreensManager): SetHUD(!shown, "timeline"), and the input's IsInTimelineCutscene.
}

} // namespace quellora
