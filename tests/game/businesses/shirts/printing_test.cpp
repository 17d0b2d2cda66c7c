/*
 * Exercises the shirt printer from the cartridge to the finished shirt, and the shirt as an object
 * in the world. Ink, a size, a colour and the canvas's pixels go into a print; when it ends the
 * drawing is frozen under a texture id, and the shirt carries id, size and colour as one string.
 * Several tests read that string before taking the shirt and build further shirts from it. Others
 * measure meshes and the captured screen, and the last fixture imports picture files. The
 * printer's ink and selection outlive a single step, so later checks build on earlier ones.
 */
#include <unistd.h>

#include <fstream>

#include "engine/base/log.h"
#include "engine/geometry/mesh.h"
#include "engine/physics/collider.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/device_info.h"
#include "engine/platform/gallery.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/timing/clock.h"
#include "engine/ui/paint_canvas.h"
#include "engine/ui/rectangle.h"
#include "game/businesses/shirts/shirt_printer_machine_script.h"
#include "game/businesses/shirts/shirt_printer_ui_screen.h"
#include "game/businesses/shirts/shirt_printing_pickable_script.h"
#include "game/businesses/shirts/shirt_printing_system.h"
#include "game/core/clock/day_night_manager.h"
#include "game/core/game_manager.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/progression/rank/laundry_tier_system.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/ui/screens/game_ui_screens_manager.h"
#include "support/player_test.h"

namespace quellora {
namespace {

using Size = ShirtPrintingShirtSizeEnum;
using ShirtColor = ShirtPrintingShirtColorEnum;
const Pixel kBlank(0);

/// The printing room open, with its first printer.
class JourneyShirtPrinting : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        GameManager::Instance()->SetCurrency(MoneyType::Lp, 100000);
        ASSERT_TRUE(Upgrades().UnlockRoom(LaundryRoomIDEnum::PrintingRoom));
        ASSERT_TRUE(Upgrades().UnlockFeature(LaundryFeatureIDEnum::PrintingBaju));
        // Starts each test from a loaded save, so the unlocks are also shown to be kept. The
        // helpers look the singletons up at each call and so find those of the restarted game.
        SaveAndRestart();
        ASSERT_TRUE(Printing().IsUnlocked());
        ASSERT_EQ(Printing().currPrinterMachine()->GetEntity()->Name(), "Printer 1");
    }

    static LaundryUpgradeManager& Upgrades() { return *LaundryUpgradeManager::Instance(); }
    static ShirtPrintingSystem& Printing() { return *ShirtPrintingSystem::Instance(); }
    static ShirtPrinterMachineScript& Printer() { return *Printing().currPrinterMachine(); }
    static ShirtPrinterUiScreen& Screen() { return *GameUIScreensManager::Find<ShirtPrinterUiScreen>(); }
    static PaintCanvas& Canvas() { return *Screen().drawable; }
    static bool IsScreenOpen() { return GameUIScreensManager::Instance()->IsCurrent("ShirtPrinterUiScreen"); }

    void LoadInk() {
        Give("ink-cartridge");
        Printer().RefillCartridge(Hand().GetCurrHeldItem());
        player.Wait(0.3f);
    }

    /// The screen point of a fraction of the canvas, from its bottom left.
    static Vec2 OnCanvas(Vec2 fraction) {
        // {0.2, 0.5} is a fifth of the way in from the left and halfway up. The result holds for
        // the place where the canvas lies at the time of the call.
        Rectangle& area = Rectangle::Of(Canvas().GetEntity());
        return *area.LocalToScreen(area.LocalRect().At(fraction));
    }
};

