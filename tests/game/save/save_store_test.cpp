/*
 * Runs the save store through whole cycles of loading, changing, writing and restarting, and
 * checks both the live data and the exact text left in the preferences. A test plants or reads
 * text through Prefs, lets the store load with Settle, edits the slot or global data in place, and
 * calls SaveAllData. SwitchOn followed by Settle is the restart, so what is expected after it has
 * passed through stored text. The order counts: text must be planted before Settle, and a save is
 * refused until the slot in use has loaded.
 */
#include "engine/base/json.h"
#include "game/core/collections.h"
#include "game/save/save_fixture.h"

namespace quellora {
namespace {

using SaveStore = SaveFixture;
using namespace std::chrono;

TEST_F(SaveStore, WritesNothingUntilAskedAndThenTheStoredFormat) {
    Settle();
    ASSERT_TRUE(Store().hasFinishedLoadSaveFile);
    // Loading alone leaves no key behind, so a fresh start cannot be mistaken for a saved game.
    EXPECT_FALSE(Prefs().HasKey("QuelloraMobile_global"));

    Store().slot.handItemsList.push_back({"soap", 2, "a|b"});
    Store().slot.warnetName = "A/===/B";
    Store().global.controlBtnSaveDataList.push_back({"jump", {1, 2}, 1});
    ASSERT_TRUE(Store().SaveAllData());

    const std::string global = Prefs().GetString("QuelloraMobile_global");
    const std::string slot = Prefs().GetString("QuelloraMobile_0");
    // With the number of their format last.
    EXPECT_EQ(ParseJson(global)->Size(), 27u);
    // The counts pin the number of top-level keys, saveFormat included, so adding or dropping a
    // saved field has to be matched here.
    EXPECT_EQ(ParseJson(slot)->Size(), 102u);
    EXPECT_TRUE(global.starts_with(R"({"slotBeingUsed":0,"lastSavedVersion":)"));
    // The whole numbers 1 and 2 given above come out as 1.0 and 2.0, because these fields are
    // floats and keep a decimal part in the text.
    EXPECT_TRUE(
        global.ends_with(R"([{"ControlID":"jump","AnchoredPos":{"x":1.0,"y":2.0},"LocalScale":1.0}],"saveFormat":1})"))
        << global;
    EXPECT_TRUE(slot.ends_with(R"("isTutorialFinished":false,"saveFormat":1})")) << slot;
    EXPECT_TRUE(slot.starts_with(R"({"name":"default-name","gender":0,)"));
    EXPECT_NE(slot.find(R"("handItemsList":[{"itemID":"soap","itemSlot":2,"itemProperties":"a|b"}])"), slot.npos);
    // A sign's text can never hold the cloud entry's separator.
    EXPECT_NE(slot.find(R"("warnetName":"A\/===\/B")"), slot.npos);
    EXPECT_FALSE(Prefs().HasKey("QuelloraMobile_1"));
}

TEST_F(SaveStore, StampsTheSlotOnTheTwelveHourClock) {
    Settle();
    // The date is written day first, so 3 January gives 03/01. The hour 13 becomes 01 PM, and half
    // past midnight becomes 12:30 AM rather than 00:30.
    const std::pair<seconds, const char*> cases[] = {{13h + 5min + 9s, "03/01/2027 01:05:09 PM"},
                                                     {30min, "03/01/2027 12:30:00 AM"}};
    for (const auto& [time, stamp] : cases) {
        Service<WallClock>().Set(sys_days(2027y / 1 / 3) + time);
        Store().SaveAllData();
        EXPECT_EQ(Store().GetPlayerData(0).timeStamp, stamp);
    }
}

TEST_F(SaveStore, AGameSurvivesARestartAndStaysInItsSlot) {
    StartPlay().AddCurrency(MoneyType::Lp, 12.3f);
    Store().slot.totalLevelXP = 1234.5f;
    Store().slot.laundryStatsDataList = {{3, 99}, {0, 3.5f}};
    Store().SaveGenericFloatWithId("price", 0.1f);
    Store().SetLanguageUsed(Language::Thai);
    Store().SaveAllData();

    SwitchOn();
    Settle();
    // The floats are compared exactly: the stored digits must be enough to read back the same
    // 12.3f and 0.1f, not merely something close.
    EXPECT_EQ(Store().slot.money, 12.3f);
    EXPECT_EQ(Store().LoadGenericFloatWithId("price"), 0.1f);
    EXPECT_EQ(Store().GetPlayerData(0).days, 4);
    // The summary holds whole experience points, so 1234.5 is reported as 1234.
    EXPECT_EQ(Store().GetPlayerData(0).totalXP, 1234);

    const std::string firstSlot = StoredSlotText(0);
    // Switching does not load slot 2 on the spot. The save straight after it returns false, and
    // works again once Settle has let the load finish.
    Store().SwitchSaveSlot(2);
    EXPECT_FALSE(Store().SaveAllData()) << "the slot is not loaded yet";
    Settle();
    // A slot without stored text starts as a new game, while the language belongs to the global
    // data and so carries over from slot 0.
    EXPECT_EQ(ToSaveText(Store().slot), ToSaveText(PlayerData_Storage_Per_Slot::NewGame()));
    EXPECT_EQ(Store().LanguageUsed(), Language::Thai);
    Store().SaveAllData();
    EXPECT_EQ(StoredSlotText(0), firstSlot);
    EXPECT_EQ(ParseGlobalText(StoredGlobalText())->currUsedSlot, 2);
}

TEST_F(SaveStore, StaysDirtyUntilEverythingIsOnTheDisk) {
    GameManager& game = StartPlay();
    EXPECT_FALSE(Store().IsSaveRequired()) << "the hand-over is no change";
    game.AddCurrency(MoneyType::Lp, 5);

    // A save that skips gathering all data does not lower the flag, so the currency added above
    // still counts as unsaved.
    Store().SaveAllData({.getAllData = false});
    EXPECT_TRUE(Store().IsSaveRequired());

    Prefs().failWrites = true;
    EXPECT_FALSE(Store().SaveAllData());
    EXPECT_TRUE(Store().IsSaveRequired());

    Prefs().failWrites = false;
    // No save is asked for from here on. The flag is still up after 59 and down after 61, so the
    // regular autosave falls in between and picks up what the failed write left behind.
    RunFor(59);
    EXPECT_TRUE(Store().IsSaveRequired());
    RunFor(2);
    EXPECT_FALSE(Store().IsSaveRequired()) << "the autosave";
}

TEST_F(SaveStore, ADamagedSlotIsKeptAsideAndHarmsNoOther) {
    const std::string good = GameWithXP(7);
    Prefs().SetString(GetPrefsKeySlot(1), good);
    // The cases cover text cut short, wrong top-level types, nesting deep enough to exhaust a
    // recursive parser, a good save wrapped in another object, and an empty object. That last one
    // parses well but still counts as unreadable.
    const std::vector<std::string> texts = {
        good.substr(0, 200), "[1,2]", std::string(100000, '['), R"({"save":)" + good + "}", "{}", "[]", "x",
        "{\"money\":"};
    for (const std::string& text : texts) {
        SwitchOn();
        // The text goes in after SwitchOn and before Settle, replacing what the previous round
        // saved, so each round loads its own damage.
        Prefs().SetString(GetPrefsKeySlot(0), text);
        Settle();
        EXPECT_EQ(Store().slot.maxBagSlot, 12);
        EXPECT_TRUE(Store().SaveAllData());
        EXPECT_EQ(StoredSlotText(1), good);
    }
    // Each is kept, until the oldest make way for the newest.
    std::vector<std::string> kept;
    for (const auto& [key, value] : Prefs().All()) {
        if (key.starts_with("QuelloraMobile_0_unreadable")) kept.push_back(value);
    }
    // The oldest copies make room, so the survivors are the tail of the list: with eight texts and
    // a limit of three, indexes 5, 6 and 7 would remain.
    ASSERT_EQ(kept.size(), kKeptCopiesPerKey);
    for (size_t i = texts.size() - kKeptCopiesPerKey; i < texts.size(); ++i) EXPECT_TRUE(Contains(kept, texts[i])) << i;
    // The first copy's key has no number and the eighth ends in 8, so numbering runs on even after
    // older copies are removed.
    EXPECT_EQ(Prefs().GetString("QuelloraMobile_0_unreadable_8"), texts.back());
}

TEST_F(SaveStore, ADamagedSlotIsNotWrittenUntilItsCopyIsKept) {
    const std::string damaged = GameWithXP(3).substr(0, 300);
    Prefs().SetString(GetPrefsKeySlot(0), damaged);
    Prefs().failWrites = true;
    Settle();
    // While the copy cannot be stored, the save is refused, because writing the slot would destroy
    // the one remaining text of the damaged game.
    EXPECT_FALSE(Store().SaveAllData());
    EXPECT_EQ(StoredSlotText(0), damaged);

    Prefs().failWrites = false;
    EXPECT_TRUE(Store().SaveAllData());
    EXPECT_EQ(Prefs().GetString("QuelloraMobile_0_unreadable"), damaged);
    EXPECT_NE(StoredSlotText(0), damaged);
}

TEST_F(SaveStore, UnusableNumbersTakeTheirDefaults) {
    // Each field is judged alone: slot 7, language 26, shadow -1 and volume 1e30 fall back, while
    // the valid sfxVol of 0.2 beside them is kept.
    Prefs().SetString(GetPrefsKeyGlobal(),
                      R"({"slotBeingUsed":7,"languageUsed":26,"shadow":-1,"bgmVol":1e30,"sfxVol":0.2,"fpsLimit":"x"})");
    // 1e300 is valid JSON but too large for a float, hence the check for a finite value. The
    // malformed lists do not stop moneyMp from loading as 4.
    Prefs().SetString(GetPrefsKeySlot(0), R"({"currDay":9,"maxBagSlot":2000000000,"money":1e300,"moneyMp":4,
                                              "questDataList":7,"handItemsList":[3,{"itemID":[]}],"unknown":1})");
    Settle();

