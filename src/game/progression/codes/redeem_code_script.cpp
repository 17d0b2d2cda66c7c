/*
 * Lets the player type a code on the phone and receive its rewards, once for each entry and save.
 * An entry has either a fixed code, which is its id, or a code drawn for this save, which Load
 * restores or draws and Save hands back. A submitted code is matched by EntryFor, checked against
 * the redeemed ids and the free room, and only then paid by GetReward. A sign in the world reads
 * the drawn code through GetRandomizedRedeemCode, so Load has to run before signs and input are of
 * use.
 */
#include "game/progression/codes/redeem_code_script.h"

#include "engine/base/random.h"
#include "engine/base/strings.h"
#include "engine/ui/text_field.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/collections.h"
#include "game/core/game_manager.h"
#include "game/phone/smartphone_ui_script.h"
#include "game/progression/adverts/tovanel_ads_manager.h"
#include "game/save/offline_data_manager.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/notices/notices.h"

namespace quellora {
namespace {

// These are ids of language strings, which ShowFailResult hands to the label.
constexpr const char* FAIL_INVALID = "redeem_fail_reason_1";
constexpr const char* FAIL_SAME = "redeem_fail_reason_2";
constexpr const char* FAIL_INVENTORY_FULL = "redeem_fail_reason_3";
/// Ends the search when a template has no free code left.
constexpr int kMostDraws = 100;

std::string DrawCode(const CouponCodeRewards& entry) {
    std::vector<std::string_view> categories;
    if (entry.randomIncludeLowerCase) categories.emplace_back("abcdefghijklmnopqrstuvwxyz");
    // Capitals also step in when no kind is chosen, so there is something to pick from below.
    if (entry.randomIncludeUpperCase || (!entry.randomIncludeLowerCase && !entry.randomIncludeNumber)) {
        categories.emplace_back("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    }
    if (entry.randomIncludeNumber) categories.emplace_back("0123456789");

    std::string characters;
    // The kind is picked first and the character second, so each kind is equally likely whatever
    // its size. With capitals and digits, half of the characters are digits on average, though
    // there are only 10 of them against 26 letters.
    for (int i = 0; i < entry.randomCodeLength; ++i) characters += Random().Pick(Random().Pick(categories));
    return ReplaceAll(entry.randomRedeemCodeTemplate, "%random%", characters);
}

} // namespace

/// Writes this save's code onto a sign in the world.
class DisplayRedeemCodeScript final : public Component {
public:
    void Describe(Fields& fields) override {
        fields.Required("redeemCodeID", redeemCodeID);
        fields.Required("text", text);
    }

private:
    void OnCreate() override {
        // Drawn codes exist only after Load, so the sign waits for the game to be initialized. It
        // is written once and does not follow later changes.
        GameManager::WaitUntilInitialize(this, [this] {
            if (auto* codes = RedeemCodeScript::Existing()) text->SetText(codes->GetRandomizedRedeemCode(redeemCodeID));
        });
    }

    std::string redeemCodeID;
    Ref<Label> text;
};

REGISTER_COMPONENT(DisplayRedeemCodeScript);
REGISTER_COMPONENT(RedeemCodeScript);

// The drawn code is not a field of the content. It comes from the save or from RandomizeCode.
void CouponCodeRewards::Describe(Fields& fields) {
    fields.Required("couponRewardId", couponRewardId);
    fields.Value("isRedeemCodeRandomized", isRedeemCodeRandomized);
    fields.Value("randomRedeemCodeTemplate", randomRedeemCodeTemplate);
    fields.Value("randomCodeLength", randomCodeLength);
    fields.Value("randomIncludeUpperCase", randomIncludeUpperCase);
    fields.Value("randomIncludeLowerCase", randomIncludeLowerCase);
    fields.Value("randomIncludeNumber", randomIncludeNumber);
    fields.Required("rewards", rewards);
}

RedeemCodeScript* RedeemCodeScript::Existing() {
    const SmartphoneUIScript* phone = SmartphoneUIScript::Existing();
    return phone ? phone->redeemCodePanel.Get() : nullptr;
}

void RedeemCodeScript::Describe(Fields& fields) {
    OpenClosePopUp::Describe(fields);
    fields.Required("inputCode", inputCode);
    fields.Required("rewards", rewards);
    fields.Required("resultPanel", resultPanel);
    fields.Required("resultDesc", resultDesc);
    fields.Operation("OnClickSubmitCode", &RedeemCodeScript::OnClickSubmitCode);
}

void RedeemCodeScript::CheckContent() {
    for (const CouponCodeRewards& entry : rewards) {
        for (const RewardData& reward : entry.rewards) reward.Check(*this);
    }
}

void RedeemCodeScript::OpenMenu() {
    // The refusal returns before the base opens the panel, so the phone's app stays closed during
    // the tutorial.
    if (QuestManager::InTutorial()) return ShowRefusal("finish-tutorial-first");
    OpenClosePopUp::OpenMenu();
    inputCode->SetText({});
}

// The result lies over the input, so the first press closes only the result and the next one the
// app.
void RedeemCodeScript::BackBtnPressed() { resultPanel->IsOpen() ? resultPanel->CloseMenu() : CloseMenu(); }

void RedeemCodeScript::OnClickSubmitCode() {
    const std::string& code = inputCode->Text();
    // An empty input must stop here, because a randomized entry that has no code yet would match
    // it in EntryFor.
    if (!GameManager::HasInstance() || code.empty()) return;
    const CouponCodeRewards* entry = EntryFor(code);
    // Saves record the entry's id and not the drawn code, so a known entry is looked up by its id.
    // Unmatched text is looked up as typed, so a fixed code that was redeemed and later left the
    // content still reports as used and not as invalid.
    if (Contains(OfflineDataManager::Instance()->slot.redeemedCodesList, entry ? entry->couponRewardId : code)) {
        return ShowFailResult(FAIL_SAME);
    }
    if (!entry) return ShowFailResult(FAIL_INVALID);
    // Nothing has been recorded yet, so the player can make room and submit the same code again.
    if (!IsThereRoomFor(entry->rewards)) return ShowFailResult(FAIL_INVENTORY_FULL);

    TovanelAdsManager::Instance()->ShowInterstitial(AdType::InterstitialGeneral);
    GetReward(*entry);
    AudioManager::Instance()->PlaySFX("Claim Reward HP");
    inputCode->SetText({});
}

const CouponCodeRewards* RedeemCodeScript::EntryFor(std::string_view code) const {
    // A randomized entry answers only to its drawn code, and its id typed in finds nothing. The
    // first match wins, which is why codes have to differ. The pointer returned points into
    // rewards and holds only while that list is unchanged.
    const auto found = std::ranges::find_if(rewards, [code](const CouponCodeRewards& entry) {
        return code == (entry.isRedeemCodeRandomized ? entry.randomizedCode : entry.couponRewardId);
    });
    return found == rewards.end() ? nullptr : &*found;
}

void RedeemCodeScript::GetReward(const CouponCodeRewards& entry) {
    OfflineDataManager& store = *OfflineDataManager::Instance();
    // The id is recorded before anything is given and the save comes last, so that it holds both
    // the used code and its rewards.
    store.slot.redeemedCodesList.push_back(entry.couponRewardId);
    for (const RewardData& reward : entry.rewards) reward.ReceiveReward();
    SmartphoneUIScript::Existing()->OpenClaimRewardScreen(entry.rewards);
    AudioManager::Instance()->PlaySFX("Special Code Success");
    store.SaveAllData({.saveToCloud = true});
}

void RedeemCodeScript::ShowFailResult(const std::string& errorStringID) {
    resultPanel->OpenMenu();
    resultDesc->SetStringID(errorStringID);
    AudioManager::Instance()->PlaySFX("Fail");
}

std::string RedeemCodeScript::GetRandomizedRedeemCode(std::string_view redeemCodeID) const {
    const CouponCodeRewards* found = FindBy(rewards, &CouponCodeRewards::couponRewardId, redeemCodeID);
    return found ? found->randomizedCode : std::string();
}

void RedeemCodeScript::RandomizeCode(CouponCodeRewards& entry) {
    std::string code = DrawCode(entry);
    // Of two entries with one code, the later could never be redeemed.
    for (int draws = 1; draws < kMostDraws && EntryFor(code); ++draws) code = DrawCode(entry);
    entry.randomizedCode = std::move(code);
}

std::vector<RandomizedRedeemCodeSaveData> RedeemCodeScript::Save() const {
    std::vector<RandomizedRedeemCodeSaveData> list;
    for (const CouponCodeRewards& entry : rewards) {
        // Fixed entries have no drawn code and are left out.
        if (!entry.randomizedCode.empty()) list.push_back({entry.couponRewardId, entry.randomizedCode});
    }
    return list;
}

void RedeemCodeScript::Load(const std::vector<RandomizedRedeemCodeSaveData>& list) {
    for (CouponCodeRewards& entry : rewards) {
        // Entries are found by id, so their order in the content may change between saves.
        const auto* saved = FindBy(list, &RandomizedRedeemCodeSaveData::rewardID, entry.couponRewardId);
        // The old code is cleared when the save has none, so a second Load carries nothing over
        // from the save before. An entry that has become fixed drops its stored code too.
        entry.randomizedCode = entry.isRedeemCodeRandomized && saved ? saved->randomizedRedeemCode : "";
    }
    // Only now, so that a new code also avoids those of later entries.
    for (CouponCodeRewards& entry : rewards) {
        if (entry.isRedeemCodeRandomized && entry.randomizedCode.empty()) RandomizeCode(entry);
    }
}

} // namespace quellora
