// Labels: wrapping, nine-way alignment, truncation, outline and shadow, fallback symbols.
#include <gtest/gtest.h>

#include <ostream>

#include "UiFixture.h"
#include "platform/render/Font.h"
#include "platform/ui/UIPreferences.h"
#include "platform/ui/UIText.h"

using namespace hideout;
using namespace hideout::test;

namespace {

// Bounding box of every glyph quad, in UI coordinates (bottom-left origin).
UIRect Ink(const Canvas2D& c, float screenHeight) {
    const auto& v = c.Vertices();
    if (v.empty()) return {};
    // The corners start inverted, far beyond any screen coordinate, so the first vertex replaces
    // both. That is why an empty canvas returns earlier: it would otherwise yield this inverted
    // box.
    Vector2 mn{1e9f}, mx{-1e9f};
    for (const Vertex2D& p : v) {
        // Vertex Y counts down from the top of the screen, so it is flipped here: on the 800-high
        // screen a vertex at 500 becomes 300, the top edge of the label's box.
        mn = glm::min(mn, Vector2{p.X, screenHeight - p.Y});
        mx = glm::max(mx, Vector2{p.X, screenHeight - p.Y});
    }
    return UIRect::FromMinMax(mn, mx);
}

// Gives each test a fresh label of 200 by 200 at (100, 100), so its box runs from 100 to 300 on
// both axes. The numbers in the tests below depend on this.
class TextScene : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the
        // default font and the label without checking them again.
        ASSERT_NE(UIText::DefaultFont(), nullptr) << "no font: install fonts-dejavu-core and fonts-symbola";
        label = Box("Label", canvas, {100, 100, 200, 200})->GetGameObject().AddComponent<UIText>();
        label->FontSize = 20;
    }
    UIText* label = nullptr;
};

TEST_F(TextScene, LongTextWrapsAtSpacesWithinTheWidth) {
    label->Text = "The quick brown fox jumps over the lazy dog again and again";
    const UIRect ink = Ink(Drawn(), kHeight);
    EXPECT_GE(label->LineCount(), 3);
    for (const std::string& line : label->Lines()) {
        EXPECT_LE(UIText::DefaultFont()->MeasureText(line, 20).x, 200.f) << line;
        // front() and back() are defined only for a non-empty string, so the wrap must not produce
        // an empty line from this text.
        EXPECT_NE(line.front(), ' ');
        EXPECT_NE(line.back(), ' ');
    }
    // The box spans 100 to 300; one unit of slack on each side allows for glyph edges.
    EXPECT_GE(ink.X, 99.f);
    EXPECT_LE(ink.XMax(), 301.f);
    label->Wrap = false;
    // Drawn for its effect only: the count below has to describe the text as drawn after Wrap was
    // switched off.
    Drawn();
    EXPECT_EQ(label->LineCount(), 1);
}

TEST_F(TextScene, AWordLongerThanTheWidthBreaksBetweenLetters) {
    label->Text = "Supercalifragilisticexpialidocious";
    label->GetComponent<RectTransform>()->SizeDelta = {80, 200};
    Drawn();
    EXPECT_GE(label->LineCount(), 3);
    // Joining the lines must give back the source exactly, so a break inside a word neither loses
    // a letter nor adds a hyphen.
    std::string joined;
    for (const auto& l : label->Lines()) joined += l;
    EXPECT_EQ(joined, label->Text);
}

struct AlignCase {
    const char* Name;
    TextAnchor Anchor;
    float X, Y;  // where the ink sits: 0 at the left / bottom of the box, 0.5 centred, 1 right / top
};
// gtest finds this by argument-dependent lookup, so it must stay in the same namespace as
// AlignCase; failures then print the case's name instead of raw bytes.
void PrintTo(const AlignCase& c, std::ostream* os) { *os << c.Name; }

