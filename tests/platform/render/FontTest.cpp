// UTF-8 decoding, font discovery, the fallback chain, metrics and glyph baking.
#include <gtest/gtest.h>

#include <ostream>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "RenderTestUtil.h"
#include "platform/core/Log.h"
#include "platform/render/Font.h"
#include "platform/render/FontLocator.h"
#include "platform/render/Utf8.h"

using namespace hideout;
using hideout::test::SmallAtlasFont;
namespace fs = std::filesystem;

namespace {

// Checks the path from bytes to glyphs: UTF-8 decoding, the search for font files, the choice of a
// face for each code point, text measuring, and baking into atlas pages. Decoding runs as a table
// of cases, each named for the test report. The FontChain tests share one default font, so faces
// read and glyphs baked by one test are still there in the next; tests that depend on a fresh font
// load their own. Several tests need the DejaVu and Symbola fonts installed.
struct Utf8Case {
    const char* Name;
    std::string Bytes;
    std::u32string Expected;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the raw
// bytes, which may not be valid text.
void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.Name; }

class Utf8Decoding : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Decoding, DecodesOrReplacesEachSequence) { EXPECT_EQ(DecodeUtf8(GetParam().Bytes), GetParam().Expected); }

constexpr char32_t kBad = kReplacementCharacter;

// A bad sequence gives one replacement character, not one for each byte: C0 AF would decode to
// U+002F in two bytes, ED A0 80 to the surrogate U+D800, and F4 90 80 80 to U+110000, just past
// the last code point. A valid byte after a broken sequence is kept. Some literals are split
// because a hex escape takes in every hex digit that follows, so "\x80b" would be read as a single
// escape. The names become test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, Utf8Decoding,
                         ::testing::Values(Utf8Case{"Empty", "", U""}, Utf8Case{"Ascii", "Hide 42", U"Hide 42"},
                                           Utf8Case{"TwoBytes", "caf\xC3\xA9", U"caf\u00E9"},
                                           Utf8Case{"ThreeBytesStar", "\xE2\xAD\x90!", U"\u2B50!"},
                                           Utf8Case{"FourBytesEmoji", "\xF0\x9F\x98\x80", U"\U0001F600"},
                                           Utf8Case{"StrayContinuation",
                                                    "a\x80"
                                                    "b",
                                                    {U'a', kBad, U'b'}},
                                           Utf8Case{"TruncatedThenAscii",
                                                    "\xE2\xAD"
                                                    "a",
                                                    {kBad, U'a'}},
                                           Utf8Case{"TruncatedAtEnd", "a\xF0\x9F", {U'a', kBad}},
                                           Utf8Case{"Overlong", "\xC0\xAF", {kBad}},
                                           Utf8Case{"Surrogate", "\xED\xA0\x80", {kBad}},
                                           Utf8Case{"PastTheLastCodePoint", "\xF4\x90\x80\x80", {kBad}},
                                           Utf8Case{"InvalidLeadByte",
                                                    "\xFF"
                                                    "a",
                                                    {kBad, U'a'}}),
                         [](const auto& info) { return std::string(info.param.Name); });

class FontChain : public ::testing::Test {
protected:
    // Loaded once for the suite. The null check stands in SetUp, where a failed assertion fails
    // each test and keeps its body from running with a null font.
    static void SetUpTestSuite() { font = Font::LoadDefault(); }
    static void TearDownTestSuite() { font.reset(); }
    void SetUp() override { ASSERT_NE(font, nullptr) << "install fonts-dejavu-core and fonts-symbola"; }
    static inline std::shared_ptr<Font> font;
};

TEST(FontFallback, IsReadOnlyWhenACodePointNeedsIt) {
    const auto font = Font::LoadDefault();
    ASSERT_NE(font, nullptr);
    ASSERT_EQ(font->FaceCount(), 2);
    // Measuring has to look up the glyphs, so it would read the second file if plain text needed
    // it.
    font->MeasureText("Hide and seek", 20);
    EXPECT_EQ(font->LoadedFaceCount(), 1) << "plain text needs only the first file";
    EXPECT_EQ(font->FaceFor(U'\u2B50'), 1);
    EXPECT_EQ(font->LoadedFaceCount(), 2);
}

