#pragma once

#include "engine/ui/sprite.h"
#include "game/core/scene_instance.h"
#include "game/save/records/progress_records.h"

#include <chrono>

namespace quellora {

struct SubstituteText;

enum class LaundryRoomIDEnum;
enum class LaundryFeatureIDEnum;

/// Saves hold these numbers.
enum class DailyChallengeObjEnum {
    WashLaundry,
    DryLaundry,
    FoldLaundry,
    IronLaundry,
    CleanDirt,
    CleanBulu,
    ServeCoinLaundry,
    ServeShopCust,
    ServeCustomShirtCust,
    ServeDeliveryCust,
    SodaVendingSold,
    WaterVendingSold,
    ServeBaksoCust,
    ServeShoeCust,
    ServeCarpetCust,
};

struct DailyChallengeRankBasedProgReward {
    void Describe(Fields& fields);
    int GetRewardBasedOnMaxProg(int maxProg) const;

    int laundryRank = 0;
    /// The least and the greatest target.
    Vec2 randomMaxProgress{1};
    /// The money for those two. It runs evenly between them.
    Vec2 randomReward{0};
};

/// A challenge that can be drawn.
struct DailyChallengeClass {
    void Describe(Fields& fields);
    bool IsAvailable() const;

    DailyChallengeObjEnum objective{};
    Sprite icon;
    DailyChallengeRankBasedProgReward defaults;
    /// Each replaces the defaults at exactly its rank.
    std::vector<DailyChallengeRankBasedProgReward> rankBasedProgressReward;
    bool checkRoom = false;
    LaundryRoomIDEnum roomId{};
    /// Ignored with `checkRoom`.
    bool checkFeature = false;
    LaundryFeatureIDEnum featureId{};
};

struct DailyChallengeInProgressClass {
    bool IsComplete() const { return currProg >= maxProg; }
    /// The id of its description, whose "{value}" is the target.
    std::string DescriptionID() const;

    DailyChallengeObjEnum objective{};
    int maxProg = 0;
    int currProg = 0;
    int reward = 0;
    bool isClaimed = false;
};

/// The few random tasks that the player has from the tenth day on. They are replaced by the device's clock,
/// which is looked at in the morning and on loading.
class DailyChallengeManager final : public SceneInstance<DailyChallengeManager> {
public:
    static constexpr int kFirstDay = 10;

    /// Nothing changes a challenge before that.
    static bool HasFirstDayCome();
    /// One piece of such work, where the scene has the manager.
    static void Credit(DailyChallengeObjEnum obj);

    void Describe(Fields& fields) override;
    void CheckContent() override;

    void AddChallengeProgress(DailyChallengeObjEnum obj, int progressAdd);
    /// For the scene to bind: every challenge at once.
    void AddAllChallengeProgress(int progressAdd);
    /// The money paid, or -1.
    int ClaimCompletedChallengeReward(DailyChallengeObjEnum obj);
    /// Draws a new set. With the flag it first pays for what is complete, and tells the player.
    void ResetChallenges(bool claimUnclaimedChallenges);
    void NextDay();

    bool IsAllDailyChallengesCompleted() const;
    Sprite GetObjIcon(DailyChallengeObjEnum obj) const;
    /// "5 hours" or "20 minutes".
    std::string GetTimeLeftUntilReset() const;
    /// The same for a label's placeholder, so that the word follows the language.
    SubstituteText TimeLeftUntilReset(std::string keyText) const;

    std::vector<DailyChallengeSaveData> Save() const;
    int SavePcDayCounter() const { return pcDayCounter; }
    const std::string& SaveMobileLastResetTimestamp() const { return mobileLastResetTimestamp; }
    /// Before Load. A time of reset that was lost counts as now.
    void LoadResetCounter(int dayCounter, std::string timestamp, bool isTimestampLost = false);
    void Load(const std::vector<DailyChallengeSaveData>& list);
    /// Whether the last load found the stored challenges' day over, so that it drew today's and paid those completed:
    /// the game's own change, which a comparison with the stored text must not take for damage.
    bool WasResetAtLoad() const { return wasResetAtLoad; }
    /// What that reset paid for challenges completed and not claimed.
    int PaidAtLoad() const { return paidAtLoad; }

    std::vector<DailyChallengeInProgressClass> activeChallengesList;
    /// Also raised for a new set.
    Event<> OnChallengeProgressed;
    Event<> OnResetTimeProgressed;

private:
    /// Never negative, and 0 without a valid stamp.
    std::chrono::seconds TimeLeft() const;
    void ResetIfDue();

    std::vector<DailyChallengeClass> availableChallengesList;
    int activeChallengesAmount = 3;
    int irlHoursChallengeReset = 24;
    /// Only carried from one save to the next.
    int pcDayCounter = 0;
    /// Local time, as "12/18/2026 14:05:09 PM".
    std::string mobileLastResetTimestamp;
    bool wasResetAtLoad = false;
    int paidAtLoad = 0;
};

} // namespace quellora
