// The screen manager: layers, opening and closing, sibling placement, Init before UIID, device
// types and scaler matches, missing templates, controllers binding to elements.
#include <gtest/gtest.h>

#include <ostream>

#include "ScreensFixture.h"
#include "data/UIConfigKesto.h"
#include "platform/core/Log.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UIButton.h"
#include "ui/StaticClass.h"

using namespace hideout;
using namespace hideout::test;

namespace {

TEST_F(ScreensFixture, BuildsTheThreeLayersUnderAStretchedUI) {
    EXPECT_EQ(CanvasManager::Ins, canvas);
    Transform* root = canvasObject->transform.Find("UI");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->ChildCount(), 3);
    const char* names[] = {"Menu", "Popup", "Top"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(root->GetChild(i)->GetGameObject().Name(), names[i]);
        // Each layer fills the whole 720 x 1280 canvas, so a screen can anchor to its layer as if
        // to the canvas itself.
        EXPECT_EQ(canvas->UILayerParents[static_cast<size_t>(i)]->WorldRect(), (UIRect{0, 0, 720, 1280}));
    }
    ASSERT_EQ(canvas->OpenedUI.size(), 3u);
    // There is one list for each layer, present from the start and empty until something opens.
    for (const auto& list : canvas->OpenedUI) EXPECT_TRUE(list.empty());
    EXPECT_EQ(canvas->UIPath, "UI/");
    EXPECT_EQ(canvas->TemplateResource("HomeUI"), "ui/HomeUI");
}

// LoadedUI holds instances while OpenedUI holds openings, so the two counts differ: after two
// openings there is one instance and two entries. Each close removes a single entry, taking the
// list from 2 to 1 to 0.
TEST_F(ScreensFixture, SettingUIOpenedTwiceIsOneInstanceInitialisedTwiceAndListedTwice) {
    BaseUIMenu* first = canvas->OpenUI(UIConfigKesto::Setting, UIParams{0});
    BaseUIMenu* second = canvas->OpenUI(UIConfigKesto::Setting, UIParams{1});
    EXPECT_EQ(first, second);
    EXPECT_EQ(canvas->LoadedUI.size(), 1u);
    EXPECT_EQ(Setting()->Calls.size(), 2u);
    EXPECT_EQ(ParamInt(Setting()->Calls[1].Params, 0), 1);
    EXPECT_EQ(Layer(UILayer::Popup), (std::vector<std::string>{"SettingUI", "SettingUI"}));
    EXPECT_EQ(first->UILayer, UILayer::Popup);

    canvas->CloseUI(UIConfigKesto::Setting);
    // The first close already hides the screen, although one entry for it is still listed.
    EXPECT_FALSE(first->GetGameObject().ActiveSelf());
    EXPECT_EQ(Layer(UILayer::Popup), (std::vector<std::string>{"SettingUI"}));
    canvas->CloseUI(UIConfigKesto::Setting);  // closing the hidden screen again is harmless
    EXPECT_TRUE(Layer(UILayer::Popup).empty());
}

// The id is assigned only after Init has returned, so Init sees an empty UIID on the first opening
// and "SettingUI" on the second. A controller must not rely on its UIID inside its first Init.
TEST_F(ScreensFixture, InitRunsBeforeTheUIIDIsSetOnTheFirstOpening) {
    canvas->OpenUI(UIConfigKesto::Setting);
    canvas->OpenUI(UIConfigKesto::Setting, UIParams{});
    ASSERT_EQ(Setting()->Calls.size(), 2u);
    EXPECT_EQ(Setting()->Calls[0].UIIDSeen, "");
    EXPECT_EQ(Setting()->Calls[1].UIIDSeen, "SettingUI");
    // Opening without parameters and opening with an empty list are different things to Init, and
    // both must arrive as they were given.
    EXPECT_FALSE(Setting()->Calls[0].Params.has_value());  // none
    ASSERT_TRUE(Setting()->Calls[1].Params.has_value());   // an empty list
    EXPECT_TRUE(Setting()->Calls[1].Params->empty());
    EXPECT_EQ(Setting()->UIID, "SettingUI");
}

