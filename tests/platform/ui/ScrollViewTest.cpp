// Scroll views: dragging, inertia, elastic and clamped edges, the normalised position and its
// callback, and buttons inside a list.
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIScrollView.h"

using namespace hideout;
using namespace hideout::test;

namespace {

// A 200 x 400 viewport at the bottom-left corner over a 1200-unit-tall list: 800 units hidden.
class ScrollScene : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        UIImage* view = Image("Viewport", canvas, {0, 0, 200, 400}, Color{1, 1, 1, 0});
        view->GetGameObject().AddComponent<RectMask>();
        scroll = view->GetGameObject().AddComponent<UIScrollView>();
        GameObject* content = world->CreateGameObject("Content", &view->GetTransform());
        auto* rt = content->AddComponent<RectTransform>();
        rt->SetAnchors({0, 1}, {1, 1});
        rt->Pivot = {0.5f, 1};
        rt->SizeDelta = {0, 1200};
        scroll->Content = rt;
        scroll->OnValueChanged.Add([this](Vector2 p) { changes.push_back(p.y); });
        Step();
    }
    float ContentY() const { return scroll->Content->AnchoredPosition.y; }
    // Finger 0 down at y0, then one move a frame by dy, n times, then up where it is.
    void Drag(float y0, float dy, int n, bool lift = true) {
        Down(0, {100, y0});
        Step();
        for (int i = 1; i <= n; ++i) {
            Move(0, {100, y0 + dy * static_cast<float>(i)});
            Step();
        }
        if (lift) {
            Up(0, {100, y0 + dy * static_cast<float>(n)});
            Step();
        }
    }
    UIScrollView* scroll = nullptr;
    std::vector<float> changes;
};

TEST_F(ScrollScene, DraggingMovesTheContentPastTheThresholdAndReportsThePosition) {
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.f);  // the list starts at its top
    Drag(100, 20, 15, false);  // the drag begins at the first move (20 >= 10): 280 of 300 units
    EXPECT_TRUE(scroll->IsDragging());
    EXPECT_NEAR(ContentY(), 280.f, 0.01f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.65f, 1e-4f);
    ASSERT_FALSE(changes.empty());
    EXPECT_NEAR(changes.back(), 0.65f, 1e-4f);
}

TEST_F(ScrollScene, AFlickKeepsMovingAfterReleaseThenStops) {
    Drag(100, 4, 10);  // begins at 112: 28 units while held
    const float released = ContentY();
    EXPECT_NEAR(released, 28.f, 4.f);  // one frame of inertia already ran
    Step(180);
    EXPECT_GT(ContentY(), released + 20.f);
    EXPECT_LT(ContentY(), 800.f);
    EXPECT_EQ(scroll->Velocity(), Vector2(0));
    const size_t settled = changes.size();
    Step(30);
    EXPECT_EQ(changes.size(), settled);  // no more movement, no more callbacks
}

TEST_F(ScrollScene, AHardFlickPastTheEndSpringsBackExactlyToTheEnd) {
    Drag(100, 20, 15);
    Step(180);
    EXPECT_NEAR(ContentY(), 800.f, 1e-3f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.f, 1e-5f);
    EXPECT_EQ(scroll->Velocity(), Vector2(0));
    EXPECT_NEAR(changes.back(), 0.f, 1e-5f);
}

TEST_F(ScrollScene, PulledPastTheTopItStretchesLessThanTheFingerAndReturns) {
    Drag(300, -20, 11, false);  // 200 units down past the top
    EXPECT_LT(ContentY(), -50.f);
    EXPECT_GT(ContentY(), -120.f);  // rubber band: about 86 of 200
    Up(0, {100, 80});
    Step(60);
    EXPECT_NEAR(ContentY(), 0.f, 1e-3f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.f, 1e-5f);
    EXPECT_EQ(scroll->Velocity(), Vector2(0));
}

TEST_F(ScrollScene, ClampedStopsAtTheEdge) {
    scroll->Movement = ScrollMovement::Clamped;
    Drag(300, -20, 11, false);
    EXPECT_FLOAT_EQ(ContentY(), 0.f);
}

TEST_F(ScrollScene, SettingTheNormalisedPositionMovesTheContentAndCallsBack) {
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(ContentY(), 600.f);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.25f);
    Step();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_FLOAT_EQ(changes[0], 0.25f);
}

TEST_F(ScrollScene, ADragThatBeginsOnAnItemScrollsInsteadOfClicking) {
    UIImage* item = Image("Item", &scroll->Content->GetGameObject(), {0, 1000, 200, 200});  // the top 200
    auto* button = item->GetGameObject().AddComponent<UIButton>();
    int clicks = 0;
    button->OnClick.Add([&] { ++clicks; });
    Drag(300, 10, 5);  // the item covers 200..400 of the viewport
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(ContentY(), 30.f);
    EXPECT_FALSE(button->IsHeld());
    Step(120);
    Tap(ui->VisibleRect(item->GetGameObject()).Center());
    EXPECT_EQ(clicks, 1);
}

}  // namespace
