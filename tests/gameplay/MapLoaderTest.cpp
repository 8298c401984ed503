// Maps from assets/maps: what the test map builds (objects, colliders, navigation, points, look),
// the format's example, scenes, and errors that name the file and the field.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "GameplayFixture.h"
#include "gameplay/common/MapReader.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/GameLayers.h"
#include "platform/physics/Physics.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"

namespace hideout::test {
namespace {

using SandboxMap = SandboxFixture;

// Loads JSON maps and checks the outcome at three depths: a whole built world, the loader's own
// calls, and the reader's errors on bare text. SandboxMap tests find the map already loaded by
// SetUp and look at it through root, map and nav. MapFiles tests start with an empty world and
// load or build a map themselves, while MapReading tests only call MapReader::Parse and need no
// world. Expected counts, places and names come from the map files, so a change to a map must be
// carried over here. A LogCapture has to exist before the call whose errors it is asked about.
TEST_F(SandboxMap, BuildsAnObjectPerEntryWithItsColliderOnItsLayer) {
    const MapDescription& m = map->Description();
    EXPECT_EQ(m.Name, "Sandbox");
    // Links and points are left out of the sum: they get no child object of their own, so a loader
    // that made one for either would fail here.
    EXPECT_EQ(root->transform.ChildCount(), static_cast<int>(m.Floors.size() + m.Ramps.size() + m.Walls.size() +
                                                             m.Boxes.size() + m.Cylinders.size() + m.Lights.size()));
    int walls = 0, pillars = 0, withoutCollider = 0;
    for (Transform* child : root->transform.Children()) {
        GameObject& go = child->GetGameObject();
        // rfind with start 0 can match only at the beginning, so this tests a name prefix without
        // searching the rest of the string.
        if (go.Name().rfind("Outer", 0) == 0 || go.Name().rfind("House", 0) == 0 || go.Name().rfind("Middle", 0) == 0) {
            ++walls;
            EXPECT_EQ(go.Layer(), GameLayers::MapCollider) << go.Name();
            EXPECT_NE(go.GetComponent<BoxCollider>(), nullptr) << go.Name();
        }
        if (go.Name().rfind("Pillar", 0) == 0) {
            ++pillars;
            EXPECT_NE(go.GetComponent<CapsuleCollider>(), nullptr);
        }
        // Asking for the base Collider covers boxes and capsules alike. Lights are excluded
        // because they have no shape, which leaves the drawn objects without collision.
        if (!go.GetComponent<Collider>() && !go.GetComponent<Light>()) ++withoutCollider;
    }
    EXPECT_EQ(walls, 9);
    EXPECT_EQ(pillars, 3);
    EXPECT_EQ(withoutCollider, 3) << "the two room floors and the pond";

    // A ray from the yard towards the house front meets the wall's face.
    Physics& physics = Physics::Of(world);
    // The map was loaded in SetUp and no frame has been stepped since, so the transforms are
    // handed to physics by hand before the rays are cast.
    physics.SyncTransforms();
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({-4, 1, -6}, math::Forward, 20.f, LayerMask::Bit(GameLayers::MapCollider), hit));
    // The wall's line is at z = 3 and its near face 0.15 before it, at 2.85, so the ray from z =
    // -6 travels 8.85 of its 20.
    EXPECT_NEAR(hit.Point.z, 3.f - 0.15f, 1e-3f);
    // This ray covers z = -12 to -9 only. The crate stands in that stretch, but its layer is not
    // in the mask, so it must not count as a hit.
    EXPECT_FALSE(physics.Raycast({5, 1, -12}, math::Forward, 3.f, LayerMask::Bit(GameLayers::MapCollider)))
        << "the crate is on Default";
}

TEST_F(SandboxMap, TheNavigationMeshReachesTheLedgeOverTheLinkAndThePlatformUpTheRamp) {
    ASSERT_TRUE(nav.HasMesh());
    NavMeshPath path;
    // The same two points are asked for twice, first with every area allowed and then with
    // Walkable alone. The difference between the answers shows that the link is what joins the
    // ledge to the ground.
    ASSERT_TRUE(nav.CalculatePath(Point("PlayerStart"), Point("LedgeTop"), NavArea::AllAreas, path));
    EXPECT_EQ(path.Status, NavMeshPathStatus::Complete);
    // Complete says only that the ledge was reached, not how. A corner within 0.6 of the link's
    // foot, measured in plan without height, shows that the route goes over the link.
    const bool viaLink = std::any_of(path.Corners.begin(), path.Corners.end(),
                                     [&](const Vector3& c) { return Dist2D(c, Point("LinkFoot")) < 0.6f; });
    EXPECT_TRUE(viaLink);
    // A path that stops short still makes CalculatePath return true, so the status has to be
    // checked as well. The path object is reused and holds the newest answer only.
    ASSERT_TRUE(nav.CalculatePath(Point("PlayerStart"), Point("LedgeTop"), NavArea::Mask(NavArea::Walkable), path));
    EXPECT_EQ(path.Status, NavMeshPathStatus::Partial) << "only the jump reaches the ledge";
    ASSERT_TRUE(nav.CalculatePath(Point("PlayerStart"), Point("PlatformTop"), NavArea::Mask(NavArea::Walkable), path));
    EXPECT_EQ(path.Status, NavMeshPathStatus::Complete) << "the ramp is walkable";
    // The height of the last corner tells the platform's top at 1.2 from the ground beneath it,
    // which has the same x and z.
    EXPECT_NEAR(path.Corners.back().y, 1.2f, 0.15f);
    // OnMesh looks for mesh within the given reach, so a false answer with 0.5 means that the hole
    // extends at least that far around the point.
    EXPECT_FALSE(OnMesh({12, 0, -5.5f}, 0.5f)) << "the pond is cut out";
    EXPECT_FALSE(OnMesh({-12, 0, 9}, 0.5f)) << "the table is cut out";
}

TEST_F(SandboxMap, KeepsTheNamedPointsInFileOrderAllOnTheMesh) {
    // Comparing whole vectors makes the order count: sorted names would put BotSpawns first and
    // fail.
    EXPECT_EQ(map->PointListNames(),
              (std::vector<std::string>{"PlayerStart", "BotSpawns", "LedgeTop", "LinkFoot", "PlatformTop"}));
    const std::vector<MapPoint>& spawns = map->Points("BotSpawns");
    // An assertion rather than an expectation, because spawns[0] is read next and an empty list
    // would make that invalid.
    ASSERT_EQ(spawns.size(), 20u);
    EXPECT_EQ(spawns[0].Position, Vector3(-16, 0, -1));
    for (const MapPoint& p : spawns) EXPECT_TRUE(OnMesh(p.Position)) << p.Position.x << "," << p.Position.z;
    EXPECT_EQ(map->Points("PlayerStart")[0].Rotation, math::Euler(0, 0, 0));
    // The capture starts after the map has loaded, so the error found below comes from the lookup
    // of an unknown name, which yields an empty list instead of failing.
    LogCapture log;
    EXPECT_TRUE(map->Points("Nope").empty());
    EXPECT_TRUE(log.ContainsError("maps/sandbox.json: no point list named 'Nope'"));
    EXPECT_EQ(LoadedMap::Current(world), map);
}

TEST_F(SandboxMap, DrawsWithOneMaterialPerColourAndAppliesLightSkyAndFog) {
    RenderSystem& render = world.Service<RenderSystem>();
    // Materials are told apart by address and colours by value. Each material has one colour, so
    // equal set sizes mean that no two materials share a colour; two red boxes with separate
    // materials would give 2 against 1.
    std::set<const Material*> materials;
    std::set<std::tuple<float, float, float>> colours;
    int renderers = 0;
    for (MeshRenderer* r : render.MeshRenderers()) {
        // The render system lists the renderers of the whole world, so those outside the map's
        // root are skipped to keep the count comparable with its children.
        if (!r->GetTransform().IsChildOf(root->transform)) continue;
        ++renderers;
        materials.insert(r->SharedMaterial().get());
        const Color c = r->SharedMaterial()->BaseColor;
        colours.insert({c.r, c.g, c.b});
    }
    EXPECT_EQ(renderers, root->transform.ChildCount() - 1) << "all but the light";
    EXPECT_EQ(materials.size(), colours.size());
    ASSERT_NE(render.ActiveLight(), nullptr);
    EXPECT_FLOAT_EQ(render.ActiveLight()->Intensity, 0.95f);
    const SkyPreset* clear = render.Skies().Get(render.Skies().IndexOf("ClearDay"));
    ASSERT_NE(clear, nullptr);
    // The sky is compared with the preset's own value, not with numbers written here, so retuning
    // the preset does not break the test.
    EXPECT_EQ(render.Settings().SkyTop, clear->Top);
    EXPECT_FALSE(render.Settings().FogEnabled);
}

using MapFiles = WorldFixture;

TEST_F(MapFiles, TheFormatsExampleLoadsAndItsStepIsReachedByTheJump) {
    GameObject* example = MapLoader::Load(world, "example");
    ASSERT_NE(example, nullptr);
    LoadedMap* m = example->GetComponent<LoadedMap>();
    EXPECT_EQ(m->Points("Spots").size(), 2u);
    NavMeshPath path;
    // The goal is 1.2 above the ground and the link's area is allowed by AllAreas; the path must
    // be Complete, since a route ending at the foot of the step would also return true.
    ASSERT_TRUE(
        NavWorld::Of(world).CalculatePath(m->Points("Start")[0].Position, {-3, 1.2f, 4}, NavArea::AllAreas, path));
    EXPECT_EQ(path.Status, NavMeshPathStatus::Complete);
}

TEST_F(MapFiles, AMapSceneBuildsOnLoadAndTakesItsMeshAwayOnUnload) {
    // Registering ties the index 90 to the map's file name; loading and unloading then go by the
    // index alone.
    MapLoader::RegisterScene(world, 90, "sandbox");
    world.GetScenes().LoadSceneAsync(90);
    // Loading is asynchronous, so frames have to pass before the scene and its map can be asked
    // about. The same holds for the unload below.
    Frames(2);
    ASSERT_TRUE(world.GetScenes().IsLoaded(90));
    ASSERT_NE(LoadedMap::Current(world), nullptr);
    // MapName is the name field inside the file, \"Sandbox\", and not the lower-case file name
    // given to RegisterScene.
    EXPECT_EQ(LoadedMap::Current(world)->MapName(), "Sandbox");
    EXPECT_TRUE(NavWorld::Of(world).HasMesh());
    world.GetScenes().UnloadSceneAsync(90);
    Frames(2);
    EXPECT_EQ(LoadedMap::Current(world), nullptr);
    // The mesh is held by the world's NavWorld and not by the scene's objects, so removing the
    // map's root is not enough: the mesh must go too.
    EXPECT_FALSE(NavWorld::Of(world).HasMesh());
}

TEST_F(MapFiles, AMissingMapIsRefusedNamingTheFile) {
    LogCapture log;
    EXPECT_EQ(MapLoader::Load(world, "no-such-map"), nullptr);
    EXPECT_TRUE(log.ContainsError("maps/no-such-map.json: no such map"));
}

TEST_F(MapFiles, ALinkWhoseEndHasNoMeshIsReportedWithItsField) {
    LogCapture log;
    // Parsing succeeds because the link is well formed; whether its ends touch the mesh is known
    // only once Build has made one. The floor spans -5 to 5, so the end at x = 30 lies 25 beyond
    // its edge.
    const auto m = MapReader::Parse(R"({"name": "Gap", "floors": [{"center": [0, 0, 0], "size": [10, 10]}],
        "links": [{"start": [0, 0, 0], "end": [30, 0, 0]}]})",
                                    "gap.json");
    ASSERT_TRUE(m);
    // A bad link is reported but does not stop the build, so the caller still gets its map.
    EXPECT_NE(MapLoader::Build(world, *m), nullptr);
    EXPECT_TRUE(log.ContainsError("gap.json: links[0].end: no walkable mesh within"));
    EXPECT_FALSE(log.ContainsError("links[0].start"));
}

