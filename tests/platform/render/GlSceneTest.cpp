// 3D scenes drawn offscreen through the GL backend and checked pixel by pixel.
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

#include "RenderTestUtil.h"

using namespace hideout;
using namespace hideout::test;

namespace {

class GlScene : public GlTest {};

// Three different channel values, so that a swap of channels on the way to the image would be
// noticed.
constexpr Color kSky{0.2f, 0.4f, 1.f};

// The camera is level at height 1, which puts the horizon at mid-screen: the cube at the same
// height covers the centre, sky fills the top rows and ground the bottom ones. A flipped image
// would swap sky and ground.
TEST_F(GlScene, KnownSceneShowsSkyCubeAndGround) {
    Render().Settings().SkyTop = kSky;
    AddCamera(*world, {0, 1, -5});
    AddProp(*world, MeshBuilder::Cube(1), Color{1, 0, 0}, {0, 1, 0});
    AddProp(*world, MeshBuilder::Plane(50, 50), Color{0, 0.8f, 0}, {0, 0, 0});

    const Image img = Frame();
    ASSERT_EQ(img.Width(), kWidth);
    ASSERT_EQ(img.Height(), kHeight);
    EXPECT_TRUE(Reddish(img.GetPixel(kWidth / 2, kHeight / 2)));
    EXPECT_TRUE(Near(img.GetPixel(kWidth / 2, 0), ToRgba8(kSky)));
    EXPECT_TRUE(Near(img.GetPixel(5, 3), ToRgba8(kSky)));
    EXPECT_TRUE(Greenish(img.GetPixel(kWidth / 2, kHeight - 1)));
    EXPECT_TRUE(Greenish(img.GetPixel(3, kHeight - 4)));
    // The cube and the plane; the sky does not count as a drawn object.
    EXPECT_EQ(Render().Stats().DrawnObjects, 2);
}

// Where an object shows up for a given camera orientation: pins down the left-handed world
// (X right, Y up, Z forward, positive yaw clockwise from above, positive pitch down).
struct ConventionCase {
    const char* Name;
    Vector3 CameraEuler;
    Vector3 Object;
    // The screen region where the cube's centroid must land. The side regions are loose (beyond 40
    // % or 60 % of the screen), while Centre means within 2 pixels.
    enum { Left, Right, Centre, Top } Where;
};
void PrintTo(const ConventionCase& c, std::ostream* os) { *os << c.Name; }

class GlConvention : public GlTest, public ::testing::WithParamInterface<ConventionCase> {};

// Finds the cube by its colour and compares the centroid of its pixels with the expected region,
// then with the camera's own projection. The two checks together catch a renderer and a camera
// that disagree on handedness, even if one of them is right.
TEST_P(GlConvention, ObjectAppearsWhereTheLeftHandedWorldPutsIt) {
    const ConventionCase& c = GetParam();
    Camera* cam = AddCamera(*world, {0, 0, 0}, c.CameraEuler);
    AddProp(*world, MeshBuilder::Cube(1), Color{1, 0, 0}, c.Object);

    const PixelRegion red = FindPixels(Frame(), Reddish);
    // Has to stop the test here, since the centroid of an empty region means nothing.
    ASSERT_GT(red.Count, 10) << "the cube is not in view";
    const Vector2 at = red.Centroid();
    switch (c.Where) {
        case ConventionCase::Left:
            EXPECT_LT(at.x, kWidth * 0.4f);
            break;
        case ConventionCase::Right:
            EXPECT_GT(at.x, kWidth * 0.6f);
            break;
        case ConventionCase::Top:
            // Image rows count downwards, so the upper part of the screen has the small y values.
            EXPECT_LT(at.y, kHeight * 0.4f);
            break;
        case ConventionCase::Centre:
            EXPECT_NEAR(at.x, kWidth / 2.f, 2.f);
            EXPECT_NEAR(at.y, kHeight / 2.f, 2.f);
            break;
    }
    // The camera's own projection agrees with the pixels (top-left origin).
    const Vector3 screen = cam->WorldToScreenPoint(c.Object, {kWidth, kHeight});
    // The tolerance is needed because perspective shifts the centroid of the visible pixels
    // slightly from the projected centre of the cube.
    EXPECT_NEAR(screen.x, at.x, 2.5f);
    EXPECT_NEAR(screen.y, at.y, 2.5f);
    EXPECT_GT(screen.z, 0.f);
}

// A point 10 m away, 15 degrees clockwise from +Z: about (2.59, 0, 9.66). A camera at yaw 15 must
// have it in the centre; one turning the other way would see it 30 degrees off to the right.
const float kS15 = 10.f * std::sin(15.f * math::Deg2Rad), kC15 = 10.f * std::cos(15.f * math::Deg2Rad);

// Two cases need some geometry. At yaw 90 the camera looks along +X and its right is -Z, so an
// object with positive z sits on the left. For pitch 30, (0, -5, 8.66) is 10 m away and atan(5 /
// 8.66) = 30 degrees below the horizon, which puts it in the centre.
INSTANTIATE_TEST_SUITE_P(
    Cases, GlConvention,
    ::testing::Values(ConventionCase{"PlusXIsRight", {0, 0, 0}, {3, 0, 10}, ConventionCase::Right},
                      ConventionCase{"MinusXIsLeft", {0, 0, 0}, {-3, 0, 10}, ConventionCase::Left},
                      ConventionCase{"PlusYIsUp", {0, 0, 0}, {0, 3, 10}, ConventionCase::Top},
                      ConventionCase{"Yaw90LooksAlongPlusX", {0, 90, 0}, {10, 0, 0}, ConventionCase::Centre},
                      ConventionCase{"Yaw90PutsPlusZOnTheLeft", {0, 90, 0}, {10, 0, 3}, ConventionCase::Left},
                      ConventionCase{"Yaw15TurnsClockwise", {0, 15, 0}, {kS15, 0, kC15}, ConventionCase::Centre},
                      ConventionCase{"Pitch30LooksDown", {30, 0, 0}, {0, -5, 8.66f}, ConventionCase::Centre}),
    [](const auto& info) { return std::string(info.param.Name); });

// Turning the quad by 180 degrees shows its back; a negative ScaleX reverses its winding on screen
// without turning it. Drawn is the outcome expected from the combination.
struct CullCase {
    const char* Name;
    float Yaw;
    float ScaleX;
    bool DoubleSided;
    bool Drawn;
};
void PrintTo(const CullCase& c, std::ostream* os) { *os << c.Name; }

class GlCulling : public GlTest, public ::testing::WithParamInterface<CullCase> {};

// Nothing but the quad stands in front of the camera, so the centre pixel is red when it is drawn
// and sky-coloured when it is culled.
TEST_P(GlCulling, FrontFacesDrawnBackFacesCulled) {
    const CullCase& c = GetParam();
    Render().Settings().SkyTop = kSky;
    AddCamera(*world, {0, 0, 0});
    // An unrotated quad faces -Z, towards the camera at the origin that looks along +Z, so yaw 0
    // shows the front.
    MeshRenderer* quad = AddProp(*world, MeshBuilder::Quad(2, 2), Color{1, 0, 0}, {0, 0, 3});
    quad->GetTransform().SetEulerAngles({0, c.Yaw, 0});
    quad->GetTransform().SetLocalScale({c.ScaleX, 1, 1});
    quad->GetMaterial().DoubleSided = c.DoubleSided;

    const Rgba8 centre = Frame().GetPixel(kWidth / 2, kHeight / 2);
    if (c.Drawn)
        EXPECT_TRUE(Reddish(centre));
    else
        EXPECT_TRUE(Near(centre, ToRgba8(kSky)));
}

// The mirrored cases expect the same as their unmirrored twins. That holds only if the renderer
// allows for the reversed winding of a negative scale; culling by raw winding would swap the two
// results.
INSTANTIATE_TEST_SUITE_P(Cases, GlCulling,
                         ::testing::Values(CullCase{"FacingTheCamera", 0, 1, false, true},
                                           CullCase{"TurnedAway", 180, 1, false, false},
                                           CullCase{"TurnedAwayDoubleSided", 180, 1, true, true},
                                           CullCase{"MirroredFacingTheCamera", 0, -1, false, true},
                                           CullCase{"MirroredTurnedAway", 180, -1, false, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Renders the same scene twice, without and with fog. The first frame shows that a density alone
// changes nothing while FogEnabled is off.
TEST_F(GlScene, FogPullsFarObjectsTowardsTheFogColourButNotTheSky) {
    RenderSettings& s = Render().Settings();
    s.SkyTop = kSky;
    s.FogColor = Color{1, 0.5f, 0};
    s.FogDensity = 0.03f;
    AddCamera(*world, {0, 0, 0});
    AddProp(*world, MeshBuilder::Cube(4), Color::White(), {0, 0, 40});  // front face 38 m away

    EXPECT_TRUE(Near(Frame().GetPixel(kWidth / 2, kHeight / 2), {255, 255, 255, 255}));
    // `s` refers to the live settings, so the switch takes effect in the next frame.
    s.FogEnabled = true;
    const Image fogged = Frame();
    // Exponential fog: exp(-1.14) is about 0.32. The result is surface * v + fog * (1 - v); for
    // white and this fog colour red stays 1, green becomes 0.5 + 0.5v = 0.66 and blue v = 0.32,
    // about (255, 168, 82).
    const float v = std::exp(-0.03f * 38.f);  // what is left of the surface colour
    EXPECT_TRUE(Near(fogged.GetPixel(kWidth / 2, kHeight / 2), ToRgba8(Color{1, 0.5f + 0.5f * v, v}), 3));
    // The sky keeps its plain colour: fog depends on the distance to a surface and must not tint
    // the background.
    EXPECT_TRUE(Near(fogged.GetPixel(kWidth / 2, 0), ToRgba8(kSky)));
}

struct BlendCase {
    const char* Name;
    bool OpaqueBehind;
    // Half red plus half of what is behind it: blue background gives (128, 0, 128), the green cube
    // (128, 128, 0).
    Rgba8 Expected;
};
void PrintTo(const BlendCase& c, std::ostream* os) { *os << c.Name; }

class GlBlending : public GlTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(GlBlending, HalfAlphaMixesWithWhatIsBehind) {
    const BlendCase& c = GetParam();
    Camera* cam = AddCamera(*world, {0, 0, 0});
    // The background comes from the camera here, not from the sky settings.
    cam->ClearMode = CameraClear::SolidColor;
    cam->BackgroundColor = Color{0, 0, 1};
    // Added before the opaque one on purpose: the queue must still draw it last.
    AddProp(*world, MeshBuilder::Quad(2, 2), Color{1, 0, 0, 0.5f}, {0, 0, 3});
    // Drawn in the order added, the cube would either overwrite the quad or be hidden by its
    // depth, and neither gives the half green, half red that the case expects.
    if (c.OpaqueBehind) AddProp(*world, MeshBuilder::Cube(3), Color{0, 1, 0}, {0, 0, 8});
    EXPECT_TRUE(Near(Frame().GetPixel(kWidth / 2, kHeight / 2), c.Expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, GlBlending,
                         ::testing::Values(BlendCase{"OverTheBackground", false, {128, 0, 128, 255}},
                                           BlendCase{"OverAnOpaqueObject", true, {128, 128, 0, 255}}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct LightCase {
    const char* Name;
    bool HasLight;
    Vector3 LightEuler;
    // Example for 60 degrees: lambert is cos(60) = 0.5, so 0.2 + 0.1 + 0.25 = 0.55. A light from
    // behind the face has a negative cosine, which must be clamped to 0 and leave 0.3, the same as
    // with no light.
    float Expected;  // ambient 0.2 + hemisphere 0.1 (side face) + 0.5 * lambert
};
void PrintTo(const LightCase& c, std::ostream* os) { *os << c.Name; }

class GlLighting : public GlTest, public ::testing::WithParamInterface<LightCase> {};

TEST_P(GlLighting, LambertPlusAmbientPlusHemisphere) {
    const LightCase& c = GetParam();
    RenderSettings& s = Render().Settings();
    s.AmbientColor = Color{0.2f, 0.2f, 0.2f};
    // The hemisphere term blends ground to sky by how far the normal points up. The visible face
    // has a horizontal normal and gets the halfway value, (0.2 + 0) / 2 = 0.1.
    s.HemisphereSky = Color{0.2f, 0.2f, 0.2f};
    s.HemisphereGround = Color{0, 0, 0};
    AddCamera(*world, {0, 0, 0});
    AddProp(*world, MeshBuilder::Cube(1), Color::White(), {0, 0, 3}, /*lit=*/true);  // shows its -Z face
    if (c.HasLight) {
        GameObject* sun = world->CreateGameObject("sun");
        // With zero angles the light shines along +Z, straight onto the cube's -Z face; a pitch of
        // 60 tilts it downwards.
        sun->transform.SetEulerAngles(c.LightEuler);
        sun->AddComponent<Light>(Color::White(), 0.5f);
    }
    EXPECT_TRUE(Near(Frame().GetPixel(kWidth / 2, kHeight / 2), ToRgba8(Color{c.Expected, c.Expected, c.Expected})));
}

INSTANTIATE_TEST_SUITE_P(Cases, GlLighting,
                         ::testing::Values(LightCase{"LightAlongTheView", true, {0, 0, 0}, 0.8f},
                                           LightCase{"LightFromBehindTheFace", true, {0, 180, 0}, 0.3f},
                                           LightCase{"LightAt60Degrees", true, {60, 0, 0}, 0.55f},
                                           LightCase{"NoLight", false, {0, 0, 0}, 0.3f}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Expected colours of the first row, the row just above the middle and the last row.
struct SkyCase {
    const char* Name;
    SkyMode Mode;
    Rgba8 Top, Middle, Bottom;
};
void PrintTo(const SkyCase& c, std::ostream* os) { *os << c.Name; }

class GlSky : public GlTest, public ::testing::WithParamInterface<SkyCase> {};

// Each stop has a colour channel of its own, so the expected values show which stops a mode uses:
// the solid sky just SkyTop, the two-colour gradient no green from SkyHorizon, the three-colour
// one the horizon at mid-height.
TEST_P(GlSky, GradientRunsFromTopToBottom) {
    const SkyCase& c = GetParam();
    RenderSettings& s = Render().Settings();
    s.Sky = c.Mode;
    s.SkyTop = Color{1, 0, 0};
    s.SkyHorizon = Color{0, 1, 0};
    s.SkyBottom = Color{0, 0, 1};
    s.HorizonHeight = 0.5f;
    const Image img = Frame();  // no camera: the sky alone
    EXPECT_TRUE(Near(img.GetPixel(10, 0), c.Top, 6));
    // This row lies slightly above the middle, so the upper colour has a small lead: 129 red to
    // 126 blue with two colours, and a trace of red (2) next to the horizon green with three.
    EXPECT_TRUE(Near(img.GetPixel(10, kHeight / 2 - 1), c.Middle, 6));
    EXPECT_TRUE(Near(img.GetPixel(10, kHeight - 1), c.Bottom, 6));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GlSky,
    ::testing::Values(
        SkyCase{"Solid", SkyMode::SolidColor, {255, 0, 0, 255}, {255, 0, 0, 255}, {255, 0, 0, 255}},
        SkyCase{"TwoColours", SkyMode::TwoColorGradient, {255, 0, 0, 255}, {129, 0, 126, 255}, {0, 0, 255, 255}},
        SkyCase{"ThreeColours", SkyMode::ThreeColorGradient, {255, 0, 0, 255}, {2, 253, 0, 255}, {0, 0, 255, 255}}),
    [](const auto& info) { return std::string(info.param.Name); });

// Ten props with two meshes have to end up in two draw calls while keeping their own place and
// colour. Spheres and cubes are created alternately, so the batches do not simply follow from the
// creation order.
TEST_F(GlScene, InstancedBatchesKeepEachPropsTransformAndColour) {
    Camera* cam = AddCamera(*world, {0, 0, 0});
    auto cube = MeshBuilder::Cube(1);
    auto sphere = MeshBuilder::Sphere(0.6f, 12, 8);
    auto shared = Material::Create(Color::White(), false);
    const Color colours[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {0, 1, 1}};
    std::vector<std::pair<Vector3, Color>> expected;
    for (int i = 0; i < 5; ++i)
        for (int row = 0; row < 2; ++row) {
            GameObject* go = world->CreateGameObject("prop");
            // Five columns at x = -4, -2, 0, 2, 4 and two rows at y = -1.5 and 1.5, spaced so that
            // the props do not overlap on screen.
            const Vector3 p{-4.f + 2.f * static_cast<float>(i), row ? 1.5f : -1.5f, 12};
            go->transform.SetPosition(p);
            auto* r = go->AddComponent<MeshRenderer>(row ? cube : sphere, shared);
            // Shifting the colour by one for the second row makes both neighbours and column
            // partners differ, so instance data that went to the wrong prop shows up as a wrong
            // colour.
            const Color c = colours[(i + row) % 5];
            r->GetMaterial().BaseColor = c;  // own copies, same state: still one batch a mesh
            expected.emplace_back(p, c);
        }
    const Image img = Frame();
    EXPECT_EQ(Render().Stats().DrawCalls, 2);
    EXPECT_EQ(Render().Stats().DrawnObjects, 10);
    for (const auto& [p, c] : expected) {
        // The camera's projection uses the same top-left origin as the image, so its result can
        // serve directly as a pixel position.
        const Vector3 at = cam->WorldToScreenPoint(p, {kWidth, kHeight});
        EXPECT_TRUE(Near(img.GetPixel(static_cast<int>(at.x), static_cast<int>(at.y)), ToRgba8(c)))
            << "prop at " << p.x << "," << p.y;
    }
}

// Compares upload counts between frames: an unchanged mesh must cost nothing, and a changed one
// exactly one more upload.
TEST_F(GlScene, MeshIsUploadedOnceAndAgainAfterAChange) {
    AddCamera(*world, {0, 0, 0});
    auto quad = MeshBuilder::Quad(2, 2);
    AddProp(*world, quad, Color::White(), {0, 0, 3});
    // The downcast is valid because this fixture runs on the GL backend. It is a reference to the
    // live cache, so later calls to Uploads() see the current count.
    const auto& cache = static_cast<const GlRenderer&>(Render().Renderer()).Resources();

    EXPECT_TRUE(Near(Frame().GetPixel(kWidth / 2, kHeight / 2), {255, 255, 255, 255}));
    // Taken after the first frame, so whatever that frame had to upload is already in the
    // baseline.
    const int64_t uploads = cache.Uploads();
    Frame();
    EXPECT_EQ(cache.Uploads(), uploads);

    // `quad` is the very mesh the prop draws. The change is to its vertex colours, which multiply
    // the white material and turn it red.
    quad->SetColor(Color{1, 0, 0});
    EXPECT_TRUE(Near(Frame().GetPixel(kWidth / 2, kHeight / 2), {255, 0, 0, 255}));
    EXPECT_EQ(cache.Uploads(), uploads + 1);
}

}  // namespace
