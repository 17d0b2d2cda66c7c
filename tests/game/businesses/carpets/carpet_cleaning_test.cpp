/*
 * Plays the carpet-cleaning room through a simulated player and checks what the screen, the wallet
 * and the day's statistics then show. A visit runs from a customer's arrival through laying the
 * carpet out, spraying its dirt mask and finishing at ninety percent to the payment. The fixtures
 * build on one another: the base one unlocks the room and claims its tutorial, and the derived
 * ones keep the tutorial open or add a staff member, while the PC page has a fixture of its own
 * that starts locked. The room, hand, quests and staff are shared singletons, so the helpers look
 * them up at every call, and tests compare money before and after instead of expecting totals.
 */
#include "engine/physics/queries.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/effects/rope.h"
#include "engine/render/mesh_renderer.h"
#include "engine/timing/clock.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "game/businesses/carpets/carpet_cleaning_system.h"
#include "game/businesses/carpets/carpet_customer_script.h"
#include "game/businesses/carpets/power_washer.h"
#include "game/core/clock/day_night_manager.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/player/interaction/trigger_event_base_class.h"
#include "game/progression/rank/laundry_tier_system.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/progression/upgrades/upgrade_containers.h"
#include "game/save/offline_data_manager.h"
#include "game/staff/carpet_staff.h"
#include "game/staff/staff_manager.h"
#include "game/story/quests/quest_manager.h"
#include "support/lessons.h"
#include "support/shop_test.h"
#include "support/shop_work.h"

namespace quellora {
namespace {

using enum CarpetCustomerState;

// Fixture for a shop that is open with the carpet room unlocked at its first tier. Its helpers
// fetch live objects, so a reference kept by a test is good only as long as the customer, carpet
// or washer behind it exists.
class JourneyCarpets : public ShopTest {
protected:
    // The order matters: money first, then the room, then its feature, and only then the wait for
    // an active stand. A failed ASSERT here keeps the test body from running, so tests can use
    // Stand() without checking it.
    void SetUp() override {
        ShopTest::SetUp();
        GameManager::Instance()->AddCurrency(MoneyType::Lp, 20000, false);
        ASSERT_TRUE(LaundryUpgradeManager::Instance()->UnlockRoom(LaundryRoomIDEnum::CarpetCleaning));
        player.Wait(0.5f);
        ASSERT_TRUE(LaundryUpgradeManager::Instance()->UnlockFeature(LaundryFeatureIDEnum::CarpetCleaning));
        player.WaitUntil([] { return Room().currPowerWasher() && Room().currPowerWasher()->GetEntity()->IsActive(); },
                         "the stand");
        player.Wait(0.5f);
        // The stand refuses the washer while its lesson is unfinished, so the seven steps are
        // claimed here for tests that are not about the lesson. This runs after the unlock, which
        // claims step 1 by itself; the check below skips such a step.
        if (!playsLesson) {
            for (int step = 1; step <= 7; ++step) {
                const std::string quest = fmt::format("tutorial-carpet-{}", step);
                if (QuestManager::IsClaimed(quest)) continue;
                // A step goes through the same three stages as in play: started, given its one
                // point of progress, then claimed.
                QuestManager::Instance()->StartQuest(quest);
                QuestManager::Instance()->AddQuestProgress(quest, 1);
                QuestManager::Instance()->ClaimCompletedQuest(quest);
            }
        }
        Shop().SetLaundryOpen(true);
    }

    // The claimed steps as numbers parted by spaces, such as "1 2 3", so that one comparison shows
    // a step that is missing as well as one that came too early.
    static std::string Claimed() { return ClaimedSteps("tutorial-carpet", 7); }

    static CarpetCleaningSystem& Room() { return *CarpetCleaningSystem::Instance(); }
    static PowerWasherInteractableScript& Stand() { return *Room().currPowerWasher(); }
    static PickupPlaceScript& Hand() { return *PickupPlaceScript::Existing(); }
    // Null while no carpet is laid out. Tests assert it before they use CarpetPoint, DirtAt or
    // HitAt, which dereference it unchecked.
    static CarpetCleaningCarpetScript* Carpet() { return Room().CurrSpawnedCarpet(); }
    // Read from the label on screen, so a test sees the rounded text and not the progress behind
    // it.
    static std::string Percent() { return Find("Carpet Progress").FindChild("Percent")->Get<Label>()->Text(); }
    static Color BarColor() { return Find("Carpet Progress").FindChild("Bar/Fill")->Get<Image>()->GetColor(); }
    // Counts what lies under the spot itself. CurrSpawnedCarpet gives a single carpet, so it could
    // not reveal an older one left beneath.
    static int LaidOut() { return static_cast<int>(Find("Carpet Lay Spot").Children().size()); }
    /// The green of the working mask at a share of its width and height.
    static int DirtAt(Vec2 share) {
        // Both shares must stay below 1, since a share of 1 would index one past the last pixel.
        // On a mask 500 wide, 0.3 reads column 150.
        const Bitmap& mask = Carpet()->TemplateDirtMask()->Pixels();
        return mask.At(static_cast<int>(share.x * mask.width), static_cast<int>(share.y * mask.height)).g;
    }
    /// The carpet's point at that texture coordinate.
    static Vec3 CarpetPoint(Vec2 uv) {
        // The carpet's local square runs from -0.5 to 0.5, so (0.5, 0.5) is its middle and (0.3,
        // 0.3) becomes (-0.2, 0, -0.2). TransformPoint then applies its place, turn and size in
        // the room.
        const Entity& carpet = *Carpet()->GetEntity();
        return carpet.TransformPoint(Vec3(uv.x - 0.5f, 0, uv.y - 0.5f));
    }

