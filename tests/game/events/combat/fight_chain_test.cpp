#include "engine/audio/audio_source.h"
#include "engine/navigation/nav_queries.h"
#include "engine/physics/collider.h"
#include "engine/physics/queries.h"
#include "engine/render/camera.h"
#include "engine/scene/entity.h"
#include "engine/timing/clock.h"
#include "engine/ui/alpha_group.h"
#include "engine/ui/rectangle.h"
#include "game/core/audio/audio_manager.h"
#include "game/events/combat/aoe_target_visual.h"
#include "game/events/combat/boss_fight_chain.h"
#include "game/events/combat/boss_preman_category_b.h"
#include "game/events/combat/boss_preman_category_c.h"
#include "game/events/combat/how_to_fight.h"
#include "game/events/combat/projectile.h"
#include "game/events/combat/thug_bosses.h"
#include "game/items/inventory/inventory_manager.h"
#include "game/items/screen/slot_buttons.h"
#include "game/items/tools/baseball_bat.h"
#include "game/items/tools/tools_manager.h"
#include "game/player/controller/player.h"
#include "game/player/health/player_health_system.h"
#include "game/player/player_script.h"
#include "game/ui/localization/language_text.h"
#include "support/player_test.h"

namespace quellora {
namespace {

using Drink = BossPremanMinuman::BossState;

/// The chain of five fights in the park, played from the lane on the way from home, by the device of the run.
class JourneyFightChain : public PlayerTest, public testing::WithParamInterface<InputDevice> {
protected:
    using State = BossPremanCategoryA::BossState;

    static BossFightChain& Chain() { return *Find("Fight Chain").Get<BossFightChain>(); }
    static BossPremanMinuman& DrinkBoss() { return *Find("Fight Chain/Drink Boss").Get<BossPremanMinuman>(); }
    static BossBaseClass& Boss(int fight) {
        constexpr std::array names{"Drink Boss", "Boss B Arena/Boss B", "Boss C Arena/Boss C", "Boss D Arena/Boss D",
                                   "Popcorn Boss"};
        return *Find(fmt::format("Fight Chain/{}", names.at(fight - 1))).Get<BossBaseClass>();
    }
    static PlayerHealthSystem& Health() { return *PlayerHealthSystem::Existing(); }
    static Entity& Mark(int fight) { return Find(fmt::format("Fight Chain/Start Mark {}", fight)); }
    static int RiceParcels() { return ParcelsIn(InventoryTypeEnum::Hand) + ParcelsIn(InventoryTypeEnum::GlobalBag); }
    static int ParcelsIn(InventoryTypeEnum list) {
        return InventoryManager::Instance()->GetItemStock("nasi-bungkus", list);
    }
    /// The first slot of the hand that holds a rice parcel.
    static std::optional<int> ParcelInHand() {
        const auto& slots = InventoryManager::Instance()->GetListInventory(InventoryTypeEnum::Hand);
        const auto found = std::ranges::find_if(slots, [](const auto& slot) { return slot.Holds("nasi-bungkus"); });
        return found == slots.end() ? std::nullopt : std::optional<int>(found->ItemSlot);
    }
    static bool OwnsTheBat() {
        return ToolsManager::Instance()->GetToolContainer(ToolTypeEnum::BaseballBat)->IsOwned();
    }
    static float BossBarAlpha() { return Find("Boss Bar").Get<AlphaGroup>()->alpha; }
    static Vec3 Me() { return Player::Instance()->Position(); }
    static float Apart(Vec3 a, Vec3 b) { return glm::length(Flat(a - b)); }
    static bool IsMusicPlaying(std::string_view piece) {
        const AudioClip* clip = AudioManager::Instance()->GetBGMAudioData(piece)->GetSoundClip();
        return std::ranges::any_of(AudioManager::Instance()->AudioSourceBGMs(), [clip](const auto& source) {
            return source->IsPlaying() && source->clip.Get() == clip;
        });
    }

    void TakeFood() {
        const Entity& food = Find("Fight Chain/Rice Parcels");
        player.WalkTo(food);
        player.LookAt(food.Position());
        player.Act("Interact", "Interact Button");
        player.Wait(0.5f);
    }

    /// From the lane beside the ring, the fight that it offers, and a step into it.
    void StepIntoTheRing(int fight) {
        player.WalkTo(Mark(fight).Position() + Vec3(0, 0, -2.2f));
        player.Wait(0.3f);
        player.LookAt(Mark(fight).Position() + Vec3(0, 0.4f, 0));
        player.Act("Interact", "Interact Button");
        player.WalkTo(Mark(fight).Position());
        player.Wait(0.3f);
    }

