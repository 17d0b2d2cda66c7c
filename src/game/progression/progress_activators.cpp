/*
 * Shows scene objects according to the player's progress. The base class hides them on creation,
 * waits for the save, switches them once and, if the step isn't reached yet, subscribes to events
 * that may reach it. The subclasses supply the test and the events: one for the shop's rank, one
 * for rooms and features. Both ask the live manager where there is one and read the save slot
 * otherwise.
 */
#include "game/core/collections.h"
#include "game/core/game_manager.h"
#include "game/progression/rank/laundry_tier_system.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/save/offline_data_manager.h"

namespace quellora {

/// Hides its objects until the save is known, then switches them by a step of progress that is never undone.
/// In a scene without the manager of that progress it goes by the save.
class ProgressActivator : public Component {
public:
    void Describe(Fields& fields) override { fields.Value("objects", objects); }

protected:
    virtual bool IsReached() const = 0;
    /// Calls Follow for each event after which IsReached may have changed.
    virtual void Listen() = 0;

    template <class... Args>
    void Follow(Event<Args...>& event) {
        // The handler ignores what the event carries and asks IsReached again, so events of
        // different signatures can share it.
        event.Add(this, [this] {
            // Once on, later events are ignored, so the objects are never switched back.
            if (!isOn && IsReached()) Switch();
        });
    }
    static const PlayerData_Storage_Per_Slot& Slot() { return OfflineDataManager::Instance()->slot; }

    virtual void SetUp() {
        // Switching comes first, so progress that is already in the save needs no subscription.
        Switch();
        if (!isOn) Listen();
    }

private:
    // Runs before the wait in OnStart, so the objects don't show while the save is still loading.
    void OnCreate() override { objects.DeactivateAllObjects(); }

    void OnStart() override {
        // GameManager's initialization is the signal where it exists; other scenes poll the save's
        // loaded flag instead.
        if (GameManager::HasInstance()) return GameManager::WaitUntilInitialize(this, [this] { SetUp(); });
        StartRoutine([this]() -> Routine {
            co_await Until([] { return OfflineDataManager::Instance()->hasFinishedLoadSaveFile; });
            SetUp();
        });
    }

    void Switch() {
        isOn = IsReached();
        objects.ActivateDeactivateObjects(isOn);
    }

    ObjectsToActivateDeactivate objects;
    bool isOn = false;
};

/// Switches objects on from a shop rank.
class LaundryRankGameobjectActivator final : public ProgressActivator {
public:
    void Describe(Fields& fields) override {
        ProgressActivator::Describe(fields);
        fields.Required("laundryRankReq", laundryRankReq);
    }

private:
    bool IsReached() const override {
        const LaundryTierSystem* ranks = LaundryTierSystem::Existing();
        // The saved index counts from 0 and ranks from 1, so a saved 2 is rank 3. The added 1
        // belongs to the save's branch alone, since CurrRank already includes it.
        return (ranks ? ranks->CurrRank() : Slot().laundryCurrTierIdx + 1) >= laundryRankReq;
    }

    void Listen() override {
        // LaundryTierSystem raises this on load too, so a rank loaded after SetUp is still
        // noticed. Without the system there is nothing to follow, and the answer from the save
        // stands.
        if (auto* ranks = LaundryTierSystem::Existing()) Follow(ranks->OnLevelUp);
    }

    int laundryRankReq = 0;
};

/// Switches objects on with a room, a feature or a feature's tier.
class LaundryUpgradeGameobjectActivator final : public ProgressActivator {
public:
    void Describe(Fields& fields) override {
        ProgressActivator::Describe(fields);
        fields.Value("checkRoom", checkRoom);
        fields.Value("roomId", roomId);
        fields.Value("checkFeature", checkFeature);
        fields.Value("featureId", featureId);
        fields.Value("featureRankToActivate", featureRankToActivate);
        fields.Value("additionalFeatureToCheck", additionalFeatureToCheck);
    }

private:
    void SetUp() override {
        // With neither check chosen the objects stay as OnCreate left them.
        if (checkRoom || checkFeature) ProgressActivator::SetUp();
    }

    bool IsReached() const override {
        LaundryUpgradeManager* upgrades = LaundryUpgradeManager::Existing();
        if (!upgrades) return IsReachedInSave();
        // The room decides alone when both checks are set.
        if (checkRoom) return upgrades->IsRoomUnlocked(roomId);
        if (upgrades->IsFeatureUnlocked(featureId)) {
            // An unlocked feature is judged by its own tier; the additional ones are looked at
            // only while it is locked. A requirement of 0 skips the tier lookup.
            return featureRankToActivate == 0 || upgrades->GetFeature(featureId)->currTier >= featureRankToActivate;
        }
        return std::ranges::any_of(additionalFeatureToCheck, [&](auto id) { return upgrades->IsFeatureUnlocked(id); });
    }

    bool IsReachedInSave() const {
        // Rooms are saved by the name of their enumerator and features by number, so renaming a
        // room or renumbering a feature breaks the match with existing saves.
        if (checkRoom) return Contains(Slot().laundryUpgradeUnlockedList, EnumName(roomId));
        // Being in the list is what counts as unlocked. An additional feature needs no tier.
        return std::ranges::any_of(Slot().laundryFeatureUnlockedList, [&](const LaundryFeatureSaveData& saved) {
            const auto id = static_cast<LaundryFeatureIDEnum>(saved.featureIdEnum);
            return (id == featureId && saved.currTier >= featureRankToActivate) ||
                   Contains(additionalFeatureToCheck, id);
        });
    }

    void Listen() override {
        LaundryUpgradeManager* upgrades = LaundryUpgradeManager::Existing();
        if (!upgrades) return;
        Follow(upgrades->OnRoomUnlocked);
        Follow(upgrades->OnFeatureUnlocked);
        // Needed for tier requirements, because a feature can be unlocked long before it reaches
        // the tier asked for.
        Follow(upgrades->OnFeatureUpgraded);
    }

    bool checkRoom = false;
    LaundryRoomIDEnum roomId{};
    bool checkFeature = false;
    LaundryFeatureIDEnum featureId{};
    /// A tier index; 0 is any tier.
    int featureRankToActivate = 0;
    /// Any of these will do while the feature itself is locked.
    std::vector<LaundryFeatureIDEnum> additionalFeatureToCheck;
};

REGISTER_COMPONENT(LaundryRankGameobjectActivator);
REGISTER_COMPONENT(LaundryUpgradeGameobjectActivator);

} // namespace quellora
