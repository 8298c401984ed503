#pragma once
// A world with a 720 x 1280 portrait screen (canvas scale 1), input, and the screen manager on
// its canvas, reading the screen templates of tests/ui/templates. SettingUI runs a recording
// controller.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/device/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UISystem.h"
#include "ui/CanvasManager.h"
#include "ui/UIScreenRegistry.h"

namespace hideout::test {

// Remembers every Init it gets: the UIID at that moment and the parameters.
class RecordingMenu : public BaseUIMenu {
public:
    struct Call {
        std::string UIIDSeen;
        InitParams Params;
    };
    std::vector<Call> Calls;
    void Init(const InitParams& params) override { Calls.push_back({UIID, params}); }
};

class ScreensFixture : public ::testing::Test {
protected:
    void SetUp() override {
        UIScreenRegistry::Register<RecordingMenu>("SettingUI");
        world = std::make_unique<World>();
        world->Service<Screen>().SetSize(720, 1280);
        world->Service<InputSystem>();
        world->GetResources().SetRoot(HIDEOUT_SCREEN_TEMPLATES);
        ui = &UISystem::Of(*world);
        canvasObject = world->CreateGameObject("Canvas");
        canvas = canvasObject->AddComponent<CanvasManager>();
    }
    void TearDown() override {
        world.reset();
        UIScreenRegistry::Unregister("SettingUI");
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Step(1.0 / 60);
    }
    std::vector<std::string> Layer(UILayer l) const { return canvas->OpenedNames(l); }
    RecordingMenu* Setting() const { return dynamic_cast<RecordingMenu*>(canvas->GetLoaded("SettingUI")); }
    // The topmost element at the middle of the screen.
    std::string CentreHit() const {
        GameObject* hit = ui->Raycast({360, 640});
        return hit ? UISystem::PathOf(*hit) : "";
    }

    std::unique_ptr<World> world;
    UISystem* ui = nullptr;
    GameObject* canvasObject = nullptr;
    CanvasManager* canvas = nullptr;
};

}  // namespace hideout::test
