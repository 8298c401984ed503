// Screen templates: the document, and building its widgets in a world of their own. The input is
// also a piece the template can include ("Fuzz", beside copies of the shipped pieces), so a
// template that includes itself, directly or in a child, is tried too.
#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/device/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UITemplate.h"

using namespace hideout;

namespace {

namespace fs = std::filesystem;

// An asset folder beside the program (in the build tree, so nothing is left elsewhere): ui/
// holds the shipped templates and, for each run, the input as Fuzz.json.
const fs::path& Assets() {
    static const fs::path dir = [] {
        std::error_code ec;
        const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        const fs::path d = ec ? fs::temp_directory_path() / "hideout-fuzz-ui" : fs::path(exe.string() + "-assets");
        fs::create_directories(d / "ui", ec);
        for (const auto& e : fs::directory_iterator(Resources::DefaultRoot() / "ui", ec))
            fs::copy_file(e.path(), d / "ui" / e.path().filename(), fs::copy_options::overwrite_existing, ec);
        return d;
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    std::ofstream(Assets() / "ui" / "Fuzz.json", std::ios::binary | std::ios::trunc) << text;
    const UITemplate t = UITemplate::Parse(text, "ui/Fuzz.json");
    (void)t.Layer();
    (void)t.RootName();
    World world;
    world.GetResources().SetRoot(Assets());
    world.Service<Screen>().SetSize(540, 960);
    world.Service<InputSystem>();
    GameObject* canvas = world.CreateGameObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<UICanvas>();
    fuzz::Check(t.Instantiate(world, &canvas->transform) != nullptr);
    return 0;
}
