/*
 * Sets up the furnished Hunt house with no match running. Build puts the object pool, the house
 * scene and one TourGuide into the world; the guide's coroutine waits for the catalogues, the
 * pools and the map, then makes the camera, labels, gizmos, props and characters in one go and
 * raises the ready flag. Update, the header and the state report test that flag before they touch
 * the map. After that the keys and two clocks drive the tour, and the view number (0 the overview,
 * k the k-th room) decides which camera, labels and arrow are on.
 */
#include "app/HuntTour.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/TourParts.h"
#include "data/GameplayConstantZuro.h"
#include "data/StaticDataManagerZuro.h"
#include "gameplay/common/DrawGizmosZuro.h"
#include "gameplay/common/WorldMarkers.h"
#include "gameplay/common/WorldMoveEffectControllerZuro.h"
#include "gameplay/hunt/BaseObjectControllerZuro.h"
#include "gameplay/hunt/HuntMapLoader.h"
#include "gameplay/hunt/HuntPrefabs.h"
#include "gameplay/hunt/ItemControllerZuro.h"
#include "gameplay/hunt/MapControllerHuntZuro.h"
#include "gameplay/hunt/MapViewCameraZuro.h"
#include "gameplay/hunt/RoomControllerZuro.h"
#include "gameplay/models/MaterialTable.h"
#include "gameplay/models/ModelDresser.h"
#include "gameplay/models/PlayerModelControllerZuro.h"
#include "gameplay/models/PoolManagerZuro.h"
#include "gameplay/models/PoolTable.h"
#include "gameplay/models/PrefabRegistry.h"
#include "platform/automation/StateTree.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/WorldText.h"

namespace hideout {

namespace {

constexpr int kHouse = GameplayConstantZuro::BonusMapSceneId;
constexpr int kItemPool = 8;
constexpr float kItemEvery = 7.f;     // seconds between the demonstration's item drops
constexpr float kArrowEvery = 8.f;    // seconds between showings of the booster arrow
constexpr int kHidersShown = 10;      // hiders gathered in the hall
constexpr float kRoomViewPitch = 68;  // degrees, the close view of a room

// The tour: waits for the catalogues, the pools and the house, sets the house up as a match does,
// then answers the keys.
class TourGuide : public Component {
public:
    // The entry is registered before the house exists, so State must manage without a map. The
    // lambda holds this guide's pointer, which is why OnDestroy has to take the entry out again.
    void Awake() override {
        GetWorld().Service<StateTree>().Register("tour", [this] { return State(); });
    }
    void OnDestroy() override { GetWorld().Service<StateTree>().Unregister("tour"); }
    void Start() override { StartCoroutine(WaitForHouse()); }

    // The keys come first, then the clocks. DropItem sets its own clock, so a drop by Space also
    // puts the next automatic one a whole interval away.
    void Update() override {
        if (!ready) return;
        InputSystem& input = GetWorld().Service<InputSystem>();
        const int rooms = static_cast<int>(map->Rooms().size());
        // The views form a ring of rooms + 1 places: with 8 rooms, Right from view 8 gives 0 and
        // Left from view 0 gives 8.
        if (input.WasKeyPressed(Key::Right)) Show(view + 1 > rooms ? 0 : view + 1);
        if (input.WasKeyPressed(Key::Left)) Show(view - 1 < 0 ? rooms : view - 1);
        if (input.WasKeyPressed(Key::Num0) || input.WasKeyPressed(Key::O)) Show(0);
        // Counts on the digit keys following Num0 in order in the Key enum. A digit above the
        // number of rooms does nothing, so Show gets no room that is not there.
        for (int k = 1; k <= 9; ++k)
            if (k <= rooms && input.WasKeyPressed(static_cast<Key>(static_cast<int>(Key::Num0) + k))) Show(k);
        if (input.WasKeyPressed(Key::S)) ShowSpots(!spotsShown);
        if (input.WasKeyPressed(Key::G)) DrawGizmosZuro::SetShown(GetWorld(), !DrawGizmosZuro::IsShown(GetWorld()));
        if (input.WasKeyPressed(Key::Space)) DropItem();
        if (input.WasKeyPressed(Key::R)) SetUpRooms();
        const float dt = GetWorld().GetTime().DeltaTime();
        // Both clocks are set again at the very start of the call, ahead of its early returns, so
        // an empty pool or a hidden arrow is tried again after the interval and not on the next
        // frame.
        if ((itemClock -= dt) <= 0.f) DropItem();
        if ((arrowClock -= dt) <= 0.f) ShowArrow();
        EaseRoomCamera(dt);
    }

