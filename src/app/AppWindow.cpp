// The windowed run: SDL events, the frame loop paced at the device's target rate, swap.
#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string_view>

#include "app/App.h"
#include "app/ExitCodes.h"
#include "app/FpsOverlay.h"
#include "platform/audio/AudioSystem.h"
#include "platform/automation/ScriptDriver.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/input/SdlInput.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/ui/UISystem.h"
#include "services/AdOverlayView.h"

namespace hideout {

namespace {

// Minimising or hiding the window is the phone going to the background: the game gets
// OnApplicationPause(true) and stops advancing until it comes back.
class PauseTracker {
public:
    explicit PauseTracker(World& w) : world(w) {}
    void Set(bool hidden) {
        if (hidden == paused) return;
        paused = hidden;
        Log::Info(hidden ? "Application paused" : "Application resumed");
        world.SetApplicationPause(hidden);
    }
    bool Paused() const { return paused; }

private:
    World& world;
    bool paused = false;
};

// A sound card, a PulseAudio/PipeWire server or a JACK server the audio device could reach.
bool HasSoundOutput() {
    std::error_code ec;
    if (std::filesystem::exists("/dev/snd", ec)) return true;
    if (std::getenv("PULSE_SERVER") || std::getenv("JACK_DEFAULT_SERVER")) return true;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"))
        return std::filesystem::exists(std::filesystem::path(runtime) / "pulse" / "native", ec) ||
               std::filesystem::exists(std::filesystem::path(runtime) / "pipewire-0", ec);
    return false;
}

void ApplyDevice(const Device& device, Window& window, bool frameCap) {
    if (device.GetSleepTimeout() == SleepTimeout::NeverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
    if (frameCap) window.SetTargetFps(device.TargetFrameRate());
}

}  // namespace

std::optional<int> App::CheckDisplay() const {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked && std::string_view(asked) == "offscreen") return std::nullopt;  // set on purpose
    std::string error;
    // The video stays started for the window (RunWindow lets go of it once the window is made).
    const std::string driver = Window::VideoDriver(&error, true);
    if (driver == "offscreen") Window::EndVideoProbe();
    if (driver.empty()) {
        std::cerr << "hideout: no window can be opened: " << error
                  << "\n(run with --headless on a machine without a display)\n";
        return exitcode::GraphicsUnavailable;
    }
    if (driver == "offscreen") {
        // SDL's last resort when no display answers: a window nobody would see.
        std::cerr << "hideout: no display found (neither X11 nor Wayland answers), so there is no window to "
                     "open.\nRun with --headless, or set SDL_VIDEODRIVER=offscreen to run the window offscreen "
                     "on purpose.\n";
        return exitcode::GraphicsUnavailable;
    }
    return std::nullopt;
}

std::optional<int> App::LoadBeforeWindow(double& seconds) {
    // The catalogues and the progress load a step a frame and need neither a window nor a GL
    // context; making those takes longer than the loading (the GL driver alone loads in tens of
    // milliseconds). So the first frames run here, with the null renderer and real time, and the
    // window opens on a game that has its data. A load that takes longer than this opens the
    // window anyway and goes on in it.
    constexpr double kMostSeconds = 0.5;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point begin = Clock::now();
    Clock::time_point last = begin;
    while (!dataLoadedNoted && seconds < kMostSeconds) {
        const Clock::time_point now = Clock::now();
        const double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        seconds += dt;
        world->Step(dt);
        if (auto quit = QuitRequested()) return quit;
        NoteDataLoaded();
    }
    return std::nullopt;
}

int App::RunWindow() {
    // --seconds counts the time the window has been running, paused or slow frames included, so
    // it ends the loop whatever the game's clock does (the frames before the window count too).
    double runSeconds = 0;
    if (auto quit = LoadBeforeWindow(runSeconds)) {
        Window::EndVideoProbe();
        return *quit;
    }
    SdlInput::ConfigureHints();
    WindowOptions wo;
    wo.Width = options.WindowWidth;
    wo.Height = options.WindowHeight;
    wo.Title = world->Service<Device>().ProductName();
    if (options.NoFrameCap) {
        wo.VSync = false;
        wo.TargetFps = 0;
    }
    std::string error;
    auto window = Window::Create(wo, &error);
    Window::EndVideoProbe();  // the window holds the video now
    if (!window) {
        std::cerr << "hideout: no window could be opened: " << error
                  << "\n(run with --headless on a machine without a display)\n";
        return exitcode::GraphicsUnavailable;
    }
    auto gl = GlRenderer::Create(*window);
    if (!gl) {
        std::cerr << "hideout: the OpenGL renderer could not be set up on " << window->GlVersion() << "\n";
        return exitcode::GraphicsUnavailable;
    }
    auto& render = world->Service<RenderSystem>();
    render.SetRenderer(std::move(gl));
    // Sound plays through the device in a window, opened once the first frame is shown (the music
    // started while loading starts from the top then). With no sound card and no sound server, go
    // straight to the silent driver instead of letting ALSA print its complaints.
    auto openSound = [this] {
        if (!std::getenv("SDL_AUDIODRIVER") && !HasSoundOutput()) {
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            Log::Info("No sound card or sound server found: sound is silent");
        }
        world->Service<AudioSystem>().OpenDevice();
    };
    // Text entry only while an input field has the focus, so keys stay game controls otherwise.
    SDL_StopTextInput();
    bool textInput = false;
    // The stand-in ad network's full-screen ads, banner and notification toasts, over the game.
    GameObject* overlay = world->CreateGameObject("AdOverlay");
    overlay->AddComponent<AdOverlayView>();
    world->DontDestroyOnLoad(overlay);

    Screen& screen = world->Service<Screen>();
    SdlInput input(world->Service<InputSystem>(), screen);
    auto syncSize = [&] {
        const glm::ivec2 px = window->DrawableSize();
        const glm::ivec2 units = window->Size();
        screen.SetSize(px.x, px.y);
        input.SetWindowSize(units.x, units.y);
    };
    syncSize();

    if (script)
        driver =
            std::make_unique<ScriptDriver>(*world, std::move(*script), MakeHooks(), ScriptDriverOptions{&std::cerr});

    const Device& device = world->Service<Device>();
    int appliedDevice = -1;
    PauseTracker pause(*world);
    std::unique_ptr<FpsOverlay> fps;
    if (options.ShowFps) fps = std::make_unique<FpsOverlay>(*world);
    bool shown = false;
    bool running = true;
    // Until the first frame is shown and the catalogues and the progress are loaded (when that
    // outlasted LoadBeforeWindow), frames go as fast as they can: pacing them would only stretch
    // the start.
    window->SetUnthrottled(true);
    window->PaceFrame();
    while (running) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    running = false;
                    break;
                case SDL_TEXTINPUT:
                    UISystem::Of(*world).InjectText(e.text.text);
                    break;
                case SDL_APP_WILLENTERBACKGROUND:
                    pause.Set(true);
                    break;
                case SDL_APP_DIDENTERFOREGROUND:
                    pause.Set(false);
                    break;
                case SDL_WINDOWEVENT:
                    switch (e.window.event) {
                        case SDL_WINDOWEVENT_MINIMIZED:
                        case SDL_WINDOWEVENT_HIDDEN:
                            pause.Set(true);
                            break;
                        case SDL_WINDOWEVENT_RESTORED:
                        case SDL_WINDOWEVENT_SHOWN:
                        case SDL_WINDOWEVENT_EXPOSED:
                            pause.Set(false);
                            break;
                        case SDL_WINDOWEVENT_SIZE_CHANGED:
                            syncSize();
                            break;
                        default:
                            break;
                    }
                    break;
                default:
                    break;
            }
            input.Handle(e);  // also releases held touches when focus is lost
        }
        if (device.ChangeCount() != appliedDevice) {
            appliedDevice = device.ChangeCount();
            ApplyDevice(device, *window, !options.NoFrameCap);
        }
        if (const bool wants = UISystem::Of(*world).WantsTextInput(); wants != textInput) {
            textInput = wants;
            if (wants)
                SDL_StartTextInput();
            else
                SDL_StopTextInput();
        }
        const double dt = window->PaceFrame();
        runSeconds += dt;
        if (options.Seconds && runSeconds >= *options.Seconds) break;
        if (pause.Paused()) {
            SDL_Delay(50);  // nothing advances in the background
            continue;
        }
        if (driver) {
            driver->Pump();
            if (driver->IsFinished() || quitRequested) break;
        }
        if (fps) fps->Frame(runSeconds, dt);
        world->Step(dt);
        if (auto quit = QuitRequested()) {
            render.SetRenderer(nullptr);
            driver.reset();
            return *quit;
        }
        window->Swap();
        if (!shown) {
            shown = true;
            Log::Info("Start-up: first frame shown after {:.0f} ms", MillisecondsSinceStart());
            openSound();
        }
        NoteDataLoaded();
        if (dataLoadedNoted) window->SetUnthrottled(false);
    }
    fps.reset();

    int code = ScriptStoppedBySeconds(driver ? driver->ExitCode() : exitcode::Ok);
    if (!FinalScreenshot() && code == exitcode::Ok) code = exitcode::GraphicsUnavailable;
    // The renderer draws into the window: hand the null backend back before the window goes.
    render.SetRenderer(nullptr);
    driver.reset();
    return code;
}

}  // namespace hideout