    // Brings in one more carpet customer and returns it once it stands waiting to be accepted. The
    // count is taken before the spawn, so this also works with others present, and the newest is
    // taken from the back of the list. The reference dies with the customer.
    CarpetCustomerScript& Arrive() {
        const std::size_t before = Spawner().CustomersOf(CustomerKind::Carpet).size();
        Spawner().SpawnCustomerCarpet();
        player.WaitUntil([&] { return Spawner().CustomersOf(CustomerKind::Carpet).size() > before; }, "a customer");
        auto& customer = *static_cast<CarpetCustomerScript*>(Spawner().CustomersOf(CustomerKind::Carpet).back());
        AwaitState(customer, IdleWaitAcc);
        player.Wait(0.4f);
        return customer;
    }

    // Uses a part as a player would, by looking at it and pressing E. It does not walk, so the
    // caller must already stand within reach; the pauses let the aim settle and the action play
    // out.
    void Press(const Entity& part) {
        player.LookAt(part);
        player.Wait(0.2f);
        player.Press(Key::E);
        player.Wait(0.4f);
    }

    // Must be set before JourneyCarpets::SetUp runs, because that is where it is read.
    bool playsLesson = false;
};

TEST_F(JourneyCarpets, TheJetFadesTheDirtWhereItHitsAndAtNinetyPercentTheBarJumpsToAGreenHundred) {
    CarpetCustomerScript& customer = Arrive();
    EXPECT_EQ(customer.Interaction()->IsActive(), true);
    player.WalkTo(Room().custPos->Position() + Vec3(0, 0, 1.2f));
    Press(*customer.Interaction());
    ASSERT_TRUE(Carpet()) << "the carpet is laid out";
    EXPECT_EQ(customer.CurrState(), IdleWaitCarpetClean);
    EXPECT_TRUE(Find("Carpet Progress").IsActive());
    EXPECT_EQ(Percent(), "0%");
    // The same press that handed the carpet over is tried again at once: it must neither take
    // payment nor send the customer away.
    Press(*customer.Interaction());
    EXPECT_EQ(customer.CurrState(), IdleWaitCarpetClean) << "a dirty carpet is not paid for";

    // Subtracting the forward vector times -1 adds it, so the player ends up one unit from the
    // stand on the side it faces.
    player.WalkTo(Stand().GetEntity()->Position() - Stand().GetEntity()->Forward() * -1.0f);
    Press(*Stand().GetEntity());
    ASSERT_EQ(Hand().GetCurrHeldItemData(), Stand().powerWasherBuildItem.Get());
    auto* washer = Hand().GetCurrHeldItem()->Get<PowerWasherPickableScript>();
    EXPECT_EQ(Stand().HoseEnd(), washer->RopeEndPoint()) << "the hose follows the washer";
    EXPECT_EQ(washer->ResizedBrush().width, 120) << "three times a 16-pixel brush, by 2.5";

    // Aim at one spot first: it fades there and nowhere else.
    player.WalkTo(CarpetPoint({0.5f, 0.5f}) + Vec3(0, 0, -1.8f));
    const Vec2 spot{0.3f, 0.3f};
    // Two points are read before the jet starts. The second is the control: it must keep its exact
    // value while the first drops.
    const int before = DirtAt(spot), elsewhere = DirtAt({0.8f, 0.8f});
    player.LookAt(CarpetPoint(spot));
    // One click switches the washer on and it stays on, so the sweep below only has to move the
    // aim. The click after the sweep switches it off.
    player.Press(MouseButton::Left);
    EXPECT_TRUE(washer->IsOn());
    player.Wait(0.35f);
    EXPECT_LT(DirtAt(spot), before);
    EXPECT_EQ(DirtAt({0.8f, 0.8f}), elsewhere);
    // The percentage follows the mask at its own checks, so it gets a little longer than the mask
    // did before it is read.
    player.Wait(0.4f);
    const std::string early = Percent();
    EXPECT_NE(early, "0%");

    // Then sweep it all.
    for (int pass = 0; pass < 4 && !Room().IsCarpetCleaned(); ++pass) {
        // Aims at 0.05, 0.15 and so on up to 0.95 both ways, which is 100 points at 0.1 s each, or
        // about 10 s a pass. The loops all test for a clean carpet so that the sweep stops as soon
        // as the room reports one.
        for (float v = 0.05f; v < 1 && !Room().IsCarpetCleaned(); v += 0.1f) {
            for (float u = 0.05f; u < 1 && !Room().IsCarpetCleaned(); u += 0.1f) {
                player.LookAt(CarpetPoint({u, v}));
                player.Wait(0.1f);
            }
        }
    }
    ASSERT_TRUE(Room().IsCarpetCleaned());
    EXPECT_EQ(Percent(), "100%");
    EXPECT_EQ(BarColor(), Color(0, 1, 0, 1));
    // The customer's prompt changes with the carpet: only now does the interaction offer to give
    // it back.
    EXPECT_EQ(customer.Interaction()->Get<TriggerEventBaseClass>()->interactionNameStringID, "give");
    player.Press(MouseButton::Left);
    EXPECT_FALSE(washer->IsOn());

    // The clean carpet lets the washer be hung up; with that the hand is empty again and the hose
    // returns to the stand's hook.
    player.WalkTo(Stand().GetEntity()->Position() - Stand().GetEntity()->Forward() * -1.0f);
    Press(*Stand().GetEntity());
    EXPECT_FALSE(Hand().GetCurrHeldItem());
    EXPECT_FALSE(Stand().IsPickedUp());
    EXPECT_EQ(Stand().HoseEnd(), Stand().GetEntity()->FindChild("Hook"));

    // Read just before the handover so that the difference holds this payment alone. The lowest
    // price is 6, hence at least 18; a tip may come on top, so there is no upper bound here.
    const float money = Money();
    player.WalkTo(Room().custPos->Position() + Vec3(0, 0, 1.2f));
    Press(*customer.Interaction());
    EXPECT_EQ(customer.CurrState(), WalkToDespawn);
    EXPECT_FALSE(Carpet());
    EXPECT_FALSE(Find("Carpet Progress").IsActive());
    EXPECT_GE(Money() - money, 18) << "three times the drawn price";
    EXPECT_EQ(Today(LaundryStatTypeEnum::CarpetCustServed), 1);
}

// Guards the balance of brush width against sampling: a player who mops in plain strokes must
// reach ninety percent in one pass, without hunting for leftover spots.
TEST_F(JourneyCarpets, OnePassOfStrokesAStepApartCleansTheCarpetWithTheFirstWasher) {
    CarpetCustomerScript& customer = Arrive();
    player.WalkTo(Room().custPos->Position() + Vec3(0, 0, 1.2f));
    Press(*customer.Interaction());
    ASSERT_TRUE(Carpet());
    player.WalkTo(Stand().GetEntity()->Position() - Stand().GetEntity()->Forward() * -1.0f);
    Press(*Stand().GetEntity());
    player.WalkTo(CarpetPoint({0.5f, 0.5f}) + Vec3(0, 0, -1.8f));

    // The jet swept over the carpet as a floor is mopped: strokes along its length, there and back, 0.3 m apart, at
    // half a metre a second, rather than searched out point by point. The first jet's band must then reach every
    // point that the progress samples between two strokes.
    constexpr float kWidth = 1.6f, kLength = 2.4f, kApart = 0.3f,
                    kStep = 0.5f * PowerWasherPickableScript::kStampSeconds;
    // The aim is on the start of the first stroke before the jet is switched on, so no stamp lands
    // outside the planned path.
    player.LookAt(CarpetPoint({kApart / 2 / kWidth, 0}));
    player.Press(MouseButton::Left);
    int stroke = 0;
    // Strokes lie at 0.15, 0.45, 0.75, 1.05 and 1.35 m; the next, 1.65, is past the width of 1.6,
    // which leaves the five expected below.
    for (float across = kApart / 2; across < kWidth; across += kApart, ++stroke) {
        for (float along = 0; along <= kLength; along += kStep) {
            const float v = along / kLength;
            // Odd strokes run from v = 1 back to 0, so each begins at the end where the last one
            // stopped. With one wait of kStampSeconds per step, the aim moves half a metre a
            // second.
            player.LookAt(CarpetPoint({across / kWidth, stroke % 2 ? 1 - v : v}));
            player.Wait(PowerWasherPickableScript::kStampSeconds);
        }
    }
    // Leaves time for the last stamps to be counted before the result is read.
    player.Wait(0.3f);
    EXPECT_EQ(stroke, 5);
    EXPECT_TRUE(Room().IsCarpetCleaned()) << "at " << Percent();
}

/// A real hit on the laid-out carpet at that texture coordinate.
RaycastHit HitAt(Vec2 uv) {
    const Entity& carpet = *CarpetCleaningSystem::Instance()->CurrSpawnedCarpet()->GetEntity();
    const Vec3 point = carpet.TransformPoint(Vec3(uv.x - 0.5f, 0, uv.y - 0.5f));
    // Starts half a metre above the point and looks down for one, so the carpet is met halfway. A
    // real ray fills in the hit just as the jet's would.
    std::optional<RaycastHit> hit = Raycast(point + Vec3(0, 0.5f, 0), -kUp, 1, LayerMask::All());
    EXPECT_TRUE(hit && hit->GetEntity() == &carpet);
    // EXPECT records a miss but lets the function go on, so an empty result is replaced by a blank
    // hit instead of being dereferenced.
    return hit.value_or(RaycastHit{});
}

// Works out in the test which stamp must finish the carpet and then checks the room after every
// stamp, so finishing one stamp early fails as surely as one late.
TEST_F(JourneyCarpets, TheBarFinishesOnTheCheckThatFindsNinetyPercentOfTheSampledDirtGone) {
    struct Shown {
        float prog;
        const char* text;
    };
    Room().SpawnCarpet(-1);
    ASSERT_TRUE(Carpet()) << "a random kind for an index outside the list";
    // Halves go to the even number: 12.5 shows 12 while 13.5 shows 14. Plain rounding up would
    // show 13 for the first.
    for (const Shown& row : {Shown{0.125f, "12%"}, Shown{0.135f, "14%"}, Shown{0.895f, "90%"}, Shown{0.5f, "50%"}}) {
        Room().UpdateCarpetCleanProgress(row.prog);
        EXPECT_EQ(Percent(), row.text) << row.prog;
    }
    EXPECT_EQ(BarColor(), Color(1, 1, 1, 1)) << "only 1 turns it green";
    EXPECT_FALSE(Room().IsCarpetCleaned()) << "showing a value cleans nothing";
    // Puts the bar back to zero, as the rows above only changed what it displays.
    Room().UpdateCarpetCleanProgress(0);
    player.Wait(0.5f);

    int cleanedEvents = 0;
    Room().OnCarpetCleaned.Add(&Room(), [&] { ++cleanedEvents; });
    // An untouched copy of the dirt, from which the expected figures are worked out apart from the
    // carpet's own mask. The grid step of 50 and the divisions by 500 below rely on its width,
    // hence the ASSERT.
    const Bitmap base = Texture::Load("businesses/carpets/dirt")->Pixels();
    ASSERT_EQ(base.width, 500);
    const float total = CarpetCleaningCarpetScript::SampleGreen(base);
    EXPECT_FLOAT_EQ(Carpet()->TotalDirtyPixel(), total);

    // A brush of one clean pixel, put on one point of the 10 by 10 grid at a time.
    const Bitmap dot(1, 1, Pixel(0, 0, 0, 255));
    float gone = 0;
    int stamps = 0;
    for (int y = 0; y < 500 && !Room().IsCarpetCleaned(); y += 50) {
        for (int x = 0; x < 500 && !Room().IsCarpetCleaned(); x += 50) {
            // Decided before the stamp, from the dirt gone so far plus the dirt at this point.
            // Points hold different amounts of green, so the share depends on the sum and not on
            // the number of points.
            const bool shouldFinish = (gone + base.At(x, y).g / 255.0f) / total >= 0.9f;
            // The half aims at the middle of the pixel: 50 becomes 50.5 / 500 = 0.101. Aiming at
            // the border between two pixels could let a rounding error stamp the neighbour, which
            // is not sampled.
            Carpet()->Interacted(HitAt({(x + 0.5f) / 500, (y + 0.5f) / 500}), dot);
            gone += base.At(x, y).g / 255.0f;
            ++stamps;
            player.Wait(0.3f);
            ASSERT_EQ(Room().IsCarpetCleaned(), shouldFinish) << x << ", " << y;
            // Left out for the finishing stamp, where the bar jumps to 100 whatever the true share
            // is.
            if (!shouldFinish) EXPECT_EQ(Percent(), fmt::format("{}%", RoundToEven(gone / total * 100)));
        }
    }
    // Ninety percent of the dirt takes over 80 of the 100 points, yet not all of them, so the loop
    // must have ended because the carpet was finished.
    EXPECT_GT(stamps, 80);
    EXPECT_LT(stamps, 100);
    EXPECT_EQ(Percent(), "100%");
    EXPECT_EQ(BarColor(), Color(0, 1, 0, 1));
    EXPECT_EQ(cleanedEvents, 1);
    EXPECT_EQ(Carpet()->GetEntity()->Get<MeshRenderer>()->GetSurface(0).dirtMask, Room().carpetCleanTextureMask)
        << "a clean carpet shows the clean mask";

    // Now it ignores the jet.
    const std::vector<Pixel> before = Carpet()->TemplateDirtMask()->Pixels().pixels;
    // The earlier stamps set off this splash too. It is stopped and given time to die down, or the
    // check below could not tell an old splash from a new one.
    Find("Carpet Splash").FindChild("Drops")->Get<ParticleSystem>()->Stop();
    player.Wait(2);
    Carpet()->Interacted(HitAt({0.25f, 0.25f}), dot);
    EXPECT_TRUE(Carpet()->TemplateDirtMask()->Pixels().pixels == before);
    EXPECT_FALSE(Find("Carpet Splash").FindChild("Drops")->Get<ParticleSystem>()->IsPlaying()) << "and plays no splash";
    // Time enough for another progress check, which must not announce the clean carpet a second
    // time.
    player.Wait(1);
    EXPECT_EQ(cleanedEvents, 1);
}

// The green of a brush is what it leaves behind: 0 takes the dirt away and 255 keeps it. The first
// half uses a full-green brush to part the splash from the cleaning, the second a black one to
// look at the mask's border.
TEST_F(JourneyCarpets, ABrushThatLeavesTheDirtStillSplashesAndAStampAtTheEdgeLandsOnTheEdge) {
    Room().SpawnCarpet(0);
    player.Wait(0.5f);
    // A copy, so later stamps do not change it; the second half compares single pixels with it as
    // well.
    const std::vector<Pixel> before = Carpet()->TemplateDirtMask()->Pixels().pixels;
    Carpet()->Interacted(HitAt({0.5f, 0.5f}), Bitmap(8, 8, Pixel(0, 255, 0, 255)));
    EXPECT_TRUE(Find("Carpet Splash").FindChild("Drops")->Get<ParticleSystem>()->IsPlaying());
    player.Wait(0.5f);
    EXPECT_TRUE(Carpet()->TemplateDirtMask()->Pixels().pixels == before);
    EXPECT_EQ(Percent(), "0%") << "checked, and nothing has gone";

    // Half of a 10-pixel brush hangs over the corner: the mask is clamped, so the corner pixel takes it.
    Carpet()->Interacted(HitAt({0.001f, 0.001f}), Bitmap(10, 10, Pixel(0, 0, 0, 255)));
    const Bitmap& mask = Carpet()->TemplateDirtMask()->Pixels();
    // 0.001 of 500 falls in pixel 0, and ten pixels around it reach from -5 to 4. The corner up to
    // (4, 4) is therefore cleaned and (5, 5) is the first one left alone.
    EXPECT_EQ(mask.At(0, 0).g, 0);
    EXPECT_EQ(mask.At(4, 4).g, 0);
    EXPECT_EQ(mask.At(5, 5).g, before[5 * 500 + 5].g) << "nothing beyond the brush";
    // The opposite corner is where pixel -1 would land if the coordinates wrapped.
    EXPECT_EQ(mask.At(499, 499).g, before.back().g) << "the clamp never wraps round";
}

TEST_F(JourneyCarpets, ACarpetLeftAtTheDayChangeGoesAndANewOneNeverLiesOnAnother) {
    Room().SpawnCarpet(0);
    Room().SpawnCarpet(1);
    player.Wait(0.2f);
    EXPECT_EQ(LaidOut(), 1) << "laying one out takes the last away";

    CarpetCustomerScript& customer = Arrive();
    // Calls the interaction directly, as the walk and the key press are covered elsewhere.
    customer.OnInteracted();
    ASSERT_TRUE(Carpet());
    // The shop is closed and the clock set to 22 before the day is changed. The ASSERT stops the
    // test if the change is refused, since the checks below would then say nothing.
    Shop().SetLaundryOpen(false);
    DayNightManager::Instance()->timeOfDay = 22;
    ASSERT_TRUE(Shop().GoToNextDay());
    player.WaitUntil([] { return Spawner().CustomersOf(CustomerKind::Carpet).empty(); }, "the next day");
    player.Wait(0.2f);
    EXPECT_FALSE(Carpet()) << "its customer went with the day";
    EXPECT_EQ(LaidOut(), 0);
    EXPECT_FALSE(Find("Carpet Progress").IsActive());
}

TEST_F(JourneyCarpets, OnlyTheStandOfTheCurrentTierIsShown) {
    // One letter per stand, so "x--" means that only the first is active; a second stand left
    // showing would be seen too.
    const auto shown = [] {
        std::string stands;
        for (int tier = 1; tier <= 3; ++tier)
            stands += Find(fmt::format("Power Washer Stand {}", tier)).IsActive() ? "x" : "-";
        return stands;
    };
    EXPECT_EQ(shown(), "x--");
    // Tiers count from 0 and stands from 1, so tier 2 shows stand 3. The field is set without a
    // purchase, so the event has to be raised by hand for the room to swap its stands.
    LaundryUpgradeManager::Instance()->GetFeature(LaundryFeatureIDEnum::CarpetCleaning)->currTier = 2;
    LaundryUpgradeManager::Instance()->OnFeatureUpgraded.Invoke(LaundryFeatureIDEnum::CarpetCleaning);
    EXPECT_EQ(shown(), "--x");
    EXPECT_EQ(Room().currPowerWasher()->GetEntity(), &Find("Power Washer Stand 3"));
}

TEST_F(JourneyCarpets, ALateCustomerPaysThreeTimesItsPriceWithoutATipAndOneOnTimeTipsDouble) {
    for (const bool isLate : {true, false}) {
        SCOPED_TRACE(isLate ? "late" : "on time");
        CarpetCustomerScript& customer = Arrive();
        customer.OnInteracted();
        // One second beyond the customer's own patience makes it late, whatever patience was
        // drawn.
        if (isLate) player.Wait(customer.Patience() + 1);
        EXPECT_EQ(customer.IsTelat(), isLate);
        EXPECT_EQ(customer.CurrState(), IdleWaitCarpetClean) << "it waits on however late";
        Spawner().UsirCustBelomSampe();
        EXPECT_EQ(customer.CurrState(), IdleWaitCarpetClean) << "the shift's end sends away only those on the way";
        Carpet()->CleanComplete();
        player.Wait(0.2f);
        // The notice stands until the customer has paid, so it must not say that the clean carpet still waits for it.
        EXPECT_TRUE(player.Sees("A carpet customer is waiting"));
        // The day's totals still hold the first round's payment, so all three are read again in
        // each round and only the differences are checked.
        const float money = Money(), tips = Today(LaundryStatTypeEnum::CarpetTipGained),
                    paid = Today(LaundryStatTypeEnum::CarpetMoneyGained);
        customer.OnInteracted();
        const float tip = Today(LaundryStatTypeEnum::CarpetTipGained) - tips;
        const float pay = Today(LaundryStatTypeEnum::CarpetMoneyGained) - paid;
        EXPECT_NEAR(Money() - money, pay + tip, 0.05f) << "a wallet of thousands keeps a float's cents";
        // Prices are drawn from 6 to 9, so three times that is 18 to 27. The tip is counted
        // separately and cannot hide a wrong price.
        EXPECT_GE(pay, 3 * 6.0f);
        EXPECT_LE(pay, 3 * 9.0f);
        if (isLate)
            EXPECT_EQ(tip, 0);
        else
            EXPECT_GE(tip, 2 * 0.5f) << "the draw, doubled";
        EXPECT_EQ(customer.CurrState(), WalkToDespawn);
        // The second round starts only after this customer has gone, so the two do not mix.
        player.WaitUntil([&] { return Spawner().CustomersOf(CustomerKind::Carpet).empty(); }, "the customer gone",
                         kWalkSeconds);
    }
}

// The same shop with the tutorial still to play.
class JourneyCarpetLesson : public JourneyCarpets {
protected:
    void SetUp() override {
        // Comes before the base SetUp, which would otherwise claim all seven steps.
        playsLesson = true;
        JourneyCarpets::SetUp();
    }
};

// Goes through the seven steps in order and reads the claimed list after each action. The refused
// actions in between must leave both the washer and the list as they were.
TEST_F(JourneyCarpetLesson, EachActionClaimsItsStepAndTheWasherWaitsForTheLesson) {
    EXPECT_EQ(Claimed(), "1") << "unlocking opens the lesson";
    player.WaitUntil([this] { return player.Sees("Wait for a carpet customer."); }, "the opening shown", 15);
    Stand().Execute();
    player.WaitFor("Finish the tutorial first.", 4);
    EXPECT_FALSE(Stand().IsPickedUp());

    CarpetCustomerScript& customer = Arrive();
    EXPECT_EQ(Claimed(), "1 2");
    customer.OnInteracted();
    EXPECT_EQ(Claimed(), "1 2 3");
    player.Wait(0.5f);
    ShopWork(player).ReadLessons();

    // Puts a washer straight into the hand without going through the stand, so the hand is full
    // while the stand still counts its own washer as hung up.
    Hand().PutInHand(Stand().powerWasherBuildItem);
    player.Wait(0.4f);
    Stand().Execute();
    EXPECT_FALSE(Stand().IsPickedUp()) << "a full hand takes nothing";
    Hand().DestroyCurrHeldItem();
    player.Wait(0.4f);
    Stand().Execute();
    EXPECT_TRUE(Stand().IsPickedUp());
    EXPECT_EQ(Claimed(), "1 2 3 4");
    player.Wait(0.4f);
    // Execute works both ways: it takes the washer when it hangs there and returns it when it is
    // out, but the return waits for a clean carpet.
    Stand().Execute();
    EXPECT_TRUE(Stand().IsPickedUp()) << "not hung up before the carpet is clean";
    EXPECT_EQ(Claimed(), "1 2 3 4");

    Carpet()->CleanComplete();
    EXPECT_EQ(Claimed(), "1 2 3 4 5");
    Stand().Execute();
    EXPECT_FALSE(Stand().IsPickedUp());
    EXPECT_EQ(Claimed(), "1 2 3 4 5 6");
    customer.OnInteracted();
    EXPECT_EQ(Claimed(), "1 2 3 4 5 6 7");

    // The shop is still open from SetUp, so the save has to be forced. The scene is then started
    // again and the claimed steps must still be there; nothing fetched before this point is used
    // afterwards.
    OfflineDataManager::Instance()->SaveAllData({.forceSaveEvenWhenLaundryOpen = true});
    StartInMainScene();
    player.Wait(0.5f);
    EXPECT_EQ(Claimed(), "1 2 3 4 5 6 7");
}

/// The carpet page of the PC, reached through the desktop.
class JourneyCarpetApp : public ShopTest {
protected:
    void OpenApp() {
        player.Teleport(Find("Morning Spot").Position());
        ShopWork(player).UsePc();
        player.Click(Find("Carpet Icon"));
        player.Wait(1);
        // A failed ASSERT in a helper leaves only the helper, not the test that called it, so the
        // message lists the texts on screen to show where the player got stuck.
        ASSERT_TRUE(Find("Carpet App").IsActive()) << fmt::format("{}", fmt::join(player.Texts(), " | "));
    }
    // Gives "-" for a part that is missing or inactive, the text of one with a label, and "shown"
    // for an active part without one. Tests can thus check presence and wording with the same
    // comparison.
    static std::string Shown(std::string_view part) {
        const Entity* found = Find("Carpet App").FindChild(fmt::format("Window/Body/Page/{}", part));
        if (!found || !found->IsActive()) return "-";
        const Label* label = found->Get<Label>();
        return label ? label->Text() : "shown";
    }
    // The live tier data, not a copy: writing currTier through it changes the game. It counts from
    // 0, while the page numbers tiers from 1.
    static LaundryUpgradeFeatureContainer& Feature() {
        return *LaundryUpgradeManager::Instance()->GetFeature(LaundryFeatureIDEnum::CarpetCleaning);
    }
};

TEST_F(JourneyCarpetApp, ThePageNumbersTheTiersBuysTheNextAndWaitsForTheCarpetCustomerToGo) {
    OpenApp();
    EXPECT_EQ(Shown("Levels/Now/Level/Number"), "2") << "locked, it shows what unlocking gives";
    EXPECT_EQ(Shown("Levels/Next"), "-");
    EXPECT_EQ(Shown("Offer/Upgrade"), "-");
    player.Press(Key::Escape);
    player.Press(Key::Escape);

    // Unlocked here and not in SetUp, because the page had to be seen locked first.
    GameManager::Instance()->AddCurrency(MoneyType::Lp, 20000, false);
    ASSERT_TRUE(LaundryUpgradeManager::Instance()->UnlockRoom(LaundryRoomIDEnum::CarpetCleaning));
    player.Wait(8);
    ASSERT_TRUE(LaundryUpgradeManager::Instance()->UnlockFeature(LaundryFeatureIDEnum::CarpetCleaning));
    player.Wait(8);
    OpenApp();
    EXPECT_EQ(Shown("Levels/Now/Level/Number"), "1");
    EXPECT_EQ(Shown("Levels/Next/Level/Number"), "2");
    EXPECT_EQ(Shown("Offer/Upgrade"), "-") << "below the shop rank that the tier needs";
    EXPECT_TRUE(player.Sees("Reach shop rank 8"));
    player.Press(Key::Escape);
    player.Press(Key::Escape);

    // Raises the shop to the rank that the second tier asks for, read from the tier itself, so the
    // offer appears in place of the notice about rank 8.
    LaundryTierSystem::Instance()->Load(Feature().tiers.at(1).laundryRankRequirement - 1, 0, {});
    Shop().SetLaundryOpen(true);
    // A waiting carpet customer must block the purchase even though money and rank now suffice.
    Spawner().SpawnCustomerCarpet();
    player.WaitUntil([&] { return !Spawner().CustomersOf(CustomerKind::Carpet).empty(); }, "a carpet customer");
    OpenApp();
    player.Click("Upgrade $4500");
    player.WaitFor("Serve the customers who are waiting first.", 4);
    EXPECT_FALSE(player.Sees("Confirm")) << "no question while a carpet customer is about";
    EXPECT_EQ(Feature().currTier, 0);
    player.Press(Key::Escape);
    player.Press(Key::Escape);

    Spawner().DespawnAllCustomers();
    player.Wait(0.2f);
    OpenApp();
    player.Click("Upgrade $4500");
    player.Wait(0.6f);
    player.Press(Key::Escape);
    player.Wait(0.6f);
    EXPECT_TRUE(Find("Carpet App").IsActive()) << "the back key closes the question first";
    player.Click("Upgrade $4500");
    // Read with the question already open, so the difference is the price alone.
    const float money = Money();
    player.Click("Confirm");
    player.Wait(1);
    EXPECT_EQ(Feature().currTier, 1);
    EXPECT_EQ(money - Money(), 4500);
    EXPECT_TRUE(Find("Power Washer Stand 2").IsActive()) << "the new washer stands in the room";
    EXPECT_FALSE(Find("Power Washer Stand 1").IsActive());
    EXPECT_FALSE(Find("Carpet App").IsActive()) << "the purchase leaves the PC";

    // Sets the last of the three tiers directly; the page is opened afresh to show it, with no
    // next level and nothing to buy.
    Feature().currTier = 2;
    OpenApp();
    EXPECT_EQ(Shown("Offer/Best"), "shown");
    EXPECT_EQ(Shown("Levels/Next"), "-");
    EXPECT_EQ(Shown("Offer/Upgrade"), "-");
}

// Adds a carpet staff member to the open shop. It starts on a customer by itself, so tests must
// read their starting values before Arrive.
class JourneyCarpetStaff : public JourneyCarpets {
protected:
    void SetUp() override {
        JourneyCarpets::SetUp();
        // Comes after the base SetUp, so the room and its stand are there before the member who
        // works with them.
        StaffManager::Instance()->UnlockStaff("carpet", true, true);
        player.Wait(0.5f);
    }
    // Dereferences the lookup, so it holds only once the member is unlocked.
    static CarpetStaff& Rudi() {
        return *StaffManager::Instance()->GetUnlockedStaff<CarpetStaff>(StaffTypeEnum::Carpet);
    }
    void AwaitStaff(CarpetStaffStateEnum state) {
        player.WaitUntil([&] { return Rudi().CurrState() == state; }, EnumName(state), kWalkSeconds);
    }
};

TEST_F(JourneyCarpetStaff, TakesTheCarpetSpraysItForFiveSecondsHasItPaidForAndHangsTheWasherUp) {
    EXPECT_NEAR(Rudi().CleaningCarpetDur(), 5, 1e-4f) << "ten seconds at the first level, by two";
    const float money = Money();
    CarpetCustomerScript& customer = Arrive();
    AwaitStaff(CarpetStaffStateEnum::CleaningCarpet);
    EXPECT_EQ(customer.CurrState(), IdleWaitCarpetClean) << "the carpet was taken";
    ASSERT_TRUE(Carpet());
    ASSERT_TRUE(Rudi().HeldItem());
    EXPECT_EQ(Stand().HoseEnd(), Rudi().HeldItem()->Get<PowerWasherPickableScript>()->RopeEndPoint());
    EXPECT_TRUE(Stand().IsPickedUp());
    // The stand is out to the staff, and using it must neither hand the washer over nor hang it
    // up.
    Stand().Execute();
    EXPECT_TRUE(Stand().IsPickedUp()) << "the player cannot take it from the staff";
    // Taken once the cleaning state has been seen, so the walk to the customer and the stand is
    // not part of the five seconds measured.
    const double started = Time().Now();
    player.WaitUntil([&] { return customer.CurrState() == WalkToDespawn; }, "the payment", 10);
    EXPECT_NEAR(Time().Now() - started, 5, 0.2);
    EXPECT_GT(Money(), money);
    EXPECT_FALSE(Carpet());
    EXPECT_FALSE(Stand().IsPickedUp());
    EXPECT_EQ(Stand().HoseEnd(), Stand().GetEntity()->FindChild("Hook"));
    EXPECT_FALSE(Rudi().HeldItem());
    AwaitStaff(CarpetStaffStateEnum::Idle);
}

TEST_F(JourneyCarpetStaff, ACleaningWithNoCarpetLeftFinishesWithoutOneAndTheDayChangeFinishesARunningOne) {
    CarpetCustomerScript& first = Arrive();
    AwaitStaff(CarpetStaffStateEnum::CleaningCarpet);
    // The customer and its carpet go while the washer runs.
    first.Despawn();
    // The carpet is removed under the running washer, so the cleaning reaches its end with nothing
    // to finish and nobody to charge.
    Room().DespawnCarpet();
    // One second longer than the cleaning takes.
    player.Wait(6);
    EXPECT_FALSE(Stand().IsPickedUp()) << "the washer goes back all the same";
    EXPECT_FALSE(Rudi().HeldItem());
    AwaitStaff(CarpetStaffStateEnum::Idle);

    // Read after the unpaid cleaning, so a gain can only come from the second customer.
    const float money = Money();
    Arrive();
    AwaitStaff(CarpetStaffStateEnum::CleaningCarpet);
    // The day is changed in the middle of the spraying. The cleaning must be brought to its end
    // and paid, not dropped together with the customer.
    Shop().SetLaundryOpen(false);
    DayNightManager::Instance()->timeOfDay = 22;
    ASSERT_TRUE(Shop().GoToNextDay());
    player.WaitUntil([] { return Rudi().CurrState() != CarpetStaffStateEnum::CleaningCarpet; }, "the day's end");
    EXPECT_GT(Money(), money) << "the running cleaning is finished and paid for first";
    EXPECT_FALSE(Stand().IsPickedUp());
    EXPECT_FALSE(Carpet());
}

TEST_F(JourneyCarpetStaff, ARestingMemberTakesNoCarpetUntilItWorksAgain) {
    // Rest begins before the customer arrives, so there is no task under way that could still be
    // carried on.
    Rudi().ToggleIsResting();
    CarpetCustomerScript& customer = Arrive();
    player.Wait(2);
    EXPECT_EQ(Rudi().CurrState(), CarpetStaffStateEnum::Idle);
    EXPECT_EQ(customer.CurrState(), IdleWaitAcc);
    Rudi().ToggleIsResting();
    // Checked without a wait: ending the rest must itself look for waiting customers, not leave it
    // to a later arrival.
    EXPECT_EQ(Rudi().CurrState(), CarpetStaffStateEnum::WalkToCust);
}

} // namespace
} // namespace quellora
