/*
 * Turns a case's group weights into percentages and a random draw, and checks its content and
 * whether a balance covers a spin. OnValidate clamps the weights and then derives each group's
 * share; BuildItemList copies those shares onto the rewards, so it has to run after OnValidate.
 * The draw reads the raw weights and does not need the shares. The item list holds addresses
 * inside the groups and must be rebuilt after rewards are added, removed or moved.
 */
#include "game/phone/lootbox/case_config.h"

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/strings.h"
#include "game/ui/localization/language_library_manager.h"

#include <set>

namespace quellora::Gachora {
namespace {

constexpr std::string_view kNoGroupWarning = "Something was wrong with the probabilities. Make sure there is at least "
                                             "one group with a probability. Returning -1";

std::string Percent(float value) { return FloatText(value) + "%"; }

} // namespace

namespace Probability {

void ProbabilityGroup::Describe(Fields& fields) {
    fields.Required("items", items);
    fields.Value("probability", probability);
    fields.Value("rarity", rarity);
}

} // namespace Probability

REGISTER_ASSET(CaseConfig);

void CaseConfig::Describe(Fields& fields) {
    fields.Required("caseNameID", caseNameID);
    fields.Value("caseSprite", caseSprite);
    fields.Value("spinDur", spinDur);
    fields.Required("ItemPrice", itemPrice);
    fields.Value("fillerItems", fillerItems);
    fields.Required("probabilityGroups", probabilityGroups);
    fields.Value("isReceiveStarOnSpin", isReceiveStarOnSpin);
    fields.Value("receiveStarValue", receiveStarValue);
    fields.Value("isPC", isPC);
}

void CaseConfig::CheckContent() {
    LanguageLibraryManager::CheckId(caseNameID, *this);
    bool anyWeight = false;
    // One set serves all groups, so a repeat in a different group is found too. The amount is part
    // of the key: the same ID in amounts of 5 and 10 counts as two rewards.
    std::set<std::pair<RewardTypeEnum, std::string>> seen;
    for (const ProbabilityGroup& group : probabilityGroups) {
        anyWeight = anyWeight || group.probability > 0;
        if (group.probability > 0 && group.items.empty())
            LogError("{} has a weighted group without entries", DebugName());
        for (const RewardData& reward : group.items) {
            reward.Check(*this);
            // The strip finds a card by its entry, so a reward listed twice would land on one of the two.
            if (!seen.emplace(reward.RewardType, reward.RewardID + "|" + FloatText(reward.RewardAmount)).second)
                LogError("{} lists the reward \"{}\" twice", DebugName(), reward.RewardID);
        }
    }
    if (!anyWeight) LogError("{} has no group with a weight", DebugName());
    for (const RewardData& reward : fillerItems) reward.Check(*this);
}

float CaseConfig::GetTotalWeight() {
    float sum = 0;
    for (const ProbabilityGroup& group : probabilityGroups) sum += group.probability;
    totalProbability = FloatText(sum) + "% " + (sum == 100 ? "[FULL]" : "[RELATIVE]");
    return sum;
}

int CaseConfig::SelectRandomGroupWithProbabilities() const {
    float sum = 0;
    for (const ProbabilityGroup& group : probabilityGroups) sum += group.probability;
    if (sum > 0) {
        // [0, sum): a draw of exactly the sum would fall past the last group.
        float roll = std::min(Random().Range(0.0f, sum), std::nextafter(sum, 0.0f));
        // Takes each weight off the roll until the rest fits in a group. With weights 50, 30 and
        // 20, a roll of 65 passes the first, leaves 15 and returns 1. The strict comparison keeps
        // a group of weight 0 from being drawn, even on a roll of 0.
        for (int index = 0; index < std::ssize(probabilityGroups); ++index) {
            const float weight = probabilityGroups[index].probability;
            if (roll < weight) return index;
            roll -= weight;
        }
    }
    LogWarning("{}", kNoGroupWarning);
    return -1;
}

void CaseConfig::BuildItemList() {
    itemList.clear();
    for (ProbabilityGroup& group : probabilityGroups) {
        for (RewardData& reward : group.items) {
            // Each entry gets the whole share of its group: two entries in a 40% group are both
            // marked 40.
            reward.ProbabilityInheritedFromGroup = group.trueProbability;
            itemList.push_back(&reward);
        }
    }
}

bool CaseConfig::CheckPurchase(std::initializer_list<float> values, PurchaseCode& code) const {
    return CheckPurchase(1, values, code);
}

bool CaseConfig::CheckPurchase(float multiplier, std::initializer_list<float> values, PurchaseCode& code) const {
    // An empty list skips the balance test and counts as allowed. Values after the first are not
    // read.
    if (values.size() > 0 && !CheckPurchasedMoney(*values.begin(), multiplier)) {
        code = PurchaseCode::NotEnoughMoney;
        return false;
    }
    code = PurchaseCode::Allowed;
    return true;
}

bool CaseConfig::CheckPurchasedMoney(float balance, float multiplier) const {
    return balance >= itemPrice.BuyPrice() * multiplier;
}

void CaseConfig::OnValidate() {
    ImposeLimits();
    DisplayProbabilities();
}

void CaseConfig::ImposeLimits() {
    const int count = static_cast<int>(probabilityGroups.size());
    // The first call only records the count; otherwise a case that loads with groups would look as
    // if one had just been added, and its last weight would be set to 0.
    if (!elementsCountCached) {
        cachedElementsCount = count;
        elementsCountCached = true;
    }
    if (count > cachedElementsCount) probabilityGroups.back().probability = 0;
    cachedElementsCount = count;

    float sum = 0;
    for (const ProbabilityGroup& group : probabilityGroups) sum += group.probability;
    for (ProbabilityGroup& group : probabilityGroups) {
        if (group.probability == group.cachedProbabilityForInternalEditorUse) continue;
        // The limit is what the other weights leave of 100. If 60 stands and another weight is
        // raised to 50, the sum is 110 and the limit 100 - 110 + 50 = 40. The inner max keeps the
        // upper bound from falling below 0, which std::clamp does not permit.
        const float clamped = std::clamp(group.probability, 0.0f, std::max(0.0f, 100 - sum + group.probability));
        group.probability = clamped;
        group.cachedProbabilityForInternalEditorUse = clamped;
    }
}

void CaseConfig::DisplayProbabilities() {
    const float sum = GetTotalWeight();
    for (ProbabilityGroup& group : probabilityGroups) {
        // With a sum of 0 there is nothing to divide by, so the shares are 0. Otherwise weights of
        // 20 and 30 become 40 and 60.
        group.trueProbability = sum == 0 ? 0 : group.probability / sum * 100;
        group.trueProbabilityDisplay = Percent(group.trueProbability);
    }
}

} // namespace quellora::Gachora
