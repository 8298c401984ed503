/*
 * Turns one Survival map into a place to look at: Build fills the pools, starts loading the map's
 * scene and adds a guide object that does the rest. The guide waits in a coroutine until
 * catalogue, pools and map are ready, then builds cameras, point markers, items and characters,
 * and sets `ready`. From then on the arrow keys and shortcuts pick a view by number: three fixed
 * ones, then one per drop-off point. Show is the one place that switches cameras and fog. The
 * number of views depends on the drop-off kind, so SetUp corrects the current view after a change.
 */
#include "app/SurvivalTour.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/TourParts.h"
#include "data/StaticDataManagerZuro.h"
#include "gameplay/common/CameraControllerZuro.h"
#include "gameplay/common/DrawGizmosZuro.h"
#include "gameplay/common/FollowCameraRig.h"
#include "gameplay/common/LoadedMap.h"
#include "gameplay/common/RotateInputZuro.h"
#include "gameplay/common/StickWalker.h"
#include "gameplay/common/TouchInputRig.h"
#include "gameplay/common/TouchPadZuro.h"
#include "gameplay/common/UserInputZuro.h"
#include "gameplay/common/WorldMarkers.h"
#include "gameplay/hunt/MapViewCameraZuro.h"
#include "gameplay/models/CharacterModelControllerZuro.h"
#include "gameplay/models/MaterialTable.h"
#include "gameplay/models/ModelDresser.h"
#include "gameplay/models/PoolManagerZuro.h"
#include "gameplay/survival/DropOffPosControllerZuro.h"
#include "gameplay/survival/MapControllerZuro.h"
#include "gameplay/survival/PickUpItemControllerZuro.h"
#include "gameplay/survival/SurvivalMainScene.h"
#include "gameplay/survival/SurvivalMapLoader.h"
#include "platform/automation/StateTree.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/WorldText.h"
#include "platform/storage/Json.h"

namespace hideout {

namespace {

// Set on the overview and pen cameras so that they cover the follow camera, which Show never
// switches off.
constexpr float kTourDepth = 10.f;
// Views from this number on are drop-off points: view 3 is point 0, view 4 is point 1. ViewCount,
// ViewName, SetUp and Show all rely on this offset.
constexpr int kFixedViews = 3;  // overview, pen, follow

// Runs the tour from inside the world. `map` stays null until WaitForMap has finished waiting, so
// whatever uses it must come after that or test `ready` first.
class SurvivalGuide : public Component {
public:
    // Build sets this right after adding the component; WaitForMap reads it once the map is up, to
    // find the mode row with this MapId.
    int scene = 1;

    void Awake() override {
        GetWorld().Service<StateTree>().Register("tour", [this] { return State(); });
    }
    // The registered callback holds `this`, so it must be gone before the guide is.
    void OnDestroy() override { GetWorld().Service<StateTree>().Unregister("tour"); }
    void Start() override { StartCoroutine(WaitForMap()); }

    // Handles the keys, then the walker's animation. Nothing happens before `ready`, because
    // ViewCount and SetUp go through `map`.
    void Update() override {
        if (!ready) return;
        InputSystem& input = GetWorld().Service<InputSystem>();
        const int views = ViewCount();
        if (input.WasKeyPressed(Key::Right)) Show((view + 1) % views);
        // Adding `views` first keeps the number from going negative: with 5 views, left from view
        // 0 gives (0 + 4) % 5 = 4, the last one.
        if (input.WasKeyPressed(Key::Left)) Show((view + views - 1) % views);
        if (input.WasKeyPressed(Key::Num0) || input.WasKeyPressed(Key::O)) Show(0);
        if (input.WasKeyPressed(Key::Space)) ToggleGates();
        if (input.WasKeyPressed(Key::K)) SetUp(kind == DropOffType::Tower ? DropOffType::Rack : DropOffType::Tower);
        if (input.WasKeyPressed(Key::G)) DrawGizmosZuro::SetShown(GetWorld(), !DrawGizmosZuro::IsShown(GetWorld()));
        if (CharacterModelControllerZuro* body = walkerBody.Get()) {
            const bool moving = walker && glm::length(walker->Stick()) > 0.f;
            // Set only when the stick starts or stops, so the run animation is not requested again
            // each frame. `walking` starts false to match the Idle that Dressed sets.
            if (moving != walking) body->SetAnimation(0, moving ? AnimationState::Run : AnimationState::Idle);
            walking = moving;
        }
    }

