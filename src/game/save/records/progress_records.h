/*
 * Declares the records of progress that a saved game holds in lists, each with a Describe that
 * names its stored keys. The initializers give the value that a member keeps when its key is
 * absent from the text.
 */
#pragma once

#include <string>
#include <vector>

namespace quellora {

// Used by reference only, so the declaration is enough here; the definitions include the full
// header.
class Fields;

struct Quest_Data {
    std::string questID{};
    int currProgress = 0;
    bool isClaimed = false;

    void Describe(Fields& fields);
};

struct SaveAchievementData {
    std::string id{};
    int progress = 0;
    bool claimed = false;

    void Describe(Fields& fields);
};

struct RandomizedRedeemCodeSaveData {
    std::string rewardID{};
    std::string randomizedRedeemCode{};

    void Describe(Fields& fields);
};

/// The challenges of one shop rank, in their order.
struct LaundryTierSaveData {
    // A challenge has no id, so its position alone tells which one a number belongs to.
    std::vector<float> challengeProgressList{};

    void Describe(Fields& fields);
};

struct LaundryStatSaveData {
    int type = 0;
    float value = 0;

    void Describe(Fields& fields);
};

struct LaundryFeatureSaveData {
    int featureIdEnum = 0;
    int currTier = 0;

    void Describe(Fields& fields);
};

struct LaundryBillSaveData {
    int dayRegistered = 0;
    float billCost = 0;

    void Describe(Fields& fields);
};

// ReplaceUnusableValues checks the slot's own numbers and does not look into these entries.
struct DailyChallengeSaveData {
    int objEnum = 0;
    int maxProg = 0;
    int currProg = 0;
    int reward = 0;
    bool isClaimed = false;

    void Describe(Fields& fields);
};

} // namespace quellora
