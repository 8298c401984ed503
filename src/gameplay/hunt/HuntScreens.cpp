/*
 * Opens, queries and closes the Hunt's screens through the one CanvasManager, and does nothing
 * when there is none. Callers can therefore run a match without any interface.
 */
#include "gameplay/hunt/HuntScreens.h"

#include <algorithm>
#include <set>

#include "data/UIConfigKesto.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "ui/CanvasManager.h"

namespace hideout {

namespace {
// The screens already reported missing in this world.
struct MissingScreens : WorldService {
    explicit MissingScreens(World&) {}
    // Kept as a world service, so the list starts empty with each world.
    std::set<std::string> Reported;
};

// Whether the screen is in one of the opened lists (shown or closed by itself).
bool IsOpened(const std::string& name) {
    const CanvasManager* canvas = CanvasManager::Ins;
    return canvas && canvas->IsOpened(name);
}
}  // namespace

bool HuntScreens::Has(World&, const std::string& name) {
    const CanvasManager* canvas = CanvasManager::Ins;
    return canvas && canvas->HasScreen(name);
}

bool HuntScreens::Open(World& world, const std::string& name, const InitParams& params) {
    CanvasManager* canvas = CanvasManager::Ins;
    if (!canvas || !canvas->HasScreen(name)) {
        // insert reports true just for a name not yet in the set, which limits the log to one line
        // per screen.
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
    // IsOpened is false without a manager, so Ins can be used here directly.
    if (IsOpened(name)) CanvasManager::Ins->CloseUI(name);
}

void HuntScreens::CloseMatchScreens(World& world) {
    for (const char* name : {UIConfigKesto::Tutorial, UIConfigKesto::SelectRole, UIConfigKesto::Win,
                             UIConfigKesto::Lose, UIConfigKesto::LoseCoin, UIConfigKesto::GameplayHunt})
        while (IsOpened(name)) Close(world, name);
}

}  // namespace hideout
