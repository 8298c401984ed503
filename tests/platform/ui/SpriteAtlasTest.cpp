// The generated atlas: names, packing, the placeholder for a missing name, native size.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/core/Log.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/SpriteSheetBuilder.h"

using namespace hideout;
using namespace hideout::test;

namespace {

// Alpha of the sprite's pixel at (x, y) of the sprite (top-left origin).
uint8_t AlphaAt(const Sprite& s, int x, int y) {
    // UV is stored as fractions of the page, so multiplying by the page size gives the sprite's
    // first pixel there, and x and y are added to that. On a 256-wide page a UV.X of 0.25 starts
    // at column 64, and x = 3 reads column 67.
    const int tx = static_cast<int>(s.UV.X * static_cast<float>(s.Tex->Width())) + x;
    const int ty = static_cast<int>(s.UV.Y * static_cast<float>(s.Tex->Height())) + y;
    // Pixels lie row after row, four bytes each, with alpha last. On a 256-wide page, column 10 of
    // row 2 is pixel 522, so its alpha is byte 522 * 4 + 3 = 2091.
    return s.Tex
        ->Data()[(static_cast<size_t>(ty) * static_cast<size_t>(s.Tex->Width()) + static_cast<size_t>(tx)) * 4 + 3];
}

TEST_F(UiFixture, TheBuiltInPicturesArePaintedAndPackedTogether) {
    SpriteAtlas& atlas = SpriteAtlas::Of(*world);
    const char* names[] = {"coin",       "gem",         "star",     "lock",       "play",     "gear", "close",
                           "arrow_left", "arrow_right", "arrow_up", "arrow_down", "video",    "gift", "wheel",
                           "check",      "circle",      "panel",    "button",     "gradient", "white"};
    const auto coin = atlas.Find("coin");
    ASSERT_NE(coin, nullptr);
    for (const char* name : names) {
        const auto s = atlas.Find(name);
        ASSERT_NE(s, nullptr) << name;
        // Comparing texture pointers with the coin's proves one shared page without assuming
        // anything about its size or layout.
        EXPECT_EQ(s->Tex, coin->Tex) << name << " is on its own page";
        EXPECT_GE(s->UV.X, 0.f);
        EXPECT_LE(s->UV.X + s->UV.Width, 1.f);
        EXPECT_LE(s->UV.Y + s->UV.Height, 1.f);
        // Painted: at least a twentieth of every picture is ink.
        int ink = 0;
        for (int y = 0; y < static_cast<int>(s->PixelSize.y); ++y)
            for (int x = 0; x < static_cast<int>(s->PixelSize.x); ++x) ink += AlphaAt(*s, x, y) > 128;
        // Multiplying by 20 keeps the test in whole numbers. A 128 x 128 picture has 16384 pixels,
        // so 820 inked ones pass (16400) and 819 do not (16380).
        EXPECT_GT(ink * 20, static_cast<int>(s->PixelSize.x * s->PixelSize.y)) << name;
    }
    EXPECT_TRUE(atlas.Find("panel")->HasBorder());
    EXPECT_EQ(AlphaAt(*coin, 0, 0), 0);  // a round coin leaves its corners clear
}

TEST_F(UiFixture, AMissingSpriteShowsThePlaceholderWithOneErrorLine) {
    LogCapture log;
    UIImage* img = Image("Icon", canvas, {0, 0, 64, 64});
    // Asking for the same missing name three times must log once, otherwise a caller that sets its
    // sprite every frame would flood the log.
    for (int i = 0; i < 3; ++i) img->SetSprite("coinz");
    ASSERT_TRUE(img->GetSprite());
    EXPECT_TRUE(img->GetSprite()->IsPlaceholder);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("no sprite named 'coinz'"), std::string::npos);
    // Visible: the quad is drawn with the magenta checkerboard.
    const Canvas2D c = Drawn();
    ASSERT_EQ(c.QuadCount(), 1);
    ASSERT_NE(c.Batches()[0].Tex, nullptr);
    EXPECT_EQ(c.Batches()[0].Tex, img->GetSprite()->Tex.get());
    const auto& px = img->GetSprite()->Tex->Data();
    // Bytes 0 to 3 are the first pixel of the texture, so the checkerboard has to begin with a
    // magenta square.
    EXPECT_EQ((Rgba8{px[0], px[1], px[2], px[3]}), (Rgba8{255, 0, 255, 255}));
}

TEST_F(UiFixture, NativeSizeIsTheSpritesPixels) {
    UIImage* img = Image("Icon", canvas, {10, 10, 30, 30});
    auto* rt = img->GetComponent<RectTransform>();
    rt->AnchorMax = {1, 1};  // stretched: native size pins the anchors back together
    img->SetSprite("coin");
    img->SetNativeSize();
    EXPECT_EQ(rt->AnchorMax, rt->AnchorMin);
    // The 30 x 30 given at creation is replaced. With the anchors still apart, the parent's span
    // would be added to the size and the result would not be 128.
    EXPECT_EQ(rt->RectSize(), Vector2(128, 128));
}

TEST(SpriteSheet, EdgesAreRepeatedIntoThePaddingAndBigPicturesGetAPage) {
    hideout::Image red(4, 4), big(300, 10);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) red.SetPixel(x, y, {255, 0, 0, 255});
    SpriteSheetBuilder sheet(256, 2);
    sheet.Add("red", red);
    // At 300 pixels, the picture is wider than the 256-pixel page, so it cannot share the page
    // that holds the red one.
    sheet.Add("big", big);
    const auto sprites = sheet.Build();
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sheet.PageCount(), 2);
    // Build returns the sprites in the order they were added, which the indexes here and below
    // depend on.
    const Sprite& s = *sprites[0];
    const int x0 = static_cast<int>(s.UV.X * static_cast<float>(s.Tex->Width()));
    const int y0 = static_cast<int>(s.UV.Y * static_cast<float>(s.Tex->Height()));
    const auto& d = s.Tex->Data();
    auto at = [&](int x, int y) {
        return d[(static_cast<size_t>(y) * static_cast<size_t>(s.Tex->Width()) + static_cast<size_t>(x)) * 4];
    };
    EXPECT_EQ(at(x0 - 2, y0 - 2), 255);  // the padding copies the corner pixel
    // The sprite fills columns x0 to x0 + 3, so x0 + 5 is the outer of the two padding columns on
    // its right. The lambda reads the red byte alone.
    EXPECT_EQ(at(x0 + 5, y0 + 1), 255);
    EXPECT_EQ(sprites[1]->Tex->Width(), 300);
}

}  // namespace
