// Health, buffs, throw-in targets and photo mode, as they are placed in the town.
#include "engine/audio/audio_source.h"
#include "engine/platform/gallery.h"
#include "engine/render/camera.h"
#include "engine/render/effects/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/game_manager.h"
#include "game/core/scenes/scene_load_manager.h"
#include "game/player/buffs/player_buff_manager.h"
#include "game/player/controller/player_movement.h"
#include "game/player/hands/player_punch_script.h"
#include "game/player/health/player_health_system.h"
#include "game/player/player_script.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/ui/hud/hygiene_bar.h"
#include "game/ui/screens/game_ui_screens_manager.h"
#include "support/player_test.h"

namespace quellora {
namespace {

// Short cuts for the tests below, which look up the town's objects by name and act on them through
// the simulated player.
class JourneyBody : public PlayerTest {
protected:
    static PlayerHealthSystem& Health() { return *PlayerHealthSystem::Existing(); }
    static PlayerMovement& Legs() { return *Find("Player").Get<PlayerMovement>(); }
    static float Money() { return GameManager::Instance()->GetCurrency(MoneyType::Lp); }
    static void SetMoney(float amount) { GameManager::Instance()->SetCurrency(MoneyType::Lp, amount); }
    static float DistanceTo(std::string_view place) {
        return glm::length(Flat(Find("Player").Position() - Find(place).Position()));
    }

    void Use(std::string_view name) {
        player.Teleport(Find(name));
        // Gives the game time to notice what the player now stands before, so that the key press
        // reaches it.
        player.Wait(0.4f);
        player.Press(Key::E);
    }

    void WakeUp() {
        // The button is clicked with the cursor, so the dead screen has to free it first.
        player.WaitUntil([] { return PlayerScript::Existing()->IsCursorEnabled(); }, "the dead screen");
        player.Click("Wake up");
    }

    void DropIn(std::string_view item, std::string_view volume) {
        // The copy appears above the volume and has to fall into it, which the wait allows for.
        Instantiate(Item(item)->TemplateObject(), Find(volume).Position() + kUp, Quat());
        player.Wait(0.7f);
    }