    // Draws the header each frame, also while the map loads: `map` is null then, so a general
    // title stands in and the view name is left out.
    void LateUpdate() override {
        std::string title = map ? map->MapName() : std::string("Survival map");
        if (ready) title += "  -  " + ViewName(view);
        TourParts::DrawHeader(GetWorld(), title,
                              "Left / Right: views   0: overview   Space: gates   K: towers / racks   G: gizmos",
                              "Left/Right views  Space gates  K drop-offs  G gizmos");
    }

private:
    // The order of the steps matters. The singletons exist only after loading, SetUp needs the
    // mode's item pool, and PlaceCharacters needs the follow camera and rig from BuildCameras.
    // `ready` comes last, so Update and State never see a half-built tour.
    Routine WaitForMap() {
        co_await WaitUntil([] {
            const PoolManagerZuro* pool = PoolManagerZuro::Ins;
            const StaticDataManagerZuro* data = StaticDataManagerZuro::Ins;
            return data && data->IsDataLoaded && pool && pool->IsSetupDone() && MapControllerZuro::Ins &&
                   MapControllerZuro::Ins->IsRegistered();
        });
        map = MapControllerZuro::Ins;
        // Kept before the first Show, which overwrites this setting; read later, it would give
        // back Show's own value instead of the map's.
        mapFog = GetWorld().Service<RenderSystem>().Settings().FogEnabled;
        const auto& modes = StaticDataManagerZuro::Ins->ModeData->Data;
        // Takes the first row in catalogue order that plays on this map. With no such row the tour
        // falls back to pool 10, an empty mode name and towers.
        const auto mode =
            std::find_if(modes.begin(), modes.end(), [this](const ModeDataZuro& m) { return m.MapId == scene; });
        itemPool = mode != modes.end() ? mode->ItemCollectPoolId : 10;
        modeName = mode != modes.end() ? mode->ModeName : std::string();
        BuildCameras();
        MarkPoints();
        SetUp(mode != modes.end() ? mode->DropOffType : DropOffType::Tower);
        PlaceCharacters();
        ready = true;
        Show(0);
        Log::Info("Tour of the Survival map '" + map->MapName() + "'");
    }

    // As a match sets the map up: back to the pool, gates closed, the kind's drop-off points; then
    // an item on every item point and on the tutorial's.
    void SetUp(DropOffType dropOffKind) {
        // Stored first, because State and ToggleGates read it later to name the kind and to set
        // the map up again with it.
        kind = dropOffKind;
        PoolManagerZuro* pool = PoolManagerZuro::Ins;
        // Switches off the items of the previous setup. Without this each press of K would leave
        // the old items lying and add another one on every point.
        for (const auto& h : pool->Instances(itemPool))
            if (h) h->TurnOffObject();
        map->SetupGame(kind, itemPool);
        gatesOpen = false;
        // Skips a point when the pool gives no item.
        auto drop = [&](const Pose& p) {
            if (auto* item = pool->GetPoolObject<PickUpItemControllerZuro>(itemPool)) {
                item->Setup();
                item->GetTransform().SetPosition(p.Position);
            }
        };
        for (const Pose& p : map->SpawnItemPos) drop(p);
        for (const Pose& p : map->TutorialSpawnItemPos) drop(p);
        // The other kind has its own points, so a drop-off view must be aimed again, and its
        // number may be too high: view 7 with 2 points left (5 views) becomes view 4. The fixed
        // views stay as they are.
        if (view >= kFixedViews) Show(std::min(view, ViewCount() - 1));
    }

    // Opening uses the map's own match start. Closing goes through SetupGame with the current kind
    // and pool; the items that SetUp dropped on the points are not handed out again.
    void ToggleGates() {
        if (gatesOpen) {
            map->SetupGame(kind, itemPool);  // closes them (and lays the decorative items again)
            gatesOpen = false;
        } else {
            map->StartGame();
            gatesOpen = true;
        }
    }

