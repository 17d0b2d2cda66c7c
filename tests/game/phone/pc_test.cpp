/*
 * Plays the shop's computer as a player would: walks up, presses keys, clicks things by name and
 * waits, then compares money, cart, orders and the text on screen. Money is set directly, often to
 * the exact price and then to one less, to test the moment at which a payment is decided. The
 * helpers look their objects up on each call, so they find the current ones after a test restarts
 * the game midway.
 */
#include "engine/base/enum_names.h"
#include "engine/base/strings.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rectangle.h"
#include "engine/ui/widget.h"
#include "game/core/clock/day_night_manager.h"
#include "game/core/game_manager.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/phone/deliveries/delivery_crate.h"
#include "game/phone/deliveries/delivery_system.h"
#include "game/phone/shops/cart_manager.h"
#include "game/phone/shops/product.h"
#include "game/phone/shops/shop_entries.h"
#include "game/phone/sign/customize_system.h"
#include "game/phone/sign/shop_sign.h"
#include "game/player/player_script.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/localization/language_library_manager.h"
#include "game/ui/localization/language_text.h"
#include "game/ui/notices/notices.h"
#include "support/player_test.h"

namespace quellora {
namespace {

/// Of two opaque colours, as the usual guidance for legible text measures it.
float ContrastRatio(Color a, Color b) {
    const auto luminance = [](Color c) {
        // Undoes the sRGB curve, which is linear up to 0.04045 and a power above it. The weights
        // below sum to 1, so white has luminance 1 and pure red 0.2126.
        const auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
    };
    const auto [dark, light] = std::minmax(luminance(a), luminance(b));
    return (light + 0.05f) / (dark + 0.05f);
}

class JourneyPc : public PlayerTest {
protected:
    static float Money() { return GameManager::Instance()->GetCurrency(MoneyType::Lp); }
    static void SetMoney(float amount) { GameManager::Instance()->SetCurrency(MoneyType::Lp, amount); }
    static Entity& In(std::string_view app, std::string_view path) { return *Find(app).FindDescendant(path); }
    static CartManager& Cart() { return *Find("Machine Shop").Get<CartManager>(); }
    static std::string ShopName() { return Find("Shop Name").Get<Label>()->Text(); }
    // True if the board is there at all, whether or not it is active.
    static bool Hangs(std::string_view board) { return Find("Shop Sign").FindChild(board); }

    // Counts crates that have been put out, not orders: an order still on its way has no
    // spawnedCrate and adds nothing.
    static int WasherCrates() {
        int count = 0;
        for (const DeliveryOrder& order : DeliverySystem::Instance()->Orders())
            count += order.spawnedCrate && order.item->ItemID() == "washer-1";
        return count;
    }

    // Positions are given in the spot's own space, so they follow it if the PC is moved in the
    // scene. The player is placed 1.6 along its z axis, turned to face it, and then presses E,
    // with a wait after each step so that it takes effect before the next.
    void UsePc() {
        player.Teleport(Find("PC Spot").TransformPoint({0, -0.76f, 1.6f}));
        player.Wait(0.2f);
        player.LookAt(Find("PC Spot").TransformPoint({0, 0.3f, 0}));
        player.Wait(0.2f);
        player.Press(Key::E);
        player.Wait(0.2f);
    }

    void Open(std::string_view icon) {
        UsePc();
        player.Click(Find(icon));
        player.Wait(0.5f);
    }

    void Press(Key key) {
        player.Press(key);
        player.Wait(0.5f);
    }

    void Add(std::string_view item) { player.Click(*In("Machine Shop", item).FindDescendant("More")); }