// CentreHit gives the path of the element that a hit in the middle of the screen reaches, so it
// shows which screen is really in front. The index 99 moves a screen to the end of its own layer,
// and layer order still decides between layers.
TEST_F(ScreensFixture, NinetyNineCoversTheLayerButNeverAHigherLayer) {
    canvas->OpenUI(UIConfigKesto::Shop);
    canvas->OpenUI(UIConfigKesto::Setting);
    EXPECT_EQ(CentreHit(), "Canvas/UI/Popup/SettingUI/Card");
    canvas->OpenUI(UIConfigKesto::Shop);  // again, with 99: back on top of its layer
    // Shop opened first at index 0 with Setting at 1. Opening Shop again swaps them, so Shop is
    // now at 1.
    EXPECT_EQ(canvas->GetLoaded("ShopUI")->GetTransform().GetSiblingIndex(), 1);
    EXPECT_EQ(CentreHit(), "Canvas/UI/Popup/ShopUI/Card");

    canvas->OpenUI(UIConfigKesto::Loading);
    canvas->OpenUI(UIConfigKesto::Setting);  // 99 places it above every Popup, still under Top
    EXPECT_EQ(CentreHit(), "Canvas/UI/Top/LoadingUI/Backdrop");
    EXPECT_EQ(Layer(UILayer::Top), (std::vector<std::string>{"LoadingUI"}));
}

TEST_F(ScreensFixture, AnyOtherIndexIsTheSiblingPositionAndIsLogged) {
    canvas->OpenUI(UIConfigKesto::Shop);
    // Capturing starts after Shop has opened, so the log holds only the lines of the two Setting
    // openings.
    LogCapture log;
    // Index 0 puts Setting below Shop in the Popup layer, so Shop still takes the hit although
    // Setting opened later.
    canvas->OpenUI(UIConfigKesto::Setting, std::nullopt, 0);
    EXPECT_EQ(canvas->GetLoaded("SettingUI")->GetTransform().GetSiblingIndex(), 0);
    EXPECT_EQ(CentreHit(), "Canvas/UI/Popup/ShopUI/Card");
    canvas->OpenUI(UIConfigKesto::Setting, std::nullopt, 0);
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Text, "OverrideIndex 0");  // newly loaded
    // The second opening finds the screen already loaded, and that path logs the text without the
    // number.
    EXPECT_EQ(lines[1].Text, "OverrideIndex");
}

TEST_F(ScreensFixture, ClosingANeverOpenedScreenWritesTheErrorLineAndChangesNothing) {
    canvas->OpenUI(UIConfigKesto::Setting);
    LogCapture log;
    canvas->CloseUI(UIConfigKesto::Prize);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0], "No Opened UI Name PrizeUI");
    EXPECT_EQ(Layer(UILayer::Popup), (std::vector<std::string>{"SettingUI"}));
    EXPECT_TRUE(canvas->GetLoaded("SettingUI")->GetGameObject().ActiveSelf());

    // This overload takes the screen itself. The first call removes its only entry; the second
    // finds none and reports it by name, although the instance is still loaded.
    canvas->CloseUI(canvas->GetLoaded("SettingUI"));
    canvas->CloseUI(canvas->GetLoaded("SettingUI"));  // loaded, but no longer in the lists
    ASSERT_EQ(log.Errors().size(), 2u);
    EXPECT_EQ(log.Errors()[1], "No Opened UI Name SettingUI");
}

struct DeviceCase {
    const char* Name;
    int Width, Height;
    DeviceType Type;
    float Match;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const DeviceCase& c, std::ostream* os) { *os << c.Name; }