    // Takes a model from the pool the skin row names, dresses it, places it and sets it to Idle.
    // Returns null when the pool has none to give, so callers test the result.
    CharacterModelControllerZuro* Dressed(int skinRow, const Pose& at) {
        const SkinDataZuro& skin = StaticDataManagerZuro::Ins->GetSeekerSkinData(skinRow);
        auto* model = PoolManagerZuro::Ins->GetPoolObject<CharacterModelControllerZuro>(skin.PoolObjectId);
        if (!model) return nullptr;
        ModelDresser::Dress(*model, skin, MaterialTable::Of(GetWorld()));
        model->GetTransform().SetPositionAndRotation(at.Position, at.Rotation);
        model->SetAnimation(0, AnimationState::Idle);
        return model;
    }

    // The bots on their ring in the pen (the player's slot left free), the player at its start and
    // the monsters on their points.
    void PlaceCharacters() {
        const auto& names = StaticDataManagerZuro::Ins->BotData->Data;
        for (size_t i = 0; i < map->SpawnCollectorPos.size(); ++i) {
            // Slot 4 of the ring is the one kept for the player.
            if (i == 4) continue;
            if (CharacterModelControllerZuro* bot =
                    Dressed(1 + static_cast<int>(i * 5) % 25, map->SpawnCollectorPos[i]))
                WorldMarkers::NameLabel(GetWorld(), bot->GetTransform(),
                                        names.empty() ? "Bot" : names[i % names.size()].BotName);
        }
        const auto& looks = StaticDataManagerZuro::Ins->SeekerData->Data;
        // The looks repeat when there are more points than rows. The test for an empty list also
        // keeps the modulo from dividing by zero.
        for (size_t i = 0; i < map->SpawnMonsterPos.size() && !looks.empty(); ++i)
            if (auto* monster = PoolManagerZuro::Ins->GetPoolObject<CharacterModelControllerZuro>(
                    looks[i % looks.size()].PoolObjectId)) {
                monster->Setup();
                // Only the position of the point is used; the monsters all face the same way.
                monster->GetTransform().SetPositionAndRotation(map->SpawnMonsterPos[i].Position, math::Identity);
                monster->SetAnimation(0, AnimationState::Idle);
            }

        // The player: a walker with the follow camera.
        GameObject* player = GetWorld().CreateGameObject("Tour player");
        player->transform.SetPositionAndRotation(map->PlayerPos.Position, map->PlayerPos.Rotation);
        auto* agent = player->AddComponent<NavMeshAgent>();
        agent->AvoidancePriority = 0;
        walker = player->AddComponent<StickWalker>();
        walker->View = followCamera;
        walker->Speed = 9.6f;
        // The pose given here does not matter: the body is hung under the player object and its
        // local position and rotation are cleared, so it moves and turns with the walker.
        if (CharacterModelControllerZuro* body = Dressed(0, {})) {
            body->GetTransform().SetParent(&player->transform, false);
            body->GetTransform().SetLocalPosition(Vector3{0.f});
            body->GetTransform().SetLocalRotation(math::Identity);
            walkerBody = body;
        }
        // The rig was built before there was a player, so it gets its target here.
        if (FollowCameraRig* rig = followRig.Get()) rig->Target = player;
    }

    // Puts a marker 0.6 above each point, one colour per list. The table holds pointers to the
    // map's own lists, which is enough as it lives only for this call.
    void MarkPoints() {
        const struct {
            const std::vector<Pose>* Points;
            uint32_t Colour;
        } lists[] = {{&map->SpawnCollectorPos, 0xFFD23F},
                     {&map->SpawnItemPos, 0x3DD6F0},
                     {&map->TutorialSpawnItemPos, 0xFFFFFF},
                     {&map->SpawnMonsterPos, 0xF0323C}};
        for (const auto& list : lists)
            for (const Pose& p : *list.Points)
                TourParts::AddGizmo(GetWorld(), GetTransform(), p.Position + Vector3{0.f, 0.6f, 0.f}, 1.f, list.Colour);
    }