TEST(FontFallback, AnUnusableFallbackIsSaidOnceAndSkipped) {
    const fs::path bogus = fs::temp_directory_path() / "hideout_bogus_fallback.ttf";
    std::ofstream(bogus) << "not a font";
    // Loaded just to learn the path of a usable first face, before the log capture starts.
    const auto first = Font::LoadDefault();
    ASSERT_NE(first, nullptr);
    LogCapture log;
    const auto font = Font::Load({first->FacePath(0), bogus});
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(log.Errors().empty()) << "not read yet";
    EXPECT_EQ(font->FaceFor(U'\u2B50'), -1);
    // A second missing symbol asks for the fallback again; the failure is remembered, so the error
    // count stays at one.
    EXPECT_EQ(font->FaceFor(U'\u23F0'), -1);
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(log.ContainsError("not a TrueType font"));
    EXPECT_EQ(font->FaceFor(U'A'), 0);
    fs::remove(bogus);
}

// An atlas of two 64-pixel pages fills up after a few dozen glyphs at 30 px: the page drawn from
// least recently is emptied and its glyphs come back when asked for again, with no error line.
TEST(FontAtlas, AFullAtlasEmptiesThePageUsedLeastRecently) {
    const auto font = SmallAtlasFont(64, 2);
    ASSERT_NE(font, nullptr);
    LogCapture log;
    // Copied, since GetGlyph returns a reference to the font's own entry and the values are
    // compared after pages have been emptied.
    const Glyph a = font->GetGlyph(U'A', 30);
    EXPECT_EQ(a.Page, 0);
    const std::u32string letters = U"BCDEFGHIJKLMNOPQRSTUVWXYZbcdefghijklmnopqrstuvwxyz";
    for (char32_t cp : letters) {
        font->GetGlyph(cp, 30);
        // Asking for a glyph that is already baked also counts as use of its page. Without this
        // call the page holding A could become the oldest and be emptied.
        font->GetGlyph(U'A', 30);  // drawn all along: its page is never the oldest
    }
    EXPECT_GT(font->Atlas().Evictions(), 0u);
    EXPECT_EQ(font->Atlas().PageCount(), 2);
    const Glyph again = font->GetGlyph(U'A', 30);
    EXPECT_EQ(again.Page, a.Page);
    EXPECT_EQ(again.U0, a.U0);
    EXPECT_EQ(again.V0, a.V0);
    // A glyph from an emptied page is rasterised again, wherever there is room now.
    const Glyph b = font->GetGlyph(U'B', 30);
    EXPECT_GT(b.Width, 0);
    EXPECT_LT(b.Page, 2);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(FontChain, TextComesFromDejaVuSymbolsFromSymbola) {
    ASSERT_EQ(font->FaceCount(), 2);
    EXPECT_EQ(font->FacePath(0).filename(), "DejaVuSans.ttf");
    EXPECT_EQ(font->FacePath(1).filename(), "Symbola_hint.ttf");
    EXPECT_EQ(font->FaceFor(U'A'), 0);
    EXPECT_EQ(font->FaceFor(U'\u00E9'), 0);
    EXPECT_EQ(font->FaceFor(U'\u2B50'), 1);  // ⭐
    EXPECT_EQ(font->FaceFor(U'\u23F0'), 1);  // ⏰
    // Neither font has this code point, so the result is -1 and not the index of a face.
    EXPECT_EQ(font->FaceFor(U'\U0010FFFD'), -1);
}

TEST_F(FontChain, MeasureGrowsWithTextSizeAndLines) {
    EXPECT_EQ(font->MeasureText("", 20), Vector2(0));
    const Vector2 hide = font->MeasureText("Hide", 20);
    const Vector2 hideout = font->MeasureText("Hideout", 20);
    EXPECT_GT(hide.x, 20.f);
    EXPECT_GT(hideout.x, hide.x);
    // Only roughly double, hence the tolerance of 2 pixels.
    EXPECT_NEAR(font->MeasureText("Hide", 40).x, 2 * hide.x, 2.f);
    EXPECT_FLOAT_EQ(hide.y, font->LineHeight(20));
    const Vector2 twoLines = font->MeasureText("Hideout\nHide", 20);
    // The width is that of the widest line, here the first, and the height is one line height for
    // each line.
    EXPECT_FLOAT_EQ(twoLines.x, hideout.x);
    EXPECT_FLOAT_EQ(twoLines.y, 2 * font->LineHeight(20));
    EXPECT_GT(font->MeasureText("\u2B50", 20).x, 10.f);
}

TEST_F(FontChain, GlyphsAreBakedOnceIntoTheAtlas) {
    const Glyph& a = font->GetGlyph(U'A', 32);
    EXPECT_EQ(a.Face, 0);
    ASSERT_GT(a.Width, 0);
    ASSERT_GT(a.Height, 0);
    EXPECT_LT(a.OffsetY, 0);  // above the baseline
    // The bitmap has ink where the atlas says it is.
    const Texture& page = *font->Atlas().Page(a.Page);
    // U0 and V0 are fractions of the page, so multiplying by its size gives the glyph's top-left
    // pixel. The page holds one byte per pixel, indexed row by row.
    const int x0 = static_cast<int>(a.U0 * static_cast<float>(page.Width()));
    const int y0 = static_cast<int>(a.V0 * static_cast<float>(page.Height()));
    int ink = 0;
    for (int y = y0; y < y0 + a.Height; ++y)
        for (int x = x0; x < x0 + a.Width; ++x) ink += page.Data()[static_cast<size_t>(y * page.Width() + x)] > 128;
    EXPECT_GT(ink, 20);

    // Taken after the first bake. A repeated request must write nothing to the page, so the
    // version has to stay the same.
    const uint64_t version = page.Version();
    const Glyph& again = font->GetGlyph(U'A', 32.2f);  // same whole-pixel size
    // The same address shows that 32.2 rounds to the entry for 32, while size 16 below gets an
    // entry of its own.
    EXPECT_EQ(&again, &a);
    EXPECT_EQ(page.Version(), version);
    EXPECT_NE(&font->GetGlyph(U'A', 16), &a);

    const Glyph& space = font->GetGlyph(U' ', 32);
    EXPECT_EQ(space.Width, 0);
    EXPECT_GT(space.Advance, 0.f);
    const Glyph& star = font->GetGlyph(U'\u2B50', 32);
    EXPECT_EQ(star.Face, 1);
    EXPECT_GT(star.Width, 10);
}

TEST(FontDiscovery, FontDirFromTheEnvironmentIsSearchedFirst) {
    const fs::path dir = fs::temp_directory_path() / "hideout_font_dir_test";
    // A link left by an earlier run would make create_symlink throw.
    fs::remove_all(dir);
    fs::create_directories(dir / "nested");
    const auto system = FontLocator::Find({"DejaVuSans.ttf"}, {"/usr/share/fonts/truetype/dejavu"});
    ASSERT_TRUE(system) << "fonts-dejavu-core is not installed";
    // The link sits one level down, so finding it shows that subfolders are searched too.
    fs::create_symlink(*system, dir / "nested" / "DejaVuSans.ttf");

    setenv("HIDEOUT_FONT_DIR", dir.c_str(), 1);
    const auto dirs = FontLocator::SearchDirs();
    const auto chain = FontLocator::DefaultChain(dirs);
    // Unset before the first assertion, because a failing ASSERT leaves the test at once and the
    // variable would stay set for later tests in this process.
    unsetenv("HIDEOUT_FONT_DIR");

    ASSERT_FALSE(dirs.empty());
    EXPECT_EQ(dirs.front(), dir);
    ASSERT_EQ(chain.size(), 2u);
    EXPECT_EQ(chain[0], dir / "nested" / "DejaVuSans.ttf");
    // The folder has no Symbola file, so this one comes from a later search folder: the variable
    // adds a place to look and does not replace the others.
    EXPECT_EQ(chain[1].filename(), "Symbola_hint.ttf");
    fs::remove_all(dir);
}

TEST(FontDiscovery, NoFontAnywhereIsAClearError) {
    const fs::path empty = fs::temp_directory_path() / "hideout_no_fonts_here";
    fs::create_directories(empty);
    LogCapture log;
    EXPECT_TRUE(FontLocator::DefaultChain({empty}).empty());
    EXPECT_TRUE(log.ContainsError("HIDEOUT_FONT_DIR"));
    fs::remove_all(empty);
}

TEST(FontDiscovery, UnreadableOrBogusFilesAreLeftOut) {
    const fs::path bogus = fs::temp_directory_path() / "hideout_bogus_font.ttf";
    std::ofstream(bogus) << "not a font";
    LogCapture log;
    // With no usable first face, Load goes through the whole list at once, logs a reason for each
    // file and returns null.
    EXPECT_EQ(Font::Load({bogus, "/nonexistent/font.ttf"}), nullptr);
    EXPECT_TRUE(log.ContainsError("not a TrueType font"));
    EXPECT_TRUE(log.ContainsError("cannot open"));
    fs::remove(bogus);
}

}  // namespace