TEST(MapReading, EveryProblemIsRefusedNamingTheFileAndTheField) {
    // A valid floor is spliced into the cases so that each has just the fault it is about; the
    // case on missing floors leaves it out.
    const std::string floor = R"("floors": [{"center": [0, 0, 0], "size": [10, 10]}])";
    struct Case {
        std::string Text;
        std::string Error;
    };
    // Each Error is a fragment, and those ending in a colon pin the field but leave the wording
    // free. The ramp's number follows from its ends: a rise of 2 over a run of 1 is atan(2), about
    // 63 degrees, above the limit of 45.
    const Case cases[] = {
        {R"({"name": "A", )" + floor + ",}", "bad.json: parse error at line 1"},
        {"{" + floor + "}", "bad.json: name: missing field"},
        {R"({"name": "A", )" + floor + R"(, "walls": [{"from": [0, 0], "to": [1, 0], "height": "tall"}]})",
         "bad.json: walls[0].height: expected a number"},
        {R"({"name": "A", )" + floor + R"(, "walls": [{"from": [0, 0], "to": [0, 0]}]})",
         "bad.json: walls[0].to: from and to are the same point"},
        {R"({"name": "A", )" + floor + R"(, "walls": [{"from": [0, 0, 0], "to": [1, 0]}]})",
         "bad.json: walls[0].from: expected [x, z]"},
        {R"({"name": "A", )" + floor + R"(, "walls": [{"from": [0, 0], "to": [1, 0], "layer": "Mapcollider"}]})",
         "bad.json: walls[0].layer: unknown layer 'Mapcollider'"},
        {R"({"name": "A", )" + floor + R"(, "boxes": [{"base": [0, 0, 0], "size": [1, 1, 1], "heigth": 2}]})",
         "bad.json: boxes[0].heigth: unknown field"},
        {R"({"name": "A", )" + floor + R"(, "boxes": [{"base": [0, 0, 0], "size": [1, -1, 1]}]})",
         "bad.json: boxes[0].size: every side must be above zero"},
        {R"({"name": "A", )" + floor + R"(, "boxes": [{"base": [0, 0, 0], "size": [1, 1, 1], "nav": "solid"}]})",
         "bad.json: boxes[0].nav: expected \"obstacle\", \"walkable\", \"cut\" or \"none\""},
        {R"({"name": "A", )" + floor + R"(, "cylinders": [{"base": [0, 0, 0], "height": 2}]})",
         "bad.json: cylinders[0].radius: missing field"},
        {R"({"name": "A", )" + floor + R"(, "ramps": [{"from": [0, 0, 0], "to": [1, 2, 0]}]})",
         "bad.json: ramps[0].to: rises 63 degrees, steeper than the walkable 45"},
        {R"({"name": "A", )" + floor + R"(, "links": [{"end": [1, 0, 0]}]})",
         "bad.json: links[0].start: missing field"},
        {R"({"name": "A", )" + floor + R"(, "links": [{"start": [0, 0, 0], "end": [1, 0, 0], "area": 1}]})",
         "bad.json: links[0].area: an area is 0 or 2 to 14"},
        {R"({"name": "A", )" + floor + R"(, "points": {"Spawn": [[0, 0, 0], "here"]}})", "bad.json: points.Spawn[1]:"},
        {R"({"name": "A", )" + floor +
             R"(, "points": {"Spawn": [{"position": [0, 0, 0], "yaw": 0, "rotation": [0, 0, 0]}]}})",
         "bad.json: points.Spawn[0].yaw: give rotation or yaw, not both"},
        {R"({"name": "A", )" + floor + R"(, "sky": {"preset": "ClearDay", "top": [1, 1, 1]}})",
         "bad.json: sky.preset: give a preset or colours, not both"},
        {R"({"name": "A", )" + floor + R"(, "navigation": {"tileSize": 4}})", "bad.json: navigation.tileSize:"},
        {R"({"name": "A", "walls": [{"from": [0, 0], "to": [1, 0]}]})", "bad.json: floors: nothing to walk on"},
        {R"({"name": "A", )" + floor + R"(, "roof": true})", "bad.json: roof: unknown field"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        // A new capture for each case keeps an error logged by an earlier case from satisfying
        // this one.
        LogCapture log;
        std::vector<std::string> errors;
        EXPECT_FALSE(MapReader::Parse(c.Text, "bad.json", &errors));
        ASSERT_FALSE(errors.empty());
        // The expected problem must come first in the list, so a follow-on error reported ahead of
        // it fails the case.
        EXPECT_NE(errors.front().find(c.Error), std::string::npos) << errors.front();
        EXPECT_TRUE(log.ContainsError(c.Error)) << "also in the log";
    }
}

TEST(MapReading, EveryProblemOfAFileIsListedNotOnlyTheFirst) {
    std::vector<std::string> errors;
    EXPECT_FALSE(MapReader::Parse(R"({"name": "A", "floors": [{"center": [0, 0, 0], "size": [10, 10]}],
        "walls": [{"from": [0, 0], "to": [1, 0], "height": 0}, {"from": [0, 0], "to": [1, 0], "thickness": -1}]})",
                                  "bad.json", &errors));
    // The comparison is exact: both messages in file order and nothing more. Zero is refused like
    // a negative number, and the fault in the first wall does not stop the reading of the second.
    EXPECT_EQ(errors, (std::vector<std::string>{"bad.json: walls[0].height: must be above zero",
                                                "bad.json: walls[1].thickness: must be above zero"}));
}

}  // namespace
}  // namespace hideout::test
