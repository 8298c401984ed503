/*
 * Stands the catalogues' skins, monsters, boxes and props on stages, page by page, and plays each
 * model through a looping round of states. Build makes the light, the pools and one camera object
 * that also carries the gallery and its title. Once data and pools are ready, Layout sorts the
 * rows into pages and makes a GallerySlot for each row. A slot takes its own model from the pool
 * and runs on its own clock, whichever page is in view; turning a page just changes the title and
 * the point the camera eases towards.
 */
#include "app/ModelGallery.h"

#include <algorithm>
#include <cmath>

#include "data/GameplayConstantZuro.h"
#include "data/StaticDataManagerZuro.h"
#include "gameplay/models/BotModelControllerZuro.h"
#include "gameplay/models/BoxModelControllerZuro.h"
#include "gameplay/models/MaterialTable.h"
#include "gameplay/models/MeshLibrary.h"
#include "gameplay/models/ModelDresser.h"
#include "gameplay/models/PlayerModelControllerZuro.h"
#include "gameplay/models/PoolManagerZuro.h"
#include "gameplay/models/PoolTable.h"
#include "gameplay/models/PrefabRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/WorldText.h"

namespace hideout {

namespace {

constexpr float Spacing = 4.4f;      // between slots of a row, metres
constexpr float RowDepth = 5.6f;     // between the rows of a page
constexpr float PageGap = 10.f;      // between pages
constexpr float ShadowEvery = 0.1f;  // seconds between afterimages while running

enum class Kind { Character, Monster, Box, Prop };

// What tells which catalogue Row counts in: skins, monsters, boxes or props.
struct Entry {
    Kind What;
    int Row;
    std::string Name;
};

// One step of a slot's round of states.
enum class Act { Idle, Run, Attack, Win, SeeThrough, Die, Turn, Hop };
struct Step {
    Act What;
    float Seconds;  // how long it lasts (a death with a fade lasts until the model is back)
    const char* Label;
};
// StepCount repeats the length of each of these tables, so a step added here must be counted there
// too. See-through has to come right before die, whose first call takes that look off again.
const Step kCharacterSteps[] = {{Act::Idle, 2.f, "idle"},
                                {Act::Run, 2.5f, "run"},
                                {Act::Attack, 2.4f, "attack"},
                                {Act::Win, 2.6f, "win"},
                                {Act::SeeThrough, 1.8f, "see-through"},
                                {Act::Die, 3.6f, "die"}};
const Step kMonsterSteps[] = {
    {Act::Idle, 2.f, "idle"}, {Act::Run, 2.5f, "run"}, {Act::Attack, 3.f, "attack"}, {Act::Die, 3.6f, "die"}};
const Step kStaticSteps[] = {{Act::Turn, 3.4f, ""}, {Act::Hop, 0.7f, ""}};

// Takes a model for one catalogue row from the pool and plays it round its states.
class GallerySlot : public Component {
public:
    Entry Item;
    // Skin is set for characters, Box for boxes and props, and neither for monsters. They point
    // into the loaded catalogues, which must therefore stay in place as long as the slot lives.
    const SkinDataZuro* Skin = nullptr;
    const BoxDataZuro* Box = nullptr;
    const std::vector<GunDataZuro>* Guns = nullptr;
    int PoolId = 0;
    // The page the slot stands on, and the gallery showing the pages.
    int Page = 0;
    Handle<ModelGallery> Gallery;
    float Offset = 0.f;  // where in its round the slot starts, seconds
    Handle<WorldText> Label;
    Handle<GameObject> Blob;

    // Starts the slot in the middle of its round, so that neighbours are not in step. A character
    // with an offset of 5 s passes idle (2 s) and run (2.5 s) and begins 0.5 s into its attack.
    // Laps skipped here do not count towards the round number.
    void Start() override {
        TakeModel();
        float t = Offset;
        for (;;) {  // fast-forward to the step the offset falls in
            const float d = Steps()[stepIndex].Seconds;
            if (t < d) break;
            t -= d;
            stepIndex = (stepIndex + 1) % StepCount();
        }
        Enter(stepIndex);
        stepTime = t;
    }