    /// The items of a page, as they are shown.
    static std::vector<std::string> Listed(std::string_view page) {
        std::vector<std::string> items;
        // Names are the item ids, and the list keeps the order in which the entries are found, so
        // it shows a filter and a sort alike.
        for (const auto* entry : Find(page).GetAllInChildren<ShopProductEntry>()) items.push_back(entry->Name());
        return items;
    }
};

TEST_F(JourneyPc, TwoWashersCostTheirPriceAndStandOutsideTheNextMorning) {
    SetMoney(250);
    Open("Machine Shop Icon");
    Add("washer-1");
    Add("washer-1");
    player.Click("Cart");
    player.Click("Checkout");
    player.WaitFor("$240.00. Pay now?");
    player.Click("Confirm");
    EXPECT_EQ(Money(), 10);
    EXPECT_EQ(Cart().TotalProductCount(), 0);
    player.Wait(0.5f);
    Press(Key::Escape);
    player.Click("Tracker Icon");
    player.WaitFor("Days left: 1");

    // The app outlasts the desktop, and still shows each order once.
    player.Click("Switch Off");
    player.Wait(0.5f);
    UsePc();
    // Two washers make two orders; a list filled a second time would show the caption four times.
    EXPECT_EQ(std::ranges::count(player.Texts(), "Days left: 1"), 2);

    SaveAndRestart();
    EXPECT_EQ(WasherCrates(), 0);
    DayNightManager::Instance()->timeOfDay = 23;
    player.Wait(4);
    LaundryManager::Instance()->GoToNextDay();
    player.Wait(6);
    EXPECT_EQ(WasherCrates(), 2);
    // With no save but the morning's own.
    StartInMainScene();
    EXPECT_EQ(WasherCrates(), 2);
    EXPECT_EQ(Money(), 10);
}

TEST_F(JourneyPc, MoneyThatGoesBeforeTheConfirmationBuysNothing) {
    SetMoney(120);
    Open("Machine Shop Icon");
    Add("washer-1");
    Press(Key::C);
    Press(Key::C);
    // The price was covered when the question opened. One less at the moment of confirming must
    // refuse the sale, keep the cart and place no order.
    SetMoney(119);
    player.Click("Confirm");
    player.WaitFor("Not enough money");
    EXPECT_EQ(Money(), 119);
    EXPECT_EQ(Cart().TotalProductCount(), 1);
    EXPECT_TRUE(DeliverySystem::Instance()->Orders().empty());

    player.Wait(0.5f);
    // Listed from the top layer down: each Escape closes one and leaves the next below it open,
    // ending with the desktop.
    for (const char* layer : {"Machine Shop/No Money Popup", "Machine Shop/Window/Order Summary", "Machine Shop"}) {
        EXPECT_TRUE(In("PC Apps", layer).IsActive()) << layer;
        Press(Key::Escape);
        EXPECT_FALSE(In("PC Apps", layer).IsActive()) << layer;
    }
    EXPECT_TRUE(Find("PC Desktop").IsActive());
    Press(Key::Escape);
    EXPECT_FALSE(Find("PC Desktop").IsActive());
}

TEST_F(JourneyPc, TheCartHoldsFiftyUnitsAtThePricesOfTheMoment) {
    const Product& washer = *Cart().ProductList().front();
    // A copy has an address of its own, and the cart counts it apart: after five of the original,
    // 45 of the 46 copies fit under the limit of 50.
    const Product sameItem = washer;
    for (int i = 0; i < 5; ++i) Cart().AddProductToCart(&washer);
    for (int i = 0; i < 46; ++i) Cart().AddProductToCart(&sameItem);
    EXPECT_EQ(Cart().GetProductCount(&sameItem), 45);

    PlayerScript::Existing()->buyPriceDecorReductionSkillBuff = 50;
    // The reduction for decor leaves a machine's price alone: 5 * 120 = 600. With 15 percent off
    // machines, the same five units cost 510 without being added again.
    EXPECT_EQ(Cart().CalculateProductPrice(&washer), 600);
    PlayerScript::Existing()->buyPriceMachineReductionSkillBuff = 15;
    EXPECT_EQ(Cart().CalculateProductPrice(&washer), 510);

    Cart().RemoveProductFromCartList(&sameItem);
    EXPECT_EQ(Cart().TotalProductCount(), 5);
    // Five units are left, so the sixth removal has nothing to take and must leave the cart simply
    // empty.
    for (int i = 0; i < 6; ++i) Cart().RemoveProductFromCart(&washer);
    EXPECT_TRUE(Cart().CartList().empty());
}

TEST_F(JourneyPc, ShopsFilterSortAndKeepLockedGoodsOutOfReach) {
    Open("Machine Shop Icon");
    // A locked entry is listed but holds no widget to click.
    EXPECT_TRUE(In("Machine Shop", "washer-3").GetAllInChildren<Widget>().empty());
    player.Click("Filter");
    player.Click("For Suits");
    EXPECT_EQ(Listed("Washers Page"), std::vector<std::string>{"washer-suit"});
    // Three presses of E come round to the washers again, and the filter is gone by then.
    for (int i = 0; i < 3; ++i) Press(Key::E);
    EXPECT_TRUE(Find("Washers Page").IsActive());
    EXPECT_GT(Listed("Washers Page").size(), 1u);

    Press(Key::Escape);
    player.Click("Decor Store Icon");
    player.Click("Filter");
    player.Click("Dearest");
    EXPECT_EQ(Listed("Ceiling Page"),
              (std::vector<std::string>{"lanterns", "hanging-fern", "pendant-lamp", "bird-cage"}));
}

TEST_F(JourneyPc, ADeliveryCaptionIsWhiteWhenItComesAtOnceAndPureRedOtherwise) {
    LaundryManager::Instance()->decreaseDeliveryTime = 1;
    Open("Machine Shop Icon");
    struct Case {
        const char* item;
        const char* caption;
        Vec4 color;
    };
    // The bonus takes a day off: washer-1, which takes one day, now comes at once, and washer-2
    // still has one to go.
    for (const Case& each :
         {Case{"washer-1", "Arrives at once", {1, 1, 1, 1}}, Case{"washer-2", "1-day delivery", {1, 0, 0, 1}}}) {
        const Label& days = *In("Machine Shop", each.item).FindDescendant("Days")->Get<Label>();
        EXPECT_EQ(days.Text(), each.caption);
        EXPECT_EQ(days.GetColor().Rgba(), each.color) << each.item;
        // Either colour must still read on the ground behind it.
        const Color ground = In("Machine Shop", each.item).FindDescendant("Pill")->Get<Image>()->GetColor();
        EXPECT_GE(ContrastRatio(days.GetColor(), ground), 4.5f) << each.item;
    }
}

// A box bought at once is told of over the desktop, which the player is back on by then.
TEST_F(JourneyPc, ANoticeOverTheDesktopLeavesEveryIconInSight) {
    UsePc();
    ASSERT_TRUE(Find("PC Desktop").IsActive());
    Entity& icons = Find("PC Icons");
    for (const auto& [id, substitutes] : std::initializer_list<std::pair<const char*, LanguageText::Substitutes>>{
             {"popup-delivery-box-arrived", {SubstituteText::Localized("{item}", "item-box-isotonic-drink")}},
             {"popup-graffiti-keeps-customers-away", {}}}) {
        ShowForcedNotice(id, substitutes);
        // Gives the notice time to be in place before it is measured. Both rectangles are taken in
        // the icons' space, so that they can be compared.
        player.Wait(0.8f);
        const Rect notice = Rectangle::Of(&Find("Top Notice")).BoundsIn(&icons);
        for (Entity* icon : icons.Children()) {
            if (!icon->IsActive()) continue;
            EXPECT_FALSE(Rectangle::Of(icon).BoundsIn(&icons).Intersects(notice)) << id << " over " << icon->Name();
        }
        player.Wait(3);
    }
}

// The desktop's apps are told apart by their names alone, in every language: no name is another's, or the same word
// in the plural ("Delivery" and "Deliveries" on two apps read as one).
TEST_F(JourneyPc, NoTwoAppsOnTheDesktopShareAName) {
    std::vector<std::string> ids;
    for (Entity* icon : Find("PC Icons").Children()) {
        if (const Entity* caption = icon->FindDescendant("Caption"))
            ids.push_back(caption->Get<LanguageText>()->StringID());
    }
    // Without a floor on the count, a renamed caption entity would leave nothing to compare and
    // the test would pass.
    ASSERT_GE(ids.size(), 17u);
    // Alike: the same once up to three letters are cut from the end of each, with four or more left.
    const auto alike = [](const std::string& first, const std::string& second) {
        const std::u32string a = DecodeUtf8(first), b = DecodeUtf8(second);
        // "Delivery" less one letter and "Deliveries" less three both leave "Deliver". The bound
        // is written as a sum because the sizes are unsigned, and a name under four letters skips
        // the loop for the whole comparison below.
        for (size_t i = 0; i <= 3 && i + 4 <= a.size(); ++i) {
            for (size_t j = 0; j <= 3 && j + 4 <= b.size(); ++j) {
                if (a.substr(0, a.size() - i) == b.substr(0, b.size() - j)) return true;
            }
        }
        return a == b;
    };
    for (const Language language : EnumValues<Language>()) {
        std::vector<std::string> names;
        for (const std::string& id : ids) names.push_back(LanguageLibraryManager::GetText(id, language));
        for (size_t i = 0; i < ids.size(); ++i) {
            for (size_t j = i + 1; j < ids.size(); ++j) {
                EXPECT_FALSE(alike(names[i], names[j])) << EnumName(language) << ": " << ids[i] << " reads " << names[i]
                                                        << ", " << ids[j] << " reads " << names[j];
            }
        }
    }
}

TEST_F(JourneyPc, StaysOffInTheTutorial) {
    QuestManager::Instance()->isInTutorial = true;
    UsePc();
    player.WaitFor("Finish the tutorial first.");
    EXPECT_FALSE(Find("PC Desktop").IsActive());
}

TEST_F(JourneyPc, ARenameIsPaidKeptAndShownInTheMenu) {
    SetMoney(51);
    Open("Customize Icon");
    EXPECT_EQ(Find("Rename/Text").Get<Label>()->PlainText(), "Paint it for $50");
    player.Click("New Name");
    // Slashes, equals signs and angle brackets could be taken for separators or markup, so the
    // name has to come back letter for letter.
    player.Type("a/===/<b>");
    Press(Key::E);
    player.Click("Sunny Swatch");
    player.Click("Rename");
    // The question stays about the name, whichever tab lies behind it.
    Press(Key::E);
    player.Click("Confirm");
    EXPECT_EQ(Money(), 1);
    EXPECT_EQ(OfflineDataManager::Instance()->slot.warnetNameColor, "#F7C544");

    // The test asks for no save before the relaunch, so the game has to have kept the name and
    // colour by itself.
    game.Launch();
    game.LoadScene("Main Menu");
    player.Wait(1);
    EXPECT_EQ(Find("Shop Name").Get<Label>()->PlainText(), "a/===/<b>");
    EXPECT_EQ(ToHex(Find("Shop Name").Get<Label>()->GetColor()), "F7C544");
}

TEST_F(JourneyPc, WhatIsOnlyTriedOrNotPaidForIsUndone) {
    SetMoney(500);
    Open("Customize Icon");
    player.Click("New Name");
    player.Type("Kinclong");
    EXPECT_EQ(ShopName(), "Kinclong");
    player.Click("Rename");
    // One short of the 50 that a name costs; further down, 499 is one short of the 500 for the
    // sign.
    SetMoney(49);
    player.Click("Confirm");
    player.Click("Dismiss");
    SetMoney(500);
    player.Click("Sign Tab");
    player.Click(*In("Customize App", "bubble-sign").FindChild("Name"));
    EXPECT_TRUE(Hangs("Bubbles Board"));
    player.Click(*In("Customize App", "bubble-sign").FindChild("Purchase"));
    SetMoney(499);
    player.Click("Confirm");
    player.Click("Dismiss");
    EXPECT_FALSE(CustomizeSystem::Instance()->IsSignUnlocked("bubble-sign"));

    // With the computer off, nothing that was tried may remain: not the typed name, nor the board
    // hung up by a click on its name, nor the view through the sign camera.
    player.Click("Switch Off");
    player.Wait(0.5f);
    EXPECT_EQ(ShopName(), "QUELLORA");
    EXPECT_FALSE(Hangs("Bubbles Board"));
    EXPECT_TRUE(Find("Default Sign").IsActive());
    EXPECT_FALSE(Find("Sign Camera").IsActive());
}

TEST_F(JourneyPc, ABoughtSignHangsOnceItIsEquipped) {
    SetMoney(500);
    Open("Customize Icon");
    Press(Key::Q);
    player.Click(*In("Customize App", "bubble-sign").FindChild("Purchase"));
    // The key is pressed while the question is open, and the answer still goes to the sign it was
    // asked about.
    Press(Key::Q);
    player.Click("Confirm");
    EXPECT_EQ(Money(), 0);
    // Buying takes the money but does not hang the sign; that needs a click of its own.
    EXPECT_FALSE(Hangs("Bubbles Board"));
    Press(Key::Q);
    player.Click("Hang up");
    Press(Key::Escape);

    SaveAndRestart();
    EXPECT_TRUE(Hangs("Bubbles Board"));
    game.Launch();
    game.LoadScene("Main Menu");
    player.Wait(1);
    EXPECT_TRUE(Hangs("Bubbles Board"));
    EXPECT_FALSE(Find("Default Sign").IsActive());
}

} // namespace
} // namespace quellora