    void TakeTheBatInHand() {
        player.Act("Tool Wheel", "Tools Button");
        player.Click("Bat Button");
        player.Wait(0.6f);
    }

    /// Takes up a rice parcel from the hand, or first moves one from the bag into it, eats it and takes up the bat
    /// again. Answers the health that the bite gave back, seen in the frame where it came.
    float EatARiceParcel() {
        if (const std::optional<int> slot = ParcelInHand()) {
            TakeUpSlot(*slot);
            return Bite();
        }
        player.Act("Inventory", "Bag Button");
        player.Wait(0.4f);
        // The first slot that holds one: a parcel eaten before leaves its slot empty.
        BagItemSlotButtonScript* first = nullptr;
        for (BagItemSlotButtonScript* slot : FindComponents<BagItemSlotButtonScript>()) {
            if (slot->GetEntity()->IsActive() && !slot->IsRuntimeItemDataNull() &&
                (!first || slot->ItemSlotIndex() < first->ItemSlotIndex()))
                first = slot;
        }
        if (!first) throw std::runtime_error("no parcel in the bag");
        player.Click(*first->GetEntity());
        player.Click("Hand Slot 1");
        player.Act("Menu", "");
        player.Wait(0.5f);
        if (player.device == InputDevice::Gamepad)
            player.Act("Item Change Right", "");
        else
            player.Act("Item 1 Select", "");
        player.Wait(0.5f);
        return Bite();
    }

    /// A number key takes up a slot of the hand; the pad steps along them.
    void TakeUpSlot(int slot) {
        if (player.device != InputDevice::Gamepad) {
            player.Act(fmt::format("Item {} Select", slot + 1), "");
        } else {
            for (int step = 0; step < 10 && PickupPlaceScript::Existing()->CurrSelectedItemIdx() != slot; ++step) {
                player.Act("Item Change Right", "");
                player.Wait(0.2f);
            }
        }
        player.Wait(0.5f);
    }

    /// Eats the parcel in hand and takes up the bat again; answers the health that it gave back.
    float Bite() {
        float before = Health().HealthPoint();
        float gained = 0;
        player.Act("Fire", "Use Button");
        player.WaitUntil(
            [&] {
                const float now = Health().HealthPoint();
                if (now > before) gained = now - before;
                before = now;
                return gained > 0;
            },
            "the parcel to be eaten", 3);
        player.Wait(0.3f);
        TakeTheBatInHand();
        return gained;
    }

    /// Swings at him and raises the bat against the blow that answers, until he falls; answers whether he did.
    bool BatDown(const BossBaseClass& boss, int swings) {
        for (int swing = 0; swing < swings && !boss.IsEnemyDead(); ++swing) {
            if (Health().IsDead()) return false;
            player.LookAt(boss.Position() + Vec3(0, 1.2f, 0));
            player.Act("Rotate Positive", "Use Button");
            player.Wait(0.6f);
            // Held up for its two seconds, so that the next press swings rather than parries.
            player.Act("Rotate Negative", "Other Use Button");
            player.Wait(2.1f);
        }
        return boss.IsEnemyDead();
    }

    /// Walks towards a point, or as near as the walkable floor lets, until `done`; answers whether there was a way.
    bool Head(Vec3 point, float closeEnough, const std::function<bool()>& done) {
        const std::optional<Vec3> here = SampleNavMesh(Me(), 2);
        const std::optional<Vec3> there = SampleNavMesh(point, 1.5f);
        if (!here || !there || CalculatePath(*here, *there).status != NavPathStatus::Complete) return false;
        player.WalkTo(*there, closeEnough, done);
        return true;
    }

