/*
 * Binds the stored keys of the quest, achievement, laundry and challenge records to their members,
 * for reading and writing alike. A key that is missing here is not written, and one found in a
 * stored text is reported as unread.
 */
#include "game/save/records/progress_records.h"

#include "engine/base/fields.h"

namespace quellora {

void Quest_Data::Describe(Fields& fields) {
    fields.Value("questID", questID);
    fields.Value("currProgress", currProgress);
    fields.Value("isClaimed", isClaimed);
}

// These keys differ from those of Quest_Data, which has currProgress and isClaimed, so an entry of
// one list cannot be read as the other.
void SaveAchievementData::Describe(Fields& fields) {
    fields.Value("id", id);
    fields.Value("progress", progress);
    fields.Value("claimed", claimed);
}

void RandomizedRedeemCodeSaveData::Describe(Fields& fields) {
    fields.Value("rewardID", rewardID);
    fields.Value("randomizedRedeemCode", randomizedRedeemCode);
}

// The single key makes each rank an object around its list, as in
// [{"challengeProgressList":[2,0]}].
void LaundryTierSaveData::Describe(Fields& fields) { fields.Value("challengeProgressList", challengeProgressList); }

void LaundryStatSaveData::Describe(Fields& fields) {
    fields.Value("type", type);
    fields.Value("value", value);
}

void LaundryFeatureSaveData::Describe(Fields& fields) {
    fields.Value("featureIdEnum", featureIdEnum);
    fields.Value("currTier", currTier);
}

void LaundryBillSaveData::Describe(Fields& fields) {
    fields.Value("dayRegistered", dayRegistered);
    fields.Value("billCost", billCost);
}

void DailyChallengeSaveData::Describe(Fields& fields) {
    fields.Value("objEnum", objEnum);
    fields.Value("maxProg", maxProg);
    fields.Value("currProg", currProg);
    fields.Value("reward", reward);
    fields.Value("isClaimed", isClaimed);
}

} // namespace quellora