    const PlayerData_Storage_Global& global = Store().global;
    EXPECT_EQ(global.currUsedSlot, 0);
    EXPECT_EQ(global.languageUsed, Language::English);
    EXPECT_EQ(global.shadow, 0);
    EXPECT_EQ(global.bgmVol, 0.9f);
    EXPECT_EQ(global.sfxVol, 0.2f);
    EXPECT_EQ(global.renderscale, 0.5f);
    EXPECT_EQ(global.fov, 65);
    EXPECT_EQ(Store().slot.currDay, 0);
    EXPECT_EQ(Store().slot.maxBagSlot, 12);
    EXPECT_TRUE(std::isfinite(Store().slot.money));
    EXPECT_EQ(Store().slot.moneyMp, 4);
    EXPECT_EQ(Store().slot.currHealth, 0) << "a missing key is empty, not a new game's";
}

TEST_F(SaveStore, AnOldSingleSaveBecomesSlotZeroOnce) {
    // The old text mixes global and slot fields in one object and spells item keys with capitals,
    // as in ItemID. Loading splits it in two and accepts those spellings.
    const std::string old = R"({"bgmVol":0.3,"money":40,"timeStamp":"then",
        "chestDataList":[{"ChestID":"c","ListChestItem":[{"ItemID":"mop","ItemSlot":3,"ItemProperties":"wet"}]}],
        "groundItemsList":[{"sceneName":"s","groundItemList":[{"ItemID":"pot","LocalPosition":{"x":1,"y":2,"z":3},"ItemPropeties":"p"}]}],
        "vendingProductData":[{"itemID":"tea","hasDisplayOnStore":true}]})";
    Prefs().SetString("QuelloraMobile", old);
    Settle();

    const PlayerData_Storage_Per_Slot& game = Store().slot;
    EXPECT_EQ(Store().BGMVol(), 0.3f);
    EXPECT_EQ(Store().GetPlayerData(0).timeStamp, "then");
    EXPECT_EQ(WriteJson(ToData(game.chestDataList.at(0).ListChestItem)),
              R"([{"itemID":"mop","itemSlot":3,"itemProperties":"wet"}])");
    EXPECT_EQ(Store().GetListItemGroundThisScene("s").at(0).ItemPropeties, "p");
    EXPECT_EQ(Store().GetListItemGroundThisScene("s").at(0).LocalPosition, Vec3(1, 2, 3));
    EXPECT_TRUE(game.vendingProductData.at(0).hasDisplayOnStore);

    Store().slot.money = 41;
    Store().SaveAllData();
    SwitchOn();
    Settle();
    // The old text still says 40 and is still there, so reading 41 proves that the restart took
    // the new slot and did not convert again.
    EXPECT_EQ(Store().slot.money, 41);
    EXPECT_EQ(Prefs().GetString("QuelloraMobile"), old);
}