    void LateUpdate() override {
        std::string title = "Maple House";
        if (ready)
            title += "  -  " +
                     (view == 0 ? std::string("overview") : map->Rooms()[static_cast<size_t>(view - 1)]->DisplayName());
        TourParts::DrawHeader(GetWorld(), title,
                              "Left / Right: rooms   0: overview   S: spots   G: gizmos   Space: item   R: new props",
                              "Left/Right rooms  0 overview  S spots  G gizmos");
    }

private:
    // Nothing after the wait suspends, so the whole set-up happens within one resume. Show comes
    // last because it switches the labels, the arrow and the room camera that the steps before it
    // make.
    Routine WaitForHouse() {
        co_await WaitUntil([] {
            return StaticDataManagerZuro::Ins && StaticDataManagerZuro::Ins->IsDataLoaded && PoolManagerZuro::Ins &&
                   PoolManagerZuro::Ins->IsSetupDone() && MapControllerHuntZuro::Ins &&
                   MapControllerHuntZuro::Ins->IsRegistered();
        });
        map = MapControllerHuntZuro::Ins;
        BuildRoomCamera();
        LabelRooms();
        MarkPoints();
        SetUpRooms();
        PlaceSeekers();
        PlaceHiders();
        ready = true;
        // Short first waits, so that something happens soon after the house is up; later drops and
        // arrows follow the full intervals.
        itemClock = 0.8f;
        arrowClock = 1.2f;
        Show(0);
        Log::Info("Tour of the Hunt house: " + std::to_string(map->Rooms().size()) + " rooms");
    }

    // The match's set-up: back to the pool, then every room places its props (overview on).
    void SetUpRooms() {
        // The rings are made anew on each set-up because their colours tell which spots this set
        // of props left free. A ring that is already gone reads as null and is skipped.
        for (const Handle<GameObject>& ring : spotRings)
            if (ring) GetWorld().Destroy(ring.Get());
        spotRings.clear();
        // Takes the props of the last set-up and the items still lying about out of the scene
        // before the map places a new set.
        if (PoolManagerZuro* pool = PoolManagerZuro::Ins)
            for (int id : {RoomControllerZuro::PropPoolId, kItemPool})
                for (const auto& instance : pool->Instances(id))
                    if (instance) instance->TurnOffObject();
        map->SetupGame();
        // SetupGame leaves the overview camera on, so pressing R in a room view has to switch it
        // off again.
        if (view != 0 && map->MapViewCam()) map->MapViewCam()->SetActive(false);
        for (RoomControllerZuro* room : map->Rooms()) {
            const auto& free = room->AvalablePos();
            for (size_t s = 0; s < room->Spots().size(); ++s) {
                // AvalablePos holds indices into Spots, not positions. With free = {0, 2} and four
                // spots, spots 1 and 3 are under props and get the grey ring.
                const bool isFree = std::find(free.begin(), free.end(), static_cast<int>(s)) != free.end();
                GameObject* holder = GetWorld().CreateGameObject("Spot", &GetTransform());
                holder->transform.SetPosition(room->Spots()[s].Position);
                WorldMarkers::GroundCircle(GetWorld(), holder->transform, 0.75f,
                                           isFree ? Color::Hex(0x5CE07A) : Color::Hex(0x9A9A9A));
                // New rings follow the current S setting, so a new set of props does not bring
                // hidden rings back.
                holder->SetActive(spotsShown);
                spotRings.emplace_back(holder);
            }
        }
    }

    void ShowSpots(bool on) {
        spotsShown = on;
        for (const Handle<GameObject>& ring : spotRings)
            if (ring) ring->SetActive(on);
    }

