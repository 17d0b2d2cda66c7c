/*
 * Plays the cut-scene that follows a purchase, hiding both the start and the end behind a fade.
 * PlayTimeline swaps the normal view for a copy of the scene, and UnlockTimelineFinished swaps it
 * back and moves the player. Between the two, the pointer to the bought room or feature is what
 * remembers where the player should end up.
 */
#include "game/core/game_input_manager.h"
#include "game/player/player_script.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/story/chapters/story_reference_manager.h"
#include "game/ui/screens/game_ui_screens_manager.h"
#include "game/ui/windows/ui_utility_manager.h"

namespace quellora {
namespace {

/// The fade outlives the scene, so the step is dropped when its owner has gone.
void BehindFade(Ref<Component> owner, float fadeOutDur, std::function<void()> whenBlack) {
    UIUtilityManager::Instance()->FadeTransition({
        .onFadeInDone =
            [owner, whenBlack = std::move(whenBlack)] {
                // The owner is checked when the fade completes, not when it starts, since it may
                // be destroyed in between.
                if (owner) whenBlack();
            },
        .fadeInDur = 0.5f,
        .fadeOutStartDelay = 1,
        .fadeOutDur = fadeOutDur,
        .fadeInType = TweenEaseType::easeInSine,
        .fadeOutType = TweenEaseType::easeInCubic,
    });
}

} // namespace

void LaundryUpgradeManager::PlayFeatureTimeline(const LaundryUpgradeFeatureContainer& feature,
                                                const LaundryFeatureUpgradeTier* tier) {
    // A tier's own scene wins; a null tier, or one without a scene, falls back to the feature's
    // unlock scene.
    const Ref<Entity> timeline = tier && tier->upgradeTimeline ? tier->upgradeTimeline : feature.unlockTimeline;
    if (!timeline) return;
    // Kept until UnlockTimelineFinished takes it, so the container must stay at its address
    // throughout the scene.
    currentlyUpgradingFeature = &feature;
    PlayTimeline(timeline);
}

void LaundryUpgradeManager::PlayTimeline(Ref<Entity> timeline) {
    BehindFade(this, 0.5f, [this, timeline] {
        SetCutsceneShown(true);
        // A scene still running is removed first, because currActiveTimeline can track just one
        // copy.
        if (currActiveTimeline) currActiveTimeline->Destroy();
        currActiveTimeline = Instantiate(timeline, timeline->Position(), timeline->Rotation());
        currActiveTimeline->SetActive(true);
    });
}

void LaundryUpgradeManager::UnlockTimelineFinished() {
    BehindFade(this, 1, [this] {
        SetCutsceneShown(false);
        if (currActiveTimeline) currActiveTimeline->Destroy();

        // Taking the pointer also clears it, so a later scene does not reuse this spot. The room
        // is asked first, and the feature is taken when there is no room.
        const LaundryUnlockable* bought = std::exchange(currentlyUpgradingRoom, nullptr);
        if (!bought) bought = std::exchange(currentlyUpgradingFeature, nullptr);
        PlayerScript* player = PlayerScript::Existing();
        if (const Entity* spot = bought ? bought->afterUnlockPlayerTeleportPos.Get() : nullptr; spot && player) {
            player->TeleportPlayer(spot->Position(), spot->Euler());
        }
    });
}

void LaundryUpgradeManager::SetCutsceneShown(bool shown) {
    if (auto* story = StoryReferenceManager::Existing()) story->SetObjectDuringTimeline(!shown);
    if (auto* player = PlayerScript::Existing()) player->SetObjectDuringTimeline(!shown);
    GameInputManager::Instance()->SetInTimelineCutscene(shown);
    if (auto* screens = GameUIScreensManager::Existing()) screens->SetHUD(!shown, "timeline");
}

} // namespace quellora
