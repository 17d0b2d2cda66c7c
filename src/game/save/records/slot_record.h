#pragma once

#include "game/save/records/business_records.h"
#include "game/save/records/item_records.h"
#include "game/save/records/progress_records.h"
#include "game/save/records/save_format.h"
#include "game/save/records/world_records.h"

#include <string_view>

namespace quellora {

/// One saved game. A key that a stored text lacks reads as the empty value, not as that of a new game.
struct PlayerData_Storage_Per_Slot {
    static PlayerData_Storage_Per_Slot NewGame();

    /// The stored keys, whose spelling and order are part of the format.
    void Describe(Fields& fields);
    /// Gives the numbers that size or index something their new-game value when they are out of range, and keeps
    /// experience and counters from below nothing. The keys of those that it replaced.
    std::vector<std::string_view> ReplaceUnusableValues();

    // Read and changed right here by the systems that own them.
    std::string playerName;
    int gender = 0;
    int handTypeIdx = 0;
    int skinColorIdx = 0;
    std::string timeStamp;
    std::vector<std::string> redeemedCodesList;
    std::vector<std::string> buyableUnlockedList;
    std::vector<int> oneTimePopUpShown;
    std::vector<int> oneTimePopUpNotRead;
    std::vector<std::string> uniqueQuestInteractableList;
    std::vector<std::string> dailyStringList;
    std::vector<GenericThrowableSystemSaveData> genericThrowableSystemList;
    std::vector<std::string> genericSavedStringList;
    std::vector<std::string> newUpdatePopupList;
    std::vector<std::string> redeemedQuestRewardsList;
    std::string playerMarkedQuestID;
    Vec3 playerMarkerPos;
    std::string playerMarkerSceneNameLocation;
    std::vector<GenericFloatWithIdSaveData> genericFloatWithIdList;
    std::vector<std::string> easterEggList;
    int adLevel = 0;
    int adProgress = 0;
    bool hasWatchedAdDailyReport = false;
    std::string warnetName;
    std::string warnetNameColor;
    std::vector<std::string> itemsInSceneRegisteredList;
    std::vector<DemolishObjectSaveData> demolishObjectList;

    // Copies of live state: handed out when play starts, and gathered again for a save.
    float money = 0;
    float moneyMp = 0;
    std::vector<Quest_Data> questDataList;
    float currTime = 0;
    int currDay = 0;
    std::vector<RandomizedRedeemCodeSaveData> randomizedRedeemCodesList;
    float moneyTicket = 0;
    float moneyCoin = 0;
    std::vector<SaveAchievementData> achievementDataList;
    float totalLevelXP = 0;
    float currHealth = 0;
    float currMaxHealth = 0;
    int currBoostTip = 0;
    std::vector<LaundryTierSaveData> laundryTierChallengeProgress;
    int laundryCurrTierIdx = 0;
    int laundryTierCurrXp = 0;
    std::vector<StaffSaveData> staffDataList;
    std::vector<LaundryStatSaveData> laundryStatsDataList;
    std::vector<LaundryStatSaveData> laundryStatsDailyDataList;
    std::vector<std::string> laundryUpgradeUnlockedList;
    std::vector<LaundryFeatureSaveData> laundryFeatureUnlockedList;
    std::vector<LaundryBillSaveData> laundryWaterBillList;
    std::vector<LaundryBillSaveData> laundryElecBillList;
    int laundryCurrentLoanPaidAmt = 0;
    int shirtPrinterInkCartridgeAmt = 0;
    std::vector<ShelfContentData> minishopShelfContentData;
    std::vector<ShopProductData> minishopProductData;
    std::vector<MachineContentData> vendingMachineContentData;
    std::vector<ShopProductData> vendingProductData;
    std::vector<BaksoIngredientSaveData> baksoIngredientData;
    std::vector<DailyChallengeSaveData> dailyChallengeData;
    int dailyChallengePcDayCounter = 0;
    std::string dailyChallengeMobileLastResetTimestamp;
    float totalRatingXP = 0;
    std::vector<std::string> unlockedSkillList;
    std::string equippedSignId;
    std::vector<std::string> unlockedSignId;
    std::vector<StainSaveData> spawnedStainList;
    std::vector<PaintableSurfaceSaveData> paintableSurfaceDataList;
    std::vector<ItemDataWithPropertiesSaveData> handItemsList;
    std::vector<ItemDataWithPropertiesSaveData> globalBagItemsList;
    std::vector<ItemGroundedWithSceneName> groundItemsList;
    std::vector<ItemDataWithPropertiesSaveData> questBagItemsList;
    std::vector<ChestSaveData> chestDataList;
    int maxBagSlot = 0;
    int bagUpgradeTier = 0;
    std::vector<std::string> activeEventsList;
    std::vector<std::string> eventTimerList;
    std::vector<ToolsSaveData> toolsDataList;
    std::vector<CooldownSaveData> cooldownsList;
    std::vector<DeliveryOrderData> deliveryOrderDataList;
    std::vector<GeneralStorageRackSaveData> generalStorageRackDataList;
    int lightSwitchState = 0;

    // No longer used; kept so that old saves are written back whole.
    int mainQuestCompleted = 0;
    std::vector<std::string> unlockedFanArtList;
    int sideQuestCompleted = 0;
    int adCounter = 0;
    std::string adTimeStamp;
    bool isWarnetOpen = false;
    std::vector<std::string> unlockedWarnetSkinList;
    std::string equippedWarnetSkin;
    std::vector<std::string> unlockedRumahSkinList;
    std::string equippedRumahSkin;
    float digitalBankStoredMoney = 0;
    int digitalBankCurrTier = 0;
    float digitalBankCurrTimer = 0;
    float minigameMathCoin = 0;
    std::vector<LandSaveData> landPlantList;
    bool isPlayerInJail = false;
    int casinoCounterPlay = 0;
    int casinoCounterWin = 0;
    bool casinoClosed = false;
    bool hasExploitedCasino = false;
    bool isTutorialFinished = false;
    int saveFormat = kSaveFormat;
};

} // namespace quellora