    void Update() override {
        const float dt = GetWorld().GetTime().DeltaTime();
        stepTime += dt;
        if (PoolableObjectControllerZuro* m = model.Get()) Animate(*m, dt);
        const Step& s = Steps()[stepIndex];
        // A fading death holds the slot on its step until the callback from OnDie lowers the flag.
        // By then the slot has let go of its model, so Player() is null and the revival below is
        // passed over.
        if (waitingForModel || stepTime < s.Seconds) return;
        // A death that did not fade: the revival.
        if (s.What == Act::Die)
            if (auto* p = Player()) p->OnRevival();
        stepIndex = (stepIndex + 1) % StepCount();
        // Counted before Enter, which uses the round to choose the gun, the monster's attack and
        // the kind of death.
        if (stepIndex == 0) ++round;
        stepTime = 0.f;
        Enter(stepIndex);
    }

private:
    const Step* Steps() const {
        return Item.What == Kind::Character ? kCharacterSteps
               : Item.What == Kind::Monster ? kMonsterSteps
                                            : kStaticSteps;
    }
    int StepCount() const { return Item.What == Kind::Character ? 6 : Item.What == Kind::Monster ? 4 : 2; }
    // Character() covers monsters as well, while Player() is null for them. Both are null when the
    // slot holds no model, and the steps then pass without effect.
    CharacterModelControllerZuro* Character() const { return dynamic_cast<CharacterModelControllerZuro*>(model.Get()); }
    PlayerModelControllerZuro* Player() const { return dynamic_cast<PlayerModelControllerZuro*>(model.Get()); }

    // If the pool is missing or has nothing to give, the slot stays empty and its round goes on
    // with the label alone.
    void TakeModel() {
        PoolManagerZuro* pool = PoolManagerZuro::Ins;
        if (!pool) return;
        PoolableObjectControllerZuro* m = pool->GetPoolObject(PoolId);
        if (!m) return;
        // A pooled model may still be moved or turned from its last use, so it is put back to the
        // middle of the stand.
        m->GetTransform().SetParent(&GetTransform(), false);
        m->GetTransform().SetLocalPosition(Vector3{0.f});
        m->GetTransform().SetLocalRotation(math::Identity);
        model = m;
        MaterialTable& materials = MaterialTable::Of(GetWorld());
        // The model's class decides how it is dressed, not Item.What. Skin and Box are used
        // untested, so PoolId must name a pool whose models fit the one that is set.
        if (auto* p = dynamic_cast<PlayerModelControllerZuro*>(m)) {
            ModelDresser::Dress(*p, *Skin, materials);
            p->GetTransform().SetLocalScale(Vector3{Skin->Scale});
        } else if (auto* b = dynamic_cast<BotModelControllerZuro*>(m)) {
            b->Setup();
        } else if (auto* box = dynamic_cast<BoxModelControllerZuro*>(m)) {
            ModelDresser::Dress(*box, *Box, materials, MeshLibrary::Standard());
            // Boxes and props share one model class; the props alone are brought to the scale they
            // have in the house.
            if (Item.What == Kind::Prop)
                box->GetTransform().SetLocalScale(Vector3{GameplayConstantZuro::BonusMapObjectScale});
            box->TurnOnOff(true);
        }
    }

    void SetLabel(const char* state) {
        if (!Label) return;
        // Boxes and props have empty step labels and so show their name alone.
        Label->SetText(*state ? Item.Name + "\n" + state : Item.Name);
    }

