#pragma once

#include "engine/base/asset.h"
#include "game/items/item_price.h"
#include "game/progression/rewards/reward_data.h"

namespace quellora::Gachora {

namespace Probability {

/// Entries that share one weight. An entry's chance is the group's share of all weights, split evenly among them.
struct ProbabilityGroup {
    void Describe(Fields& fields);

    std::vector<RewardData> items;
    /// The weights of a case add up to 100 at most.
    float probability = 0;
    /// This group's share of the summed weights, in percent.
    float trueProbability = 0;
    std::string trueProbabilityDisplay;
    /// The weight when the case was last checked, so that only a weight that changed is clamped.
    float cachedProbabilityForInternalEditorUse = 0;
    int rarity = 0;
};

} // namespace Probability

/// A case: rewards in weighted groups, and the price of one spin.
class CaseConfig final : public Asset {
public:
    using ProbabilityGroup = Probability::ProbabilityGroup;

    void Describe(Fields& fields) override;
    void CheckContent() override;

    /// Also writes `totalProbability`.
    float GetTotalWeight();
    /// -1, with a warning, when every weight is 0.
    int SelectRandomGroupWithProbabilities() const;
    /// Every entry of every group in order, each marked with its group's share.
    void BuildItemList();
    /// The first value, if any, is the buyer's balance.
    virtual bool CheckPurchase(std::initializer_list<float> values, PurchaseCode& code) const;
    virtual bool CheckPurchase(float multiplier, std::initializer_list<float> values, PurchaseCode& code) const;
    bool CheckPurchasedMoney(float balance, float multiplier) const;
    /// Keeps the weights within 100 and refreshes the shares, as after an edit.
    void OnValidate();

    /// Points into the groups, so that an entry is known by its address.
    const std::vector<RewardData*>& ItemList() const { return itemList; }
    const ItemPrice& Price() const { return itemPrice; }

    std::string caseNameID;
    Sprite caseSprite;
    float spinDur = 2;
    ItemPrice itemPrice;
    std::vector<RewardData> fillerItems;
    std::string totalProbability;
    std::vector<ProbabilityGroup> probabilityGroups;
    bool isReceiveStarOnSpin = false;
    /// Tickets per spin.
    float receiveStarValue = 1;
    bool isPC = false;

private:
    void OnLoad() override { OnValidate(); }
    void ImposeLimits();
    void DisplayProbabilities();

    std::vector<RewardData*> itemList;
    int cachedElementsCount = 0;
    bool elementsCountCached = false;
};

} // namespace quellora::Gachora
