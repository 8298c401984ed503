#pragma once
// A world with a screen, input and a canvas, and small builders for elements placed by their
// bottom-left corner in their parent's units. Time is driven by hand, one 1/60 s frame at a time.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/core/World.h"
#include "platform/device/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Canvas2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISystem.h"

namespace hideout::test {

// The area the canvas's triangles cover (quads and polygons alike), in square pixels.
inline float TriangleArea(const Canvas2D& c) {
    const auto& v = c.Vertices();
    const auto& idx = c.Indices();
    float a = 0;
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Vertex2D &p = v[idx[i]], &q = v[idx[i + 1]], &r = v[idx[i + 2]];
        a += std::abs((q.X - p.X) * (r.Y - p.Y) - (r.X - p.X) * (q.Y - p.Y)) * 0.5f;
    }
    return a;
}

class UiFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 800;

    void SetUp() override {
        world = std::make_unique<World>();
        world->Service<Screen>().SetSize(kWidth, kHeight);
        world->Service<InputSystem>();
        ui = &UISystem::Of(*world);
        canvas = MakeCanvas("Canvas", 0);
    }
    void TearDown() override { world.reset(); }

    GameObject* MakeCanvas(const std::string& name, int sortOrder) {
        GameObject* go = world->CreateGameObject(name);
        go->AddComponent<RectTransform>();
        go->AddComponent<UICanvas>()->SortOrder = sortOrder;
        return go;
    }

    // An element whose rectangle is (x, y, w, h) in its parent's units, from the parent's
    // bottom-left corner.
    RectTransform* Box(const std::string& name, GameObject* parent, const UIRect& r) {
        GameObject* go = world->CreateGameObject(name, &parent->transform);
        auto* rt = go->AddComponent<RectTransform>();
        rt->AnchorMin = rt->AnchorMax = rt->Pivot = {0, 0};
        rt->AnchoredPosition = {r.X, r.Y};
        rt->SizeDelta = {r.Width, r.Height};
        return rt;
    }
    UIImage* Image(const std::string& name, GameObject* parent, const UIRect& r, const Color& c = Color::White()) {
        auto* img = Box(name, parent, r)->GetGameObject().AddComponent<UIImage>();
        img->SetColor(c);
        return img;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Step(1.0 / 60);
    }
    InputSystem& Input() { return world->Service<InputSystem>(); }
    Screen& GetScreen() { return world->Service<Screen>(); }
    // Finger actions applied at the next frame.
    void Down(int finger, Vector2 p) { Input().InjectTouch(finger, TouchAction::Down, p); }
    void Move(int finger, Vector2 p) { Input().InjectTouch(finger, TouchAction::Move, p); }
    void Up(int finger, Vector2 p) { Input().InjectTouch(finger, TouchAction::Up, p); }
    // A whole tap: down, a frame, up, a frame.
    void Tap(Vector2 p) {
        Down(0, p);
        Step();
        Up(0, p);
        Step();
    }

    // The canvas as drawn this instant.
    Canvas2D Drawn() {
        Canvas2D c;
        ui->Draw(c);
        return c;
    }

    std::unique_ptr<World> world;
    UISystem* ui = nullptr;
    GameObject* canvas = nullptr;
};

}  // namespace hideout::test
