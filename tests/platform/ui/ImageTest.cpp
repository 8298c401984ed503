// Images as quads: fills (horizontal, vertical, radial), nine-slice, preserved aspect, clipping
// by masks, and alpha multiplied down canvas groups.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/SpriteAtlas.h"

using namespace hideout;
using namespace hideout::test;

namespace {

// Quads of a drawn canvas in UI coordinates (bottom-left origin), with their texture coordinates.
struct Quad {
    UIRect R;
    Rect UV;
    uint8_t Alpha;
};
// Vertices 0 and 2 of a group of four are taken as opposite corners, top-left and bottom-right on
// a canvas whose y grows downwards, so this suits upright quads only. The lower edge in UI
// coordinates is therefore the screen height minus the y of vertex 2. Alpha is read from the first
// vertex alone, which is enough where a quad has one colour.
std::vector<Quad> Quads(const Canvas2D& c, float screenHeight) {
    std::vector<Quad> out;
    const auto& v = c.Vertices();
    // The sum stays on the left because the size is unsigned: on an empty canvas, size minus 3
    // would wrap to a huge number instead of ending the loop.
    for (size_t i = 0; i + 3 < v.size(); i += 4)
        out.push_back({{v[i].X, screenHeight - v[i + 2].Y, v[i + 2].X - v[i].X, v[i + 2].Y - v[i].Y},
                       {v[i].U, v[i].V, v[i + 2].U - v[i].U, v[i + 2].V - v[i].V},
                       v[i].A});
    return out;
}
struct FillCase {
    const char* Name;
    FillMethod Method;
    FillOrigin Origin;
    bool Clockwise;
    float Amount;
    UIRect Inside;  // where every drawn quad must lie (the 200 x 200 image is at 100, 100)
};
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.Name; }

class ImageFill : public UiFixture, public ::testing::WithParamInterface<FillCase> {};

// Two measures work together: the triangle area gives the share that is drawn, and the box gives
// where it lies. Neither is enough alone, since a quarter taken from the wrong side has the right
// area.
TEST_P(ImageFill, DrawsThatShareOfTheImageFromItsOrigin) {
    const FillCase& c = GetParam();
    UIImage* img = Image("Fill", canvas, {100, 100, 200, 200});
    img->Type = ImageType::Filled;
    img->Method = c.Method;
    img->Origin = c.Origin;
    img->Clockwise = c.Clockwise;
    img->SetFillAmount(c.Amount);
    // The canvas is drawn after every property is set, as the result is a snapshot of the image at
    // that moment.
    const Canvas2D drawn = Drawn();
    // Radial fills are true wedges: on a square, shares of whole eighths are exact areas.
    EXPECT_NEAR(TriangleArea(drawn) / (200.f * 200.f), c.Amount, 1e-4f);
    for (const Vertex2D& v : drawn.Vertices()) {
        // Vertices count y from the top of the screen and the expected box counts it from the
        // bottom, so y is flipped before comparing.
        const Vector2 p{v.X, static_cast<float>(kHeight) - v.Y};
        EXPECT_GE(p.x, c.Inside.X - 0.01f);
        EXPECT_GE(p.y, c.Inside.Y - 0.01f);
        EXPECT_LE(p.x, c.Inside.XMax() + 0.01f);
        EXPECT_LE(p.y, c.Inside.YMax() + 0.01f);
    }
}

// The image's centre is (200, 200). An eighth clockwise from the right is the triangle (200, 200),
// (300, 200), (300, 100): 5000 of 40000 square pixels, or 0.125, inside the lower right quarter. A
// half anticlockwise from the bottom passes the right side, so its box starts at x = 200. Shares
// above a half here need the whole image as their box, leaving the area as the tighter check. The
// empty case has a zero box at the origin, which even flat triangles at the image would fail.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageFill,
    ::testing::Values(
        FillCase{"HorizontalFromTheLeft", FillMethod::Horizontal, FillOrigin::Left, true, 0.25f, {100, 100, 50, 200}},
        FillCase{"HorizontalFromTheRight", FillMethod::Horizontal, FillOrigin::Right, true, 0.5f, {200, 100, 100, 200}},
        FillCase{"VerticalFromTheBottom", FillMethod::Vertical, FillOrigin::Bottom, true, 0.3f, {100, 100, 200, 60}},
        FillCase{"VerticalFromTheTop", FillMethod::Vertical, FillOrigin::Top, true, 0.3f, {100, 240, 200, 60}},
        FillCase{"RadialQuarterClockwiseFromTheTop",
                 FillMethod::Radial360,
                 FillOrigin::Top,
                 true,
                 0.25f,
                 {200, 200, 100, 100}},
        FillCase{"RadialHalfAnticlockwiseFromTheBottom",
                 FillMethod::Radial360,
                 FillOrigin::Bottom,
                 false,
                 0.5f,
                 {200, 100, 100, 200}},
        FillCase{"RadialThreeQuartersFromTheLeft",
                 FillMethod::Radial360,
                 FillOrigin::Left,
                 true,
                 0.75f,
                 {100, 100, 200, 200}},
        FillCase{"RadialEighthClockwiseFromTheRight",
                 FillMethod::Radial360,
                 FillOrigin::Right,
                 true,
                 0.125f,
                 {200, 100, 100, 100}},
        FillCase{"RadialFiveEighthsAnticlockwiseFromTheTop",
                 FillMethod::Radial360,
                 FillOrigin::Top,
                 false,
                 0.625f,
                 {100, 100, 200, 200}},
        FillCase{"RadialEmpty", FillMethod::Radial360, FillOrigin::Top, true, 0.f, {0, 0, 0, 0}},
        FillCase{"RadialFull", FillMethod::Radial360, FillOrigin::Top, true, 1.f, {100, 100, 200, 200}}),
    [](const auto& info) { return std::string(info.param.Name); });