TEST_F(JourneyShirtPrinting, AShirtDrawnWithTheMouseIsPrintedWithOneInkAndTakenIntoTheHand) {
    LoadInk();
    EXPECT_EQ(Printer().currCartridgeAmt, 10);
    EXPECT_FALSE(Hand().GetCurrHeldItem()) << "the cartridge went into the printer";

    Printer().ClickBtnUiDrawing();
    player.Wait(0.5f);
    ASSERT_TRUE(IsScreenOpen());
    EXPECT_EQ(Time().Scale(), 0) << "the game waits while the player draws";
    player.Click(Find("Size M"));
    player.Click(Find("Shirt Blue"));
    EXPECT_EQ(Printer().currSelectedSize, Size::Med);
    EXPECT_EQ(Printer().currSelectedColor, ShirtColor::Blue);
    EXPECT_TRUE(Find("Shirt Blue").Children().front()->IsActive()) << "its mark";

    Screen().OnColorChange(Color{1, 0, 0, 1});
    // Passes from about column 51 to column 205 of the 256 at half height, so it crosses the pixel
    // at 128, 128 read below.
    player.Drag(OnCanvas({0.2f, 0.5f}), OnCanvas({0.8f, 0.5f}));
    player.Screenshot("/tmp/shirt_screen.png");
    const Pixel drawn = Canvas().GetTexture()->Pixels().At(128, 128);
    EXPECT_EQ(drawn, ToPixel(Color{1, 0, 0, 1}));

    player.Click("Print");
    player.Wait(0.5f);
    EXPECT_FALSE(IsScreenOpen());
    EXPECT_EQ(Printer().currCartridgeAmt, 9);
    EXPECT_TRUE(Printer().isPrinting);
    // Seen from before it, the printer says that it prints while its tray is still empty.
    const Entity& printer = *Printer().GetEntity();
    player.Teleport(printer.TransformPoint({0, 0, 1.8f}));
    player.LookAt(printer.TransformPoint({0, 0.9f, 0}));
    player.Wait(0.3f);
    EXPECT_TRUE(player.Sees("Printing…"));
    // With the 0.5 and 0.3 before it this makes 5.7 seconds since Print was clicked, more than the
    // 5.2 that other tests here allow for a print.
    player.Wait(4.9f);
    ASSERT_TRUE(Printer().IsShirtPrintedForStaff());
    EXPECT_FALSE(player.Sees("Printing…")) << "the shirt lies on the tray";

    // The drawing was frozen when the print ended: painting on does not change the shirt.
    Canvas().Stroke({0, 0}, {255, 255});
    Printer().OnInteractTakeShirt();
    player.Wait(0.4f);
    auto* shirt = Hand().GetCurrHeldItem()->Get<ShirtPrintingPickableScript>();
    ASSERT_TRUE(shirt);
    // Picture id, size and colour in this order, parted by bars: the medium blue shirt with
    // picture 7 would give 7|2|3.
    EXPECT_EQ(shirt->GetItemProperties(), fmt::format("{}|2|3", shirt->texId));
    EXPECT_EQ(shirt->DrawableTexture()->Pixels().At(128, 128), drawn);
    // The diagonal stroke made after the print passes through this pixel too, so blank here means
    // that the shirt no longer follows the canvas.
    EXPECT_EQ(shirt->DrawableTexture()->Pixels().At(250, 250), kBlank);
    EXPECT_EQ(Printer().currSelectedSize, Size::None);
    EXPECT_EQ(Printer().currSelectedColor, ShirtColor::None);
    EXPECT_EQ(Canvas().GetTexture()->Pixels().At(128, 128), kBlank) << "a taken shirt clears the canvas";
}

