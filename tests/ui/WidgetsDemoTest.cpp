// The widgets' demo screen as the game opens it: its buttons are ignored while its card slides,
// and a claim pays once, shown in the bar when the coins land.
#include <gtest/gtest.h>

#include "WidgetsFixture.h"
#include "platform/core/Log.h"
#include "platform/ui/UIText.h"
#include "ui/GameScreens.h"
#include "ui/UIAutomation.h"
#include "ui/UIScreenRegistry.h"
#include "ui/WidgetsDemoUIControllerKesto.h"

using namespace hideout;
using namespace hideout::test;

namespace {

class WidgetsDemo : public WidgetsFixture {
protected:
    void SetUp() override {
        WidgetsFixture::SetUp();
        GameScreens::RegisterControllers();
    }
    void TearDown() override {
        WidgetsFixture::TearDown();
        UIScreenRegistry::Unregister(WidgetsDemoUIControllerKesto::Name);
    }
    TapStatus Tap(const std::string& path) { return UIAutomation::Tap(*world, path).Status; }
};

TEST_F(WidgetsDemo, APressDuringTheSlideIsIgnoredAndAClaimPaysOnceWhenTheCoinsLand) {
    Saved().SetInt("NumCoin", 300);
    LoadStore();
    LogCapture log;
    BaseUIMenu* screen = canvas->OpenUI(WidgetsDemoUIControllerKesto::Name);
    ASSERT_NE(dynamic_cast<WidgetsDemoUIControllerKesto*>(screen), nullptr);
    const std::string claim = "WidgetsDemoUI/Panel/Card/ClaimButton";
    Step();
    ASSERT_TRUE(screen->IsPopupMoving());
    EXPECT_EQ(Tap(claim), TapStatus::Ok);  // pressable, but the screen ignores it
    Seconds(0.7);
    EXPECT_EQ(store->NumCoin(), 300);
    EXPECT_FALSE(screen->IsPopupMoving());

    EXPECT_EQ(Tap(claim), TapStatus::Ok);
    Step();
    EXPECT_EQ(store->NumCoin(), 350);  // paid at once, announced when the coins land
    auto* bar = At<UIText>(&screen->GetGameObject(), "Safe/TopBar/Bars/Coin/Value");
    EXPECT_EQ(bar->Text, "300");
    Seconds(1.1);
    EXPECT_EQ(bar->Text, "350");
    EXPECT_TRUE(log.Errors().empty()) << log.Errors()[0];
}

}  // namespace