TEST_F(SaveStore, RegistriesReplaceTheirOwnEntryOnly) {
    OfflineDataManager& store = Store();
    store.SaveGenericFloatWithId("a", 1);
    store.SaveGenericFloatWithId("b", 2);
    // Saving an existing id removes its entry and appends the new one, which leaves b before a.
    // The empty id below is dropped.
    store.SaveGenericFloatWithId("a", 3);
    store.SaveGenericFloatWithId("", 4);
    EXPECT_EQ(WriteJson(ToData(store.slot.genericFloatWithIdList)),
              R"([{"floatId":"b","floatValue":2.0},{"floatId":"a","floatValue":3.0}])");
    // Ids are case-sensitive, and -1 is the answer for an id that is not found.
    EXPECT_EQ(store.LoadGenericFloatWithId("A"), -1);

    // The second call names only chest A, so Elsewhere stays, and A loses its item because the new
    // list is empty.
    store.SaveChest({{"A", {{"old"}}}, {"Elsewhere"}});
    store.SaveChest({{"A"}});
    ASSERT_EQ(store.slot.chestDataList.size(), 2u);
    EXPECT_EQ(store.slot.chestDataList[0].ChestID, "Elsewhere");
    EXPECT_TRUE(store.slot.chestDataList[1].ListChestItem.empty());

    store.SaveDemolishObject("wall", 1);
    store.SaveDemolishObject("shed", 1);
    store.SaveDemolishObject("wall", 2);
    // Unlike the float list, a repeated object keeps its place: wall is still first, now with 2
    // hits.
    EXPECT_EQ(store.slot.demolishObjectList.front().currHit, 2);
    EXPECT_FALSE(store.LoadGenericThrowableSystem("bin"));
}

} // namespace
} // namespace quellora
