// The 2D layer's geometry without a GPU: quads, batching by texture, text layout.
#include <gtest/gtest.h>

#include "RenderTestUtil.h"
#include "platform/render/Canvas2D.h"
#include "platform/render/Font.h"
#include "platform/render/Texture.h"

using namespace hideout;
using hideout::test::SmallAtlasFont;

namespace {

TEST(Canvas2D, QuadsShareABatchUntilTheTextureChanges) {
    Canvas2D c;
    auto tex = std::make_shared<Texture>(2, 2);
    c.FillRect({0, 0, 10, 10}, Color::White());
    c.FillRect({10, 0, 10, 10}, Color::White());
    c.FillRect({20, 0, 10, 10}, Color::White(), tex);
    c.FillRect({30, 0, 10, 10}, Color::White());
    c.FillRect({0, 0, 0, 10}, Color::White());   // empty: ignored
    c.FillRect({0, 0, 10, 10}, Color::Clear());  // invisible: ignored
    EXPECT_EQ(c.QuadCount(), 4);
    ASSERT_EQ(c.Batches().size(), 3u);
    EXPECT_EQ(c.Batches()[0].IndexCount, 12u);
    EXPECT_EQ(c.Batches()[1].Tex, tex.get());
    EXPECT_EQ(c.Batches()[2].FirstIndex, 18u);
    // Corners go clockwise on screen from the top-left.
    EXPECT_EQ(c.Vertices()[4].X, 10.f);
    EXPECT_EQ(c.Vertices()[6].Y, 10.f);
    c.Clear();
    EXPECT_TRUE(c.Empty());
    EXPECT_TRUE(c.Batches().empty());
}

TEST(Canvas2D, TextReturnsItsMeasuredSizeAndHonoursAlignment) {
    Canvas2D c;
    ASSERT_NE(c.GetFont(), nullptr);
    const Vector2 measured = c.MeasureText("Hi there", 20);
    EXPECT_EQ(c.DrawText("Hi there", {100, 10}, 20, Color::White(), TextAlign::Right), measured);
    EXPECT_EQ(c.QuadCount(), 7);  // the space has no ink
    float maxX = 0;
    for (const Vertex2D& v : c.Vertices()) maxX = std::max(maxX, v.X);
    EXPECT_NEAR(maxX, 100.f, 2.f);
    EXPECT_EQ(c.Batches().size(), 1u);  // every glyph from one atlas page
    EXPECT_EQ(c.DrawText("", {0, 0}, 20, Color::White()), Vector2(0));
}

// A text drawn every frame is laid out once: the second frame's quads are the first's, moved
// with the position; texts no longer drawn are forgotten after TextCacheFrames frames.
TEST(Canvas2D, TextLayoutsAreKeptWhileTheyAreDrawn) {
    Canvas2D c;
    ASSERT_NE(c.GetFont(), nullptr);
    c.DrawText("Kept AV\nlines", {50.5f, 10}, 24, Color::White(), TextAlign::Center);
    const std::vector<Vertex2D> first = c.Vertices();
    c.Clear();
    EXPECT_EQ(c.CachedTextLayouts(), 1);
    c.DrawText("Kept AV\nlines", {60.5f, 30}, 24, Color::White(), TextAlign::Center);
    ASSERT_EQ(c.Vertices().size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(c.Vertices()[i].X, first[i].X + 10.f);
        EXPECT_EQ(c.Vertices()[i].Y, first[i].Y + 20.f);
        EXPECT_EQ(c.Vertices()[i].U, first[i].U);
    }
    EXPECT_EQ(c.MeasureText("Kept AV\nlines", 24), c.MeasureText("Kept AV\nlines", 24.2f)) << "same pixel size";
    EXPECT_EQ(c.CachedTextLayouts(), 1);
    c.MeasureText("Other", 24);
    c.MeasureText("Kept AV\nlines", 30);
    EXPECT_EQ(c.CachedTextLayouts(), 3);
    for (int i = 0; i < Canvas2D::TextCacheFrames + 60; ++i) {
        c.DrawText("Kept AV\nlines", {0, 0}, 24, Color::White());
        c.Clear();
    }
    EXPECT_EQ(c.CachedTextLayouts(), 1) << "only the text still drawn";
}

// A kept layout keeps its glyphs' places until the atlas empties a page: then it looks them up
// again, so its quads never point at another glyph's pixels.
TEST(Canvas2D, KeptTextFollowsItsGlyphsWhenTheAtlasEmptiesAPage) {
    const auto font = SmallAtlasFont(64, 2);
    ASSERT_NE(font, nullptr);
    Canvas2D c;
    c.SetFont(font);
    c.DrawText("W", {0, 0}, 30, Color::White());
    const float firstU = c.Vertices()[0].U, firstV = c.Vertices()[0].V;
    c.Clear();
    for (char32_t cp : std::u32string(U"ABCDEFGHIJKLMNOPQRSTUVXYZabcdefghijklmnopqrstuvwxyz")) font->GetGlyph(cp, 30);
    ASSERT_GT(font->Atlas().Evictions(), 0u);
    c.DrawText("W", {0, 0}, 30, Color::White());
    const Glyph now = font->GetGlyph(U'W', 30);
    ASSERT_EQ(c.Vertices().size(), 4u);
    EXPECT_FLOAT_EQ(c.Vertices()[0].U, now.U0);
    EXPECT_FLOAT_EQ(c.Vertices()[0].V, now.V0);
    ASSERT_EQ(c.Batches().size(), 1u);
    EXPECT_EQ(c.Batches()[0].Tex, font->Atlas().Page(now.Page).get());
    EXPECT_TRUE(now.U0 != firstU || now.V0 != firstV) << "the glyph moved, so the checks above mean something";
}

}  // namespace
