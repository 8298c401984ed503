#include "gameplay/hunt/HuntScreens.h"

#include <algorithm>
#include <set>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "ui/CanvasManager.h"

namespace hideout {

namespace {
// The screens already reported missing in this world.
struct MissingScreens : WorldService {
    explicit MissingScreens(World&) {}
    std::set<std::string> Reported;
};
}  // namespace

bool HuntScreens::Has(World&, const std::string& name) {
    const CanvasManager* canvas = CanvasManager::Ins;
    return canvas && canvas->HasScreen(name);
}

bool HuntScreens::Open(World& world, const std::string& name, const InitParams& params) {
    CanvasManager* canvas = CanvasManager::Ins;
    if (!canvas || !canvas->HasScreen(name)) {
        if (world.Service<MissingScreens>().Reported.insert(name).second)
            Log::Info("Hunt: no " + name + " screen yet; the match goes on without it");
        return false;
    }
    canvas->OpenUI(name, params, 99);
    return true;
}

bool HuntScreens::IsShown(World&, const std::string& name) {
    const CanvasManager* canvas = CanvasManager::Ins;
    if (!canvas) return false;
    const auto screens = canvas->VisibleScreens();
    return std::any_of(screens.begin(), screens.end(), [&](const BaseUIMenu* s) { return s && s->UIID == name; });
}

void HuntScreens::Close(World&, const std::string& name) {
    CanvasManager* canvas = CanvasManager::Ins;
    if (!canvas) return;
    for (hideout::UILayer layer : {UILayer::Menu, UILayer::Popup, UILayer::Top}) {
        const auto names = canvas->OpenedNames(layer);
        if (std::find(names.begin(), names.end(), name) != names.end()) {
            canvas->CloseUI(name);
            return;
        }
    }
}

}  // namespace hideout