class DeviceScaling : public ScreensFixture, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(DeviceScaling, TheAspectPicksTheDeviceTypeAndTheScalerMatch) {
    const DeviceCase& c = GetParam();
    world->Service<Screen>().SetSize(c.Width, c.Height);
    // The device type is worked out from the screen size on request, so it is right before any
    // frame has run. The scaler's match is only updated by the step that follows.
    EXPECT_EQ(StaticClass::GetCurDeviceType(), c.Type);
    Step();  // the manager follows the new screen size
    EXPECT_FLOAT_EQ(canvasObject->GetComponent<CanvasScaler>()->MatchWidthOrHeight, c.Match);
    // The static function must agree with what the running manager applied to the scaler.
    EXPECT_FLOAT_EQ(CanvasManager::MatchFor(static_cast<float>(c.Width) / static_cast<float>(c.Height), c.Type),
                    c.Match);
}

// The short side stays at 720 units whatever the resolution: 1080 x 1920 gives a factor of 1080 /
// 720 = 1.5, and 1920 / 1.5 = 1280 for the long side. Turned to 1920 x 1080 the factor is again
// 1.5, giving 1280 x 720.
TEST_F(ScreensFixture, TheCanvasKeepsAShortSideOf720UnitsInBothOrientations) {
    struct Case {
        int Width, Height;
        Vector2 Units;
    };
    for (const Case& c : {Case{720, 1280, {720, 1280}}, Case{1280, 720, {1280, 720}}, Case{1080, 1920, {720, 1280}},
                          Case{1920, 1080, {1280, 720}}}) {
        world->Service<Screen>().SetSize(c.Width, c.Height);
        Step();
        const float factor = canvasObject->GetComponent<CanvasScaler>()->ComputeScaleFactor(
            Vector2{static_cast<float>(c.Width), static_cast<float>(c.Height)});
        EXPECT_NEAR(static_cast<float>(c.Width) / factor, c.Units.x, 0.5f) << c.Width << "x" << c.Height;
        EXPECT_NEAR(static_cast<float>(c.Height) / factor, c.Units.y, 0.5f) << c.Width << "x" << c.Height;
    }
}

// Tablets take the opposite match of the other types: 0.75 in portrait gives 1 and 1.33 in
// landscape gives 0, while normal and long screens use 0 in portrait and 1 in landscape. A square
// counts as a portrait tablet. The names become part of the test names, so they may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DeviceScaling,
                         ::testing::Values(DeviceCase{"Portrait9by16", 1080, 1920, DeviceType::Normal, 0.f},
                                           DeviceCase{"Portrait3by4", 1536, 2048, DeviceType::Tablet, 1.f},
                                           DeviceCase{"Landscape2point1", 2100, 1000, DeviceType::Long, 1.f},
                                           DeviceCase{"TallPortrait", 1080, 2400, DeviceType::Long, 0.f},
                                           DeviceCase{"Landscape16by9", 1920, 1080, DeviceType::Normal, 1.f},
                                           DeviceCase{"Landscape4by3", 2048, 1536, DeviceType::Tablet, 0.f},
                                           DeviceCase{"Square", 1000, 1000, DeviceType::Tablet, 1.f}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The limits are checked with float neighbours on both sides. Going up: Long to 0.5, Normal to
// 0.5633803, Tablet to 1, Normal to 1.3333333, Tablet to just below 1.775, Normal to just below 2,
// then Long. The ranges are not mirror images: 0.8 is a Tablet, while its inverse 1.25 is Normal.
TEST(DeviceType, TheLimitsAreTheSinglePrecisionConstants) {
    struct Limit {
        float Aspect;
        DeviceType Type;
    };
    const Limit limits[] = {
        {1.3333333f, DeviceType::Normal}, {1.3333334f, DeviceType::Tablet}, {1.7749999f, DeviceType::Tablet},
        {1.775f, DeviceType::Normal},     {1.9999999f, DeviceType::Normal}, {2.f, DeviceType::Long},
        {0.5f, DeviceType::Long},         {0.5000001f, DeviceType::Normal}, {0.5633803f, DeviceType::Normal},
        {0.5633804f, DeviceType::Tablet}, {1.f, DeviceType::Tablet},        {1.0000001f, DeviceType::Normal}};
    for (const Limit& l : limits) EXPECT_EQ(StaticClass::GetDeviceType(l.Aspect), l.Type) << l.Aspect;
}

TEST_F(ScreensFixture, AMissingOrBrokenTemplateGivesAnErrorAndAVisiblePlaceholderScreen) {
    LogCapture log;
    BaseUIMenu* missing = canvas->OpenUI("NoSuchUI");
    // Callers get a usable screen even for an unknown name. It goes to the Top layer, where it
    // cannot be overlooked.
    ASSERT_NE(missing, nullptr);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("ui/NoSuchUI.json"), std::string::npos);
    EXPECT_EQ(missing->UILayer, UILayer::Top);
    EXPECT_TRUE(ui->IsShown(missing->GetGameObject()));
    canvas->OpenUI("Broken");
    ASSERT_EQ(log.Errors().size(), 2u);
    EXPECT_NE(log.Errors()[1].find("ui/Broken.json: does not parse"), std::string::npos);
    // The placeholder is listed like any other screen, so closing it hides it and adds no error to
    // the two already logged.
    canvas->CloseUI("NoSuchUI");
    EXPECT_FALSE(missing->GetGameObject().ActiveSelf());
    EXPECT_EQ(log.Errors().size(), 2u);
}

