/*
 * Photographs each sample screen in portrait and landscape and joins the pictures in a contact
 * sheet. Run owns the offscreen window, the scratch folder and the exit code, while Shoot builds a
 * new world for each picture, loads the game data, sets the sample up and renders one frame.
 * Layout faults are written to the log as errors, which Run captures around each shot and turns
 * into a failing exit code. A failed picture does not stop the others.
 */
#include "app/ScreenAlbum.h"

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <vector>

#include "app/ContactSheet.h"
#include "app/ExitCodes.h"
#include "data/DynamicDataManagerZuro.h"
#include "data/PlayerSettings.h"
#include "data/StaticDataManagerZuro.h"
#include "platform/core/DateTime.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UIText.h"
#include "services/SoundManager.h"
#include "ui/CanvasManager.h"
#include "ui/GameScreens.h"
#include "ui/ScreenSampleStage.h"
#include "ui/UIAutomation.h"

namespace hideout {

namespace fs = std::filesystem;

namespace {

// Together with the simulated clock in Shoot, a fixed seed keeps the pictures from varying between
// runs.
constexpr uint64_t Seed = 7;
// Frames the store may take to load the catalogues and the saved progress.
constexpr int LoadFrames = 600;

// Name becomes part of the file name, and Run compares it with "portrait" to choose the contact
// sheet slot, so renaming it means changing both.
struct Orientation {
    const char* Name;
    int Width, Height;
};

// Buttons smaller than this (canvas units, either side) are too small for a finger.
constexpr float MinTouchTarget = 96.f;

// An error line for every shown text of the shown screens that did not fit its box when drawn,
// and for every shown button smaller than a finger.
void ReportLayoutFaults(World& world, const CanvasManager& canvas, const std::string& where) {
    const UISystem& ui = UISystem::Of(world);
    for (BaseUIMenu* screen : canvas.VisibleScreens()) {
        for (UIText* text : screen->GetGameObject().GetComponentsInChildren<UIText>(false))
            if (text->Overflows() && ui.IsShown(text->GetGameObject()))
                Log::Error("{}: the text of {} ('{}') does not fit its box", where,
                           UISystem::PathOf(text->GetGameObject()), text->Text);
        for (UIButton* button : screen->GetGameObject().GetComponentsInChildren<UIButton>(false)) {
            const auto* rt = button->GetComponent<RectTransform>();
            // Hidden buttons and those without a RectTransform are not measured.
            if (!rt || !ui.IsShown(button->GetGameObject())) continue;
            const Vector2 size = rt->RectSize();
            // Half a unit of slack absorbs rounding: a side of 95.6 passes, one of 95.4 is
            // reported.
            if (size.x < MinTouchTarget - 0.5f || size.y < MinTouchTarget - 0.5f)
                Log::Error("{}: the button {} is {} x {} units, less than {} for a finger", where,
                           UISystem::PathOf(button->GetGameObject()), size.x, size.y, MinTouchTarget);
        }
    }
}

// One picture of one screen; empty with the reason in `error` when it could not be taken.
Image Shoot(const ScreenSample& sample, const Orientation& o, Window& window, const ScreenAlbumOptions& options,
            const fs::path& dataDir, std::string& error) {
    // Clears what the previous picture saved, so each sample starts without earlier progress. The
    // error code is not looked at; an unusable folder shows when the prefs are opened.
    std::error_code ec;
    fs::remove_all(dataDir, ec);
    World world(WorldOptions{Seed});
    if (options.Assets) world.GetResources().SetRoot(*options.Assets);
    // Set before the data loads, so that anything reading the world's clock sees the same morning
    // in each picture.
    world.GetWallClock().Simulate(DateTime::FromLocal(2026, 3, 14, 10, 0, 0));
    world.Service<Screen>().SetSize(o.Width, o.Height);
    world.Service<Device>();
    world.Service<InputSystem>();
    auto& render = world.Service<RenderSystem>();
    // Loading may take hundreds of frames that nobody looks at, so a null renderer of the right
    // size stands in until the picture itself.
    render.SetRenderer(std::make_unique<NullRenderer>(glm::ivec2{o.Width, o.Height}));
    // Has to come before the data managers are created, since the saved progress is loaded from
    // here.
    if (const auto status = world.Service<PlayerPrefs>().Open(dataDir); !status) {
        error = "the sample progress cannot be kept in " + dataDir.string() + ": " + status.Error;
        return {};
    }
    world.Service<PlayerSettings>().SetTextSize(options.TextSize);
    world.CreateGameObject("Services")->AddComponent<SoundManager>();
    auto* canvas = world.CreateGameObject("Canvas")->AddComponent<CanvasManager>(true);
    GameObject* data = world.CreateGameObject("GameData");
    // Inactive while the components are added, so neither manager starts before both are on the
    // object.
    data->SetActive(false);
    data->AddComponent<StaticDataManagerZuro>();
    auto* store = data->AddComponent<DynamicDataManagerZuro>();
    data->SetActive(true);
    UIAutomation::RegisterState(world);
    // Stops as soon as the data is in; the limit of 600 steps is 10 simulated seconds.
    for (int i = 0; i < LoadFrames && !store->IsDataLoaded; ++i) world.Step(1.0 / 60);
    if (!store->IsDataLoaded) {
        error = "the game data did not load";
        return {};
    }
    ScreenSampleStage stage(world, *canvas, *store);
    sample.Setup(stage);
    world.Step(1.0 / 60);  // drawn as it now stands

    // The window takes this picture's size before the GL renderer is created on it.
    if (!window.Resize(o.Width, o.Height)) {
        error = "the offscreen target cannot be " + std::to_string(o.Width) + "x" + std::to_string(o.Height);
        return {};
    }
    auto gl = GlRenderer::Create(window);
    if (!gl) {
        error = "the GL renderer could not be set up";
        return {};
    }
    render.SetRenderer(std::move(gl));
    Image picture;
    if (!render.RenderToImage(picture)) error = "the frame could not be read back";
    // Must follow the render, because a text's overflow is known only once it has been drawn.
    ReportLayoutFaults(world, *canvas, sample.Name + " (" + o.Name + ")");
    // Lets go of the GL renderer here, so the world is taken down with the null one in place.
    render.SetRenderer(std::make_unique<NullRenderer>(glm::ivec2{o.Width, o.Height}));
    return picture;
}

}  // namespace

int ScreenAlbum::Run(std::ostream& out, std::ostream& err) {
    std::error_code ec;
    fs::create_directories(options.OutDir, ec);
    // Decides by the result, not by the error of create_directories, so a folder that already
    // exists is fine.
    if (!fs::is_directory(options.OutDir, ec)) {
        err << "hideout: --screens " << options.OutDir << " cannot be made a folder\n";
        return exitcode::DataDirUnusable;
    }
    // Without a display SDL's offscreen driver still gives a real GL context (EGL).
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    auto window = Window::CreateOffscreen(ShortSide, LongSide, &error);
    if (!window) {
        err << "hideout: no OpenGL context for the pictures: " << error << "\n";
        return exitcode::GraphicsUnavailable;
    }
    // The process id keeps two runs at the same time from wiping each other's scratch folder.
    const fs::path dataDir = fs::temp_directory_path() / ("hideout-screens-" + std::to_string(::getpid()));
    GameScreens::RegisterControllers();

    const Orientation orientations[] = {{"portrait", ShortSide, LongSide}, {"landscape", LongSide, ShortSide}};
    std::vector<ContactSheetEntry> sheet;
    int code = exitcode::Ok;
    for (const ScreenSample& sample : GameScreens::Samples()) {
        ContactSheetEntry entry{sample.Name, {}, {}};
        for (const Orientation& o : orientations) {
            // A new capture for each picture, so the errors counted below belong to this sample
            // and orientation alone.
            LogCapture log;
            error.clear();
            Image picture = Shoot(sample, o, *window, options, dataDir, error);
            const fs::path png = options.OutDir / (sample.Name + "-" + o.Name + ".png");
            if (picture.Empty() || !picture.SavePng(png)) {
                // An empty error means that Shoot gave no reason, and the message then blames
                // writing the file.
                err << "hideout: " << sample.Name << " (" << o.Name
                    << "): " << (error.empty() ? "could not write " + png.string() : error) << "\n";
                // Replaces even an earlier BadGameData, whereas logged errors below only replace
                // Ok: a missing picture outranks a faulty one.
                code = exitcode::GraphicsUnavailable;
                continue;
            }
            out << "Wrote " << png.string() << "\n";
            if (const auto errors = log.Errors(); !errors.empty()) {
                err << "hideout: " << sample.Name << " (" << o.Name << ") wrote " << errors.size()
                    << " error line(s), the first: " << errors.front() << "\n";
                if (code == exitcode::Ok) code = exitcode::BadGameData;
            }
            (std::string(o.Name) == "portrait" ? entry.Portrait : entry.Landscape) = std::move(picture);
        }
        // The sheet takes only samples with both pictures; a lone one still stays on disk as its
        // own file.
        if (!entry.Portrait.Empty() && !entry.Landscape.Empty()) sheet.push_back(std::move(entry));
    }
    fs::remove_all(dataDir, ec);

    const fs::path sheetPng = options.ContactSheet.empty() ? options.OutDir / "screens.png" : options.ContactSheet;
    if (!ContactSheet::Write(sheet, *window, sheetPng, error)) {
        err << "hideout: the contact sheet: " << error << "\n";
        // An earlier failure keeps its code, so the sheet's own trouble does not hide it.
        return code == exitcode::Ok ? exitcode::GraphicsUnavailable : code;
    }
    out << "Wrote " << sheetPng.string() << " (" << sheet.size() << " screens)\n";
    return code;
}

}  // namespace hideout