class TextAlign : public TextScene, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlign, InkSitsWhereTheAlignmentSays) {
    const AlignCase& c = GetParam();
    label->Text = "Hide";
    label->Alignment = c.Anchor;
    const UIRect ink = Ink(Drawn(), kHeight);
    ASSERT_FALSE(ink.Empty());
    // The space left over is what alignment distributes. Ink 40 wide leaves 160, so a centred case
    // (0.5) expects it 80 from the box's left edge.
    const float freeX = 200.f - ink.Width, freeY = 200.f - ink.Height;
    // Glyph boxes sit inside the line box (ascent above, descent below): allow a few pixels.
    EXPECT_NEAR(ink.X - 100.f, c.X * freeX, 4.f);
    EXPECT_NEAR(ink.Y - 100.f, c.Y * freeY, 7.f);
}

// Y counts from the bottom, so the upper anchors have 1 and the lower ones 0. The last argument
// turns Name into the test's suffix, which must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, TextAlign,
                         ::testing::Values(AlignCase{"UpperLeft", TextAnchor::UpperLeft, 0, 1},
                                           AlignCase{"UpperCenter", TextAnchor::UpperCenter, 0.5f, 1},
                                           AlignCase{"UpperRight", TextAnchor::UpperRight, 1, 1},
                                           AlignCase{"MiddleLeft", TextAnchor::MiddleLeft, 0, 0.5f},
                                           AlignCase{"MiddleCenter", TextAnchor::MiddleCenter, 0.5f, 0.5f},
                                           AlignCase{"MiddleRight", TextAnchor::MiddleRight, 1, 0.5f},
                                           AlignCase{"LowerLeft", TextAnchor::LowerLeft, 0, 0},
                                           AlignCase{"LowerCenter", TextAnchor::LowerCenter, 0.5f, 0},
                                           AlignCase{"LowerRight", TextAnchor::LowerRight, 1, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TextScene, TruncateDropsTheLinesThatDoNotFitButKeepsTheFirst) {
    label->Text = "one\ntwo\nthree\nfour";
    label->Alignment = TextAnchor::UpperLeft;
    label->Truncate = true;
    const float line = UIText::DefaultFont()->LineHeight(20);
    // Room for two and a half lines: with a line height of 24 the box is 60, so lines ending at 24
    // and 48 fit and the third, ending at 72, does not.
    label->GetComponent<RectTransform>()->SizeDelta = {200, line * 2.5f};
    const UIRect two = Ink(Drawn(), kHeight);
    label->GetComponent<RectTransform>()->SizeDelta = {200, 5};
    const UIRect one = Ink(Drawn(), kHeight);
    label->Truncate = false;
    // The box is still 5 high, so all four lines can only appear by running out of it.
    const UIRect all = Ink(Drawn(), kHeight);
    // Every line adds one line height to the ink (no descenders here).
    EXPECT_NEAR(two.Height - one.Height, line, 3.f);
    EXPECT_NEAR(all.Height - one.Height, 3 * line, 3.f);
    EXPECT_GT(one.Height, 5.f);  // the first line shows although it does not fit
}

TEST_F(TextScene, OutlineAndShadowDrawTheTextAgainBehindIt) {
    label->Text = "Win";
    // The plain count is the baseline, so the checks below do not depend on how many quads the
    // word itself needs.
    const int plain = Drawn().QuadCount();
    label->Shadow = true;
    EXPECT_EQ(Drawn().QuadCount(), plain * 2);
    label->Shadow = false;
    label->Outline = true;
    // Eight extra copies plus the text itself. The shadow is switched off first so that its copy
    // does not enter the count.
    EXPECT_EQ(Drawn().QuadCount(), plain * 9);
}

TEST_F(TextScene, StarAndAlarmClockComeFromTheSymbolFont) {
    Font& font = *UIText::DefaultFont();
    // Checked apart from the drawing, so a missing font is reported by code point and not just as
    // a wrong quad count.
    for (char32_t cp : {U'\u2B50', U'\u23F0'}) {
        EXPECT_GE(font.FaceFor(cp), 0) << "U+" << std::hex << static_cast<uint32_t>(cp) << " has no glyph";
    }
    label->Text = "\u2b50 3 \u23f0 01:15";
    // The star, the 3, the clock and the five characters of 01:15 make eight.
    EXPECT_EQ(Drawn().QuadCount(), 8);  // every glyph but the spaces
}

}  // namespace

