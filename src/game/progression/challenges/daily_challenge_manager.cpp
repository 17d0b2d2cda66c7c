/*
 * Draws a set of daily challenges at random, counts progress on them, pays their rewards and
 * replaces them once a number of real hours has passed. The active list and the text stamp of the
 * last reset carry the state, and both come from the save. When loading, LoadResetCounter has to
 * run before Load, because Load uses the stamp to decide whether the stored challenges have
 * expired. Progress, claims and resets do nothing until the first challenge day has come, and
 * listeners redraw through the two events.
 */
#include "game/progression/challenges/daily_challenge_manager.h"

#include "engine/base/random.h"
#include "engine/base/strings.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/collections.h"
#include "game/core/game_manager.h"
#include "game/progression/rank/laundry_tier_system.h"
#include "game/progression/records/laundry_stat_tracking_system.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/ui/localization/language_library_manager.h"
#include "game/ui/localization/language_text.h"
#include "game/ui/notices/notices.h"

namespace quellora {
namespace {

namespace chrono = std::chrono;

/// "5 minutes", or "2 hours" from an hour on; the word in the given language, else the current one.
std::string TimeLeftText(chrono::seconds left, std::optional<Language> language) {
    // Rounds down at both steps: 59 minutes 59 seconds reads as 59 minutes, and 119 minutes as 1
    // in hours.
    const auto minutes = chrono::floor<chrono::minutes>(left).count();
    if (minutes < 60) return fmt::format("{} {}", minutes, LanguageLibraryManager::GetText("minutes", language));
    return fmt::format("{} {}", minutes / 60, LanguageLibraryManager::GetText("hours", language));
}

// Writes the hour on the 24-hour clock and adds AM or PM as well, so five past one in the
// afternoon becomes "13:05:00 PM". The fields are padded to fixed widths because ParseStamp reads
// them by position.
std::string FormatStamp(chrono::sys_seconds time) {
    const auto midnight = chrono::floor<chrono::days>(time);
    const chrono::year_month_day date(midnight);
    const chrono::hh_mm_ss clock(time - midnight);
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02} {}", unsigned(date.month()), unsigned(date.day()),
                       int(date.year()), clock.hours().count(), clock.minutes().count(), clock.seconds().count(),
                       clock.hours() < chrono::hours(12) ? "AM" : "PM");
}

std::optional<chrono::sys_seconds> ParseStamp(std::string_view stamp) {
    // The length must match before the fixed offsets are used, since substr throws when it starts
    // beyond the end of the text.
    if (stamp.size() != FormatStamp({}).size()) return std::nullopt;
    // A field that is not a number becomes 0. As a month or day that fails the date check below;
    // as an hour it fails the final comparison, since the text is written back with digits.
    const auto number = [stamp](int from, int digits = 2) { return ParseInt(stamp.substr(from, digits)).value_or(0); };
    const chrono::year_month_day date = chrono::year(number(6, 4)) / number(0) / number(3);
    if (!date.ok()) return std::nullopt;
    const chrono::sys_seconds time =
        chrono::sys_days(date) + chrono::hours(number(11)) + chrono::minutes(number(14)) + chrono::seconds(number(17));
    // Whatever else is wrong with the text shows when it is written again.
    if (FormatStamp(time) != stamp) return std::nullopt;
    return time;
}

DailyChallengeInProgressClass Draw(const DailyChallengeClass& challenge) {
    const DailyChallengeRankBasedProgReward* ranges = &challenge.defaults;
    for (const DailyChallengeRankBasedProgReward& ranked : challenge.rankBasedProgressReward) {
        // Without an entry for the current rank the defaults stay in use. The loop runs to the
        // end, so if two entries name the same rank, the later one counts.
        if (ranked.laundryRank == LaundryTierSystem::Instance()->CurrRank()) ranges = &ranked;
    }
    const int target =
        Random().Range(RoundToInt(ranges->randomMaxProgress[0]), RoundToInt(ranges->randomMaxProgress[1]) + 1);
    return {.objective = challenge.objective, .maxProg = target, .reward = ranges->GetRewardBasedOnMaxProg(target)};
}

} // namespace

REGISTER_COMPONENT(DailyChallengeManager);

void DailyChallengeRankBasedProgReward::Describe(Fields& fields) {
    fields.Value("laundryRank", laundryRank);
    fields.Required("randomMaxProgress", randomMaxProgress);
    fields.Required("randomReward", randomReward);
}

