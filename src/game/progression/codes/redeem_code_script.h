#pragma once

#include "game/progression/rewards/reward_data.h"
#include "game/save/records/progress_records.h"
#include "game/ui/screens/open_close_pop_up.h"

namespace quellora {

class LanguageText;
class TextField;

/// A code and what it gives.
struct CouponCodeRewards {
    void Describe(Fields& fields);

    /// Saves hold it. For a fixed code it is also what the player types.
    std::string couponRewardId;
    /// The code is drawn once for each save, and must be found in the world.
    bool isRedeemCodeRandomized = false;
    /// Every "%random%" in it becomes the drawn characters.
    std::string randomRedeemCodeTemplate = "%random%";
    int randomCodeLength = 4;
    bool randomIncludeUpperCase = true;
    bool randomIncludeLowerCase = false;
    bool randomIncludeNumber = false;
    std::string randomizedCode;
    std::vector<RewardData> rewards;
};

/// The phone's app for codes. Each pays once in a save, and no server is asked.
class RedeemCodeScript final : public OpenClosePopUp {
public:
    /// Null in a scene without a phone.
    static RedeemCodeScript* Existing();

    void Describe(Fields& fields) override;
    void CheckContent() override;
    void OpenMenu() override;
    void BackBtnPressed() override;

    void OnClickSubmitCode();
    /// Empty for a fixed code, and before the save is loaded.
    std::string GetRandomizedRedeemCode(std::string_view redeemCodeID) const;

    std::vector<RandomizedRedeemCodeSaveData> Save() const;
    /// Draws the codes that the list lacks.
    void Load(const std::vector<RandomizedRedeemCodeSaveData>& list);

    std::vector<CouponCodeRewards> rewards;

private:
    /// The entry that accepts this code, exactly as typed.
    const CouponCodeRewards* EntryFor(std::string_view code) const;
    void RandomizeCode(CouponCodeRewards& entry);
    void GetReward(const CouponCodeRewards& entry);
    void ShowFailResult(const std::string& errorStringID);

    Ref<TextField> inputCode;
    Ref<OpenClosePopUp> resultPanel;
    Ref<LanguageText> resultDesc;
};

} // namespace quellora
