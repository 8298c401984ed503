// What scripts see of the screens: tap results and the "ui" state.
#include <gtest/gtest.h>

#include <ostream>

#include "ScreensFixture.h"
#include "platform/automation/StatePath.h"
#include "platform/automation/StateTree.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGallery.h"
#include "platform/ui/UIText.h"
#include "ui/UIAutomation.h"

using namespace hideout;
using namespace hideout::test;

namespace {

struct TapCase {
    const char* Name;
    const char* Path;
    bool SettingOpen;  // SettingUI opened over the home screen first
    TapStatus Status;
    const char* Message;  // part of the message
};
void PrintTo(const TapCase& c, std::ostream* os) { *os << c.Name; }

// Each row opens HomeUI, lays SettingUI over it when SettingOpen is set, and taps once. The test
// body steps no frame before the check, so the status and message come straight from the Tap call.
class TapTable : public ScreensFixture, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapTable, ResolvesThePathAndSaysWhyATapWouldFail) {
    const TapCase& c = GetParam();
    canvas->OpenUI("HomeUI");
    if (c.SettingOpen) canvas->OpenUI("SettingUI");
    const TapResult r = UIAutomation::Tap(*world, c.Path);
    EXPECT_EQ(r.Status, c.Status) << r.Message;
    // Only a part of the message has to match, so a row can name the covering card or the missing
    // element without fixing the whole sentence.
    EXPECT_NE(r.Message.find(c.Message), std::string::npos) << r.Message;
}

// Rows are best read against each other. The same PlayButton path gives Ok with HomeUI alone and
// Hidden once SettingUI lies over it. NotInteractable stands for two cases, a button that is
// locked and a title that has no reaction to taps, and only the message tells them apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, TapTable,
    ::testing::Values(
        TapCase{"Pressable", "HomeUI/PlayButton", false, TapStatus::Ok, ""},
        TapCase{"ThroughItsLabel", "HomeUI/PlayButton/Label", false, TapStatus::Ok, ""},
        TapCase{"ScreenNotLoaded", "ShopUI/BuyButton", false, TapStatus::NotFound, "no screen named ShopUI is loaded"},
        TapCase{"NoSuchElement", "HomeUI/Strip/Nope", false, TapStatus::NotFound,
                "no element named Nope under HomeUI/Strip"},
        TapCase{"Inactive", "HomeUI/Secret", false, TapStatus::Hidden, "Secret is not active"},
        TapCase{"FadedOut", "HomeUI/Faded/Ghost", false, TapStatus::Hidden, "faded out"},
        TapCase{"ClippedAway", "HomeUI/Strip/Far", false, TapStatus::Hidden, "clipped away"},
        TapCase{"CoveredByAPopup", "HomeUI/PlayButton", true, TapStatus::Hidden,
                "covered by Canvas/UI/Popup/SettingUI/Card"},
        TapCase{"NotInteractable", "HomeUI/Locked", false, TapStatus::NotInteractable, "Locked is not interactable"},
        TapCase{"NothingReacts", "HomeUI/Title", false, TapStatus::NotInteractable, "does not react to taps"},
        TapCase{"OnThePopup", "SettingUI/Card/CloseButton", true, TapStatus::Ok, ""}),
    [](const auto& info) { return std::string(info.param.Name); });

// An Ok status means the tap was accepted, not that the click has run. The counter stays 0 until
// the first Step, becomes 1 in it, and the second Step shows that one tap is not delivered twice.
TEST_F(ScreensFixture, AnAcceptedTapClicksAtTheNextFramesInputPhase) {
    canvas->OpenUI("HomeUI");
    int clicks = 0;
    canvas->GetLoaded("HomeUI")->FindElement<UIButton>("PlayButton")->OnClick.Add([&] { ++clicks; });
    EXPECT_EQ(UIAutomation::Tap(*world, "HomeUI/PlayButton").Status, TapStatus::Ok);
    EXPECT_EQ(clicks, 0);
    Step();
    EXPECT_EQ(clicks, 1);
    Step();
    EXPECT_EQ(clicks, 1);

    // A screen that was opened and then closed reports Hidden, whereas one that was never opened,
    // like ShopUI in the table above, reports NotFound.
    canvas->CloseUI("HomeUI");
    const TapResult closed = UIAutomation::Tap(*world, "HomeUI/PlayButton");
    EXPECT_EQ(closed.Status, TapStatus::Hidden);
    EXPECT_EQ(closed.Message, "HomeUI is not shown");
}