// The player's text size: a text grows by it as far as its box allows, never below its own size.
struct ScaleCase {
    const char* Name;
    float TextScale;
    // Replaces only the label's size; its corner stays at (100, 100).
    Vector2 Box;
    const char* Text;
    bool Wrap;
    // A range, because a size limited by the box depends on the font's measurements. Where the box
    // is no limit the range is narrow, such as 29.5 to 30 for 20 * 1.5.
    float MinShown, MaxShown;  // the size drawn, in canvas units
    // The rows are filled by position, so a row that sets Reflow has to spell out Overflow before
    // it.
    bool Overflow = false;
    bool Reflow = false;
};
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.Name; }

class TextSize : public TextScene, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(TextSize, GrowsAsFarAsTheBoxAllowsAndNeverShrinksBelowItsOwnSize) {
    const ScaleCase& c = GetParam();
    UIPreferences::Of(*world).SetTextScale(c.TextScale);
    label->Text = c.Text;
    label->Wrap = c.Wrap;
    label->Reflow = c.Reflow;
    label->GetComponent<RectTransform>()->SizeDelta = c.Box;
    Drawn();
    EXPECT_GE(label->ShownFontSize(), c.MinShown);
    EXPECT_LE(label->ShownFontSize(), c.MaxShown);
    const float px = label->ShownFontSize();
    const float line = UIText::DefaultFont()->LineHeight(px);
    // The fit is promised only for text that grew. Text left at its own size of 20 may overflow,
    // as in ABoxTooSmallKeepsTheOwnSize, so it skips these checks.
    if (c.TextScale > 1 && label->ShownFontSize() > 20.5f) {
        // What was grown fits: no line past the sides, every line inside the height.
        for (const std::string& l : label->Lines())
            EXPECT_LE(UIText::DefaultFont()->MeasureText(l, px).x, c.Box.x + 0.5f);
        EXPECT_LE(line * static_cast<float>(label->LineCount()), c.Box.y + 0.5f);
    }
    EXPECT_EQ(label->Overflows(), c.Overflow);
}

// The two "Two words" rows share a box and differ in Reflow: without it growth stops while the
// text is on one line, with it the text takes further lines and reaches the full 30.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextSize,
    ::testing::Values(
        ScaleCase{"Unscaled", 1.f, {200, 200}, "Spin", false, 20, 20},
        ScaleCase{"RoomyBoxTakesTheWholeScale", 1.5f, {300, 100}, "Spin", false, 29.5f, 30},
        ScaleCase{"QuarterMore", 1.25f, {300, 100}, "Spin", false, 24.5f, 25},
        ScaleCase{"NarrowBoxStopsTheGrowthAtItsWidth", 1.5f, {90, 100}, "Free Spin", false, 20, 29},
        ScaleCase{"LowBoxStopsTheGrowthAtItsHeight", 1.5f, {300, 26}, "Spin", false, 20, 29},
        ScaleCase{
            "WrappedLinesStayInsideTheHeight", 1.5f, {200, 70}, "A few words that wrap onto lines", true, 21, 29.5f},
        ScaleCase{"AOneLineLabelStaysOnOneLine", 1.5f, {110, 100}, "Two words", true, 20, 24},
        ScaleCase{"AParagraphMayTakeMoreLines", 1.5f, {110, 100}, "Two words", true, 29.5f, 30, false, true},
        ScaleCase{"ABoxTooSmallKeepsTheOwnSize", 1.5f, {30, 100}, "Spin", false, 20, 20, true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TextScene, AnOverflowAtItsOwnSizeIsReported) {
    label->Wrap = false;
    label->Text = "far too long for this box";
    label->GetComponent<RectTransform>()->SizeDelta = {60, 40};
    Drawn();
    EXPECT_TRUE(label->Overflows());
    // Only the width changes, so the flag has to be worked out anew and must not stick from the
    // earlier draw.
    label->GetComponent<RectTransform>()->SizeDelta = {600, 40};
    Drawn();
    EXPECT_FALSE(label->Overflows());
}