TEST_F(JourneyShirtPrinting, TheFoldedShirtBearsItsPrintOnTheChestBelowTheSleeves) {
    const Entity& shirt = *Spawn("use: businesses/shirts/shirt", {0, 5, 0});
    const auto& mesh = *shirt.Get<MeshRenderer>();
    const Mesh& shape = *mesh.SharedMesh();
    const int print = mesh.FindSlot("Print").value();
    // Where the sleeves are folded back over the body: the part wider than the body, at the collar's end.
    float sleeves = INFINITY, body = 0;
    float collarEnd = -INFINITY, hemEnd = INFINITY;
    float bodyTop = -INFINITY, printHeight = 0;
    for (const SubMesh& part : shape.subMeshes) {
        for (uint32_t i = part.firstIndex; i < part.firstIndex + part.indexCount; ++i) {
            const Vec3 at = shape.positions[shape.indices[i]];
            if (part.slot != print) {
                // Cloth farther than 0.18 from the middle line counts as sleeve. Without any such
                // point `sleeves` stays infinite, which the ASSERT below turns into a clear
                // failure.
                if (std::abs(at.x) > 0.18f) sleeves = std::min(sleeves, at.z);
                // The farthest reach towards the collar. The hem check uses it negated, which
                // takes the body to reach equally far to both sides of its origin.
                body = std::max(body, at.z);
                bodyTop = std::max(bodyTop, at.y);
                continue;
            }
            collarEnd = std::max(collarEnd, at.z);
            hemEnd = std::min(hemEnd, at.z);
            // The last point visited decides, which is enough as long as the print is a flat sheet
            // at a single height.
            printHeight = at.y;
        }
    }
    ASSERT_TRUE(std::isfinite(sleeves)) << "the sleeves";
    EXPECT_GT(sleeves, 0) << "the sleeves lie at the collar's end";
    EXPECT_LE(collarEnd, sleeves) << "the print begins below the sleeves and the collar";
    EXPECT_GT(hemEnd, -body) << "and ends above the hem";
    // Neither floating above the cloth, where it parts from it when seen from low down, nor inside it.
    EXPECT_GT(printHeight, bodyTop) << "the print lies on the body";
    EXPECT_LT(printHeight, bodyTop + 0.001f) << "the print lies on the body";
}

/// Of a picture drawn with the pen, those pixels that show the printer's magenta.
int MagentaPixels(const Bitmap& picture, Vec2 from, Vec2 to) {
    // Counts the pixels from `from` up to but not including `to`, both floored and cut to the
    // picture, so a region off the screen gives 0.
    int count = 0;
    for (int y = std::max(FloorToInt(from.y), 0); y < std::min(FloorToInt(to.y), picture.height); ++y) {
        for (int x = std::max(FloorToInt(from.x), 0); x < std::min(FloorToInt(to.x), picture.width); ++x) {
            const Pixel pixel = picture.At(x, y);
            // Compares the channels with each other and not with fixed values, so a darker magenta
            // can count too. Mixed into white it counts once green lies more than 60 below the
            // others: 255, 190, 255 counts and 255, 200, 255 does not.
            count += pixel.r > pixel.g + 60 && pixel.b > pixel.g + 60;
        }
    }
    return count;
}

/// The point of a shirt's print, in the shirt's space, that shows the picture's point at that share of its width and
/// height.
Vec3 OnPrint(const MeshRenderer& mesh, Vec2 share) {
    const Mesh& shape = *mesh.SharedMesh();
    const int print = mesh.FindSlot("Print").value();
    std::optional<Vec3> corner[2][2];
    for (const SubMesh& part : shape.subMeshes) {
        if (part.slot != print) continue;
        for (uint32_t i = part.firstIndex; i < part.firstIndex + part.indexCount; ++i) {
            const Vec2 uv = shape.uvs[shape.indices[i]];
            // The corners are told apart by their texture coordinates: uv 0, 1 goes into
            // corner[0][1]. A corner shared by two triangles is stored again with the same value.
            corner[uv.x > 0.5f][uv.y > 0.5f] = shape.positions[shape.indices[i]];
        }
    }
    // Two edges from the lower left corner span the print, so the fourth corner is not needed. A
    // share of 0.5, 0.5 gives the middle; a missing corner makes value() throw.
    const Vec3 across = corner[1][0].value() - corner[0][0].value(), up = corner[0][1].value() - corner[0][0].value();
    return *corner[0][0] + across * share.x + up * share.y;
}

/// The share of a stroke between two points that shows on the screen: of the pixels along it, those with the drawing's
/// colour within a pixel.
float StrokeShown(const Bitmap& seen, Vec3 from, Vec3 to) {
    const Vec2 start(Camera::Main()->WorldToScreenPoint(from)), end(Camera::Main()->WorldToScreenPoint(to));
    // One step for each pixel of length, rounded up: 40.3 pixels give 41 steps. The minimum of one
    // keeps the divisions below from dividing by zero when both ends fall on the same point.
    const int steps = std::max(CeilToInt(glm::length(end - start)), 1);
    int shown = 0;
    for (int step = 0; step < steps; ++step) {
        const Vec2 at = glm::mix(start, end, (step + 0.5f) / static_cast<float>(steps));
        // The region from one below to two above floors to three by three pixels around the
        // sample: 10.4 covers 9, 10 and 11. A line drawn a pixel off still counts.
        shown += MagentaPixels(seen, at - Vec2(1), at + Vec2(2)) > 0;
    }
    return static_cast<float>(shown) / static_cast<float>(steps);
}

