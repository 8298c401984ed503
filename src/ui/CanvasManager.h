#pragma once
// Owns the game's user-interface canvas and its three stacked layers (Menu, Popup, Top), opens
// screens by name and closes them.
//
// Put it on the canvas object; it adds a UICanvas and a CanvasScaler (reference 720 x 1280) when
// the object has none. When it wakes it builds "UI" (stretched over the canvas) with one child per
// layer, "Menu", "Popup" and "Top", in that order, and chooses the scaler's width-or-height match
// from the screen's aspect and device type (again whenever the screen size changes):
//
//     aspect > 1 (landscape):  Normal or Long match height (1), Tablet width (0)
//     aspect <= 1 (portrait):  Normal or Long match width (0),  Tablet height (1)
//
// A screen is loaded from its template ("UI/" + name: assets/ui/<name>.json) the first time it is
// opened, placed on the template's layer, and kept for the life of the canvas; afterwards it is
// only shown (OpenUI) and hidden (its Close). The opened lists record every opening in order,
// so a screen opened twice is there twice; Close alone does not take it off.
//
// It also keeps the toolkit's text size and reduced motion (UIPreferences) equal to the player's
// settings (PlayerSettings), so every screen follows them.
#include <map>
#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"
#include "ui/BaseUIMenu.h"

namespace hideout {

class CanvasManager : public Component {
public:
    // The live instance.
    static CanvasManager* Ins;

    // `dontDestroyOnLoad`: this is the process-wide canvas that survives scene loads (the first
    // one wins; a later one destroys its own object).
    explicit CanvasManager(bool dontDestroyOnLoad = false) : dontDestroyOnLoad(dontDestroyOnLoad) {}

    std::map<std::string, Handle<BaseUIMenu>> LoadedUI;
    // One list per layer, in opening order.
    std::vector<std::vector<Handle<BaseUIMenu>>> OpenedUI;
    std::vector<Handle<RectTransform>> UILayerParents;
    // Folder of the screen templates; its folder names are looked up in lower case under the
    // asset root ("UI/" is assets/ui/).
    std::string UIPath = "UI/";

    // Opens (loads on first use) the screen and passes it the parameters. 99 places it above
    // every other screen of its layer; any other value is its sibling position in the layer.
    // Returns the screen (a placeholder screen when its template is missing or broken), or null
    // without a name.
    BaseUIMenu* OpenUI(const std::string& name, const InitParams& initParams = std::nullopt,
                       int overrideChildIndex = 99);
    // Closes one opening of that screen: calls its Close and removes its first entry from its
    // layer's list. "No Opened UI Name " + name as an error line when it is not in the lists.
    void CloseUI(BaseUIMenu* ui);
    // Closes the earliest opening of the screen with that UIID (Menu, then Popup, then Top).
    void CloseUI(const std::string& name);
    // Sets UIPath and opens the first screen with 99 (for a start-up scene).
    void Init(const std::string& firstOpenUI, const InitParams& initParams, const std::string& uiDataPath);

    bool DontDestroyOnLoad() const { return dontDestroyOnLoad; }
    // The loaded screen of that name, or null.
    BaseUIMenu* GetLoaded(const std::string& name) const;
    // Whether OpenUI(name) would show a real screen: it is loaded or its template exists.
    bool HasScreen(const std::string& name) const;
    // UIIDs in the opened list of a layer, in order.
    std::vector<std::string> OpenedNames(hideout::UILayer layer) const;
    // Whether the screen is in an opened list of any layer (shown, or closed by itself).
    bool IsOpened(const std::string& name) const;
    // The screens that are shown now, bottom to top.
    std::vector<BaseUIMenu*> VisibleScreens() const;
    // The resource a screen's template is read from ("ui/HomeUI").
    std::string TemplateResource(const std::string& name) const;
    // Whether a template of that name is there to be loaded.
    bool HasTemplate(const std::string& name) const;

    // Screens are laid out on a canvas whose short side is 720 units in either orientation: the
    // reference resolution turns with the screen (720x1280 portrait, 1280x720 landscape), so a
    // landscape phone gets a real landscape layout instead of a portrait one shrunk to 56 %.
    static Vector2 ReferenceFor(float aspect);
    static float MatchFor(float aspect, DeviceType type);
    // Sets the scaler's match for the current screen.
    void ApplyCanvasScaling();
    // Hands the player's text size and motion setting (PlayerSettings) to the toolkit
    // (UIPreferences); done when the canvas wakes and after every change of either.
    void ApplyPlayerSettings();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    BaseUIMenu* LoadScreen(const std::string& name);

    bool dontDestroyOnLoad;
    int scaledWidth = 0, scaledHeight = 0;
};

}  // namespace hideout
