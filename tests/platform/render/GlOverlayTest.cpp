// The 2D layer, text, read-back orientation and PNG screenshots on the GL backend.
#include <gtest/gtest.h>

#include <ostream>

#include <stb/stb_image.h>

#include <filesystem>

#include "RenderTestUtil.h"
#include "platform/core/Log.h"
#include "platform/render/Canvas2D.h"
#include "platform/render/Texture.h"

using namespace hideout;
using namespace hideout::test;

namespace {

// Fixture on top of GlTest that paints the background black, so a pixel that is not black in these
// tests comes from the 2D layer, unless the test adds props of its own.
class GlOverlay : public GlTest {
protected:
    // A fatal failure in the base SetUp returns from that function but not from this one, so it
    // has to be checked here before Render() is touched.
    void SetUp() override {
        GlTest::SetUp();
        if (HasFatalFailure()) return;
        Render().Settings().SkyTop = Color::Black();
    }
    Canvas2D& Canvas() { return Render().Canvas(); }
};

// Tells drawn pixels from the black background. White text at a coverage below about a quarter (60
// of 255) does not count, which leaves out the faintest antialiased edge pixels.
bool Lit(Rgba8 c) { return c.R > 60 || c.G > 60 || c.B > 60; }

// The rectangle's far edge is exclusive: y 0 with height 10 covers rows 0 to 9. A read-back that
// came out upside down would put the same number of red pixels in the last ten rows, so the row
// range is checked as well as the count.
TEST_F(GlOverlay, ImageRowsStartAtTheTopOfTheScreen) {
    Canvas().FillRect({0, 0, kWidth, 10}, Color{1, 0, 0});
    const Image img = Frame();
    const PixelRegion red = FindPixels(img, Reddish);
    EXPECT_EQ(red.Count, kWidth * 10);
    EXPECT_EQ(red.MinY, 0);
    EXPECT_EQ(red.MaxY, 9);
}

// Different colours at the top and the bottom make a vertically flipped file fail, which a
// symmetric picture would not show.
TEST_F(GlOverlay, ScreenshotPngReadsBackWithTheSamePixels) {
    Canvas().FillRect({0, 0, kWidth, 20}, Color{1, 0, 0});
    Canvas().FillRect({0, kHeight - 20, kWidth, 20}, Color{0, 0, 1});
    const auto path = std::filesystem::temp_directory_path() / "hideout_render_screenshot.png";
    // A file left by an earlier run must go first, or the load below could succeed on old data.
    // Removing a file that is not there is no error.
    std::filesystem::remove(path);
    ASSERT_TRUE(Render().SaveScreenshot(path));

    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb expand to RGBA, so the pixel stride is 4 bytes whatever the file
    // holds; `channels` receives the file's own count.
    unsigned char* data = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(data, nullptr) << stbi_failure_reason();
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    // stb returns rows from the top without padding, so pixel (x, y) starts at byte (y * w + x) *
    // 4. The lambda reads `data` directly and must not be used after the free below.
    auto at = [&](int x, int y) {
        const unsigned char* p = data + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
        return Rgba8{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(at(5, 5), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(at(5, kHeight - 5), (Rgba8{0, 0, 255, 255}));
    // Halfway down lies between the two 20-pixel bands, where the black sky must have been saved
    // as opaque.
    EXPECT_EQ(at(5, kHeight / 2), (Rgba8{0, 0, 0, 255}));
    stbi_image_free(data);
    std::filesystem::remove(path);
}

TEST_F(GlOverlay, ScreenshotToAMissingFolderFailsWithAnError) {
    // The capture has to exist before the call whose error it should record.
    LogCapture log;
    EXPECT_FALSE(Render().SaveScreenshot("/nonexistent-folder/shot.png"));
    EXPECT_TRUE(log.ContainsError("cannot write"));
}

// DrawText both draws and returns the measured size, so the box under test is the one callers get
// for layout. Sideways one pixel of overhang is allowed, vertically none.
TEST_F(GlOverlay, TextInkStaysInsideItsMeasuredBox) {
    const Vector2 pos{20, 30};
    const Vector2 size = Canvas().DrawText("Hideout", pos, 24, Color::White());
    const PixelRegion ink = FindPixels(Frame(), Lit);
    ASSERT_GT(ink.Count, 50);
    EXPECT_GE(ink.MinX, pos.x - 1);
    EXPECT_LE(ink.MaxX, pos.x + size.x + 1);
    EXPECT_GE(ink.MinY, pos.y);
    EXPECT_LE(ink.MaxY, pos.y + size.y);
    // Guards the other direction: a box much wider than its text would pass the containment
    // checks, so the ink has to fill over 80 % of the width.
    EXPECT_GT(ink.MaxX - ink.MinX, size.x * 0.8f);
}

struct AlignCase {
    const char* Name;
    TextAlign Align;
    // Example: with a text 80 pixels wide, -0.5 expects the ink to begin 40 pixels left of the
    // anchor, and -1 a full 80 pixels left, so that the text ends at the anchor.
    float InkLeftFromAnchor;  // in widths of the text
};
void PrintTo(const AlignCase& c, std::ostream* os) { *os << c.Name; }

class GlTextAlign : public GlOverlay, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(GlTextAlign, AnchorIsLeftCentreOrRightEdge) {
    const AlignCase& c = GetParam();
    const float anchor = kWidth / 2.f;
    // The expected offset is scaled by the width this same call returns, so the test does not
    // depend on the font's exact metrics. The 3 pixels of tolerance below leave room for the gap
    // between the box edge and the first stroke.
    const float width = Canvas().DrawText("MMMM", {anchor, 40}, 20, Color::White(), c.Align).x;
    const PixelRegion ink = FindPixels(Frame(), Lit);
    ASSERT_GT(ink.Count, 20);
    EXPECT_NEAR(ink.MinX, anchor + c.InkLeftFromAnchor * width, 3.f);
}

INSTANTIATE_TEST_SUITE_P(Cases, GlTextAlign,
                         ::testing::Values(AlignCase{"Left", TextAlign::Left, 0.f},
                                           AlignCase{"Center", TextAlign::Center, -0.5f},
                                           AlignCase{"Right", TextAlign::Right, -1.f}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(GlOverlay, StarAndAlarmClockDrawFromTheFallbackFont) {
    for (const char* symbol : {"\u2B50", "\u23F0"}) {
        // Empties the canvas so that the ink measured next belongs to this symbol alone.
        Canvas().Clear();
        Canvas().DrawText(symbol, {40, 30}, 40, Color{1, 1, 0});
        const PixelRegion ink = FindPixels(Frame(), Lit);
        EXPECT_GT(ink.Count, 100) << symbol;
        EXPECT_GT(ink.MaxX - ink.MinX, 15) << symbol;
    }
}

TEST_F(GlOverlay, RectanglesBlendAndSampleTheirTexture) {
    Canvas().FillRect({0, 0, 40, 40}, Color{1, 1, 1, 0.5f});
    auto tex = std::make_shared<Texture>(2, 1);
    // Four RGBA bytes per texel: red on the left, green on the right.
    const uint8_t texels[] = {255, 0, 0, 255, 0, 255, 0, 255};
    tex->Write(0, 0, 2, 1, texels);
    // Nearest sampling gives a hard edge at x = 80, the middle of the second rectangle; linear
    // filtering would mix red and green around it.
    tex->SetLinear(false);
    Canvas().FillRect({60, 0, 40, 40}, Color::White(), tex);
    // The last argument is the part of the texture to use, in 0 to 1 units: the left half, which
    // holds just the red texel.
    Canvas().FillRect({120, 0, 40, 40}, Color{0, 0, 1}, tex, {0, 0, 0.5f, 1});  // left texel, tinted

    const Image img = Frame();
    // White at alpha 0.5 over black gives 0.5 * 255 = 127.5, hence 128; the result itself stays
    // opaque.
    EXPECT_TRUE(Near(img.GetPixel(20, 20), {128, 128, 128, 255}));
    EXPECT_TRUE(Near(img.GetPixel(70, 20), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(img.GetPixel(90, 20), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(img.GetPixel(140, 20), {0, 0, 0, 255}));  // red texel times blue tint
    EXPECT_TRUE(Near(img.GetPixel(20, 60), {0, 0, 0, 255}));
}

TEST_F(GlOverlay, TwoDLayerIsDrawnOverTheSceneAndEmptiedEachFrame) {
    AddCamera(*world, {0, 0, 0});
    // The cube's near face is at z = 3 and fills the screen centre, so the canvas has a 3D surface
    // to cover.
    AddProp(*world, MeshBuilder::Cube(2), Color{1, 0, 0}, {0, 0, 4});
    const Rect middle{kWidth / 2.f - 5, kHeight / 2.f - 5, 10, 10};
    Canvas().FillRect(middle, Color{0, 1, 0});  // between frames: dropped when the next one starts
    world->Step(1.0 / 60);
    EXPECT_TRUE(Canvas().Empty());

    // Queued after the step, so it is still on the canvas when the frame is rendered.
    Canvas().FillRect(middle, Color{0, 0, 1});
    const Image img = Frame();
    EXPECT_TRUE(Near(img.GetPixel(kWidth / 2, kHeight / 2), {0, 0, 255, 255}));
    // The rectangle reaches 5 pixels from the centre, so 10 pixels to the left the red cube must
    // show through untouched.
    EXPECT_TRUE(Reddish(img.GetPixel(kWidth / 2 - 10, kHeight / 2)));
}

}  // namespace