TEST_F(JourneyShirtPrinting, APrintedShirtLiesOnWhatHoldsItAndShowsItsDrawingFromAcrossTheRoom) {
    LoadInk();
    // A cross of the pen's default width, 8 pixels of the 256 across.
    PaintCanvas::SetPenColor(Color{1, 0, 1, 1});
    PaintCanvas::SetPenWidth(8);
    Canvas().Stroke({40, 128}, {216, 128});
    Canvas().Stroke({128, 40}, {128, 216});
    Printer().currSelectedSize = Size::Med;
    Printer().currSelectedColor = ShirtColor::White;
    ASSERT_TRUE(Printer().OnClickPrint());
    player.Wait(5.2f);
    // Read before the shirt is taken and kept as text, so each case below can make its own shirt
    // with this one picture.
    const std::string printed = Printer().currPrintedShirt->GetItemProperties();
    Printer().OnInteractTakeShirt();
    player.Wait(0.4f);
    Hand().DestroyCurrHeldItem();

    const Vec3 roomMiddle(13.5f, 0, 2.6f);
    Entity* basket = Instantiate(Item("basket-cloth-medium")->TemplateObject());
    basket->SetPosition(roomMiddle + Vec3(-1, 0, 0));
    const auto inHand = [&] {
        Hand().PutInHand(Item("printed-shirt"), printed);
        player.Wait(0.4f);
        return Hand().GetCurrHeldItem();
    };
    const auto dropped = [&](Vec3 from, Vec3 euler) {
        Entity* shirt = Instantiate(Item("printed-shirt")->TemplateObject());
        shirt->SetPosition(from);
        shirt->SetEuler(euler);
        shirt->Get<ShirtPrintingPickableScript>()->SetItemProperties(printed);
        return shirt;
    };
    struct Case {
        std::string_view rest;
        std::function<Entity*()> put;
        /// Whether its print faces up, to be seen from the player's eyes.
        bool isSeen;
    };
    // The functions run one by one in the loop, each after the shirt before it was destroyed, so
    // no shirt comes to rest on another.
    const Case cases[] = {
        {"placed on the floor",
         [&] {
             Entity* shirt = inHand();
             player.Teleport(roomMiddle);
             player.LookAt(roomMiddle + Vec3(0, 0, -1));
             player.Press(Key::F);
             return shirt;
         },
         true},
        {"dropped on the floor",
         [&] {
             return dropped(roomMiddle + Vec3(0.8f, 0.4f, 0), {0, 30, 0});
         },
         true},
        {"dropped face down",
         [&] {
             // Half a turn about the z axis puts the print underneath. The shirt still has to rest
             // at the right height, though there is no drawing to look at.
             return dropped(roomMiddle + Vec3(0.8f, 0.4f, 0), {0, 30, 180});
         },
         false},
        {"dropped on a basket",
         [&] {
             return dropped(basket->Position() + Vec3(0, 0.8f, 0), {0, 0, 0});
         },
         true},
        {"dropped on the shop's counter",
         [&] {
             return dropped(Find("Shop Counter").Position() + kUp * 1.5f, {0, 180, 0});
         },
         true},
    };
    for (const Case& c : cases) {
        Entity* shirt = c.put();
        ASSERT_TRUE(shirt) << c.rest;
        player.Wait(2.5f);
        ASSERT_FALSE(Hand().GetCurrHeldItem()) << c.rest;

        // The cloth, not its box, is what the player sees lying there.
        const auto& mesh = *shirt->Get<MeshRenderer>();
        const int print = mesh.FindSlot("Print").value();
        float lowest = INFINITY;
        for (const SubMesh& part : mesh.SharedMesh()->subMeshes) {
            if (part.slot == print) continue;
            for (uint32_t i = part.firstIndex; i < part.firstIndex + part.indexCount; ++i)
                lowest = std::min(lowest,
                                  shirt->TransformPoint(mesh.SharedMesh()->positions[mesh.SharedMesh()->indices[i]]).y);
        }
        // The box is what the physics brings to rest on the floor or the counter. If the cloth's
        // lowest point is level with its underside, the cloth touches what carries the box.
        const Bounds box = shirt->Get<BoxCollider>()->WorldBounds();
        EXPECT_NEAR(lowest, box.min.y, 0.003f)
            << c.rest << ": the shirt neither sinks into what holds it nor floats over it";
        if (!c.isSeen) {
            shirt->Destroy();
            continue;
        }
        // The upward part of the shirt's up direction: above 0.95 means a tilt of less than about
        // 18 degrees.
        EXPECT_GT((shirt->Rotation() * kUp).y, 0.95f) << c.rest;
        // Both strokes show whole from across the room, though each is then under a pixel wide.
        const Vec3 at = shirt->Position();
        const auto onPrint = [&](Vec2 pixel) { return shirt->TransformPoint(OnPrint(mesh, pixel / 256.0f)); };
        for (const float distance : {0.6f, 1.5f, 2.5f}) {
            for (const float yaw : {150.0f, 210.0f}) {
                // Puts the player at height 0, at the given distance from the shirt. 150 and 210
                // degrees lie 30 to either side of 180, so the shirt is seen at a slant from two
                // sides.
                player.Teleport(at - Vec3(0, at.y, 0) + FromEuler({0, yaw, 0}) * kForward * distance);
                // Over the shirt, so that neither the aim nor the item's name covers it.
                player.LookAt(at + kUp * 0.4f);
                player.Wait(0.1f);
                // As the window draws every frame, by which what lies still is merged with what lies near it.
                for (int frame = 0; frame < 4; ++frame) Service<Graphics>().CaptureScreen();
                const Bitmap seen = Service<Graphics>().CaptureScreen();
                // The strokes run from 40 to 216 and are sampled from 44 to 212, so their ends do
                // not count as gaps.
                const float across = StrokeShown(seen, onPrint({44, 128}), onPrint({212, 128}));
                const float along = StrokeShown(seen, onPrint({128, 44}), onPrint({128, 212}));
                EXPECT_GT(across, 0.9f) << c.rest << ", seen from " << distance << " m at " << yaw << " degrees";
                EXPECT_GT(along, 0.9f) << c.rest << ", seen from " << distance << " m at " << yaw << " degrees";
            }
        }
        shirt->Destroy();
    }
}

