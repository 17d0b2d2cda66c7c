#pragma once

#include "engine/scene/component.h"

namespace quellora {

class OfflineDataManager;
struct CloudEntry;
struct OldSave;

/// The save store's cloud side. Games are taken from the cloud only in the menu; in play it is only written to.
class CloudSync final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Loads the current slot, asking the cloud for one that the device lacks. Whatever the cloud does, the slot
    /// ends marked loaded.
    void InitialLoadAfterLogin();
    /// The menu's login button.
    void TryLoginAndCheckData();
    /// Mirrors the stored texts to the cloud, if the player is logged in.
    void SaveCloudDataMobile();

private:
    void OnCreate() override;

    void StartLoadingSync(bool hasLocalSave);
    void StartTimeLimit();
    void FinishLoading();
    void GiveUp();

    void OnSynchronizeComplete(bool succeeded);
    void ContinueLoggedIn();
    void ContinueLogin();
    void CompareAllLocalAndCloudSaves();
    void CheckTransitionToSaveSlotMobileCloud();
    void Migrate(const OldSave& old);

    void OnUserChange(const std::string& userId);
    void ReadNewAccountInMenu();
    void TakeOverNewAccount();
    /// Once the publisher's SDK has started, tells it which cloud account plays.
    void ReportAccountToPublisher();
    void UpdatePlayerAccountAsync();

    Ref<OfflineDataManager> store;
    TweenId pendingSync{};
    TweenId timeLimit{};
    /// Until the entry has been read in this run, a write could not keep what only the cloud holds, and so waits.
    bool hasReadEntry = false;
    bool isWriteWaiting = false;
    /// An account that has signed in but whose games are not taken over yet. Nothing is written to it meanwhile.
    std::optional<std::string> newUserId;
};

} // namespace quellora