    void Enter(int index) {
        const Step& s = Steps()[index];
        SetLabel(s.Label);
        CharacterModelControllerZuro* c = Character();
        PlayerModelControllerZuro* p = Player();
        // The lap of a run ends slightly past the stand, so a body starts each step from exactly
        // zero. Boxes and props are left as they are, which lets their slow turn carry on from one
        // step into the next.
        if (c) {
            c->GetTransform().SetLocalPosition(Vector3{0.f});
            c->GetTransform().SetLocalRotation(math::Identity);
        }
        switch (s.What) {
            case Act::Idle:
                if (c) c->SetAnimation(0, AnimationState::Idle);
                break;
            case Act::Run:
                if (c) c->SetAnimation(0, AnimationState::Run);
                sinceShadow = 0.f;
                break;
            case Act::Attack:
                // Animate times the strikes by this count, so it has to start from zero.
                attacks = 0;
                if (p) {
                    // The gun's index is the row plus the round, wrapped round the list: with 5
                    // guns, row 3 holds gun 3, then 4, then 0. A model without weapon objects is
                    // given none.
                    p->ExtraSetup(1, {});
                    // The Hunt seeker's look gets the hammer; the others try the guns in turn.
                    if (Item.Row == 1)
                        p->ExtraSetup(4, {});
                    else if (Guns && !Guns->empty() && !p->WeaponEquipObjects().empty())
                        p->ExtraSetup(0, {(*Guns)[static_cast<size_t>(Item.Row + round) % Guns->size()]});
                } else if (auto* b = dynamic_cast<BotModelControllerZuro*>(c)) {
                    b->ExtraSetup(0, {round % 2});
                }
                break;
            case Act::Win:
                if (p) {
                    p->ExtraSetup(1, {});
                    p->SetAnimation(0, AnimationState::Idle);
                    p->ExtraSetup(2, {});
                    p->SetAnimation(0, AnimationState::Win);
                }
                break;
            case Act::SeeThrough:
                if (p) {
                    p->OnRevival();
                    p->ExtraSetup(5, {1});
                }
                break;
            case Act::Die:
                // Takes off the see-through look that the step before put on.
                if (p) p->ExtraSetup(5, {0});
                if (c) {
                    c->SetAnimation(0, AnimationState::Idle);
                    c->SetAnimation(0, AnimationState::Die);
                    // Monsters always fade (they are never revived); characters every other round.
                    if (!p || round % 2 == 0) {
                        // Raised before the callback is handed over, so that the callback is the
                        // last to write it.
                        waitingForModel = true;
                        // The callback may come after the slot is gone, so it holds a handle that
                        // can be tested and not the bare pointer.
                        Handle<GallerySlot> self(this);
                        c->OnDie([self] {
                            if (!self) return;
                            self->waitingForModel = false;
                            // The faded body is no longer the slot's to animate. The callback just
                            // leaves flags behind, and the new model is taken by the next Enter,
                            // called from Update.
                            self->model.Reset();
                            self->stepTime = 1e6f;  // on to the next round with a fresh model
                            self->pendingTake = true;
                        });
                    }
                }
                break;
            case Act::Turn:
                break;
            case Act::Hop:
                sinceShadow = 0.f;
                break;
        }
        // After a fade the switch above ran without a model, so the step is entered a second time
        // once the new one is there. The flag is lowered first, which keeps this to one extra
        // call.
        if (pendingTake) {
            pendingTake = false;
            TakeModel();
            Enter(index);
        }
    }

    void Animate(PoolableObjectControllerZuro& m, float dt) {
        const Step& s = Steps()[stepIndex];
        Transform& t = m.GetTransform();
        if (s.What == Act::Run) {
            // A lap of a small circle that starts and ends at the stand, facing the way it runs.
            const float a = stepTime / s.Seconds * 2.f * 3.14159265f;
            // The circle has radius 1 around (1, 0, 0): a = 0 is the stand, and half a turn is the
            // far side at x = 2. The direction of travel is (sin a, cos a), whose yaw is a itself.
            t.SetLocalPosition({1.f - std::cos(a), 0.f, std::sin(a)});
            t.SetLocalEulerAngles({0.f, a * math::Rad2Deg, 0.f});
            Shadows(dt);
        } else if (s.What == Act::Attack) {
            // Strikes fall due at 0.15, 1.25 and 2.35 s. A character's step of 2.4 s just has room
            // for the third, and a monster's 3 s ends before a fourth at 3.45 s.
            if (stepTime >= 0.15f + 1.1f * static_cast<float>(attacks)) {
                ++attacks;
                if (auto* p = Player())
                    p->ExtraSetup(3, {});
                else if (auto* c = Character()) {
                    c->SetAnimation(0, AnimationState::Idle);
                    c->SetAnimation(0, AnimationState::Attack);
                }
            }
        } else if (s.What == Act::Turn || s.What == Act::Hop) {
            // At 24 degrees a second, a round of turn and hop (4.1 s) turns the model by about 98
            // degrees, so each round shows another side.
            t.SetLocalEulerAngles({0.f, t.LocalEulerAngles().y + 24.f * dt, 0.f});
            // Half a sine wave: the height is 0 at both ends of the hop and 1.1 in its middle, at
            // 0.35 s.
            const float h = s.What == Act::Hop ? std::sin(stepTime / s.Seconds * 3.14159265f) * 1.1f : 0.f;
            t.SetLocalPosition({0.f, h, 0.f});
            if (s.What == Act::Hop) Shadows(dt);
        }
        // The blob follows along the ground but not upwards, so a hopping box rises away from it.
        if (Blob) {
            const Vector3 p = t.LocalPosition();
            Blob->transform.SetLocalPosition({p.x, 0.03f, p.z});
        }
    }