TEST_F(JourneyShirtPrinting, AnInkCartridgeStandsOnTheFloorRatherThanHalfInIt) {
    Entity* cartridge = Instantiate(Item("ink-cartridge")->TemplateObject());
    cartridge->SetPosition({13.5f, 0.4f, 2.6f});
    player.Wait(2.5f);
    float lowest = INFINITY;
    // Takes in all renderers of the cartridge, because the collider could rest on the floor while
    // a visible part reaches lower.
    for (const MeshRenderer* mesh : cartridge->GetAllInChildren<MeshRenderer>())
        lowest = std::min(lowest, mesh->WorldBounds().min.y);
    EXPECT_NEAR(cartridge->Get<BoxCollider>()->WorldBounds().min.y, 0, 0.003f) << "it lies on the floor";
    EXPECT_NEAR(lowest, 0, 0.003f) << "and so does what is seen of it";
}

TEST_F(JourneyShirtPrinting, APrintIsRefusedWithoutSizeColourOrInkAndAFullPrinterKeepsTheCartridge) {
    struct Case {
        Size size;
        ShirtColor color;
        int ink;
        std::string_view notice;
    };
    // Each row lacks exactly one of the three, so the notice has to name that one.
    const Case cases[] = {
        {Size::None, ShirtColor::Red, 5, "Choose the shirt's size first."},
        {Size::Small, ShirtColor::None, 5, "Choose the shirt's colour first."},
        {Size::Small, ShirtColor::Red, 0, "The printer is out of ink."},
    };
    for (const Case& c : cases) {
        Printer().currSelectedSize = c.size;
        Printer().currSelectedColor = c.color;
        Printer().currCartridgeAmt = c.ink;
        EXPECT_FALSE(Printer().OnClickPrint());
        player.WaitFor(c.notice);
        EXPECT_FALSE(Printer().isPrinting);
        EXPECT_EQ(Printer().currCartridgeAmt, c.ink);
    }

    Printer().currCartridgeAmt = Printer().maxCartridgeAmt;
    Entity* cartridge = Give("ink-cartridge");
    Printer().RefillCartridge(cartridge);
    player.WaitFor("The printer is full of ink.");
    EXPECT_EQ(Hand().GetCurrHeldItem(), cartridge);

    // The last charge prints, and then the printer is empty.
    Printer().currCartridgeAmt = 1;
    // Small and red are left over from the last row above, which lacked nothing but ink, so the
    // single charge is enough for a print.
    EXPECT_TRUE(Printer().OnClickPrint());
    // The ink goes when the print starts, not when the shirt is done: the printer is still busy
    // below.
    EXPECT_EQ(Printer().currCartridgeAmt, 0);
    Printer().ClickBtnShirtColor(ShirtColor::Blue);
    player.WaitFor("The printer is busy.");
    EXPECT_EQ(Printer().currSelectedColor, ShirtColor::Red);
}

