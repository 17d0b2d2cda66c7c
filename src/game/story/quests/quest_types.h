/*
 * Holds the vocabulary that the quest code shares: the choices open to content, marker targets,
 * stat bonuses and the player's progress. The records of a chain sit together in one holder and
 * are looked up by quest id. A record goes from not started through counted progress to complete,
 * but claimed is a flag of its own and is not derived from the count, so a caller must ask for the
 * state it means.
 */
#pragma once

#include "engine/base/fields.h"

namespace quellora {

// The save slot's gender is compared with these values as a number, so changing their order
// changes which players a quest is shown to.
enum class Gender { Male, Female };
enum class QuestAvailableTime { AllTheTime, DaytimeOnly, NighttimeOnly };
enum class QuestType { MainQuest, SideQuest, RelationshipQuest };
enum class QuestObjectiveIconType { None, Lp, Crystal, Items, CustomIcons };
enum class QuestMarkableTypeEnum { Markable, ShowOnHUDOnly, NotMarkable };
// QuestNPC::IsPlatformAvailable refuses only Pc, so All and Mobile come to the same there.
enum class QuestAvailablePlatformTypeEnum { All, Pc, Mobile };
// Totals are kept apart by this: points and percentages of one bonus type are not added together.
enum class QuestStatBuffValueType { Point, Percentage };

/// Only MaxHP changes anything in play. From RQArcadeUnlock1 on, the names are also text ids.
enum class QuestStatBuffTypeEnum {
    MaxHP,
    InventorySlot,
    RQArcadeUnlock1,
    RQArcadeUnlock2,
    RQArcadeUnlock3,
    RQConsoleUnlock1,
    RQConsoleUnlock2,
    RQConsoleUnlock3,
    RQMobileUnlock1,
    RQMobileUnlock2,
    RQMobileUnlock3,
    RQVRUnlock1,
    RQVRUnlock2,
    RQVRUnlock3,
    RQRotomUnlock1,
    RQRotomUnlock2,
    RQRotomUnlock3,
    RQCatUnlock1,
    RQCatUnlock2,
    RQCatUnlock3
};

/// The places that a quest's marker can point at.
enum class QuestMarkableIDEnum {
    ch0Banker,
    ch0CrateArea,
    ch0WasherDryerArea,
    ch0OpenStoreInteract,
    ch0DirtyTable,
    ch0IroningTable,
    ch0FoldingTable,
    ch0LaundryShelf,
    ch0Customer,
    ch0ReportTable,
    ch0PC,
    ch0Washer,
    ch0Dryer,
    officePc,
    pickupArea,
    tutorialAutoWasherQ4AutoWasherArea,
    tutorialAutoWasherQ5ClaimCoin,
    shirtPrintingMachineInsertCartridge,
    shirtPrintingMachineInteractOpenUi,
    customerShirtPrinting,
    minishopShelf,
    minishopPriceTag,
    minishopCashier,
    baksoServeInteract,
    baksoTakeInteract,
    baksoCustInteract,
    baksoRestock,
    giveOrderStaffDelivery,
    staffDeliveryMotor,
    natalBocilBaik,
    natalTriggerQ2,
    natalSurat,
    vendingStockUp,
    vendingClaimMoney,
    gachaPickupArea,
    shoeCustInteract,
    shoeBuffMachineButton,
    shoeBuffMachinePutShoe,
    shoeBuffMachineLever,
    shoeBuffWashMachine,
    carpetCust,
    carpetPowerWasher,
    carpetClean,
    moneyLaundryMoney,
    moneyLaundryTable,
    moneyLaundryWM,
    moneyLaundryMailbox,
    moneyLaundryBanker,
    moneyLaundryMafia,
    moneyLaundryRandomPackage,
    warungKeeper,
    comicCollector,
    kuntiTree,
    badutCorner,
    ch1Park,
    ch1GuardPost,
    ch1ThugPost,
    ch1Arena,
    djBooth,
    policePost,
    worriedMother,
    loanDesk,
    unionLeader,
    paintShopHelper,
    spyBench,
    mascotPerformer,
    riddleMan
};

/// Where a quest's marker points in one scene.
struct QuestMarkableContainer {
    std::string sceneLocation = "Main Scene";
    QuestMarkableIDEnum markableTargetIDEnum = QuestMarkableIDEnum::ch0Banker;

    void Describe(Fields& fields);
};

struct QuestStatBuff {
    QuestStatBuffTypeEnum type = QuestStatBuffTypeEnum::MaxHP;
    QuestStatBuffValueType valueType = QuestStatBuffValueType::Point;
    float value = 0;

    void Describe(Fields& fields);
};

/// How far the player is with one quest. Complete means that its objective is reached, claimed that it is handed in.
struct QuestData {
    // Below 0, so that a quest that was started but has no progress yet, at 0, can be told from
    // one not begun.
    static constexpr int kNotStarted = -1;

    std::string QuestID{};
    int CurrentProgress = kNotStarted;
    int maxProgress = 1;
    bool isClaimed = false;

    // Neither asks for a start nor stops at maxProgress. From kNotStarted, adding 1 gives 0, which
    // is started but without progress, so the quest should be started first.
    void AddProgress(int val) { CurrentProgress += val; }
    // Going past the goal still counts: 5 of 3 is complete. The claim plays no part, so a claimed
    // quest with a low count answers false.
    bool IsQuestComplete() const { return CurrentProgress >= maxProgress; }
    bool IsCompletedQuestClaimed() const { return isClaimed; }
    // A claim implies a start, even where the count is still -1.
    bool IsQuestStarted() const { return CurrentProgress >= 0 || isClaimed; }
};

/// The records of one chain, in its order.
struct QuestDataHolder {
    std::string questChain{};
    std::vector<QuestData> QuestDatas{};

    const QuestData* GetQuestData(std::string_view id) const;
};

} // namespace quellora
