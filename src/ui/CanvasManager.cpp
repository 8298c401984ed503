/*
 * Opens, keeps and closes the game's screens on three stacked layers, and fits the canvas to the
 * display. OpenUI reuses a loaded screen or builds one from its template, places it among its
 * siblings, runs its Init and then lists it as opened; CloseUI runs its Close and removes one
 * entry. Awake must run before the first OpenUI, since it creates the layers and registers what
 * templates may name. Loaded, opened and visible are separate states: a closed screen stays
 * loaded, and a screen hidden by its own Close stays listed as opened.
 */
#include "ui/CanvasManager.h"

#include <algorithm>
#include <cctype>

#include "data/PlayerSettings.h"
#include "platform/core/Log.h"
#include "platform/core/Singleton.h"
#include "platform/core/World.h"
#include "platform/device/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UIPreferences.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UITemplate.h"
#include "ui/GameIcons.h"
#include "ui/StaticClass.h"
#include "ui/UIScreenRegistry.h"
#include "ui/UIWidgetKinds.h"

namespace hideout {

CanvasManager* CanvasManager::Ins = nullptr;

namespace {
RectTransform* Stretched(World& world, const std::string& name, Transform& parent) {
    GameObject* go = world.CreateGameObject(name, &parent);
    go->transform.SetLocalScale(Vector3{1});
    auto* rt = go->AddComponent<RectTransform>();
    rt->Stretch();
    return rt;
}
}  // namespace

void CanvasManager::Awake() {
    // Screen templates may name the game's widgets and effects.
    UIWidgetKinds::RegisterAll(GetWorld());
    // Every screen's text follows the player's text size, and its effects the motion setting.
    PlayerSettings& settings = GetWorld().Service<PlayerSettings>();
    ApplyPlayerSettings();
    settings.OnTextSizeChange.Add(*this, [this](int) { ApplyPlayerSettings(); });
    settings.OnReducedMotionChange.Add(*this, [this](bool) { ApplyPlayerSettings(); });
    // ...and the game's own pictures.
    GameIcons::AddTo(SpriteAtlas::Of(GetWorld()));
    GameObject& self = GetGameObject();
    if (!GetComponent<RectTransform>()) self.AddComponent<RectTransform>();
    if (!GetComponent<UICanvas>()) self.AddComponent<UICanvas>();
    if (!GetComponent<CanvasScaler>()) self.AddComponent<CanvasScaler>();

    RectTransform* ui = Stretched(GetWorld(), "UI", self.transform);
    ApplyCanvasScaling();
    // The order matters: both vectors are later indexed by the layer's numeric value, so entry 0
    // must belong to the first layer, and so on.
    for (hideout::UILayer layer : {UILayer::Menu, UILayer::Popup, UILayer::Top}) {
        UILayerParents.emplace_back(Stretched(GetWorld(), std::string(UILayerName(layer)), ui->GetTransform()));
        OpenedUI.emplace_back();
    }
    // Claimed last, when the layers and their opened lists are already built.
    if (dontDestroyOnLoad)
        ClaimInstance(Ins, this, true);
    else
        Ins = this;
}

void CanvasManager::OnDestroy() { ReleaseInstance(Ins, this); }

// Copies both values whichever one changed, so the two listeners can ignore their argument.
void CanvasManager::ApplyPlayerSettings() {
    const PlayerSettings& settings = GetWorld().Service<PlayerSettings>();
    UIPreferences& prefs = UIPreferences::Of(GetWorld());
    prefs.SetTextScale(settings.TextScale());
    prefs.SetReducedMotion(settings.IsReducedMotion());
}

void CanvasManager::Update() {
    const Screen& s = GetWorld().Service<Screen>();
    // ApplyCanvasScaling stores the size it used, so the work is repeated only after a resize or
    // rotation.
    if (s.Width() != scaledWidth || s.Height() != scaledHeight) ApplyCanvasScaling();
}

Vector2 CanvasManager::ReferenceFor(float aspect) { return aspect > 1.f ? Vector2{1280, 720} : Vector2{720, 1280}; }

// A 1920x1080 phone has aspect 1.78, so it gets reference 1280x720 and match 1; a tablet of that
// shape gets 0. Upright, the two values swap. A square screen counts as upright, because the test
// is strictly above 1.
float CanvasManager::MatchFor(float aspect, DeviceType type) {
    const bool tablet = type == DeviceType::Tablet;
    if (aspect > 1.f) return tablet ? 0.f : 1.f;
    return tablet ? 1.f : 0.f;
}

void CanvasManager::ApplyCanvasScaling() {
    const Screen& s = GetWorld().Service<Screen>();
    scaledWidth = s.Width();
    scaledHeight = s.Height();
    const float aspect = static_cast<float>(s.Width()) / static_cast<float>(s.Height());
    if (auto* scaler = GetComponent<CanvasScaler>()) {
        scaler->ReferenceResolution = ReferenceFor(aspect);
        scaler->MatchWidthOrHeight = MatchFor(aspect, StaticClass::GetDeviceType(aspect));
    }
}

std::string CanvasManager::TemplateResource(const std::string& name) const {
    // Only the folder is lower-cased; the screen name keeps its case. "UI/Screens" with "Shop"
    // gives "ui/screens/Shop", and an empty path gives just "Shop".
    std::string folder = UIPath;
    std::transform(folder.begin(), folder.end(), folder.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder + name;
}

bool CanvasManager::HasTemplate(const std::string& name) const {
    return GetWorld().GetResources().Resolve(TemplateResource(name)).has_value();
}

BaseUIMenu* CanvasManager::LoadScreen(const std::string& name) {
    World& world = GetWorld();
    const UITemplate layout = UITemplate::Load(world, TemplateResource(name));
    // A broken template shows its placeholder on top, where it cannot go unnoticed.
    hideout::UILayer layer = layout.Ok() ? UILayer::Menu : UILayer::Top;
    if (layout.Ok() && !layout.Layer().empty()) {
        if (auto l = UILayerFromName(layout.Layer())) {
            layer = *l;
        } else {
            Log::Error("{}: unknown layer '{}' (Menu, Popup or Top); using Popup", layout.File(), layout.Layer());
            layer = UILayer::Popup;
        }
    }
    RectTransform* parent = UILayerParents[static_cast<size_t>(layer)].Get();
    GameObject* root = layout.Instantiate(world, parent ? &parent->GetTransform() : nullptr);
    BaseUIMenu* menu = nullptr;
    // The registry supplies the screen's own class. A name without a factory, or a factory that
    // returns null, still gets a plain BaseUIMenu, so the caller has a screen it can close.
    if (const auto* factory = UIScreenRegistry::Find(name)) menu = (*factory)(*root);
    if (!menu) menu = root->AddComponent<BaseUIMenu>();
    menu->UILayer = layer;
    // Recorded before OpenUI runs Init, so an Init that opens the same name finds this screen
    // instead of loading a second one.
    LoadedUI[name] = menu;
    return menu;
}

BaseUIMenu* CanvasManager::OpenUI(const std::string& name, const InitParams& initParams, int overrideChildIndex) {
    if (name.empty()) {
        Log::Error("CanvasManager::OpenUI: no screen name");
        return nullptr;
    }
    // The layer vectors are filled in Awake; without them LoadScreen would index past their end.
    if (OpenedUI.size() != UILayerCount) {
        Log::Error("CanvasManager::OpenUI: the canvas has not woken yet (is its object active?); cannot open " + name);
        return nullptr;
    }
    // Null also when the screen was loaded once but destroyed since; it is then built anew and
    // replaces the stale entry.
    BaseUIMenu* ui = GetLoaded(name);
    const bool isNew = ui == nullptr;
    if (ui)
        ui->GetGameObject().SetActive(true);
    else
        ui = LoadScreen(name);

    Transform& t = ui->GetTransform();
    // 99 is a marker for "in front of its siblings", not an index; other values are used as the
    // position itself.
    if (overrideChildIndex == 99) {
        t.SetAsLastSibling();
    } else {
        t.SetSiblingIndex(overrideChildIndex);
        Log::Info(isNew ? "OverrideIndex " + std::to_string(overrideChildIndex) : std::string("OverrideIndex"));
    }
    // Hold the screen by handle: Init may close, reopen or even destroy it.
    Handle<BaseUIMenu> handle(ui);
    ui->Init(initParams);
    if (!handle) return nullptr;
    // Name and list entry come only after the first Init, so during it the screen cannot be found
    // by CloseUI or IsOpened.
    if (isNew) ui->UIID = name;
    // Reopening does not look for an existing entry: a screen opened twice is listed twice, and
    // each CloseUI takes one away.
    OpenedUI[static_cast<size_t>(ui->UILayer)].push_back(handle);
    return ui;
}

void CanvasManager::CloseUI(BaseUIMenu* ui) {
    if (!ui) {
        Log::Error("CanvasManager::CloseUI: no screen given");
        return;
    }
    const auto layer = static_cast<size_t>(ui->UILayer);
    if (layer >= OpenedUI.size()) {
        Log::Error("No Opened UI Name " + ui->UIID);
        return;
    }
    // This reference stays good while Close opens or closes other screens, because only Awake adds
    // layers. Iterators into the list do not, hence the second search after Close.
    auto& list = OpenedUI[layer];
    auto it = std::find(list.begin(), list.end(), ui);
    if (it == list.end()) {
        Log::Error("No Opened UI Name " + ui->UIID);
        return;
    }
    Handle<BaseUIMenu> handle(ui);
    ui->Close();
    // Close may have changed the lists (a screen that closes others): remove the first entry now.
    if (auto again = std::find(list.begin(), list.end(), handle); again != list.end()) list.erase(again);
}

void CanvasManager::CloseUI(const std::string& name) {
    for (auto& list : OpenedUI)
        for (const auto& h : list)
            if (h && h->UIID == name) {
                // The call erases from the list being walked, so the loops must be left right
                // after it. Layers are searched from Menu up, and the first match wins.
                CloseUI(h.Get());
                return;
            }
    Log::Error("No Opened UI Name " + name);
}

void CanvasManager::Init(const std::string& firstOpenUI, const InitParams& initParams, const std::string& uiDataPath) {
    // Set before opening, since the template is looked up under this path. Screens already loaded
    // are found by name alone and are not reloaded when the path changes.
    UIPath = uiDataPath;
    OpenUI(firstOpenUI, initParams, 99);
}

BaseUIMenu* CanvasManager::GetLoaded(const std::string& name) const {
    auto it = LoadedUI.find(name);
    return it == LoadedUI.end() ? nullptr : it->second.Get();
}

bool CanvasManager::HasScreen(const std::string& name) const {
    // A loaded screen counts even if its template no longer resolves under the current path.
    return GetLoaded(name) || GetWorld().GetResources().Resolve(TemplateResource(name)).has_value();
}

std::vector<std::string> CanvasManager::OpenedNames(hideout::UILayer layer) const {
    std::vector<std::string> out;
    const auto i = static_cast<size_t>(layer);
    if (i >= OpenedUI.size()) return out;
    // Entries of destroyed screens stay in the list, so every reader skips empty handles.
    for (const auto& h : OpenedUI[i])
        if (h) out.push_back(h->UIID);
    return out;
}

// Tells whether the screen is listed, not whether it shows; VisibleScreens answers that.
bool CanvasManager::IsOpened(const std::string& name) const {
    for (const auto& list : OpenedUI)
        for (const auto& h : list)
            if (h && h->UIID == name) return true;
    return false;
}

std::vector<BaseUIMenu*> CanvasManager::VisibleScreens() const {
    std::vector<BaseUIMenu*> out;
    // The UI system is optional here: without it, being active in the hierarchy is enough to count
    // as visible. Results run layer by layer from Menu to Top, in sibling order within each.
    const auto* ui = GetWorld().FindService<UISystem>();
    for (const auto& parent : UILayerParents) {
        if (!parent) continue;
        for (Transform* child : parent->GetTransform().Children()) {
            auto* menu = child->GetGameObject().GetComponent<BaseUIMenu>();
            if (menu && child->GetGameObject().ActiveInHierarchy() && (!ui || ui->IsShown(child->GetGameObject())))
                out.push_back(menu);
        }
    }
    return out;
}

}  // namespace hideout