// Places the reward on a straight line between the two ends and rounds down. With progress 10 to
// 20 and reward 100 to 200, a target of 15 pays 100 + 5 * 10 = 150. If both progress bounds are
// equal, the slope is 0, which avoids a division by zero and pays the first reward value.
int DailyChallengeRankBasedProgReward::GetRewardBasedOnMaxProg(int maxProg) const {
    const float span = randomMaxProgress[1] - randomMaxProgress[0];
    const float slope = span == 0 ? 0 : (randomReward[1] - randomReward[0]) / span;
    return FloorToInt(randomReward[0] + (static_cast<float>(maxProg) - randomMaxProgress[0]) * slope);
}

void DailyChallengeClass::Describe(Fields& fields) {
    fields.Required("objective", objective);
    fields.Required("icon", icon);
    // Reads the default ranges from the challenge's own fields instead of from a nested entry.
    defaults.Describe(fields);
    fields.Value("rankBasedProgressReward", rankBasedProgressReward);
    fields.Value("checkRoom", checkRoom);
    fields.Value("roomId", roomId);
    fields.Value("checkFeature", checkFeature);
    fields.Value("featureId", featureId);
}

bool DailyChallengeClass::IsAvailable() const {
    // With checkRoom set, the room alone decides and the feature is not looked at. With neither
    // flag set, the challenge is available.
    if (checkRoom) return LaundryUpgradeManager::Instance()->IsRoomUnlocked(roomId);
    return !checkFeature || LaundryUpgradeManager::Instance()->IsFeatureUnlocked(featureId);
}

std::string DailyChallengeInProgressClass::DescriptionID() const {
    // The enumerator's name is part of the text id, so renaming one calls for a matching language
    // entry. CheckContent runs each configured objective's id through the language library.
    return "daily-challenge-" + std::string(EnumName(objective));
}

bool DailyChallengeManager::HasFirstDayCome() {
    return LaundryStatTrackingSystem::Instance()->CurrentDay() >= kFirstDay;
}

void DailyChallengeManager::Credit(DailyChallengeObjEnum obj) {
    if (auto* self = Existing()) self->AddChallengeProgress(obj, 1);
}

void DailyChallengeManager::Describe(Fields& fields) {
    fields.Required("availableChallengesList", availableChallengesList);
    fields.Value("activeChallengesAmount", activeChallengesAmount);
    fields.Value("irlHoursChallengeReset", irlHoursChallengeReset);
    fields.Operation("AddAllChallengeProgress", &DailyChallengeManager::AddAllChallengeProgress);
}

void DailyChallengeManager::CheckContent() {
    for (const DailyChallengeClass& challenge : availableChallengesList) {
        LanguageLibraryManager::CheckId(DailyChallengeInProgressClass{challenge.objective}.DescriptionID(), *this);
    }
}

void DailyChallengeManager::AddChallengeProgress(DailyChallengeObjEnum obj, int progressAdd) {
    if (!HasFirstDayCome()) return;
    for (DailyChallengeInProgressClass& challenge : activeChallengesList) {
        if (challenge.objective != obj || challenge.IsComplete()) continue;
        // Capped at the target: 8 of 10 plus 5 gives 10. Completed challenges were skipped above,
        // so they raise no further event.
        challenge.currProg = std::min(challenge.maxProg, challenge.currProg + progressAdd);
        OnChallengeProgressed.Invoke();
    }
}

void DailyChallengeManager::AddAllChallengeProgress(int progressAdd) {
    if (!HasFirstDayCome()) return;
    for (DailyChallengeInProgressClass& challenge : activeChallengesList) {
        challenge.currProg = std::min(challenge.maxProg, challenge.currProg + progressAdd);
    }
    OnChallengeProgressed.Invoke();
}

// Pays the first completed, unclaimed challenge with this objective and returns the amount, or -1
// if there is none. Setting isClaimed keeps a second call from paying it again.
int DailyChallengeManager::ClaimCompletedChallengeReward(DailyChallengeObjEnum obj) {
    if (!HasFirstDayCome()) return -1;
    for (DailyChallengeInProgressClass& challenge : activeChallengesList) {
        if (challenge.objective != obj || !challenge.IsComplete() || challenge.isClaimed) continue;
        GameManager::Instance()->AddCurrency(MoneyType::Lp, static_cast<float>(challenge.reward), false);
        challenge.isClaimed = true;
        return challenge.reward;
    }
    return -1;
}