    // Names over the rooms and the booth, for the overview (a room's view has its name on top).
    void LabelRooms() {
        // The height offset is 0 because the label gets its world position right after. The fade
        // starts as far out as 300 so that the names still show from the overview camera.
        auto label = [this](const std::string& text, const Vector3& at) {
            WorldText* l = WorldMarkers::NameLabel(GetWorld(), GetTransform(), text, 0.f, 1.25f);
            l->GetTransform().SetPosition(at);
            l->FadeStart = 300.f;
            l->FadeEnd = 400.f;
            labels.emplace_back(&l->GetGameObject());
        };
        for (RoomControllerZuro* room : map->Rooms())
            label(room->DisplayName(), room->GetTransform().Position() + Vector3{0.f, 5.4f, 0.f});
        // Over the shed's back wall, clear of the seekers inside it.
        if (!map->SpawnSeekerPos.empty())
            label("Seekers' booth", Vector3{0.f, 3.8f, map->SpawnSeekerPos.front().z - 3.6f});
    }

    // Gizmos on the point lists: where hiders and seekers appear, where seekers start, where items drop.
    void MarkPoints() {
        // The table points at the map's own lists and lives for this call alone. Hider spawns are
        // yellow, seeker spawns red, seeker starts orange and item points light blue.
        const struct {
            const std::vector<Vector3>* Points;
            uint32_t Colour;
        } lists[] = {{&map->SpawnHiderPos, 0xFFD23F},
                     {&map->SpawnSeekerPos, 0xF0323C},
                     {&map->StartSeekerPos, 0xFF8A3D},
                     {&map->ItemSpawnPos, 0x3DD6F0}};
        for (const auto& list : lists)
            for (const Vector3& p : *list.Points)
                TourParts::AddGizmo(GetWorld(), GetTransform(), p + Vector3{0.f, 0.5f, 0.f}, 0.8f, list.Colour);
    }

    // Takes a body from the pool that the skin row names, dresses it, places it and leaves it
    // idle. The result is null when the pool has no body to give, so callers must test it.
    PlayerModelControllerZuro* Character(int skinRow, const Vector3& at, float yaw) {
        const StaticDataManagerZuro& data = *StaticDataManagerZuro::Ins;
        const SkinDataZuro& skin = data.GetSeekerSkinData(skinRow);
        auto* model = PoolManagerZuro::Ins->GetPoolObject<PlayerModelControllerZuro>(skin.PoolObjectId);
        if (!model) return nullptr;
        ModelDresser::Dress(*model, skin, MaterialTable::Of(GetWorld()));
        model->GetTransform().SetPositionAndRotation(at, math::Euler(0.f, yaw, 0.f));
        model->SetAnimation(0, AnimationState::Idle);
        return model;
    }

    // Wraps round the list, so a row past the end is fine: with 3 names, row 4 gives the second
    // one.
    std::string BotName(size_t row) const {
        const auto& names = StaticDataManagerZuro::Ins->BotData->Data;
        return names.empty() ? "Bot" : names[row % names.size()].BotName;
    }

    // The seeker bot and a seeker player in the sealed booth, hammers out.
    void PlaceSeekers() {
        for (size_t i = 0; i < 2 && i < map->SpawnSeekerPos.size(); ++i)
            if (auto* seeker = Character(1, map->SpawnSeekerPos[i], 0.f)) {
                // Setup number 4 is the one that hands out the hammer.
                seeker->ExtraSetup(4, {});
                WorldMarkers::NameLabel(GetWorld(), seeker->GetTransform(), BotName(i));
            }
    }

    // Hiders gathered on their spawn ring, facing out; one wears the booster arrow.
    void PlaceHiders() {
        const auto& skins = StaticDataManagerZuro::Ins->SkinData->Data;
        // The number of shop skins bounds the rows that the hiders below may wear.
        const int shop =
            static_cast<int>(std::count_if(skins.begin(), skins.end(), [](auto& s) { return s.IsInShop; }));
        for (int i = 0; i < kHidersShown && i < static_cast<int>(map->SpawnHiderPos.size()); ++i) {
            const Vector3 p = map->SpawnHiderPos[static_cast<size_t>(i)];
            // The heading from the origin out through the spawn point, which is why x comes before
            // z: a hider at (3, 0, 0) gets a yaw of 90 degrees.
            const float yaw = std::atan2(p.x, p.z) * math::Rad2Deg;
            // Steps of 7 keep neighbours from looking alike, and row 0 is left out. With 20 shop
            // skins, i = 0, 1, 2, 3 gives rows 1, 8, 15, 3. The max keeps the divisor at 1 when
            // there is one shop skin or none.
            const int row = 1 + (i * 7) % std::max(1, shop - 1);
            PlayerModelControllerZuro* hider = Character(row, p, yaw);
            if (!hider) continue;
            if (i == 0) arrow = WorldMarkers::BoosterArrow(GetWorld(), hider->GetTransform());
        }
    }