TEST(UIAutomationAlone, WithNoInterfaceEveryTapIsNotFound) {
    World world;
    const TapResult r = UIAutomation::Tap(world, "HomeUI/PlayButton");
    EXPECT_EQ(r.Status, TapStatus::NotFound);
    EXPECT_EQ(r.Message, "no user interface is loaded");
}

TEST(UIAutomationAlone, GalleryElementsAreTappedByTheirPathOnTheirCanvas) {
    World world;
    world.Service<Screen>().SetSize(720, 1280);
    BuildUiGallery(world);
    world.Step(1.0 / 60);
    EXPECT_EQ(UIAutomation::Tap(world, "UIGallery/Safe/Cells/Buttons/Body/Normal").Status, TapStatus::Ok);
    EXPECT_EQ(UIAutomation::Tap(world, "UIGallery/Safe/Cells/Buttons/Body/Disabled").Status,
              TapStatus::NotInteractable);
    // The accepted tap needs a frame to arrive, so the counter is read after this step. The result
    // of 1 also shows that the refused tap on Disabled added nothing.
    world.Step(1.0 / 60);
    Transform* count = world.Find("GalleryCanvas")->transform.Find("UIGallery/Safe/Cells/Buttons/Body/TapCount");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->GetGameObject().GetComponent<UIText>()->Text, "Taps: 1");
}

TEST_F(ScreensFixture, TheUiStateListsScreensLayersTextsAndButtons) {
    UIAutomation::RegisterState(*world);
    canvas->OpenUI("HomeUI");
    canvas->OpenUI("SettingUI");
    // The second SettingUI is deliberate: the screens list must name it once, while the Popup
    // layer must hold both copies.
    canvas->OpenUI("SettingUI");
    canvas->OpenUI("ShopUI");
    // ShopUI is opened and closed again before the state is built, so a loaded but closed screen
    // must stay out of the screens list.
    canvas->CloseUI(canvas->GetLoaded("ShopUI"));

    const auto state = world->Service<StateTree>().Build("ui");
    ASSERT_TRUE(state.has_value());
    const auto& j = *state;
    EXPECT_EQ(j["screens"], nlohmann::ordered_json({"HomeUI", "SettingUI"}));
    EXPECT_EQ(j["layers"]["Menu"], nlohmann::ordered_json({"HomeUI"}));
    EXPECT_EQ(j["layers"]["Popup"], nlohmann::ordered_json({"SettingUI", "SettingUI"}));
    EXPECT_EQ(j["layers"]["Top"], nlohmann::ordered_json::array());
    EXPECT_EQ(j["texts"]["HomeUI/CoinText"], "300");
    EXPECT_EQ(j["texts"]["SettingUI/Card/Title"], "Settings");
    // Keys expected to be absent are checked with contains, because operator[] on a const JSON
    // object requires the key to exist.
    EXPECT_FALSE(j["texts"].contains("HomeUI/Secret/Label"));
    EXPECT_EQ(j["buttons"]["HomeUI/PlayButton"], true);
    // A button that cannot be pressed is still listed, with false as its value. The inactive
    // Secret and the clipped Far are left out altogether.
    EXPECT_EQ(j["buttons"]["HomeUI/Locked"], false);
    EXPECT_FALSE(j["buttons"].contains("HomeUI/Secret"));
    EXPECT_FALSE(j["buttons"].contains("HomeUI/Strip/Far"));
    EXPECT_TRUE(j["focus"].is_null());

    // Scripts reach it with dotted paths.
    std::string error;
    const auto path = StatePath::Parse("ui.layers.Popup[1]", error);
    ASSERT_TRUE(path) << error;
    // The path begins with "ui", so it is looked up in the whole tree and not in the section built
    // above. The tree is kept in a local so that it outlives the pointer Find returns; index 1 is
    // the second SettingUI.
    const auto tree = world->Service<StateTree>().Build();
    const auto* value = path->Find(tree);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(*value, "SettingUI");
    UIAutomation::UnregisterState(*world);
    EXPECT_FALSE(world->Service<StateTree>().Has("ui"));
}

}  // namespace