void DailyChallengeManager::ResetChallenges(bool claimUnclaimedChallenges) {
    if (!HasFirstDayCome()) return;
    if (claimUnclaimedChallenges) {
        // Has to come before the list is cleared, or finished but unclaimed rewards would be lost.
        // Claiming changes only flags inside the list, so looping over it here is fine.
        for (const auto& challenge : activeChallengesList) ClaimCompletedChallengeReward(challenge.objective);
    }

    std::vector<const DailyChallengeClass*> available;
    for (const DailyChallengeClass& challenge : availableChallengesList) {
        if (challenge.IsAvailable()) available.push_back(&challenge);
    }
    activeChallengesList.clear();
    // Each drawn entry is erased from the candidates, so none is picked twice. If 3 are wanted and
    // only 2 are available, the list ends up with 2.
    while (std::ssize(activeChallengesList) < activeChallengesAmount && !available.empty()) {
        const auto drawn = available.begin() + Random().Index(available);
        activeChallengesList.push_back(Draw(**drawn));
        available.erase(drawn);
    }
    OnChallengeProgressed.Invoke();

    // The quiet form, used by Load when the save holds no challenges, ends here without notice or
    // sound.
    if (!claimUnclaimedChallenges) return;
    ShowNotice("popup-daily-challenge-reset");
    AudioManager::Instance()->PlaySFX("Daily Challenge");
}

void DailyChallengeManager::NextDay() {
    if (!HasFirstDayCome()) return;
    ResetIfDue();
    OnResetTimeProgressed.Invoke();
}

void DailyChallengeManager::ResetIfDue() {
    if (TimeLeft().count() > 0) return;
    ResetChallenges(true);
    // Starts the next waiting period. Without the new stamp the time left would stay at 0, and
    // each following day would reset the challenges again.
    mobileLastResetTimestamp = FormatStamp(Service<WallClock>().LocalNow());
}

std::chrono::seconds DailyChallengeManager::TimeLeft() const {
    const std::optional<chrono::sys_seconds> stamp = ParseStamp(mobileLastResetTimestamp);
    // An unreadable stamp counts as no time left, so a reset is due.
    if (!stamp) return {};
    // With 24 hours configured, a stamp of 10:00 and a local time of 15:00 on the same day, 19
    // hours remain. A result below zero is raised to 0.
    const chrono::seconds left = *stamp + chrono::hours(irlHoursChallengeReset) - Service<WallClock>().LocalNow();
    return std::max(left, chrono::seconds(0));
}

std::string DailyChallengeManager::GetTimeLeftUntilReset() const { return TimeLeftText(TimeLeft(), std::nullopt); }

SubstituteText DailyChallengeManager::TimeLeftUntilReset(std::string keyText) const {
    // The remaining time is fixed when this is called; only the wording follows the language asked
    // for later.
    return {std::move(keyText), [left = TimeLeft()](Language language) { return TimeLeftText(left, language); }};
}

bool DailyChallengeManager::IsAllDailyChallengesCompleted() const {
    // True for an empty list as well, and it does not matter whether the rewards were claimed.
    return std::ranges::all_of(activeChallengesList, &DailyChallengeInProgressClass::IsComplete);
}

Sprite DailyChallengeManager::GetObjIcon(DailyChallengeObjEnum obj) const {
    const DailyChallengeClass* found = FindBy(availableChallengesList, &DailyChallengeClass::objective, obj);
    return found ? found->icon : Sprite();
}

std::vector<DailyChallengeSaveData> DailyChallengeManager::Save() const {
    std::vector<DailyChallengeSaveData> list;
    for (const auto& [objective, maxProg, currProg, reward, isClaimed] : activeChallengesList) {
        // The objective is stored as its number, so changing the enumerators' values would change
        // the meaning of existing saves.
        list.push_back({static_cast<int>(objective), maxProg, currProg, reward, isClaimed});
    }
    return list;
}

void DailyChallengeManager::LoadResetCounter(int dayCounter, std::string timestamp, bool isTimestampLost) {
    pcDayCounter = dayCounter;
    // The stored challenges are then taken as today's, rather than drawn again.
    mobileLastResetTimestamp = isTimestampLost ? FormatStamp(Service<WallClock>().LocalNow()) : std::move(timestamp);
}

void DailyChallengeManager::Load(const std::vector<DailyChallengeSaveData>& list) {
    wasResetAtLoad = false;
    paidAtLoad = 0;
    if (list.empty()) return ResetChallenges(false);
    activeChallengesList.clear();
    for (const auto& [objEnum, maxProg, currProg, reward, isClaimed] : list) {
        activeChallengesList.push_back(
            {static_cast<DailyChallengeObjEnum>(objEnum), maxProg, currProg, reward, isClaimed});
    }
    // Read before ResetIfDue, which writes a new stamp and so makes the time left positive again.
    wasResetAtLoad = TimeLeft().count() <= 0;
    if (wasResetAtLoad && HasFirstDayCome()) {
        for (const DailyChallengeInProgressClass& challenge : activeChallengesList) {
            // Adds up what the reset below is about to pay, using the same conditions as the
            // claim. It must happen first, since the reset replaces the list.
            if (challenge.IsComplete() && !challenge.isClaimed) paidAtLoad += challenge.reward;
        }
    }
    ResetIfDue();
}

} // namespace quellora