    // The booster arrow keeps its size on screen for the follow camera; seen from the overview it
    // would cover the hall, so it shows in the room views only.
    void ShowArrow() {
        // An arrow that falls due in the overview is dropped, not kept for later: the clock has
        // already started on the next interval. In a room view, an arrow still showing gets its
        // turn-off time restarted, and a hidden one is switched on.
        arrowClock = kArrowEvery;
        if (view == 0) return;
        if (WorldMoveEffectControllerZuro* a = arrow.Get()) {
            if (a->GetGameObject().ActiveSelf())
                a->ResetTurnOffTime();
            else
                a->GetGameObject().SetActive(true);
        }
    }

    void DropItem() {
        itemClock = kItemEvery;
        if (map->ItemSpawnPos.empty()) return;
        auto* item = PoolManagerZuro::Ins->GetPoolObject<ItemControllerZuro>(kItemPool);
        if (!item) return;
        // The list's size is the upper bound, so this counts on Range leaving that bound out; the
        // empty list has returned above.
        const int i = GetWorld().GetRandom().Range(0, static_cast<int>(map->ItemSpawnPos.size()));
        item->GetTransform().SetPosition(map->ItemSpawnPos[static_cast<size_t>(i)] + Vector3{0.f, 4.f, 0.f});
        item->Setup(TeamZuro::Hider);
    }

    // The camera object stays inactive until Show first needs it. Its depth is one above the
    // overview's, so the room view ranks over it.
    void BuildRoomCamera() {
        GameObject* go = GetWorld().CreateGameObject("Tour camera", &GetTransform());
        go->SetActive(false);
        auto* cam = go->AddComponent<Camera>();
        cam->FieldOfView = 50.f;
        cam->Depth = HuntMapLoader::OverviewDepth + 1.f;
        auto* fit = go->AddComponent<MapViewCameraZuro>();
        // At 68 degrees this is about (0, 0.93, -0.37): mostly up and a little towards -Z, a steep
        // look that still shows the fronts of things.
        fit->Direction = glm::normalize(
            Vector3{0.f, std::sin(kRoomViewPitch * math::Deg2Rad), -std::cos(kRoomViewPitch * math::Deg2Rad)});
        fit->Margin = 1.02f;
        roomCamera = fit;
    }

    // 0: the overview; k: the k-th room of the map.
    void Show(int index) {
        // The index must lie between 0 and the number of rooms, as it is used on the room list
        // untested; the key handling wraps or checks it first.
        view = index;
        if (GameObject* overview = map->MapViewCam()) overview->SetActive(index == 0);
        // Hides an arrow that is still up from a room view, as ShowArrow would only keep new ones
        // away.
        if (index == 0)
            if (WorldMoveEffectControllerZuro* a = arrow.Get()) a->GetGameObject().SetActive(false);
        for (const Handle<GameObject>& l : labels)
            if (l) l->SetActive(index == 0);
        MapViewCameraZuro* cam = roomCamera.Get();
        if (!cam) return;
        if (index == 0) {
            cam->GetGameObject().SetActive(false);
            return;
        }
        const RoomControllerZuro* room = map->Rooms()[static_cast<size_t>(index - 1)];
        const Vector3 c = room->GetTransform().Position();
        // Half of a 14 by 14 area, used when the room has no volume or one that is not a box.
        Vector2 half{7.f};
        if (const auto* box = dynamic_cast<const BoxCollider*>(room->Volume()))
            half = Vector2{box->Size().x, box->Size().z} * 0.5f;
        targetLook = c;
        targetMin = Vector2{c.x, c.z} - half;
        targetMax = Vector2{c.x, c.z} + half;
        // Coming from the overview, the camera starts right on the room. Coming from another room
        // it is already active, so just the targets change and EaseRoomCamera glides it over.
        if (!cam->GetGameObject().ActiveSelf()) {
            cam->LookAt = targetLook;
            cam->BoundsMin = targetMin;
            cam->BoundsMax = targetMax;
            cam->GetGameObject().SetActive(true);
        }
    }