    // Creates the two tour cameras switched off, since Show decides which one is on, and the
    // follow camera with its pivot, rig and touch input.
    void BuildCameras() {
        // The whole map from above, a little from the south.
        GameObject* go = GetWorld().CreateGameObject("Tour camera", &GetTransform());
        go->SetActive(false);
        auto* cam = go->AddComponent<Camera>();
        cam->FieldOfView = 45.f;
        cam->Depth = kTourDepth;
        cam->FarClip = 800.f;
        overview = go->AddComponent<MapViewCameraZuro>();
        overview->WallHeight = 2.f;
        // Starts inside out, so the first floor replaces both corners. One floor of 40 by 60
        // centred on the origin gives (-20, -30) to (20, 30). The y of these 2D corners is the
        // world's z.
        Vector2 lo{std::numeric_limits<float>::max()}, hi{std::numeric_limits<float>::lowest()};
        if (const LoadedMap* loaded = map->GetComponent<LoadedMap>())
            for (const MapFloor& f : loaded->Description().Floors) {
                if (f.Size.x < 20.f) continue;  // the ground, not a step or a path
                lo = glm::min(lo, Vector2{f.Center.x, f.Center.z} - f.Size * 0.5f);
                hi = glm::max(hi, Vector2{f.Center.x, f.Center.z} + f.Size * 0.5f);
            }
        // Still inside out means that no floor counted; the bounds then shrink to the origin
        // instead of passing on huge numbers.
        if (lo.x > hi.x) lo = hi = Vector2{0.f};
        mapMin = lo;
        mapMax = hi;

        GameObject* pen = GetWorld().CreateGameObject("Pen camera", &GetTransform());
        pen->SetActive(false);
        auto* penCam = pen->AddComponent<Camera>();
        penCam->FieldOfView = SurvivalMainScene::HomeViewFieldOfView;
        penCam->Depth = kTourDepth;
        // The position must be set before LookAt, which turns the camera from where it stands.
        pen->transform.SetPosition({0.f, 8.f, -16.f});
        pen->transform.LookAt({0.f, 1.5f, 6.f});
        penCamera = pen;

        GameObject* main = GetWorld().CreateGameObject("Main Camera");
        auto* mainCam = main->AddComponent<Camera>();
        mainCam->FieldOfView = 62.f;
        mainCam->FarClip = 400.f;
        followCamera = mainCam;
        GameObject* pivot = GetWorld().CreateGameObject("Camera Pivot");
        pivot->AddComponent<CameraControllerZuro>()->CamFollowTarget = pivot;
        auto* rig = main->AddComponent<FollowCameraRig>();
        rig->Pivot = pivot;
        followRig = rig;

        TouchInputRig::Build(GetWorld());
    }

    // Changes with the drop-off kind, so it is worked out on each call and not stored.
    int ViewCount() const { return kFixedViews + static_cast<int>(map->DropOffPoints().size()); }

    std::string ViewName(int v) const {
        if (v == 0) return "overview";
        if (v == 1) return "pen";
        if (v == 2) return "follow";
        const auto points = map->DropOffPoints();
        const size_t k = static_cast<size_t>(v - kFixedViews);
        return k < points.size() ? std::string(EnumName(points[k]->Kind())) + " " + points[k]->DisplayName() : "?";
    }

