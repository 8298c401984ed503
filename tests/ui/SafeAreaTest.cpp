// The safe-area panel follows the device's safe area and the screen size.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "ui/UpdateCanvasSafeSize.h"

using namespace hideout;
using namespace hideout::test;

namespace {

TEST_F(ScreensFixture, ThePanelsAnchorsAreTheSafeAreaAsFractionsOfTheScreen) {
    GameObject* bar = world->CreateGameObject("TopBar", &canvas->UILayerParents[0]->GetTransform());
    auto* rt = bar->AddComponent<RectTransform>();
    rt->Stretch();
    Screen& screen = world->Service<Screen>();
    screen.SetSafeArea({0, 64, 720, 1152});  // a notch on top, a home bar below
    bar->AddComponent<UpdateCanvasSafeSize>();
    EXPECT_EQ(rt->AnchorMin, Vector2(0, 0.05f));
    EXPECT_EQ(rt->AnchorMax, Vector2(1, 0.95f));
    EXPECT_EQ(rt->WorldRect(), (UIRect{0, 64, 720, 1152}));

    screen.SetSafeArea({40, 0, 680, 1280});
    Step();
    EXPECT_EQ(rt->WorldRect(), (UIRect{40, 0, 680, 1280}));

    screen.SetSize(1280, 720);  // turned: the safe area is the whole screen again
    Step();
    EXPECT_EQ(rt->AnchorMin, Vector2(0, 0));
    EXPECT_EQ(rt->AnchorMax, Vector2(1, 1));
}

}  // namespace