    void Shadows(float dt) {
        // Enter zeroes this clock at the start of a run or a hop, so the first afterimage comes a
        // tenth of a second into it.
        sinceShadow += dt;
        if (sinceShadow < ShadowEvery) return;
        sinceShadow = 0.f;
        // Afterimages are for the page in view: one on another page would be baked, stored and
        // faded unseen (a running model leaves ten a second).
        if (Gallery && Gallery->Page() != Page) return;
        if (auto* c = Character())
            c->CreateShadow();
        else if (auto* b = dynamic_cast<BoxModelControllerZuro*>(model.Get()))
            b->CreateShadow();
    }

    // Empty before the first take, and again between the end of a fade and the next take.
    Handle<PoolableObjectControllerZuro> model;
    int stepIndex = 0;
    float stepTime = 0.f;
    float sinceShadow = 0.f;
    int attacks = 0;
    // Finished rounds of the step table; even rounds end a character's death in a fade, odd ones
    // in a revival.
    int round = 0;
    bool waitingForModel = false;
    // Set when a death has faded out and cleared by the Enter that fetches the next model.
    bool pendingTake = false;
};

// The page title and the keys, drawn over the scene.
class GalleryTitle : public Component {
public:
    // Nothing is drawn while this is empty, which it is until the first page is shown.
    std::string Text;
    void LateUpdate() override {
        auto* rs = GetWorld().FindService<RenderSystem>();
        if (!rs || Text.empty()) return;
        const Screen& screen = GetWorld().Service<Screen>();
        const float w = static_cast<float>(screen.Width()), h = static_cast<float>(screen.Height());
        // As large as fits: about 0.55 of the size per character of DejaVu Sans.
        const float fit = w * 0.94f / (0.55f * static_cast<float>(std::max<size_t>(Text.size(), 1)));
        // The size is 4 percent of the window's shorter side, or less if the text needs it, but at
        // least 12. At 1280 x 720 with 60 characters the fit allows about 36, so 28.8 is used.
        const float size = std::max(12.f, std::min({std::min(w, h) * 0.04f, fit}));
        rs->Canvas().FillRect({0, 0, w, size * 1.9f}, Color{0.08f, 0.1f, 0.2f, 0.6f});
        rs->Canvas().DrawText(Text, {w * 0.5f, size * 0.42f}, size, Color::White(), TextAlign::Center);
    }
};

std::shared_ptr<Material> Flat(const Color& c) { return Material::Create(c); }

}  // namespace

// The gallery comes back without pages: they are made later, by the coroutine that Start begins.
ModelGallery* ModelGallery::Build(World& world) {
    auto& rs = world.Service<RenderSystem>();
    // A name that is not found may give a negative index, and the max then falls back to the first
    // sky.
    rs.ApplySky(std::max(0, rs.Skies().IndexOf("Candy")));
    rs.Settings().FogEnabled = false;

    GameObject* sun = world.CreateGameObject("Sun");
    sun->AddComponent<Light>(Color::Hex(0xFFF4E0), 0.95f);
    // From over the camera's shoulder: the light travels away from the camera (towards +Z).
    sun->transform.SetLocalEulerAngles({50.f, -30.f, 0.f});

    // The pools as the game has them, with the templates this program knows.
    std::vector<std::string> errors, missing;
    std::vector<PoolObjectSetting> settings;
    if (auto table = PoolTable::Load(world.GetResources(), errors))
        settings = PrefabRegistry::Of(world).BuildSettings(*table, &missing);
    if (!missing.empty()) {
        std::string names;
        for (const std::string& m : missing) names += (names.empty() ? "" : ", ") + m;
        Log::Info("Model gallery: pools without a template in this program: " + names);
    }
    GameObject* poolObject = world.CreateGameObject("Pools");
    poolObject->SetActive(false);
    poolObject->AddComponent<PoolManagerZuro>(std::move(settings));
    poolObject->SetActive(true);

    // Camera, title and gallery sit on one object, so the gallery finds the other two as its
    // neighbours and moves the camera by moving its own transform.
    GameObject* camera = world.CreateGameObject("GalleryCamera");
    auto* cam = camera->AddComponent<Camera>();
    cam->FieldOfView = 38.f;
    cam->FarClip = 400.f;
    camera->AddComponent<GalleryTitle>();
    return camera->AddComponent<ModelGallery>();
}

void ModelGallery::Start() { StartCoroutine(BuildWhenReady()); }

// Layout reads the catalogues without testing them, and the slots ask the pool for models as soon
// as they start, so both must be complete first.
Routine ModelGallery::BuildWhenReady() {
    co_await WaitUntil([] {
        return StaticDataManagerZuro::Ins && StaticDataManagerZuro::Ins->IsDataLoaded && PoolManagerZuro::Ins &&
               PoolManagerZuro::Ins->IsSetupDone();
    });
    Layout();
    ready = true;
    ShowPage(0);
}

// Meant to run once, as it adds to the page lists without clearing them. The window's shape is
// read here for the grid; a later change of size alters the camera's distance but not the rows and
// columns.
void ModelGallery::Layout() {
    const StaticDataManagerZuro& data = *StaticDataManagerZuro::Ins;
    const Screen& screen = GetWorld().Service<Screen>();
    const float aspect = static_cast<float>(screen.Width()) / static_cast<float>(std::max(1, screen.Height()));
    // A window of 1280 x 720 (1.78) gets 6 columns by 2 rows, a square one 5 by 2, and 720 x 1280
    // (0.56) gets 3 by 5.
    columns = aspect >= 1.2f ? 6 : aspect >= 0.8f ? 5 : 3;
    rows = aspect >= 0.8f ? 2 : 5;  // a tall window takes more rows

    // Characters round-robin over the body styles with a monster after every five, so every page
    // mixes them; then the boxes and the props, each section starting a page of its own.
    std::vector<std::vector<Entry>> sections(4);
    std::vector<std::vector<int>> styles(4);
    const auto& skins = data.SkinData->Data;
    for (size_t i = 0; i < skins.size(); ++i) {
        const int poolId = skins[i].PoolObjectId;
        // Pool 23 goes into the last list whatever its Type says. The other types serve directly
        // as indices, so they must stay below 4.
        styles[poolId == 23 ? 3 : static_cast<size_t>(skins[i].Type)].push_back(static_cast<int>(i));
    }
    size_t monster = 0;
    const auto& monsters = data.SeekerData->Data;
    // Takes the k-th skin of each style in turn and skips the styles that have run out. With lists
    // A0 A1 A2, B0 and C0 C1 the order is A0 B0 C0 A1 C1 A2, before monsters are mixed in.
    for (size_t k = 0; k < skins.size(); ++k)
        for (auto& style : styles) {
            if (k >= style.size()) continue;
            sections[0].push_back({Kind::Character, style[k], skins[static_cast<size_t>(style[k])].Name});
            // True at sizes 5, 11, 17 and so on, which puts the monsters at places 6, 12 and 18. A
            // braced list is evaluated from left to right, so Row gets the number from before the
            // increment.
            if (sections[0].size() % 6 == 5 && monster < monsters.size())
                sections[0].push_back({Kind::Monster, static_cast<int>(monster), monsters[monster++].Name});
        }
    // Monsters left over when the characters run out follow at the end, so none is missing.
    for (; monster < monsters.size(); ++monster)
        sections[0].push_back({Kind::Monster, static_cast<int>(monster), monsters[monster].Name});
    for (size_t i = 0; i < data.BoxData->Data.size(); ++i)
        sections[1].push_back({Kind::Box, static_cast<int>(i), data.BoxData->Data[i].Name});
    for (size_t i = 0; i < data.ObjectData->Data.size(); ++i)
        sections[2].push_back({Kind::Prop, static_cast<int>(i), data.ObjectData->Data[i].Name});

    const char* titles[] = {"Characters and monsters", "Boxes", "Disguise props"};
    const Color stands[] = {Color::Hex(0xFFFFFF), Color::Hex(0xFFF1D6), Color::Hex(0xF1E8FF)};
    // These looks and meshes are made once and shared by all the slots.
    const auto blobLook = Material::Create(Color{0.1f, 0.08f, 0.12f, 0.22f}, false);
    const auto blobMesh = MeshBuilder::Cylinder(1.f, 0.02f, 20);
    const auto standMesh = MeshBuilder::Cylinder(1.55f, 0.12f, 24);
    const auto stageLook = Flat(Color::Hex(0x9ED9C2));
    // The left edge of the next page; the pages stand side by side along X.
    float x0 = 0.f;
    int index = 0;
    for (size_t s = 0; s < 3; ++s) {
        const auto& list = sections[s];
        const auto standLook = Flat(stands[s]);
        // As many pages as two rows need, shared out evenly.
        const size_t most = static_cast<size_t>(columns * rows);
        // With 12 places a page, 26 entries need 3 pages. They then hold 9, 9 and 8 instead of 12,
        // 12 and 2, in rows of 5. An empty section gets no page, and the 1 for perPage avoids a
        // division by zero.
        const size_t pages = (list.size() + most - 1) / most;
        const size_t perPage = pages ? (list.size() + pages - 1) / pages : 1;
        const int perRow = static_cast<int>((perPage + static_cast<size_t>(rows) - 1) / static_cast<size_t>(rows));
        const float depth = static_cast<float>(rows - 1) * RowDepth;
        for (size_t first = 0; first < list.size(); first += perPage) {
            const size_t count = std::min(list.size() - first, perPage);
            const float width = static_cast<float>(perRow - 1) * Spacing;
            // Odd rows are shifted right by half a spacing, so the middle of the page lies a
            // quarter of a spacing right of the front row's middle.
            pageCentres.push_back(x0 + width * 0.5f + Spacing * 0.25f);
            pageWidths.push_back(width + Spacing * 0.5f);
            pageTitles.push_back(titles[s]);
            // The page's stage: a low platform under both rows.
            GameObject* stage = GetWorld().CreateGameObject("Stage");
            stage->AddComponent<MeshRenderer>(MeshBuilder::Box({width + Spacing * 1.5f + 3.f, 0.6f, depth + 7.f}),
                                              stageLook);
            stage->transform.SetPosition({x0 + width * 0.5f + Spacing * 0.25f, -0.36f, depth * 0.5f - 0.6f});
            for (size_t k = 0; k < count; ++k, ++index) {
                const Entry& e = list[first + k];
                const int col = static_cast<int>(k) % perRow, row = static_cast<int>(k) / perRow;
                // Every other row sits between the slots of the one in front, so nothing hides behind a model.
                const float x = x0 + static_cast<float>(col) * Spacing + (row % 2 ? Spacing * 0.5f : 0.f);
                GameObject* slotObject = GetWorld().CreateGameObject("Slot " + e.Name);
                // The camera looks along +Z from in front of the page; the models turn to face it.
                slotObject->transform.SetPosition({x, 0.f, static_cast<float>(row) * RowDepth});
                slotObject->transform.SetEulerAngles({0.f, 180.f, 0.f});
                GameObject* stand = GetWorld().CreateGameObject("Stand", &slotObject->transform);
                stand->AddComponent<MeshRenderer>(standMesh, standLook);
                stand->transform.SetLocalPosition({0.f, -0.05f, 0.f});
                GameObject* blob = GetWorld().CreateGameObject("Blob", &slotObject->transform);
                blob->AddComponent<MeshRenderer>(blobMesh, blobLook);
                GameObject* labelObject = GetWorld().CreateGameObject("Label", &slotObject->transform);
                // The slot is turned by half a turn, so its local +Z points to the camera and the
                // label stands in front of the model.
                labelObject->transform.SetLocalPosition({0.f, 0.1f, 1.85f});
                auto* label = labelObject->AddComponent<WorldText>(e.Name);
                label->Size = 0.34f;
                label->OnTop = false;
                label->Background = true;
                label->BackgroundColor = {0.12f, 0.12f, 0.22f, 0.7f};
                label->FadeStart = 80.f;
                label->FadeEnd = 90.f;

                auto* slot = slotObject->AddComponent<GallerySlot>();
                slot->Item = e;
                // This page's centre has already been added, so the last index is the page being
                // filled.
                slot->Page = static_cast<int>(pageCentres.size()) - 1;
                slot->Gallery = this;
                slot->Label = label;
                slot->Blob = blob;
                slot->Guns = &data.GunData->Data;
                // Neighbours start 2.35 s apart, wrapped at 14 s: slots 0, 1 and 2 begin at 0,
                // 2.35 and 4.7 s, and slot 6 at 0.1 s. The index runs on across pages, so they do
                // not all begin alike.
                slot->Offset = std::fmod(static_cast<float>(index) * 2.35f, 14.f);
                switch (e.What) {
                    case Kind::Character:
                        slot->Skin = &skins[static_cast<size_t>(e.Row)];
                        slot->PoolId = slot->Skin->PoolObjectId;
                        break;
                    case Kind::Monster:
                        slot->PoolId = data.SeekerData->Data[static_cast<size_t>(e.Row)].PoolObjectId;
                        break;
                    case Kind::Box:
                        slot->Box = &data.BoxData->Data[static_cast<size_t>(e.Row)];
                        slot->PoolId = slot->Box->PoolObjectId;
                        break;
                    case Kind::Prop:
                        slot->Box = &data.ObjectData->Data[static_cast<size_t>(e.Row)];
                        slot->PoolId = slot->Box->PoolObjectId;
                        break;
                }
            }
            // Five slots a row move the next page 5 x 4.4 + 10 = 32 metres on.
            x0 += static_cast<float>(perRow) * Spacing + PageGap;
        }
    }
    slots = index;
}

void ModelGallery::ShowPage(int index) {
    if (pageCentres.empty()) return;
    // The remainder of a negative number is negative in C++, hence the second step: with 7 pages,
    // -1 becomes 6 and 7 becomes 0.
    page = ((index % PageCount()) + PageCount()) % PageCount();
    // Also after a key press, so the new page gets its full time.
    pageClock = 0.f;
    if (auto* title = GetGameObject().GetComponent<GalleryTitle>())
        title->Text = "Model gallery   " + std::to_string(page + 1) + " / " + std::to_string(PageCount()) + "   " +
                      pageTitles[static_cast<size_t>(page)] + "   (Left / Right)";
}

void ModelGallery::Update() {
    if (!ready) return;
    if (auto* input = GetWorld().FindService<InputSystem>()) {
        if (input->WasKeyPressed(Key::Right)) {
            // From the first arrow key on, the pages no longer turn by themselves.
            manualPages = true;
            ShowPage(page + 1);
        }
        if (input->WasKeyPressed(Key::Left)) {
            manualPages = true;
            ShowPage(page - 1);
        }
    }
    pageClock += GetWorld().GetTime().DeltaTime();
    // A PageSeconds of zero or less switches the automatic turning off.
    if (!manualPages && PageSeconds > 0.f && pageClock >= PageSeconds) ShowPage(page + 1);
}

void ModelGallery::LateUpdate() {
    if (pageCentres.empty()) return;
    // Far enough back for the page's width to fit the view, eased towards the page.
    const Screen& screen = GetWorld().Service<Screen>();
    const float aspect = static_cast<float>(screen.Width()) / static_cast<float>(std::max(1, screen.Height()));
    const auto* cam = GetGameObject().GetComponent<Camera>();
    const float halfWidth = pageWidths[static_cast<size_t>(page)] * 0.5f + 4.2f;
    // The field of view is the vertical one; its tangent times the aspect gives the horizontal
    // one.
    const float tanH = std::tan(cam->FieldOfView * 0.5f * math::Deg2Rad) * aspect;
    const float depth = static_cast<float>(rows - 1) * RowDepth;
    const float tanV = std::tan(cam->FieldOfView * 0.5f * math::Deg2Rad);
    // The larger distance wins, so both width and depth fit. At 1280 x 720, a page with 5 slots a
    // row needs about 14.1 / 0.61 = 23 for its width and 5.8 / 0.34 = 17 for its depth, so the
    // camera stands 23 away.
    const float distance = std::max(halfWidth / tanH, (depth * 0.5f + 3.f) / tanV);
    const Vector3 target{pageCentres[static_cast<size_t>(page)], 1.3f, depth * 0.45f};
    // The two factors form a vector of length close to 1, so the eye is about that distance from
    // the target, some 33 degrees above it.
    const Vector3 eye = target + Vector3{0.f, distance * 0.55f, -distance * 0.84f};
    Transform& t = GetTransform();
    // A camera still at the origin has not been placed yet and jumps straight to its page. Later
    // frames ease, and the cap at 1 keeps a very long frame from overshooting.
    const float k = ready && t.Position() != Vector3{0.f} ? std::min(1.f, GetWorld().GetTime().DeltaTime() * 3.f) : 1.f;
    t.SetPosition(math::Lerp(t.Position(), eye, k));
    t.LookAt(target);
}

}  // namespace hideout