TEST_F(JourneyShirtPrinting, TheDayChangeForgetsThePicturesAndFreesThePrinterFromAStaffErrand) {
    LoadInk();
    // Marks the printer as taken by staff, which shuts the player out until StaffDoneInteract ends
    // the errand and starts the print.
    Printer().StaffStartInteract();
    Printer().ClickBtnUiDrawing();
    player.WaitFor("The printer is busy.");

    Printer().StaffDoneInteract(ShirtColor::Black, Size::Large);
    player.Wait(5.2f);
    const std::string kept = Printer().currPrintedShirt->GetItemProperties();
    Printer().OnInteractTakeShirt();
    player.Wait(0.4f);
    // stoi stops at the first bar, so it reads the picture's id alone: 7|3|6 gives 7.
    ASSERT_TRUE(Printing().GetTempTexture(std::stoi(kept)));
    // Begins a second errand and leaves it open, so the day change has one to clear.
    Printer().StaffStartInteract();

    DayNightManager::Instance()->timeOfDay = 22;
    ASSERT_TRUE(LaundryManager::Instance()->GoToNextDay());
    player.WaitUntil([&] { return !Printing().GetTempTexture(std::stoi(kept)); }, "the next day");
    EXPECT_FALSE(Printer().isStaffInteracting);
    EXPECT_FALSE(Printing().GetTempTexture(std::stoi(kept)));

    // The kept shirt comes back blank, and without its size and colour.
    Entity* shirt = Instantiate(Item("printed-shirt")->TemplateObject());
    auto* restored = shirt->Get<ShirtPrintingPickableScript>();
    restored->SetItemProperties(kept);
    EXPECT_EQ(restored->selectedShirtSize, Size::None);
    EXPECT_EQ(restored->selectedShirtColor, ShirtColor::None);
    EXPECT_FALSE(restored->DrawableTexture());
    EXPECT_EQ(restored->GetItemProperties(), kept) << "saved again, it keeps what it was stored with";
    shirt->Destroy();

    // A new picture never takes the id of a shirt that the player still holds.
    EXPECT_NE(Printing().NextTextureId(), std::stoi(kept));
    // The third field is the colour, here 6 for black. With two fields there is no colour to read,
    // and the icon falls back to white.
    EXPECT_EQ(Printing().GetShirtInventoryIconColor({.ItemProperties = "7|3|6"}),
              Printing().GetUiShirtColor(ShirtColor::Black));
    EXPECT_EQ(Printing().GetShirtInventoryIconColor({.ItemProperties = "7|3"}), Color::White());
}

