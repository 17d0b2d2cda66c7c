#pragma once

#include "engine/scene/entity.h"
#include "game/laundry/baskets/basket_properties.h"
#include "game/story/quests/quest_types.h"

namespace quellora {

/// A group of customers: when they come, and what they are made from.
struct RatingBasedCustomer {
    void Describe(Fields& fields);

    /// `None` asks for any type.
    bool CanCustomerGroupSpawn(ClothesType wantedType) const;
    bool IsQuestComplete() const;
    bool IsLevelRequirementMet() const;
    bool IsSpawnedReachedLimit() const {
        return limitSpawnInThisGroup >= 1 && currSpawnThisGroup >= limitSpawnInThisGroup;
    }

    /// Below 1 means none.
    int requiredRatingLevel = 0;
    QuestAvailableTime spawnTime = QuestAvailableTime::AllTheTime;
    /// Every type that they may bring to the counter.
    ClothesType laundryType = ClothesType::Cloth;
    /// The most that are present at once; below 1 means no limit.
    int limitSpawnInThisGroup = -1;
    int currSpawnThisGroup = 0;
    bool canSpawnWhenNPCComplexityLow = false;
    std::string onlySpawnWhenQuestComplete;
    bool isSpecialGroup = false;
    std::vector<Ref<Entity>> templates;
};

/// One of the groups that may come now, or null. Where there are special and ordinary ones, a draw from 0 to 99
/// that is not above `specialChance` takes a special one.
RatingBasedCustomer* ChooseCustomerGroup(std::vector<RatingBasedCustomer>& groups, ClothesType wantedType,
                                         float specialChance);

} // namespace quellora
