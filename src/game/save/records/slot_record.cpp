/*
 * Sets up a new game, replaces numbers of a loaded game that are out of range, and binds the slot
 * record's members to their stored keys. Loading starts from an empty record, reads the fields
 * whose keys the text has, and then calls ReplaceUnusableValues. NewGame supplies replacements
 * there, and also for unreadable fields that the text does not give as lists. The keys that come
 * back are looked up in the text, so they must be spelled as in Describe.
 */
#include "game/save/records/slot_record.h"

#include "engine/base/fields.h"

#include <algorithm>

namespace quellora {
namespace {

/// Far above the largest bag that can be bought.
constexpr int kMostBagSlots = 1000;

} // namespace

// Members not set here keep their initializers: no money, day 0, empty lists, and saveFormat at
// kSaveFormat. A change here also changes what damaged fields fall back to on loading.
PlayerData_Storage_Per_Slot PlayerData_Storage_Per_Slot::NewGame() {
    PlayerData_Storage_Per_Slot game;
    game.playerName = "default-name";
    // Has to lie within the range that ReplaceUnusableValues accepts, since it is the replacement
    // there too.
    game.currTime = 7;
    game.currHealth = 100;
    game.currMaxHealth = 100;
    game.warnetName = "QUELLORA";
    game.warnetNameColor = "#FFFFFF";
    game.maxBagSlot = 12;
    return game;
}

// Changes the record in place, so it must run after the fields were read. The returned views refer
// to string literals and stay valid when the record is gone. Strings and lists are not examined.
std::vector<std::string_view> PlayerData_Storage_Per_Slot::ReplaceUnusableValues() {
    const PlayerData_Storage_Per_Slot fresh = NewGame();
    std::vector<std::string_view> replaced;
    // Value and replacement share the one type T, so a float needs 0.0f, not 0. A value that
    // already equals its replacement is left alone and not reported.
    const auto replace = [&]<class T>(std::string_view key, T& value, T by) {
        if (value == by) return;
        value = by;
        replaced.push_back(key);
    };
    const auto keepWithin = [&](std::string_view key, auto& value, auto low, auto high, auto otherwise) {
        // Both ends are in range. The test is negated because a NaN fails every comparison: asking
        // for value < low or value > high would let it through.
        if (!(value >= low && value <= high)) replace(key, value, otherwise);
    };
    // 24 is kept, while 24.5 or -1 becomes 7, the time at which a new game starts.
    keepWithin("currTime", currTime, 0.0f, 24.0f, fresh.currTime);
    // Seven days counted from 0, so a stored 7 becomes 0.
    keepWithin("currDay", currDay, 0, 6, fresh.currDay);
    // 0 is in range: a text without this key keeps the empty record's 0 and does not get the 12 of
    // a new game. A stored 1001 does become 12.
    keepWithin("maxBagSlot", maxBagSlot, 0, kMostBagSlots, fresh.maxBagSlot);
    // Only the lower end is tested: -1 becomes 0, and a high tier stays as it was read.
    if (bagUpgradeTier < 0) replace("bagUpgradeTier", bagUpgradeTier, fresh.bagUpgradeTier);
    if (laundryCurrTierIdx < 0) replace("laundryCurrTierIdx", laundryCurrTierIdx, fresh.laundryCurrTierIdx);
    keepWithin("lightSwitchState", lightSwitchState, 0, 2, fresh.lightSwitchState);

    // The reading holds every number within a billion either way, which is the wallets' range, for a wallet may owe
    // (a bill takes what is due). Nothing takes experience or a counter below nothing.
    for (const auto& [key, experience] :
         {std::pair{"totalLevelXP", &totalLevelXP}, {"totalRatingXP", &totalRatingXP}}) {
        // The pairs hold pointers to the members, so the replacement is written into the record
        // and not into a copy.
        if (*experience < 0) replace(key, *experience, 0.0f);
    }
    for (const auto& [key, count] : {std::pair{"currBoostTip", &currBoostTip},
                                     {"laundryCurrXp", &laundryTierCurrXp},
                                     {"laundryCurrentLoanPaidAmt", &laundryCurrentLoanPaidAmt},
                                     {"shirtPrinterInkCartridgeAmt", &shirtPrinterInkCartridgeAmt},
                                     {"adLevel", &adLevel},
                                     {"adProgress", &adProgress},
                                     {"dailyChallengePcDayCounter", &dailyChallengePcDayCounter}}) {
        // The key beside each pointer is the stored one, which for laundryTierCurrXp is
        // laundryCurrXp. A count of -3 becomes 0 and its key is reported.
        if (*count < 0) replace(key, *count, 0);
    }
    // Empty when all was in range. Otherwise the loader counts those keys that the text holds as
    // unread, which has the old text copied before a save replaces it.
    return replaced;
}

// A member without a line here is neither read nor written. That is why fields no longer in use
// stay listed: without its line, an old save's key would count as damage and be absent from the
// next text written.
void PlayerData_Storage_Per_Slot::Describe(Fields& fields) {
    // The stored key is name, although the member is playerName.
    fields.Value("name", playerName);
    fields.Value("gender", gender);
    fields.Value("handTypeIdx", handTypeIdx);
    fields.Value("skinColorIdx", skinColorIdx);
    fields.Value("money", money);
    fields.Value("moneyMp", moneyMp);
    fields.Value("mainQuestCompleted", mainQuestCompleted);
    fields.Value("questDataList", questDataList);
    fields.Value("currTime", currTime);
    fields.Value("currDay", currDay);
    // LastPlayedSlot compares these stamps to find the latest game, and passes over a slot whose
    // stamp does not parse.
    fields.Value("timeStamp", timeStamp);
    fields.Value("redeemedCodesList", redeemedCodesList);
    fields.Value("randomizedRedeemCodesList", randomizedRedeemCodesList);
    fields.Value("buyableUnlockedList", buyableUnlockedList);
    fields.Value("oneTimePopUpShown", oneTimePopUpShown);
    fields.Value("oneTimePopUpNotRead", oneTimePopUpNotRead);
    fields.Value("uniqueQuestInteractableList", uniqueQuestInteractableList);
    fields.Value("dailyStringList", dailyStringList);
    fields.Value("genericThrowableSystemList", genericThrowableSystemList);
    fields.Value("unlockedFanArtList", unlockedFanArtList);
    fields.Value("genericSavedStringList", genericSavedStringList);
    fields.Value("newUpdatePopupList", newUpdatePopupList);
    fields.Value("redeemedQuestRewardsList", redeemedQuestRewardsList);
    fields.Value("playerMarkedQuestID", playerMarkedQuestID);
    fields.Value("playerMarkerPos", playerMarkerPos);
    fields.Value("playerMarkerSceneNameLocation", playerMarkerSceneNameLocation);
    fields.Value("moneyTicket", moneyTicket);
    fields.Value("moneyCoin", moneyCoin);
    fields.Value("sideQuestCompleted", sideQuestCompleted);
    fields.Value("genericFloatWithIdList", genericFloatWithIdList);
    fields.Value("achievementDataList", achievementDataList);
    fields.Value("easterEggList", easterEggList);
    fields.Value("adCounter", adCounter);
    fields.Value("adTimeStamp", adTimeStamp);
    fields.Value("adLevel", adLevel);
    fields.Value("adProgress", adProgress);
    fields.Value("hasWatchedAdDailyReport", hasWatchedAdDailyReport);
    fields.Value("totalLevelXP", totalLevelXP);
    fields.Value("currHealth", currHealth);
    fields.Value("currMaxHealth", currMaxHealth);
    fields.Value("currBoostTip", currBoostTip);
    fields.Value("laundryTierChallengeProgress", laundryTierChallengeProgress);
    fields.Value("laundryCurrTierIdx", laundryCurrTierIdx);
    fields.Value("laundryCurrXp", laundryTierCurrXp);
    fields.Value("staffDataList", staffDataList);
    fields.Value("laundryStatsDataList", laundryStatsDataList);
    fields.Value("laundryStatsDailyDataList", laundryStatsDailyDataList);
    fields.Value("laundryUpgradeUnlockedList", laundryUpgradeUnlockedList);
    fields.Value("laundryFeatureUnlockedList", laundryFeatureUnlockedList);
    fields.Value("laundryWaterBillList", laundryWaterBillList);
    fields.Value("laundryElecBillList", laundryElecBillList);
    fields.Value("laundryCurrentLoanPaidAmt", laundryCurrentLoanPaidAmt);
    fields.Value("shirtPrinterInkCartridgeAmt", shirtPrinterInkCartridgeAmt);
    fields.Value("minishopShelfContentData", minishopShelfContentData);
    fields.Value("minishopProductData", minishopProductData);
    fields.Value("vendingMachineContentData", vendingMachineContentData);
    fields.Value("vendingProductData", vendingProductData);
    fields.Value("baksoIngredientData", baksoIngredientData);
    fields.Value("dailyChallengeData", dailyChallengeData);
    fields.Value("dailyChallengePcDayCounter", dailyChallengePcDayCounter);
    fields.Value("dailyChallengeMobileLastResetTimestamp", dailyChallengeMobileLastResetTimestamp);
    fields.Value("isWarnetOpen", isWarnetOpen);
    fields.Value("totalRatingXP", totalRatingXP);
    fields.Value("unlockedSkillList", unlockedSkillList);
    fields.Value("warnetName", warnetName);
    fields.Value("warnetNameColor", warnetNameColor);
    fields.Value("equippedSignId", equippedSignId);
    fields.Value("unlockedSignId", unlockedSignId);
    fields.Value("unlockedWarnetSkinList", unlockedWarnetSkinList);
    fields.Value("equippedWarnetSkin", equippedWarnetSkin);
    fields.Value("unlockedRumahSkinList", unlockedRumahSkinList);
    fields.Value("equippedRumahSkin", equippedRumahSkin);
    fields.Value("spawnedStainList", spawnedStainList);
    fields.Value("digitalBankStoredMoney", digitalBankStoredMoney);
    fields.Value("digitalBankCurrTier", digitalBankCurrTier);
    fields.Value("digitalBankCurrTimer", digitalBankCurrTimer);
    fields.Value("minigameMathCoin", minigameMathCoin);
    fields.Value("paintableSurfaceDataList", paintableSurfaceDataList);
    fields.Value("handItemsList", handItemsList);
    fields.Value("globalBagItemsList", globalBagItemsList);
    // One entry for each scene, with the scene's items nested in it. If a text gives a scene
    // twice, the last entry is the one used.
    fields.Value("groundItemsList", groundItemsList);
    fields.Value("itemsInSceneRegisteredList", itemsInSceneRegisteredList);
    fields.Value("questBagItemsList", questBagItemsList);
    fields.Value("chestDataList", chestDataList);
    fields.Value("maxBagSlot", maxBagSlot);
    fields.Value("bagUpgradeTier", bagUpgradeTier);
    fields.Value("activeEventsList", activeEventsList);
    fields.Value("eventTimerList", eventTimerList);
    fields.Value("landPlantList", landPlantList);
    fields.Value("toolsDataList", toolsDataList);
    fields.Value("isPlayerInJail", isPlayerInJail);
    fields.Value("casinoCounterPlay", casinoCounterPlay);
    fields.Value("casinoCounterWin", casinoCounterWin);
    fields.Value("casinoClosed", casinoClosed);
    fields.Value("hasExploitedCasino", hasExploitedCasino);
    fields.Value("cooldownsList", cooldownsList);
    fields.Value("demolishObjectList", demolishObjectList);
    fields.Value("deliveryOrderDataList", deliveryOrderDataList);
    fields.Value("generalStorageRackDataList", generalStorageRackDataList);
    fields.Value("lightSwitchState", lightSwitchState);
    fields.Value("isTutorialFinished", isTutorialFinished);
    // A text without this key leaves the member at kSaveFormat, so an old save carries the number
    // 1 once it is written again. The loader turns a text with a higher number away before it
    // reads any field.
    fields.Value("saveFormat", saveFormat);
}

} // namespace quellora