TEST_F(JourneyShirtPrinting, AnUpgradeMovesTheInkToTheNextPrinter) {
    // Neither empty nor full, so a new printer that began with an amount of its own would show.
    Printer().currCartridgeAmt = 4;
    // The second printer comes with a later rank than the business.
    LaundryTierSystem::Instance()->Load(
        Upgrades().GetFeature(LaundryFeatureIDEnum::PrintingBaju)->tiers.at(1).laundryRankRequirement - 1, 0, {});
    ASSERT_TRUE(Upgrades().UpgradeFeature(LaundryFeatureIDEnum::PrintingBaju));
    player.Wait(0.5f);
    EXPECT_EQ(WhichActive({"Printer 1", "Printer 2", "Printer 3"}), "Printer 2");
    EXPECT_EQ(Printer().currCartridgeAmt, 4);
    SaveAndRestart();
    EXPECT_EQ(Printer().GetEntity()->Name(), "Printer 2");
    EXPECT_EQ(Printer().currCartridgeAmt, 4);
}

/// Pictures that the player keeps outside the game.
class JourneyShirtPicture : public JourneyShirtPrinting {
protected:
    void SetUp() override {
        JourneyShirtPrinting::SetUp();
        std::filesystem::create_directories(folder);
        Screen().picturesFolder = folder.string();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The process id keeps test runs at the same time out of each other's folder, which TearDown
    // deletes whole.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / fmt::format("quellora-shirt-pictures-{}", getpid());
};

TEST_F(JourneyShirtPicture, AChosenPictureFillsTheCanvasAndABrokenOneLeavesItAsItWas) {
    // Twice as wide as high: fitted to the canvas of 256 it covers 256 by 128, about rows 64 to
    // 191, with a bar above and below.
    Bitmap wide(40, 20, ToPixel(Color{1, 0, 0, 1}));
    const std::vector<uint8_t> png = wide.EncodePng();
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // list is opened.
    std::ofstream(folder / "wide.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
    std::ofstream(folder / "broken.png", std::ios::binary) << "no picture here";

    Printer().ClickBtnUiDrawing();
    player.Wait(0.5f);
    // A single dot in what will be the lower bar. It shows later that a broken picture leaves it
    // alone and that a good one clears it.
    Canvas().Stroke({128, 10}, {128, 10});
    const Bitmap before = Canvas().GetTexture()->Pixels();
    Screen().OnClickImportImage();
    player.Wait(0.2f);
    Entity& blocker = Find("Windows/Blocker");
    EXPECT_TRUE(blocker.IsActive()) << "the rest of the screen waits for the list";
    player.Click("broken.png");
    EXPECT_EQ(Canvas().GetTexture()->Pixels().pixels, before.pixels);
    EXPECT_FALSE(blocker.IsActive());

    Screen().OnClickImportImage();
    player.Wait(0.2f);
    player.Click("wide.png");
    EXPECT_EQ(Canvas().GetTexture()->Pixels().At(128, 128), ToPixel(Color{1, 0, 0, 1}));
    EXPECT_EQ(Canvas().GetTexture()->Pixels().At(128, 10), kBlank) << "a bar below the wide picture";

    Screen().OnClickImportImage();
    player.Wait(0.2f);
    Screen().BackBtnPressed();
    player.Wait(0.5f);
    EXPECT_FALSE(blocker.IsActive()) << "closing the screen ends the import";
}

TEST_F(JourneyShirtPicture, AGalleryThatCannotBeReadIsLoggedAndOpensNoList) {
    // Declared before the listener, which writes into it by reference, so it is destroyed after
    // the listener.
    std::vector<std::string> lines;
    LogListener listener([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    // On a mobile platform the import reads from the gallery, where the desktop uses
    // picturesFolder.
    Service<DeviceInfo>().platform = PlatformKind::Mobile;
    // A file where the gallery's folder belongs cannot be listed.
    const std::filesystem::path gallery = Gallery().Folder();
    std::filesystem::remove_all(gallery);
    std::ofstream(gallery) << "not a folder";

    Printer().ClickBtnUiDrawing();
    player.Wait(0.5f);
    Screen().OnClickImportImage();
    Service<DeviceInfo>().platform = PlatformKind::Desktop;
    std::filesystem::remove(gallery);
    EXPECT_FALSE(Screen().importPanel->IsActiveSelf());
    // Compares the beginning alone, since the rest of the message may differ between systems.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.starts_with("Image selection failed: "); }));
}

} // namespace
} // namespace quellora