    // Makes `v` the current view. It must lie below ViewCount, as it indexes the drop-off points;
    // callers wrap or clamp it. In view 2 both tour cameras are off, which leaves the picture to
    // the follow camera.
    void Show(int v) {
        view = v;
        // Fog hides a map seen from afar; the follow view shows it as a match does.
        GetWorld().Service<RenderSystem>().Settings().FogEnabled = mapFog && v == 2;
        MapViewCameraZuro* cam = overview.Get();
        if (GameObject* pen = penCamera.Get()) pen->SetActive(v == 1);
        if (!cam) return;
        if (v == 0) {
            // Mostly straight up with a lean towards -z, about 68 degrees above the floor.
            cam->Direction = glm::normalize(Vector3{0.f, 0.93f, -0.37f});
            cam->LookAt = {(mapMin.x + mapMax.x) * 0.5f, 0.f, (mapMin.y + mapMax.y) * 0.5f};
            cam->BoundsMin = mapMin;
            cam->BoundsMax = mapMax;
            // The overview and the drop-off views share one camera, so each branch sets all of its
            // values; otherwise the 9 of a drop-off view would remain here.
            cam->WallHeight = 2.f;
        } else if (v >= kFixedViews) {
            const DropOffPosControllerZuro* point = map->DropOffPoints()[static_cast<size_t>(v - kFixedViews)];
            const Vector3 at = point->GetTransform().Position();
            const Vector3 front = point->GetTransform().Forward();
            // Looks at the front of the point, from above and slightly to its right, whichever way
            // the point is turned.
            cam->Direction =
                glm::normalize(front * 0.75f + Vector3{0.f, 0.62f, 0.f} + point->GetTransform().Right() * 0.2f);
            cam->LookAt = at + Vector3{0.f, 2.5f, 0.f};
            // A square of 12 by 12 around the point, in x and z.
            cam->BoundsMin = Vector2{at.x, at.z} - Vector2{6.f};
            cam->BoundsMax = Vector2{at.x, at.z} + Vector2{6.f};
            cam->WallHeight = 9.f;
        }
        cam->GetGameObject().SetActive(v == 0 || v >= kFixedViews);
        if (cam->GetGameObject().ActiveSelf()) cam->Place();
    }

    // Before `ready` only that flag is reported, as the rest reads the map and the pool.
    OrderedJson State() const {
        OrderedJson j;
        j["ready"] = ready;
        if (!ready) return j;
        j["map"] = map->MapName();
        j["scene"] = scene;
        j["mode"] = modeName;
        j["view"] = ViewName(view);
        OrderedJson views = OrderedJson::array();
        for (int v = 0; v < ViewCount(); ++v) views.push_back(ViewName(v));
        j["views"] = std::move(views);
        j["dropOffKind"] = std::string(EnumName(kind));
        j["dropOffs"] = map->DropOffPoints().size();
        // Asks the map itself and not the guide's own flag, so the entry shows what the gates
        // really do.
        j["gatesOpen"] = map->AreGatesOpen();
        j["items"] = PoolManagerZuro::Ins->InUseCount(itemPool);
        j["points"] = {{"collectors", map->SpawnCollectorPos.size()},
                       {"items", map->SpawnItemPos.size()},
                       {"tutorialItems", map->TutorialSpawnItemPos.size()},
                       {"monsters", map->SpawnMonsterPos.size()}};
        if (walker) {
            const Vector3 p = walker->GetTransform().Position();
            j["player"] = {{"position", {p.x, p.y, p.z}}};
        }
        j["gizmos"] = DrawGizmosZuro::IsShown(const_cast<SurvivalGuide*>(this)->GetWorld());
        return j;
    }

    MapControllerZuro* map = nullptr;
    Handle<MapViewCameraZuro> overview;
    Handle<GameObject> penCamera;
    Handle<Camera> followCamera;
    Handle<FollowCameraRig> followRig;
    Handle<StickWalker> walker;
    Handle<CharacterModelControllerZuro> walkerBody;
    Vector2 mapMin{0.f}, mapMax{0.f};
    DropOffType kind = DropOffType::Tower;
    int itemPool = 10;
    std::string modeName;
    int view = 0;
    bool ready = false;
    bool gatesOpen = false;
    bool walking = false;
    bool mapFog = false;
};

}  // namespace

bool SurvivalTour::Has(int map) { return map >= SurvivalMapLoader::FirstScene && map <= SurvivalMapLoader::LastScene; }

// The scenes must be registered before one can be loaded by number. Loading is asynchronous, so
// the map need not be there when this returns; the guide waits for it.
void SurvivalTour::Build(World& world, int map) {
    SurvivalMainScene::BuildPools(world);
    SurvivalMapLoader::RegisterScenes(world);
    world.GetScenes().LoadSceneAsync(map);
    world.CreateGameObject("Tour")->AddComponent<SurvivalGuide>()->scene = map;
}

}  // namespace hideout