    /// Fights him as a player who has learnt his ways: out of a circle on the floor at once, aside when the charger
    /// crouches for his dash, a parry for a bottle that comes, a swing when he stands in reach and the bat raised
    /// otherwise; and a rice parcel at half strength. Answers whether he fell.
    bool Fight(BossBaseClass& boss, std::vector<float>& bites) {
        const AOETargetVisual* zone = boss.AOETarget.Get();
        const auto* thrower = boss.GetEntity()->Get<BossPremanCategoryB>();
        const auto* charger = boss.GetEntity()->Get<BossPremanCategoryC>();
        const Entity* bottles = thrower ? thrower->projectileManager->activeRoot.Get() : nullptr;
        std::map<const Entity*, float> lastApart;
        const auto inZone = [&](float margin) {
            return zone && zone->IsActive() && Apart(zone->Position(), Me()) < zone->AOERadius + margin;
        };
        // How near the nearest bottle is that flies at the player.
        const auto incoming = [&] {
            float nearest = std::numeric_limits<float>::infinity();
            for (Entity* bottle : bottles ? bottles->Children() : std::vector<Entity*>{}) {
                const float now = Apart(bottle->Position(), Me());
                const auto was = lastApart.find(bottle);
                if (bottle->IsActive() && was != lastApart.end() && now < was->second) nearest = std::min(nearest, now);
                lastApart[bottle] = now;
            }
            return nearest;
        };
        const auto dashing = [&] {
            return charger &&
                   (charger->CurrentState() == State::ChargingAbility || charger->CurrentState() == State::Charging);
        };
        const auto bat = [] { return PickupPlaceScript::Existing()->GetCurrHeldItem()->Get<BaseballBat>(); };
        const double start = Time().Now();
        int swings = 0;
        int parries = 0;
        const size_t eaten = bites.size();
        while (!boss.IsEnemyDead() && !Health().IsDead()) {
            if (Time().Now() - start > 240) {
                ADD_FAILURE() << "the fight goes on and on";
                break;
            }
            if (inZone(0.5f)) {
                const Vec3 out = Flat(Me() - zone->Position());
                const Vec3 way = glm::length(out) < 0.1f ? kRight : glm::normalize(out);
                if (!Head(zone->Position() + way * (zone->AOERadius + 1.5f), 0.4f, {}) &&
                    !Head(zone->Position() - way * (zone->AOERadius + 1.5f), 0.4f, {}))
                    player.Wait(0.1f);
                continue;
            }
            if (dashing()) {
                // Across his line, and on until the dash is over: it ends where the player stood.
                const Vec3 from = Flat(Me() - boss.Position());
                const Vec3 side =
                    glm::normalize(glm::cross(glm::length(from) < 0.1f ? kForward : glm::normalize(from), kUp));
                bool went = false;
                for (const Vec3& way : {side * 6.0f, -side * 6.0f, side * 3.5f, -side * 3.5f})
                    if ((went = Head(Me() + way, 0.4f, [&] { return !dashing(); }))) break;
                if (!went) player.Wait(0.1f);
                continue;
            }
            if (Health().HealthPoint() <= Health().MaxHealthPoint() / 2 && RiceParcels() > 0) {
                bites.push_back(EatARiceParcel());
                continue;
            }
            const BaseballBat& raised = *bat();
            if (incoming() < 1.8f && raised.IsBlocking()) {
                player.Act("Rotate Positive", "Use Button");
                ++parries;
                player.Wait(0.5f);
                continue;
            }
            const float apart = Apart(boss.Position(), Me());
            if (!raised.IsBlocking() && !raised.IsParry()) {
                if (apart < 2.4f) {
                    player.LookAt(boss.Position() + Vec3(0, 1.2f, 0));
                    player.Act("Rotate Positive", "Use Button");
                    player.Wait(0.6f);
                    ++swings;
                }
                player.Act("Rotate Negative", "Other Use Button");
                player.Wait(0.1f);
                continue;
            }
            // Closer, but not into a zone that he carries round with him.
            const bool zoneUp = zone && zone->IsActive();
            if (apart > 2 && !(zoneUp && apart < zone->AOERadius + 1.5f)) {
                Head(boss.Position(), 1.6f, [&] {
                    return inZone(1) || dashing() || incoming() < 1.8f || Apart(boss.Position(), Me()) < 1.6f;
                });
                continue;
            }
            player.LookAt(boss.Position() + Vec3(0, 1.2f, 0));
            player.Wait(0.04f);
        }
        fmt::print("{}: {} after {:.1f} s, the player at {} health, {} swings, {} parries, {} parcels eaten\n",
                   boss.GetEntity()->Name(), boss.IsEnemyDead() ? "beaten" : "not beaten", Time().Now() - start,
                   Health().HealthPoint(), swings, parries, bites.size() - eaten);
        return boss.IsEnemyDead();
    }
};

TEST_P(JourneyFightChain, TheFiveFightsAreFoughtToTheirEndALostOneSendingItsBossBackToWait) {
    player.device = GetParam();
    // On the lane from home lie the bat and food for the fights.
    const Entity& bat = Find("Found Bat");
    player.WalkTo(bat);
    player.LookAt(bat.Position());
    player.Act("Interact", "Interact Button");
    player.Wait(0.5f);
    ASSERT_TRUE(OwnsTheBat()) << "the bat on the way is taken for nothing";
    EXPECT_FALSE(bat.IsActive());
    TakeFood();
    EXPECT_EQ(RiceParcels(), 2);
    EXPECT_FALSE(Find("Fight Chain/Rice Parcels").IsActive()) << "once for each try";
    TakeTheBatInHand();

    EXPECT_TRUE(Mark(1).IsActive());
    EXPECT_FALSE(Mark(2).IsActive()) << "only the first fight is open";
    const Vec3 start = DrinkBoss().Position();
    // Crossing the park over the ring, on the way to elsewhere, starts nothing.
    player.WalkTo(Mark(1).Position() + Vec3(-2.5f, 0, 0));
    player.WalkTo(Mark(1).Position() + Vec3(2.5f, 0, 0));
    player.Wait(0.5f);
    EXPECT_EQ(Chain().FightUnderWay(), -1) << "walked through the ring";
    EXPECT_FALSE(DrinkBoss().GetEntity()->IsActive());
    StepIntoTheRing(1);
    BossPremanMinuman& drinker = DrinkBoss();
    ASSERT_TRUE(drinker.GetEntity()->IsActive()) << "the ring brings him out";
    EXPECT_EQ(Chain().FightUnderWay(), 0);
    EXPECT_FALSE(Mark(1).IsActive());
    EXPECT_TRUE(IsMusicPlaying("Fight Theme"));

    // Lost: hurt once, he beats down a player who stands and takes his blows.
    player.Wait(1);
    BatDown(drinker, 1);
    ASSERT_LT(drinker.health, drinker.maxHealth);
    player.WaitUntil([] { return Health().IsDead(); }, "his blows", 90);
    EXPECT_EQ(drinker.State(), Drink::Idle) << "he waits";
    EXPECT_EQ(drinker.health, drinker.maxHealth);
    EXPECT_LT(Apart(drinker.Position(), start), 0.1f) << "back at his start";
    EXPECT_EQ(Chain().FightsWon(), 0);
    player.Wait(3);
    EXPECT_EQ(drinker.State(), Drink::Idle) << "he goes on waiting beside the fallen player";
    player.WaitUntil([] { return PlayerScript::Existing()->IsCursorEnabled(); }, "the dead screen");
    player.Click("Wake up");
    player.Wait(3);
    EXPECT_TRUE(Mark(1).IsActive()) << "the fight can be tried again";
    EXPECT_TRUE(Find("Fight Chain/Rice Parcels").IsActive()) << "with food for the new try";

    // Won: back on foot, with new food and the bat in hand again.
    TakeFood();
    EXPECT_EQ(RiceParcels(), 4);
    TakeTheBatInHand();
    StepIntoTheRing(1);
    EXPECT_EQ(drinker.State(), Drink::Targeting) << "the ring sets him on again";
    player.Wait(0.5f);
    EXPECT_GT(BossBarAlpha(), 0.9f) << "with his bar";
    ASSERT_TRUE(BatDown(drinker, 20)) << "his health is " << drinker.health << ", the player's "
                                      << Health().HealthPoint();
    EXPECT_EQ(Chain().FightsWon(), 1);
    player.Wait(0.5f);
    EXPECT_TRUE(player.Sees("Fight won: 1 of 5. The next boss waits at the golden ring.")) << "the win is told";
    player.Wait(2.7f);
    EXPECT_FALSE(drinker.GetEntity()->IsActive()) << "the beaten boss is gone after his despawn delay";
    EXPECT_LT(BossBarAlpha(), 0.01f) << "and so is his bar";
    EXPECT_TRUE(Mark(2).IsActive()) << "and the next fight opens";

    SaveAndRestart();
    EXPECT_EQ(Chain().FightsWon(), 1) << "what is won is saved";
    EXPECT_FALSE(Mark(1).IsActive());
    ASSERT_TRUE(Mark(2).IsActive());

    // The other four, each with the food of its try.
    std::vector<float> bites;
    for (int fight = 2; fight <= 5; ++fight) {
        SCOPED_TRACE(fmt::format("fight {}", fight));
        if (Find("Fight Chain/Rice Parcels").IsActive()) TakeFood();
        TakeTheBatInHand();
        StepIntoTheRing(fight);
        BossBaseClass& boss = Boss(fight);
        ASSERT_TRUE(boss.GetEntity()->IsActive());
        ASSERT_TRUE(Fight(boss, bites)) << "his health is " << boss.health;
        EXPECT_EQ(Chain().FightsWon(), fight);
        if (fight < 5) EXPECT_TRUE(player.Sees(fmt::format("Fight won: {} of 5.", fight)));
        if (fight < 5) player.WaitUntil([&] { return Mark(fight + 1).IsActive(); }, "the next ring", 3.2f);
        if (fight < 5) EXPECT_LT(BossBarAlpha(), 0.01f) << "the beaten boss's bar is put away";
    }
    ASSERT_FALSE(bites.empty()) << "food eaten in the middle of a fight";
    for (float bite : bites) EXPECT_EQ(bite, 50) << "each parcel gives back 50, eaten at half strength or below";

    // The end of the chain.
    EXPECT_TRUE(Find("Fight Chain/Fights Complete").IsActive());
    EXPECT_TRUE(player.Sees("The Street Is Yours"));
    EXPECT_TRUE(IsMusicPlaying("bgmwin"));
    player.Wait(4.2f);
    EXPECT_FALSE(Find("Fight Chain/Fights Complete").IsActive());
    EXPECT_LT(BossBarAlpha(), 0.01f);
    for (int fight = 1; fight <= 5; ++fight) EXPECT_FALSE(Mark(fight).IsActive());
    EXPECT_FALSE(Find("Fight Chain/Rice Parcels").IsActive()) << "no food for a fight that is not there";

    // A parcel left over, eaten with more than half the health, fills it up to the top and no further.
    ASSERT_GT(RiceParcels(), 0);
    const float left = Health().HealthPoint();
    ASSERT_GT(left, Health().MaxHealthPoint() - 50);
    EXPECT_EQ(EatARiceParcel(), Health().MaxHealthPoint() - left);
    EXPECT_EQ(Health().HealthPoint(), Health().MaxHealthPoint());
}

INSTANTIATE_TEST_SUITE_P(, JourneyFightChain, testing::Values(InputDevice::Keyboard, InputDevice::Gamepad),
                         [](const auto& device) {
                             return device.param == InputDevice::Keyboard ? "ByKeyboard" : "ByGamepad";
                         });

/// Each fight of the chain met as the first fight of a player never told how to fight.
class JourneyFightChainLesson : public JourneyFightChain {};

TEST_F(JourneyFightChainLesson, EachFightMetFirstSaysHowToFightAndNothingCountsDownUnderIt) {
    for (int fight = 1; fight <= 5; ++fight) {
        SCOPED_TRACE(fmt::format("fight {}", fight));
        OfflineDataManager::Instance()->SaveGenericFloatWithId(BossFightChain::WON_FIGHTS_ID, fight - 1);
        std::erase_if(OfflineDataManager::Instance()->slot.genericSavedStringList,
                      [](const std::string& flag) { return flag.starts_with("fight-lesson-"); });
        SaveAndRestart();
        StepIntoTheRing(fight);
        BossBaseClass& boss = Boss(fight);
        ASSERT_TRUE(boss.GetEntity()->IsActive());
        player.WaitFor("How to fight", 1);
        // A new player has no bat yet, so the lesson sends him to the one that lies on the way, not to the wheel; his
        // hands are free already, so it does not send him to free them.
        ASSERT_FALSE(OwnsTheBat());
        ASSERT_EQ(PickupPlaceScript::Existing()->GetCurrHeldItem(), nullptr);
        const std::string& told = Find("Top Notice").FindDescendant("Detail")->Get<LanguageText>()->Text();
        EXPECT_TRUE(told.starts_with("No bat yet: one lies on the lane by the park.")) << told;
        EXPECT_EQ(told.find("free your hands"), std::string::npos) << told;
        // A player who stands and reads, in his reach: no blow, no bottle, and neither his skill nor his potion
        // comes nearer.
        const float health = Health().HealthPoint();
        const float potion = boss._buffCooldownTimer;
        const float skill = boss._skillTimer;
        int tenths = 0;
        for (; IsTellingHowToFight() && tenths < 150; ++tenths) {
            ASSERT_EQ(Health().HealthPoint(), health) << "hit " << tenths / 10.0f << " s into the lesson";
            ASSERT_EQ(boss._buffCooldownTimer, potion) << tenths / 10.0f << " s into the lesson";
            ASSERT_EQ(boss._skillTimer, skill) << tenths / 10.0f << " s into the lesson";
            player.Wait(0.1f);
        }
        EXPECT_GE(tenths, 80) << "the lesson stood its time";
        EXPECT_TRUE(boss.targetInRange) << "read within his reach";
        // Then the fight runs on as ever.
        player.WaitUntil([&] { return Health().HealthPoint() < health; }, "his first blow", 12);
        if (boss.HasBuffEffect) EXPECT_LT(boss._buffCooldownTimer, potion);
    }

    // One who owns the bat and has his hands free is sent to the bat on the wheel or told to punch as he is.
    ASSERT_TRUE(ToolsManager::Instance()->GiveTool(ToolTypeEnum::BaseballBat));
    std::erase_if(OfflineDataManager::Instance()->slot.genericSavedStringList,
                  [](const std::string& flag) { return flag.starts_with("fight-lesson-"); });
    SaveAndRestart();
    ASSERT_TRUE(OwnsTheBat());
    StepIntoTheRing(1);
    player.WaitFor("How to fight", 1);
    ASSERT_EQ(PickupPlaceScript::Existing()->GetCurrHeldItem(), nullptr);
    const std::string& told = Find("Top Notice").FindDescendant("Detail")->Get<LanguageText>()->Text();
    EXPECT_TRUE(told.starts_with("Take the bat from the tool wheel (Q), or punch with your bare hands.")) << told;
}

TEST_F(JourneyFightChainLesson, EachBossComesOutInSightFromWhicheverSideTheRingIsTaken) {
    // Beside the ring on each side, looking at it as one who reads its offer.
    const std::array<std::pair<const char*, Vec3>, 4> sides{
        {{"south", {0, 0, -2.2f}}, {"west", {-2.2f, 0, 0}}, {"east", {2.2f, 0, 0}}, {"north", {0, 0, 2.2f}}}};
    for (int fight = 1; fight <= 5; ++fight) {
        for (const auto& [side, offset] : sides) {
            SCOPED_TRACE(fmt::format("fight {} from the {}", fight, side));
            OfflineDataManager::Instance()->SaveGenericFloatWithId(BossFightChain::WON_FIGHTS_ID, fight - 1);
            // Told how to fight before: a thrower throws at once.
            auto& flags = OfflineDataManager::Instance()->slot.genericSavedStringList;
            if (std::ranges::find(flags, "fight-lesson-mouse") == flags.end()) flags.push_back("fight-lesson-mouse");
            SaveAndRestart();
            player.WalkTo(Mark(fight).Position() + offset);
            player.Wait(0.3f);
            player.LookAt(Mark(fight).Position() + Vec3(0, 0.4f, 0));
            player.Act("Interact", "Interact Button");
            player.Wait(0.1f);
            const Entity& boss = *Boss(fight).GetEntity();
            ASSERT_TRUE(boss.IsActive());
            const Vec3 seen = Camera::Main()->WorldToViewportPoint(boss.Position() + Vec3(0, 1.2f, 0));
            EXPECT_TRUE(seen.z > 0 && seen.x > 0.2f && seen.x < 0.8f && seen.y > 0 && seen.y < 1)
                << fmt::format("seen at {:.2f}, {:.2f}, {:.1f} m ahead", seen.x, seen.y, seen.z);
            EXPECT_GE(Apart(boss.Position(), Me()), 3.5f) << "not on top of the player";
            // The one who looked down at the ring sees him whole, from his feet to his crown, as he comes on.
            const float height = boss.Get<CapsuleCollider>()->WorldBounds().max.y - boss.Position().y;
            const auto inView = [&](float up) {
                const Vec3 part = Camera::Main()->WorldToViewportPoint(boss.Position() + Vec3(0, up, 0));
                return part.z > 0 && part.y > 0 && part.y < 1;
            };
            float waited = 0;
            for (; waited < 1 && !(inView(0) && inView(height)); waited += 0.04f) player.Wait(0.04f);
            EXPECT_LT(waited, 1) << fmt::format("his crown at {:.2f} of the view's height, {:.1f} m away",
                                                Camera::Main()->WorldToViewportPoint(boss.Position() + kUp * height).y,
                                                Apart(boss.Position(), Me()));
        }
    }
}

/// The food on the lane, taken for a fight.
class JourneyFightChainFood : public JourneyFightChain {
protected:
    /// Takes the parcels with the hands as they are, and checks that they lie beside what is held.
    void TakeFoodBeside(const char* holding) {
        SCOPED_TRACE(holding);
        const Entity* held = Hand().GetCurrHeldItem();
        const int inUse = Hand().CurrSelectedItemIdx();
        const int before = ParcelsIn(InventoryTypeEnum::Hand);
        TakeFood();
        EXPECT_EQ(ParcelsIn(InventoryTypeEnum::Hand), before + 2) << "both in the hand's free slots";
        EXPECT_EQ(ParcelsIn(InventoryTypeEnum::GlobalBag), 0) << "none put away in the bag";
        EXPECT_EQ(Hand().GetCurrHeldItem(), held) << "what is held stays in hand";
        EXPECT_EQ(Hand().CurrSelectedItemIdx(), inUse);
        // Hurt, one of them is taken up with its number key and eaten with the swing button.
        Health().ReduceHealth(60, false);
        EXPECT_EQ(EatARiceParcel(), 50);
    }
};

// Food that lies in the bag must be dragged into the hand before it can be eaten, which a player in the middle of a
// fight neither knows nor has time for.
TEST_F(JourneyFightChainFood, TheParcelsLieInTheHandsFreeSlotsBesideWhatThePlayerHolds) {
    const Entity& bat = Find("Found Bat");
    player.WalkTo(bat);
    player.LookAt(bat.Position());
    player.Act("Interact", "Interact Button");
    player.Wait(0.5f);
    ASSERT_TRUE(OwnsTheBat());
    TakeTheBatInHand();
    ASSERT_NE(Hand().GetCurrHeldItem(), nullptr);
    TakeFoodBeside("the bat in hand");

    // A new try, with the fist: the slot in use is left empty for it.
    SaveAndRestart();
    player.Act("Item 3 Select", "");
    player.Wait(0.5f);
    ASSERT_EQ(Hand().GetCurrHeldItem(), nullptr);
    ASSERT_EQ(Hand().CurrSelectedItemIdx(), 2);
    TakeFoodBeside("bare hands");

    // A hand with no room but the slot in use: the bag takes them, and none is lost.
    SaveAndRestart();
    InventoryManager& inventory = *InventoryManager::Instance();
    const int inUse = Hand().CurrSelectedItemIdx();
    for (std::optional<int> slot = inventory.CheckAnyInventorySlotEmpty(InventoryTypeEnum::Hand); slot;
         slot = inventory.CheckAnyInventorySlotEmpty(InventoryTypeEnum::Hand, *slot + 1))
        if (*slot != inUse) inventory.AddItemToSlot(Item("nasi-bungkus"), *slot, "", InventoryTypeEnum::Hand);
    const int inHand = ParcelsIn(InventoryTypeEnum::Hand);
    const Entity* held = Hand().GetCurrHeldItem();
    TakeFood();
    EXPECT_EQ(ParcelsIn(InventoryTypeEnum::Hand), inHand);
    EXPECT_EQ(ParcelsIn(InventoryTypeEnum::GlobalBag), 2);
    EXPECT_EQ(Hand().GetCurrHeldItem(), held) << "what is held stays in hand";
}

/// The boss bar, seen as a player sees each kind of boss while he fights him.
class JourneyFightChainBar : public JourneyFightChain {};

TEST_F(JourneyFightChainBar, TheBossBarLeavesTheBossesHeadInSight) {
    struct Sight {
        const char* what;
        int fight;
        float apart;
        float lookAt;
    };
    // The thrower keeps to his stand-off, a brawler comes into the player's reach; the player looks at his body.
    constexpr std::array sights{
        Sight{"the thrower at his stand-off, looked at in the belly", 2, 6, 0.9f},
        Sight{"the thrower at his stand-off, looked at in the chest", 2, 6, 1.3f},
        Sight{"the drink boss in reach, looked at in the chest", 1, 1.0f, 1.2f},
        Sight{"the drink boss in reach, looked at under the chin", 1, 1.0f, 1.35f},
        Sight{"the drink boss at the near end of his reach", 1, 0.9f, 1.3f},
        Sight{"the drink boss at the far end of his reach", 1, 1.1f, 1.3f},
        Sight{"the popcorn boss in reach", 5, 1.0f, 1.3f},
    };
    for (const Sight& sight : sights) {
        SCOPED_TRACE(sight.what);
        OfflineDataManager::Instance()->SaveGenericFloatWithId(BossFightChain::WON_FIGHTS_ID, sight.fight - 1);
        auto& flags = OfflineDataManager::Instance()->slot.genericSavedStringList;
        if (std::ranges::find(flags, "fight-lesson-mouse") == flags.end()) flags.push_back("fight-lesson-mouse");
        SaveAndRestart();
        StepIntoTheRing(sight.fight);
        player.Wait(1);
        const BossBaseClass& boss = Boss(sight.fight);
        const Vec3 away = Flat(Me() - boss.Position());
        player.Teleport(boss.Position() + (glm::length(away) < 0.1f ? kForward : glm::normalize(away)) * sight.apart);
        player.LookAt(boss.Position() + Vec3(0, sight.lookAt, 0));
        player.Wait(0.04f);
        ASSERT_GT(BossBarAlpha(), 0.9f);
        Rectangle& bar = Rectangle::Of(&Find("Boss Bar"));
        bar.Relayout();
        const Camera& eye = *Camera::Main();
        const Bounds body = boss.GetEntity()->Get<CapsuleCollider>()->WorldBounds();
        const Vec3 crown(boss.Position().x, body.max.y, boss.Position().z);
        int seen = 0;
        // From the crown down to the chin, and across the face.
        for (float down : {0.05f, 0.15f, 0.25f}) {
            for (float across : {-0.08f, 0.0f, 0.08f}) {
                const Vec3 onScreen =
                    eye.WorldToScreenPoint(crown + Vec3(0, -down, 0) + eye.GetEntity()->Right() * across);
                const Vec3 inView =
                    eye.WorldToViewportPoint(crown + Vec3(0, -down, 0) + eye.GetEntity()->Right() * across);
                if (inView.z <= 0 || inView.x < 0 || inView.x > 1 || inView.y < 0 || inView.y > 1) continue;
                ++seen;
                EXPECT_FALSE(bar.ContainsScreenPoint(Vec2(onScreen)))
                    << fmt::format("{:.2f} m under his crown, {:.2f} m across, at {:.2f}, {:.2f} of the view", down,
                                   across, inView.x, inView.y);
            }
        }
        if (sight.apart > 3) EXPECT_EQ(seen, 9) << "his head is in sight from afar";
    }
}

/// The last fight of the chain, from a save in which four are won.
class FightChainEnd : public PlayerTest {};

TEST_F(FightChainEnd, EachRingStandsOnOpenGroundWithRoomToFightAroundIt) {
    // What stops a player, from a knee's height up to over his head, a metre and a half round the ring's middle.
    constexpr LayerMask kSolid = LayerMask::Of(0, 1, 2, 7, 8, 12, 17);
    for (int fight = 1; fight <= 5; ++fight) {
        const Vec3 ring = Find(fmt::format("Fight Chain/Start Mark {}", fight)).Position();
        for (const Collider* in :
             OverlapBox(ring + Vec3(0, 1.3f, 0), {1.5f, 1.0f, 1.5f}, Quat(), kSolid, Triggers::Ignore))
            ADD_FAILURE() << "ring " << fight << ": " << in->GetEntity()->Path();
    }
}

TEST_F(FightChainEnd, WinningTheLastFightShowsTheEndScreenAndLeavesNoFightOpen) {
    OfflineDataManager::Instance()->SaveGenericFloatWithId(BossFightChain::WON_FIGHTS_ID, 4);
    SaveAndRestart();
    BossFightChain& chain = *Find("Fight Chain").Get<BossFightChain>();
    int completed = 0;
    chain.onChainComplete.Add(&chain, [&] { ++completed; });
    ASSERT_TRUE(Find("Fight Chain/Start Mark 5").IsActive());
    chain.StartFight();
    auto& boss = *Find("Fight Chain/Popcorn Boss").Get<BossPremanPopcorn>();
    ASSERT_EQ(boss.State(), BossPremanPopcorn::BossState::Targeting);
    boss.TakeDamage(boss.health);
    EXPECT_EQ(chain.FightsWon(), 5);
    EXPECT_TRUE(Find("Fight Chain/Fights Complete").IsActive());
    EXPECT_TRUE(player.Sees("The Street Is Yours"));
    chain.StartFight();
    EXPECT_EQ(chain.FightUnderWay(), -1) << "nothing is left to start";
    player.Wait(4.2f);
    EXPECT_FALSE(Find("Fight Chain/Fights Complete").IsActive());
    EXPECT_EQ(completed, 1);
    for (int fight = 1; fight <= 5; ++fight)
        EXPECT_FALSE(Find(fmt::format("Fight Chain/Start Mark {}", fight)).IsActive());

    // A count beyond the chain, as a damaged save may hold, opens nothing.
    OfflineDataManager::Instance()->SaveGenericFloatWithId(BossFightChain::WON_FIGHTS_ID, 99);
    SaveAndRestart();
    EXPECT_EQ(Find("Fight Chain").Get<BossFightChain>()->FightsWon(), 5);
}

} // namespace
} // namespace quellora
