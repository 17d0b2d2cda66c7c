/*
 * Lets the player open and close the shop by its sign, and keeps chosen scene objects in step with
 * whether the shop is open. The sign asks the laundry manager for the present state and then takes
 * the closing or the opening path. Opening passes a row of checks, each of which ends the attempt
 * with a notice, and saves before the shift can begin. The listener takes the state once when the
 * game is ready, and from then on follows the manager's event until it is disabled.
 */
#include "game/core/audio/audio_manager.h"
#include "game/core/clock/day_night_manager.h"
#include "game/core/game_manager.h"
#include "game/core/objects_to_activate_deactivate.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/player/interaction/trigger_event_base_class.h"
#include "game/save/offline_data_manager.h"
#include "game/story/chapters/quest_tutorial_scene_instance.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/notices/notices.h"
#include "game/ui/screens/game_ui_screens_manager.h"

namespace quellora {

/// The sign by the door, with which the player opens the shop and closes it early.
class OpenCloseLaundryInteractScript final : public TriggerEventBaseClass {
public:
    /// The tutorial lets the sign be used only at its own step, to open the shop: at any other time it is not offered.
    bool IsAvailable() const override;

private:
    void OnExecute() override { LaundryManager::IsShopOpen() ? TryClose() : TryOpen(); }

    static void TryClose();
    static void TryOpen();
};

/// Switches objects with the shop's being open.
class LaundryOpenCloseListener final : public Component {
public:
    void Describe(Fields& fields) override { fields.Value("objectsActiveWhenOpen", objectsActiveWhenOpen); }

private:
    void OnEnable() override;
    void OnDisable() override;
    void LaundryOpenListener(bool isOpen) { objectsActiveWhenOpen.ActivateDeactivateObjects(isOpen); }

    ObjectsToActivateDeactivate objectsActiveWhenOpen;
};

REGISTER_COMPONENT(OpenCloseLaundryInteractScript);
REGISTER_COMPONENT(LaundryOpenCloseListener);

bool OpenCloseLaundryInteractScript::IsAvailable() const {
    if (!QuestManager::InTutorial()) return true;
    return !LaundryManager::IsShopOpen() && QuestManager::IsClaimed("Story0-3") && !QuestManager::IsClaimed("Story0-4");
}

void OpenCloseLaundryInteractScript::TryClose() {
    if (QuestManager::InTutorial()) return ShowNotice("finish-tutorial-first");
    LaundryManager::Instance()->InteractManualEndShift();
    AudioManager::Instance()->PlaySFX("Interact");
}

void OpenCloseLaundryInteractScript::TryOpen() {
    // StartShift ignores the evening without a word, so the refusal has to be shown here.
    if (DayNightManager::Instance()->IsNight()) return ShowRefusal("cant-open-laundry-night");
    const bool isInTutorial = QuestManager::InTutorial();
    if (isInTutorial) {
        auto* tutorial = QuestTutorialSceneInstance::IfStepOpen("Story0-4");
        if (!tutorial || !QuestManager::IsClaimed("Story0-3")) return ShowNotice("finish-tutorial-first");
        tutorial->OpenLaundryProgressQ4();
    }

    LaundryManager* laundry = LaundryManager::Instance();
    // Every washer and dryer worker needs one machine of each kind: with 2 such workers, 2 washers
    // and 1 dryer are refused, and the notice names 2.
    if (!laundry->IsMachineEnoughToOpenLaundry()) {
        return ShowNotice("popup-cant-open-laundry-machine-not-enough",
                          {{"{value}", std::to_string(laundry->WasherDryerStaffCount())}});
    }
    // Nothing is saved during a shift.
    OfflineDataManager::Instance()->SaveAllData();
    if (isInTutorial) {
        laundry->OpenShop();
    } else {
        // The shop is still closed after this call. Outside the tutorial only the screen is shown
        // here.
        GameUIScreensManager::Instance()->OpenBoostTipScreen();
    }
}

void LaundryOpenCloseListener::OnEnable() {
    if (!GameManager::HasInstance()) return;
    GameManager::WaitUntilInitialize(this, [this] {
        LaundryManager* laundry = LaundryManager::Existing();
        // The component may have been disabled during the wait. Subscribing then would leave a
        // listener behind, because OnDisable has already run.
        if (!laundry || !IsActiveAndEnabled()) return;
        // The event tells only of later settings, so the present state is applied by hand first.
        LaundryOpenListener(laundry->IsLaundryOpen());
        laundry->OnLaundryOpenStatusChanged.Add(this, &LaundryOpenCloseListener::LaundryOpenListener);
    });
}

void LaundryOpenCloseListener::OnDisable() {
    if (auto* laundry = LaundryManager::Existing()) laundry->OnLaundryOpenStatusChanged.Remove(this);
}

} // namespace quellora