// A controller that binds to its elements when it wakes.
class BindingMenu : public BaseUIMenu {
public:
    UIButton* Close = nullptr;
    UIButton* Missing = nullptr;
    // Each failed lookup leaves its pointer null and logs one error with the screen's name and the
    // path. Both lookups run, so a screen lacking both elements reports two errors.
    void Awake() override {
        Close = FindElement<UIButton>("Card/CloseButton");
        Missing = FindElement<UIButton>("Card/NoButton");
    }
};

TEST_F(ScreensFixture, TheRegisteredControllerBindsToItsElementsByPath) {
    // The controller type is looked up when the screen is first built, so it has to be registered
    // before OpenUI.
    UIScreenRegistry::Register<BindingMenu>("ShopUI");
    LogCapture log;
    auto* shop = dynamic_cast<BindingMenu*>(canvas->OpenUI(UIConfigKesto::Shop));
    // Unregistering does not touch the instance already built; it is still used below.
    UIScreenRegistry::Unregister("ShopUI");
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->Close, nullptr);  // the shop template has no close button
    ASSERT_EQ(log.Errors().size(), 2u);
    EXPECT_EQ(log.Errors()[0], "ShopUI: no element at 'Card/CloseButton'");

    UIScreenRegistry::Register<BindingMenu>("SettingUI");
    auto* setting = dynamic_cast<BindingMenu*>(canvas->OpenUI(UIConfigKesto::Setting));
    ASSERT_NE(setting, nullptr);
    EXPECT_NE(setting->Close, nullptr);
    // The close button exists in this template, so the only new error, the last one, is for the
    // button that does not.
    EXPECT_EQ(log.Errors().back(), "SettingUI: no element at 'Card/NoButton'");
}

TEST_F(ScreensFixture, OnlyTheFirstPersistentCanvasSurvives) {
    // The fixture's own canvas already holds Ins and would win against both new ones. Destroying
    // it clears Ins at once, without a frame in between.
    world->Destroy(canvasObject);
    EXPECT_EQ(CanvasManager::Ins, nullptr);
    GameObject* a = world->CreateGameObject("A");
    auto* first = a->AddComponent<CanvasManager>(true);
    GameObject* b = world->CreateGameObject("B");
    b->AddComponent<CanvasManager>(true);
    EXPECT_EQ(CanvasManager::Ins, first);
    // The loser destroys its whole game object while it is being added, and Ins keeps pointing at
    // the first.
    EXPECT_TRUE(b->IsDestroyed());
    EXPECT_FALSE(a->IsDestroyed());
}

}  // namespace