// Quad 0 is the bottom-left corner and quad 4 the middle of the three by three grid. With 32-pixel
// borders on both sides the middle is 300 - 64 = 236 wide and 200 - 64 = 136 high.
TEST_F(UiFixture, NineSliceKeepsTheCornersAndShrinksThemInASmallRectangle) {
    UIImage* img = Image("Panel", canvas, {0, 0, 300, 200});
    img->SetSprite("panel");  // 96 x 96 with 32-pixel borders
    img->Type = ImageType::Sliced;
    auto qs = Quads(Drawn(), kHeight);
    ASSERT_EQ(qs.size(), 9u);
    EXPECT_EQ(qs[0].R, (UIRect{0, 0, 32, 32}));      // bottom-left corner at its own size
    EXPECT_EQ(qs[4].R, (UIRect{32, 32, 236, 136}));  // the middle stretches
    // Texture coordinates are fractions of the whole texture, so multiplying by its height gives
    // texels. The corner must sample 32 of them, the same as its drawn size, or the border would
    // look stretched.
    EXPECT_NEAR(qs[0].UV.Height * static_cast<float>(img->GetSprite()->Tex->Height()), 32.f, 0.01f);

    // The two side borders need 64 pixels but only 40 are there, so both shrink by 40 / 64 to 20.
    // The middle column then has no width and yields no quads, leaving two columns of three rows.
    img->GetComponent<RectTransform>()->SizeDelta = {40, 200};
    qs = Quads(Drawn(), kHeight);
    ASSERT_EQ(qs.size(), 6u);  // no middle column left
    EXPECT_FLOAT_EQ(qs[0].R.Width, 20.f);
}

// The sprite is drawn as a square, so height limits it to 100 x 100 in the 200 x 100 rectangle.
// The pivot decides how the spare 100 pixels of width are shared out: 0 puts all of them on the
// right, 0.5 puts 50 on each side.
TEST_F(UiFixture, PreserveAspectFitsTheSpriteAtThePivot) {
    UIImage* img = Image("Icon", canvas, {0, 0, 200, 100});
    img->SetSprite("coin");
    img->PreserveAspect = true;
    auto qs = Quads(Drawn(), kHeight);
    ASSERT_EQ(qs.size(), 1u);
    EXPECT_EQ(qs[0].R, (UIRect{0, 0, 100, 100}));  // pivot at the left
    img->GetComponent<RectTransform>()->Pivot = {0.5f, 0.5f};
    // The position moves along with the pivot so that the rectangle itself stays at (0, 0, 200,
    // 100); the shift of the quad to x = 50 then comes from the aspect fit alone.
    img->GetComponent<RectTransform>()->AnchoredPosition = {100, 50};
    qs = Quads(Drawn(), kHeight);
    EXPECT_EQ(qs[0].R, (UIRect{50, 0, 100, 100}));
}

TEST_F(UiFixture, MasksCutQuadsAndTheirTextureCoordinates) {
    auto* mask = Box("Mask", canvas, {0, 0, 100, 100});
    mask->GetGameObject().AddComponent<RectMask>();
    UIImage* img = Image("Wide", &mask->GetGameObject(), {50, 0, 100, 100});
    img->SetSprite("white");
    Image("Outside", &mask->GetGameObject(), {200, 0, 50, 50});
    const auto qs = Quads(Drawn(), kHeight);
    // One quad for two images: the child entirely outside the mask is left out, not drawn with
    // zero size.
    ASSERT_EQ(qs.size(), 1u);
    EXPECT_EQ(qs[0].R, (UIRect{50, 0, 50, 100}));
    // The visible left half must show the left half of the sprite. If only the corners were cut,
    // the full sprite would be squeezed into 50 pixels.
    EXPECT_NEAR(qs[0].UV.Width, img->GetSprite()->UV.Width * 0.5f, 1e-5f);
}

TEST_F(UiFixture, GroupAlphaMultipliesDownTheTree) {
    auto* outer = Box("Outer", canvas, {0, 0, 100, 100});
    outer->GetGameObject().AddComponent<CanvasGroup>()->Alpha = 0.5f;
    auto* inner = Box("Inner", &outer->GetGameObject(), {0, 0, 100, 100});
    auto* innerGroup = inner->GetGameObject().AddComponent<CanvasGroup>();
    innerGroup->Alpha = 0.5f;
    Image("Leaf", &inner->GetGameObject(), {0, 0, 10, 10}, Color{1, 1, 1, 0.8f});
    auto qs = Quads(Drawn(), kHeight);
    ASSERT_EQ(qs.size(), 1u);
    EXPECT_EQ(qs[0].Alpha, 51);  // 0.8 x 0.5 x 0.5 of 255
    // Cuts off the outer group's 0.5 but keeps the group's own factor: 0.8 x 0.5 of 255 is 102.
    innerGroup->IgnoreParentGroups = true;
    EXPECT_EQ(Quads(Drawn(), kHeight)[0].Alpha, 102);
    // A fully transparent element gives no quads at all, so an empty canvas is expected and not
    // quads with alpha 0.
    innerGroup->Alpha = 0;
    EXPECT_TRUE(Quads(Drawn(), kHeight).empty());
}

}  // namespace
