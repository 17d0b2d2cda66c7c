/*
 * Checks painting by pointer and by code on a small picture, and the listing and reading of
 * picture files from a folder. PaintCanvasTest sends mouse or touch input through the player
 * driver and then reads single pixels of the canvas's texture. PictureFileTest writes real files
 * to a temporary folder, and each refused file must yield no bitmap and one warning. The pen's
 * colour and width are static, so they are shared by all canvases and outlive a test.
 */
#include "engine/platform/gallery.h"
#include "engine/ui/paint_canvas.h"
#include "playtest/player_driver.h"
#include "support/engine_test.h"

#include <unistd.h>

#include <fstream>

namespace quellora {
namespace {

const Pixel kClear(0), kRed(255, 0, 0, 255), kBlue(0, 0, 255, 255);

/// A canvas of 100 by 50 pixels drawn over 200 by 100 screen pixels in the bottom left corner.
class PaintCanvasTest : public EngineTest {
protected:
    PaintCanvasTest() {
        // Game time stands still for every test of this fixture, so painting must not depend on
        // it.
        Time().SetScale(0);
        Spawn("{Canvas: {}, children: [{name: Board, Rectangle: {anchor: BottomLeft, size: [200, 100]}, "
              "PaintCanvas: {width: 100, height: 50}}]}");
        canvas = FindEntity("Board")->Get<PaintCanvas>();
        PaintCanvas::SetPenColor(Color{1, 0, 0, 1});
        PaintCanvas::SetPenWidth(4);
    }
    // The pen outlives the canvas, so its colour is set to black lest a later test paint in red or
    // with the eraser.
    ~PaintCanvasTest() override { PaintCanvas::SetPenColor(Color::Black()); }

    Pixel At(int x, int y) { return canvas->GetTexture()->Pixels().At(x, y); }

    PlayerDriver player;
    PaintCanvas* canvas;
};

TEST_F(PaintCanvasTest, TheMousePaintsWhileThePauseHoldsAndAClearPenErases) {
    const uint32_t before = canvas->GetTexture()->Revision();
    player.Drag({20, 50}, {180, 50});
    // Screen x 20 to 180 is picture x 10 to 90, at picture row 25.
    EXPECT_EQ(At(10, 25), kRed);
    EXPECT_EQ(At(50, 25), kRed);
    EXPECT_EQ(At(89, 25), kRed);
    // The pen is 4 wide and reaches 2 rows to each side of row 25, so row 30 stays blank.
    EXPECT_EQ(At(50, 30), kClear) << "beyond the pen's half width";
    EXPECT_EQ(At(5, 25), kClear);
    // Each pointer event is one write of its stroke, not one for each pixel.
    const uint32_t writes = canvas->GetTexture()->Revision() - before;
    EXPECT_GE(writes, 1u);
    // The stroke covers roughly 80 by 4 pixels, so a write for each pixel would raise the revision
    // by some 320.
    EXPECT_LT(writes, 40u);

    PaintCanvas::SetPenColor(Color::Clear());
    // Stroke takes picture pixels, not screen pixels. The clear pen has to replace what is there,
    // since blending a transparent colour over red would leave it red.
    canvas->Stroke({40, 25}, {60, 25});
    EXPECT_EQ(At(50, 25), kClear);
    EXPECT_EQ(At(30, 25), kRed);

    canvas->Reset();
    EXPECT_EQ(At(30, 25), kClear);
}

TEST_F(PaintCanvasTest, AFingerPaintsAsTheMouseDoes) {
    player.Send(TouchEvent{0, TouchPhase::Began, {20, 50}});
    // Frames run after each event, so that every touch is handled by itself and not together with
    // the next.
    player.Frames();
    for (const float x : {60.0f, 100.0f, 140.0f, 180.0f}) {
        player.Send(TouchEvent{0, TouchPhase::Moved, {x, 50}});
        player.Frames();
    }
    player.Send(TouchEvent{0, TouchPhase::Ended, {180, 50}});
    player.Frames();
    EXPECT_EQ(At(10, 25), kRed);
    EXPECT_EQ(At(50, 25), kRed);
    EXPECT_EQ(At(89, 25), kRed);
    EXPECT_EQ(At(50, 30), kClear);
}

TEST_F(PaintCanvasTest, AnImportedPictureIsFittedBetweenBlankBars) {
    // A square picture, red on the left half and blue on the right, fills the middle 50 by 50 pixels.
    Bitmap square(8, 8, kRed);
    for (int y = 0; y < 8; ++y)
        for (int x = 4; x < 8; ++x) square.At(x, y) = kBlue;
    canvas->PutImage(square);
    // The scale is 50 / 8 = 6.25, and the 50 columns left over are split into bars of 25. The
    // picture thus spans x 25 to 75, and the checks lie just inside and outside its edges.
    EXPECT_EQ(At(24, 25), kClear);
    EXPECT_EQ(At(26, 2), kRed);
    EXPECT_EQ(At(73, 47), kBlue);
    EXPECT_EQ(At(76, 25), kClear);
    EXPECT_EQ(canvas->GetTexture()->Width(), 100);
    EXPECT_EQ(canvas->GetTexture()->Height(), 50);
}

/// Files that someone outside the game left in the pictures folder.
class PictureFileTest : public EngineTest {
protected:
    PictureFileTest() { std::filesystem::create_directories(folder); }
    ~PictureFileTest() override { std::filesystem::remove_all(folder); }