    static std::vector<std::filesystem::path> Photos() {
        std::error_code missing;
        // With an error code, a folder that does not exist yet gives an end iterator instead of an
        // exception, so before the first photo the list is empty.
        const std::filesystem::directory_iterator album(Service<Gallery>().Folder() / "Quellora", missing);
        return {begin(album), end(album)};
    }
};

TEST_F(JourneyBody, TheWaspsSendThePlayerToHospitalForATenthOfTheirMoney) {
    // A tenth of 995 is 99.5, and 100 is taken, so the fine is a whole number. A tenth of the 895
    // left would be 89.5.
    SetMoney(995);
    Use("Wasp Nest");
    EXPECT_TRUE(player.Sees("75/100"));
    // The first poke left 75 of 100, so three more of 25 bring the health to 0.
    for (int poke = 0; poke < 3; ++poke) {
        player.Wait(0.4f);
        player.Press(Key::E);
    }
    ASSERT_TRUE(Health().IsDead());
    player.Press(Key::Escape);
    EXPECT_FALSE(GameUIScreensManager::Existing()->CurrOpenScreen()) << "closing it would free the dead";
    player.WaitFor("You passed out");
    EXPECT_EQ(Money(), 895);
    // What was taken, not a tenth of what is left, as a plain number beside the money sign.
    EXPECT_EQ(Find("Fine/Text").Get<Label>()->Text(), "100");

    WakeUp();
    player.Wait(3);
    EXPECT_LT(DistanceTo("Hospital Spawn"), 0.3f);
    EXPECT_TRUE(player.Sees("100/100"));
    EXPECT_FALSE(PlayerScript::Existing()->IsCursorEnabled());
    // Walking off shows that the player can move again after waking.
    player.WalkTo(Find("Hospital Spot").Position());
}

TEST_F(JourneyBody, DyingInTheGardenWithADebtCostsNothingAndEndsInTheTownsHospital) {
    SceneLoadManager::Instance()->LoadScene("Back Garden", {.isTeleport = true});
    player.Wait(4);
    // A tenth of a debt would be negative and change the balance; it has to stay at -50.
    SetMoney(-50);
    Health().ReduceHealth(500, false);
    WakeUp();
    EXPECT_EQ(Money(), -50);
    // The hospital lies in another scene than the garden, so this wait has to cover the change of
    // scene too.
    player.Wait(5);
    EXPECT_LT(DistanceTo("Hospital Spawn"), 0.3f);
    EXPECT_EQ(Health().HealthPoint(), 100);
}

TEST_F(JourneyBody, HealthKeepsItsBoundsAndSurvivesARestart) {
    Health().ReduceHealth(500, true);
    EXPECT_EQ(Health().HealthPoint(), 1) << "a blocked blow never kills";
    SetMoney(10);
    Use("Fried Bananas");
    EXPECT_EQ(Money(), 8);
    Health().LoadMaxHealth(190);
    // 190 + 20 gives 210, which the restart keeps; the next addition ends at 200.
    Health().AddMaxHealt(20);
    SaveAndRestart();
    EXPECT_TRUE(player.Sees("41/210"));
    Health().AddMaxHealt(20);
    EXPECT_EQ(Health().MaxHealthPoint(), 200);

    // A saved 0 or NaN loads as 1, so no loaded game begins with a dead player, and 999 comes down
    // to the maximum of 200.
    for (const auto& [saved, loaded] : {std::pair{0.0f, 1.0f}, {NAN, 1}, {999, 200}}) {
        Health().LoadHealth(saved);
        EXPECT_EQ(Health().HealthPoint(), loaded);
    }
}

TEST_F(JourneyBody, ARiceParcelFromTheWarungIsEatenFromTheHandAndHealsUpToTheMaximum) {
    SetMoney(10);
    Health().ReduceHealth(70, false);
    // Each parcel costs 5 and heals 50. The first takes 30 to 80; the second would reach 130 and
    // stops at 100.
    for (const auto& [hurt, healed] : {std::pair{30.0f, 80.0f}, {80, 100}}) {
        Use("Rice Parcels");
        player.Press(Key::I);
        // The bought parcel lands in the bag and has to be moved to the hand before it can be
        // eaten.
        player.Drag(player.PointOf("Bag Slot 1"), player.PointOf("Hand Slot 1"));
        player.Wait(0.4f);
        player.Press(Key::Escape);
        player.Wait(0.5f);
        const Ref<Entity> parcel = Hand().GetCurrHeldItem();
        ASSERT_TRUE(parcel);
        player.Press(MouseButton::Left);
        player.Wait(0.4f);
        EXPECT_TRUE(parcel->FindDescendant("Crumbs")->Get<ParticleSystem>()->IsPlaying()) << "the first bite";
        EXPECT_EQ(Health().HealthPoint(), hurt) << "healed only once it is eaten";
        player.Wait(1);
        EXPECT_EQ(Health().HealthPoint(), healed);
        // The Ref turns false with the entity, so the parcel is destroyed and not just put away.
        EXPECT_FALSE(parcel);
        EXPECT_FALSE(Hand().GetCurrHeldItem());
    }
    EXPECT_EQ(Money(), 0);
}

TEST_F(JourneyBody, APlayerWhoFallsOutOfTheWorldIsBroughtBack) {
    // This height is below the ground, so nothing catches the player and the game has to bring
    // them back.
    player.Teleport(Vec3(0, -6, -10));
    player.Wait(4);
    EXPECT_LT(DistanceTo("Shop Front Spot"), 0.3f);
    EXPECT_TRUE(Legs().Grounded());
    EXPECT_FALSE(Legs().movementDisabled);
}

TEST_F(JourneyBody, TheToiletAndTheSinkGiveBuffsThatRunOut) {
    // Taken before any buff, as the measure for the speeds below.
    const float pace = Legs().walkSpeed;
    SetMoney(10000);
    ASSERT_TRUE(LaundryUpgradeManager::Instance()->UnlockFeature(LaundryFeatureIDEnum::Toilet));
    SaveAndRestart();
    Use("Toilet Seat");
    player.WaitFor("02:57");
    EXPECT_FLOAT_EQ(Legs().walkSpeed, pace * 1.2f);
    EXPECT_FALSE(Legs().movementDisabled);
    // Nearly three minutes are still left, so the new buff of 1 s has to replace them; added up,
    // the speed would stay raised far beyond this wait.
    PlayerScript::Existing()->playerBuffManager->ActivateBuff(PlayerBuffTypeEnum::MoveSpeed, 1);
    player.Wait(1.1f);
    // Compared exactly, so the end of a buff must restore the very same number; dividing by 1.2
    // again could miss it by a rounding error.
    EXPECT_EQ(Legs().walkSpeed, pace) << "a buff starts over; its times do not add up";
    EXPECT_FALSE(Find("Speed Buff Icon").IsActive());

    // With something in the hand the sink refuses and tells the player so; the plant has to go
    // before the second try.
    Give("potted-plant");
    Use("Sink Tap");
    player.WaitFor("Put that down");
    Hand().DestroyCurrHeldItem();
    player.LookAt(Find("Toilet Seat"));
    Use("Sink Tap");
    // A reference, so the check after the wait reads the current value. The punch buff must not
    // begin until the player can move again.
    const bool& knocksOut = PlayerScript::Existing()->playerPunchScript->is1HitPunch;
    EXPECT_TRUE(Legs().movementDisabled && !knocksOut);
    player.WaitFor("01:59");
    EXPECT_TRUE(!Legs().movementDisabled && knocksOut);
}

TEST_F(JourneyBody, TheLitterBasketCountsAcrossRestartsAndRewardsOnce) {
    player.Teleport(Find("Empty Can"));
    player.Wait(0.3f);
    player.Press(Key::F);
    player.Wait(0.5f);
    EXPECT_TRUE(Find("Litter Arrow").IsActive());
    const Vec3 basket = Find("Litter Basket").Position();
    player.Teleport(basket + Vec3(0, 0, 2.6f));
    player.LookAt(basket + kUp * 1.2f);
    player.Press(Key::G);
    player.Wait(2);
    EXPECT_FALSE(Find("Litter Arrow").IsActive());
    EXPECT_EQ(OfflineDataManager::Instance()->LoadGenericThrowableSystem("park-clean-up"), (std::vector{1, 0}));
    // A sock is no litter for this basket: the player is told so, and it must not count.
    DropIn("leftover-sock", "Litter Mouth");
    player.WaitFor("cans and bottles");

    SaveAndRestart();
    // With the can from before the restart these make 1 + 3 = 4, one short of the five needed. Had
    // the sock counted, the thank-you would show already.
    for (const char* item : {"litter-bottle", "litter-can", "litter-bottle"}) DropIn(item, "Litter Mouth");
    EXPECT_FALSE(Find("Thank-you").IsActive());
    DropIn("litter-can", "Litter Mouth");
    const float before = Money();
    Use("Neighbours' Gift");
    EXPECT_EQ(Money(), before + 25);

    // The second restart shows that a claimed reward stays claimed: neither the litter nor the
    // gift comes back.
    SaveAndRestart();
    EXPECT_FALSE(Find("Park Litter").IsActive());
    EXPECT_FALSE(Find("Neighbours' Gift").IsActive());
}

TEST_F(JourneyBody, TheTownsSmallFixturesAnswer) {
    Ref<Entity> sock =
        Instantiate(Item("leftover-sock")->TemplateObject(), Find("Lost Property").Position() + kUp, Quat());
    player.Wait(2);
    EXPECT_FALSE(sock);

    Use("Kentongan");
    EXPECT_TRUE(Find("Kentongan").Get<AudioSource>()->IsPlaying());

    player.Teleport(Find("Gate Bell"));
    player.Wait(0.4f);
    EXPECT_TRUE(player.Sees("Ring the bell")) << "the fence is in the way";
    const AudioSource& sounds = *AudioManager::Instance()->AudioSourceSFX();
    // Silent before the key press, so the sound after it can only be the bell's.
    EXPECT_FALSE(sounds.IsPlaying());
    player.Press(Key::E);
    EXPECT_TRUE(sounds.IsPlaying());

    player.Teleport(FreeFloor() + Vec3(1.6f, 0, 0));
    const Entity* plant = Give("potted-plant");
    EXPECT_TRUE(Find("Place Marks").IsActive());
    // Aimed about 0.11 beside the mark, while the check below allows 0.02, so the plant must snap
    // to the mark and not land where the player looks.
    player.LookAt(Find("Stand Left").Position() + Vec3(0.05f, 0, 0.1f));
    player.Wait(0.2f);
    player.Press(Key::F);
    player.Wait(0.5f);
    EXPECT_TRUE(Near(plant->Position(), Find("Stand Left").Position(), 0.02f));
    EXPECT_FALSE(Find("Place Marks").IsActive());
}

TEST_F(JourneyBody, TheHygieneBarShowsLittleDirtLarge) {
    Entity* bar = Spawn("use: ui/hud/hygiene", {});
    // Starts from a full value, so the bar has a way to go to the next one, and the later wait
    // lets it settle.
    bar->Get<HygieneBar>()->SetBarValue(1);
    player.Wait(0.2f);
    bar->Get<HygieneBar>()->SetBarValue(0.25f);
    player.Wait(0.6f);
    // A linear bar would show 0.25 here; the larger fill makes a small value easier to see.
    EXPECT_NEAR(bar->GetAllInChildren<Image>().back()->FillAmount(), 0.379f, 0.001f);
}

TEST_F(JourneyBody, PhotoModeWalksOnALeashAndWritesPngFiles) {
    GameUIScreensManager::Existing()->OpenPhotoMode();
    // Found once and used for both visits to photo mode, so closing the mode must not destroy this
    // entity.
    const Entity& camera = Find("Photo Camera");
    player.Hold(Key::W, 4);
    player.Hold(Key::D, 4);
    const Vec3 inHouse = camera.Position() - Find("House Area").Position();
    EXPECT_TRUE(std::abs(inHouse.x) < 4.5f && std::abs(inHouse.z) < 3) << "walls stop it";
    player.Press(MouseButton::Left);
    // Pressed right after the shutter, before the picture is finished, so the shot is given up and
    // no file appears.
    player.Press(Key::Escape);
    player.Wait(1);
    EXPECT_TRUE(Photos().empty()) << "left during the flash";
    EXPECT_FALSE(PlayerScript::Existing()->IsCursorEnabled());

    player.Teleport(Vec3(0, 0, -10));
    player.LookAt(Vec3(30, 1.6f, -10));
    player.Press(Key::Tab);
    player.Click("Camera Icon");
    player.Hold(Key::W, 5);
    // The player stands at x = 0 and the camera flies along x for 5 s, yet stops at 10, the length
    // of its leash.
    EXPECT_NEAR(camera.Position().x, 10, 0.05f);
    player.Press(MouseButton::Left);
    player.WaitFor("Photo saved");
    ASSERT_EQ(Photos().size(), 1u);
    EXPECT_EQ(Photos()[0].extension(), ".png");
    EXPECT_GT(std::filesystem::file_size(Photos()[0]), 50'000u) << "a blank picture would be tiny";
    player.Press(MouseButton::Left);
    player.Wait(0.4f);
    player.Press(MouseButton::Left);
    player.Wait(1);
    ASSERT_EQ(Photos().size(), 3u);
    for (const std::filesystem::path& photo : Photos()) {
        // A bracket would mean a number added to a name already taken, even for shots taken 0.4 s
        // apart.
        EXPECT_EQ(photo.stem().string().find('('), std::string::npos) << photo << ": each has its own name";
    }

    // From here on saving fails, and the player has to be told instead of losing the picture
    // silently.
    Service<Gallery>().fail = true;
    player.Press(MouseButton::Left);
    player.WaitFor("could not be saved");

    player.Press(Key::Escape);
    player.Wait(0.5f);
    // This time photo mode was opened from the phone, so leaving it leads back there with the
    // cursor free. Closing the phone then returns control.
    EXPECT_TRUE(PlayerScript::Existing()->IsPhoneOpen() && PlayerScript::Existing()->IsCursorEnabled());
    player.Press(Key::Tab);
    player.Wait(1);
    EXPECT_FALSE(PlayerScript::Existing()->IsCursorEnabled() || Legs().movementDisabled);
}

} // namespace
} // namespace quellora