    void EaseRoomCamera(float dt) {
        MapViewCameraZuro* cam = roomCamera.Get();
        if (!cam || !cam->GetGameObject().ActiveSelf()) return;
        // The exponential makes the glide independent of the frame rate: one frame of 1/60 s
        // covers about 0.095 of the way, and two of them cover the same 0.18 as one frame of 1/30
        // s.
        const float k = 1.f - std::exp(-6.f * dt);
        cam->LookAt = math::Lerp(cam->LookAt, targetLook, k);
        cam->BoundsMin = cam->BoundsMin + (targetMin - cam->BoundsMin) * k;
        cam->BoundsMax = cam->BoundsMax + (targetMax - cam->BoundsMax) * k;
    }

    // Until the house is ready the report holds the ready field alone, as the map may still be
    // null. The totals are summed from the same room values that are listed.
    nlohmann::ordered_json State() const {
        nlohmann::ordered_json j;
        j["ready"] = ready;
        if (!ready) return j;
        j["view"] = view == 0 ? std::string("overview") : map->Rooms()[static_cast<size_t>(view - 1)]->DisplayName();
        nlohmann::ordered_json rooms = nlohmann::ordered_json::array();
        int props = 0, free = 0;
        for (const RoomControllerZuro* room : map->Rooms()) {
            const int n = static_cast<int>(room->InRoomCharacter().size());
            const int f = static_cast<int>(room->AvalablePos().size());
            props += n;
            free += f;
            rooms.push_back({{"id", room->RoomId()},
                             {"name", room->DisplayName()},
                             {"spots", room->Spots().size()},
                             {"props", n},
                             {"free", f}});
        }
        j["rooms"] = std::move(rooms);
        j["props"] = props;
        j["free"] = free;
        j["spotsShown"] = spotsShown;
        j["gizmos"] = DrawGizmosZuro::IsShown(const_cast<TourGuide*>(this)->GetWorld());
        return j;
    }

    // Null until the wait in WaitForHouse is over; the methods that use it run after that.
    MapControllerHuntZuro* map = nullptr;
    // Handles and not pointers, as these objects may be destroyed before the guide and then read
    // as null.
    Handle<MapViewCameraZuro> roomCamera;
    Handle<WorldMoveEffectControllerZuro> arrow;
    std::vector<Handle<GameObject>> spotRings;
    std::vector<Handle<GameObject>> labels;
    // Where the room camera is heading; its present values live in the camera component itself.
    Vector3 targetLook{0.f};
    Vector2 targetMin{0.f}, targetMax{0.f};
    int view = 0;
    float itemClock = 0.f, arrowClock = 0.f;
    bool spotsShown = false;
    bool ready = false;
};

}  // namespace

bool HuntTour::Has(int map) { return map == kHouse; }

// The map number goes unused because Has accepts a single house.
void HuntTour::Build(World& world, int) {
    // The pools as a match has them: the model templates and the Hunt's own.
    auto& registry = PrefabRegistry::Of(world);
    HuntPrefabs::RegisterAll(registry);
    std::vector<std::string> errors, missing;
    std::vector<PoolObjectSetting> settings;
    if (auto table = PoolTable::Load(world.GetResources(), errors)) settings = registry.BuildSettings(*table, &missing);
    GameObject* pools = world.CreateGameObject("Pools");
    pools->SetActive(false);
    pools->AddComponent<PoolManagerZuro>(std::move(settings));
    pools->SetActive(true);

    // The scene must be registered before it can be loaded by its number. Loading is asynchronous,
    // so the guide can be made at once and waits for the map by itself.
    HuntMapLoader::RegisterScene(world);
    world.GetScenes().LoadSceneAsync(kHouse);
    world.CreateGameObject("Tour")->AddComponent<TourGuide>();
}

}  // namespace hideout