    std::filesystem::path Write(std::string_view name, std::string_view bytes) const {
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // file before the path is returned.
        std::ofstream(folder / name, std::ios::binary) << bytes;
        return folder / name;
    }

    // Initialised before the constructor's body creates it. The process id keeps test runs side by
    // side out of each other's folder.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / fmt::format("quellora-pictures-{}", getpid());
};

TEST_F(PictureFileTest, OnlyAReadablePictureWithinTheLimitsIsRead) {
    const std::vector<uint8_t> png = Bitmap(3, 2, kRed).EncodePng();
    const std::string pngText(png.begin(), png.end());
    Write("b.png", pngText);
    Write("a.JPG", "not a picture at all");
    Write("notes.txt", "notes");
    std::filesystem::create_directories(folder / "album.png");

    const std::vector<std::filesystem::path> listed = ListPictures(folder);
    // Listing goes by name alone: the extension counts in either case, so a.JPG is in despite its
    // content. The text file and the folder named album.png are left out, and the result is
    // sorted.
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].filename(), "a.JPG");
    EXPECT_EQ(listed[1].filename(), "b.png");
    EXPECT_TRUE(ListPictures(folder / "missing").empty());

    std::vector<std::string> warnings;
    // Listens until the test ends and writes into warnings, which is declared first and so
    // outlives it.
    LogListener listener([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Warning) warnings.emplace_back(text);
    });
    const std::optional<Bitmap> read = ReadPicture(listed[1]);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->width, 3);
    EXPECT_EQ(read->At(2, 1), kRed);
    EXPECT_TRUE(warnings.empty());

    struct Case {
        std::filesystem::path file;
        PictureLimits limits;
        std::string_view logged;
    };
    // The header of a picture cut short is still read, its pixels are not.
    const Case cases[] = {
        {folder / "missing.png", {}, "Cannot read"},
        {folder / "album.png", {}, "Cannot read"},
        {listed[0], {}, "is not a picture"},
        {listed[1], {.maxBytes = 10}, "too large"},
        {listed[1], {.maxSide = 2}, "too large: 3x2"},
        {Write("cut.png", pngText.substr(0, 40)), {}, "cannot be decoded"},
    };
    // Each case must fail with exactly one warning, so the list is emptied first. With maxSide 2,
    // for example, the 3 by 2 picture is refused for its width.
    for (const Case& c : cases) {
        warnings.clear();
        EXPECT_FALSE(ReadPicture(c.file, c.limits)) << c.file;
        ASSERT_EQ(warnings.size(), 1u) << c.file;
        EXPECT_NE(warnings[0].find(c.logged), std::string::npos) << warnings[0];
    }
}

} // namespace
} // namespace quellora
