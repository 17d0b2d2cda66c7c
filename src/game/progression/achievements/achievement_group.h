/*
 * Names the counters through which progress is credited to achievements, each with a fixed number.
 */
#pragma once

namespace quellora {

/// A counter that the game feeds. All the tiers of an achievement share one.
enum class AchievementGroup {
    NONE = 0,
    BuyDecoration = 1,
    SpendMoney = 3,
    ServeCustomer = 5,
    ServeSuitCustomer = 7,
    ServeCoinLaundry = 9,
    ServeCostumeLaundry = 11,
    ServeSheetLaundry = 13,
    ServeMiniShopCustomer = 15,
    ServePrintingCustomer = 17,
    ServeDelivery = 19,
    ServeSodaVending = 21,
    ServeWaterVending = 23,
    ServeBakso = 25,
    ServeFamousPerson = 27,
    BombDefuser = 29,
    UseDryer = 31,
    UseMop = 33,
    UseRoller = 35,
    UseWrench = 37,
    UseIroning = 39,
    SmokingCustomer = 41,
    PukingCustomer = 43,
    // The ranks are not consecutive, so never compute one from another: `Rank2` + 6 is 50, which
    // is `UnlockAllStaff`, while `Rank8` is 54.
    Rank2 = 44,
    Rank3 = 45,
    Rank4 = 46,
    Rank5 = 47,
    Rank6 = 48,
    Rank7 = 49,
    UnlockAllStaff = 50,
    UpgradeAllTools = 51,
    MaxLaundry = 52,
    ServeCarpetCust = 53,
    Rank8 = 54,
};

} // namespace quellora
