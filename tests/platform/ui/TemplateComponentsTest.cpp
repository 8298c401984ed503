// Components named in templates ("components") and template pieces ("include"): the components
// see their settings and the elements they name when they wake, a button kind replaces the
// plain button, and bad entries give one error line each while the rest is built.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>

#include "../storage/TempDir.h"
#include "UiFixture.h"
#include "platform/core/Log.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIComponentSpec.h"
#include "platform/ui/UIComponentTypes.h"
#include "platform/ui/UITemplate.h"
#include "platform/ui/UIText.h"

using namespace hideout;
using namespace hideout::test;

namespace {

// Records what it had when it woke.
class Probe : public Component {
public:
    float Value = 0;
    Handle<GameObject> Target;
    std::vector<Handle<GameObject>> Targets;
    // Starts at -1, which no template here sets, so a probe that never woke differs from one that
    // woke with the default of 0.
    float SeenValue = -1;
    bool SeenTarget = false;
    // Counts wakes: 1 shows that building enables the component a single time, 0 that an inactive
    // element leaves it asleep.
    int Enables = 0;
    // Copies the settings at the moment of waking. Checking Value and Target after the build could
    // not tell whether they were filled in before or after OnEnable ran.
    void OnEnable() override {
        SeenValue = Value;
        SeenTarget = Target.Get() != nullptr;
        ++Enables;
    }
};

// Adds nothing to UIButton. The separate type lets a test ask which kind was made, while a search
// for UIButton still finds it and would also find a plain one left beside it.
class TallButton : public UIButton {};

class ComponentScene : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The registry belongs to the world, so the base SetUp has to run first. The kinds
        // registered here are listed in the expected text of the UnknownKind case, so adding or
        // renaming one means changing that text too.
        auto& types = UIComponentTypes::Of(*world);
        // The list holds the keys the entry may use. Any other key is reported, and the message
        // repeats this list in this order.
        types.Register("Probe", {"value", "target", "targets"}, [](UIComponentSpec& spec) {
            auto* p = spec.Add<Probe>();
            // An entry without the key gets 0 instead of failing.
            p->Value = spec.Number("value").value_or(0);
            p->Target = spec.ElementAt("target");
            for (GameObject* go : spec.ElementsAt("targets")) p->Targets.emplace_back(go);
        });
        // A button kind has two functions: the first creates the button and returns it as a
        // UIButton, so that the element's own keys, such as interactable and colors, can be
        // applied to it; the second takes the component's settings and has nothing to do here.
        types.RegisterButton(
            "Tall", {"unused"}, [](GameObject& go) -> UIButton* { return go.AddComponent<TallButton>(); },
            [](UIComponentSpec&) {});
    }
    // The file name is never opened; it is only the label that error lines start with.
    GameObject* Build(const std::string& text) {
        return UITemplate::Parse(text, "ui/Test.json").Instantiate(*world, &canvas->transform);
    }
    // The path starts below the root, so the root's own name is left out. A path that leads
    // nowhere gives null, which lets a test check that an element exists.
    static GameObject* At(GameObject* root, const char* path) {
        Transform* t = root->transform.Find(path);
        return t ? &t->GetGameObject() : nullptr;
    }
};

TEST_F(ComponentScene, ComponentsSeeTheirSettingsAndTheElementsTheyNameWhenTheyWake) {
    LogCapture log;
    // The entry uses each way of naming an element: "/Card/Title" is looked up from the root,
    // "Label" from the element that holds the component, "." is that element itself and "/" is the
    // root.
    GameObject* root = Build(R"({"root": {"name": "Screen", "children": [
        {"name": "Card", "children": [
          {"name": "Bar", "components": [{"type": "Probe", "value": 3, "target": "/Card/Title",
                                           "targets": [".", "Label", "/"]}],
           "children": [{"name": "Label", "type": "Text"}]},
          {"name": "Title", "type": "Text"}]}]}})");
    // The message is evaluated only when the assertion fails, so index 0 is not read while the
    // list is empty.
    ASSERT_TRUE(log.Errors().empty()) << log.Errors()[0];
    auto* probe = At(root, "Card/Bar")->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->SeenValue, 3.f);
    EXPECT_TRUE(probe->SeenTarget);  // Title comes after Bar in the file and exists all the same
    EXPECT_EQ(probe->Enables, 1);
    EXPECT_EQ(probe->Target.Get(), At(root, "Card/Title"));
    ASSERT_EQ(probe->Targets.size(), 3u);
    EXPECT_EQ(probe->Targets[0].Get(), At(root, "Card/Bar"));
    EXPECT_EQ(probe->Targets[1].Get(), At(root, "Card/Bar/Label"));
    EXPECT_EQ(probe->Targets[2].Get(), root);
    EXPECT_TRUE(root->ActiveSelf());
}

TEST_F(ComponentScene, AButtonKindReplacesThePlainButtonAndTakesTheButtonKeys) {
    GameObject* root = Build(R"({"root": {"name": "Screen", "children": [
        {"name": "Play", "type": "Button", "interactable": false, "colors": {"normal": "#FF0000"},
         "components": [{"type": "Tall"}]}]}})");
    GameObject* play = At(root, "Play");
    // Exactly one button shows that the Tall one took the place of the plain one and was not added
    // next to it.
    ASSERT_EQ(play->GetComponents<UIButton>().size(), 1u);
    auto* button = play->GetComponent<TallButton>();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->Interactable);
    // A colour of six hex digits leaves alpha at 1.
    EXPECT_EQ(button->Colors.Normal, Color(1, 0, 0, 1));
}

TEST_F(ComponentScene, ATemplateBuiltInactiveStaysAsleep) {
    GameObject* root =
        Build(R"({"root": {"name": "Screen", "active": false, "components": [{"type": "Probe", "value": 1}]}})");
    EXPECT_FALSE(root->ActiveSelf());
    EXPECT_EQ(root->GetComponent<Probe>()->Enables, 0);
    // Activating the root is what wakes the probe, and the value from the template is already in
    // place by then.
    root->SetActive(true);
    EXPECT_EQ(root->GetComponent<Probe>()->SeenValue, 1.f);
}

struct BadEntry {
    const char* Name;
    const char* Element;  // the element under Screen, JSON
    // Part of the expected line, looked up with find, so a case may leave out the file name or the
    // tail of the message.
    const char* Error;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadEntry. Without it a failing case would be printed as raw bytes.
void PrintTo(const BadEntry& c, std::ostream* os) { *os << c.Name; }

class BadComponent : public ComponentScene, public ::testing::WithParamInterface<BadEntry> {};

TEST_P(BadComponent, OneErrorLineNamingTheElementAndTheRestIsBuilt) {
    LogCapture log;
    // The faulty element goes first and a sound one follows, so finding After proves that the
    // build went on past the error.
    GameObject* root = Build(std::string(R"({"root": {"name": "Screen", "children": [)") + GetParam().Element +
                             R"(, {"name": "After", "type": "Text"}]}})");
    // When the count is wrong and the list is not empty there are at least two lines, so index 1
    // exists and shows the unexpected one.
    ASSERT_EQ(log.Errors().size(), 1u) << (log.Errors().empty() ? "" : log.Errors()[1]);
    EXPECT_NE(log.Errors()[0].find(GetParam().Error), std::string::npos) << log.Errors()[0];
    EXPECT_NE(At(root, "After"), nullptr);
}

// The last argument turns Name into the test's suffix, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadComponent,
    ::testing::Values(
        BadEntry{"UnknownKind", R"({"name": "A", "components": [{"type": "Sparkle"}]})",
                 "ui/Test.json: element 'Screen/A': unknown component 'Sparkle' (one of Probe, Tall)"},
        BadEntry{"UnknownKey", R"({"name": "A", "components": [{"type": "Probe", "valu": 2}]})",
                 "element 'Screen/A (Probe)': unknown key 'valu' (one of value, target, targets)"},
        BadEntry{"NoSuchElement", R"({"name": "A", "components": [{"type": "Probe", "target": "/Nope"}]})",
                 "element 'Screen/A (Probe)': 'target' names '/Nope', which is not an element"},
        BadEntry{"WrongValue", R"({"name": "A", "components": [{"type": "Probe", "value": "big"}]})",
                 "element 'Screen/A (Probe)': 'value' must be a number"},
        BadEntry{"ButtonKindOffAButton", R"({"name": "A", "type": "Image", "components": [{"type": "Tall"}]})",
                 "'Screen/A (Tall)': makes the element's button: put it on an element of type Button"},
        BadEntry{"NotAList", R"({"name": "A", "components": {"type": "Probe"}})", "'components' must be a list"},
        BadEntry{"NoType", R"({"name": "A", "components": [{"value": 1}]})", "needs a \"type\""}),
    [](const auto& info) { return std::string(info.param.Name); });

class PieceScene : public ComponentScene {
protected:
    void SetUp() override {
        ComponentScene::SetUp();
        // The folder must exist before the files are written, because an ofstream does not create
        // it and would fail without a word.
        std::filesystem::create_directories(dir / "ui");
        // The stream is a temporary, so the file is flushed and closed at the end of the
        // statement, before any template reads it. The target "Value" is relative, so each copy of
        // the piece finds its own child.
        std::ofstream(dir / "ui" / "Bar.json") << R"({"root": {"name": "Bar", "type": "Image", "size": [200, 60],
            "pos": [5, 5], "components": [{"type": "Probe", "value": 7, "target": "Value"}],
            "children": [{"name": "Value", "type": "Text", "text": "0"}]}})";
        // Loop includes itself at its root and Nest through a child, so the depth limit is tried
        // on both routes.
        std::ofstream(dir / "ui" / "Loop.json") << R"({"root": {"name": "Loop", "include": "Loop"}})";
        std::ofstream(dir / "ui" / "Nest.json")
            << R"({"root": {"name": "Nest", "children": [{"name": "Inner", "include": "Nest"}]}})";
        world->GetResources().SetRoot(dir.Path());
    }
    TempDir dir;
};

TEST_F(PieceScene, AnIncludedPieceIsBuiltWithTheIncludingElementsKeysOnTop) {
    LogCapture log;
    // CoinBar overrides only the position and GemBar only adds a child, so whatever else they have
    // must come from the piece. The including element's name also wins over "Bar".
    GameObject* root = Build(R"({"root": {"name": "Screen", "children": [
        {"name": "CoinBar", "include": "Bar", "pos": [10, 20]},
        {"name": "GemBar", "include": "Bar", "children": [{"name": "Plus", "type": "Button"}]}]}})");
    ASSERT_TRUE(log.Errors().empty()) << log.Errors()[0];
    for (const char* name : {"CoinBar", "GemBar"}) {
        SCOPED_TRACE(name);
        GameObject* bar = At(root, name);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->GetComponent<RectTransform>()->SizeDelta, Vector2(200, 60));
        auto* probe = bar->GetComponent<Probe>();
        ASSERT_NE(probe, nullptr);
        EXPECT_EQ(probe->Target.Get(), &bar->transform.Find("Value")->GetGameObject());  // its own copy
    }
    EXPECT_EQ(At(root, "CoinBar")->GetComponent<RectTransform>()->AnchoredPosition, Vector2(10, 20));
    EXPECT_EQ(At(root, "GemBar")->GetComponent<RectTransform>()->AnchoredPosition, Vector2(5, 5));
    EXPECT_NE(At(root, "GemBar/Plus"), nullptr);  // added after the piece's own children
    // Child 0 is still the piece's Value, so code that relies on the order of a piece's children
    // keeps working when more are added.
    EXPECT_EQ(At(root, "GemBar")->transform.GetChild(0)->GetGameObject().Name(), "Value");
}

TEST_F(PieceScene, AMissingOrSelfIncludingPieceIsReportedAndAnElementIsStillBuilt) {
    struct Case {
        const char* Piece;
        const char* Error;
    };
    for (const Case c : {Case{"Nope", "element 'Screen/X': includes 'Nope', but there is no template ui/Nope.json"},
                         Case{"Loop", "includes nest deeper than 8 at 'Loop'"},
                         Case{"Nest", "includes nest deeper than 8 at 'Nest'"}}) {  // through a child
        SCOPED_TRACE(c.Piece);
        // A new capture for each case keeps the lines of earlier cases out of the count.
        LogCapture log;
        GameObject* root = Build(std::string(R"({"root": {"name": "Screen", "children": [{"name": "X", "include": ")") +
                                 c.Piece + R"("}]}})");
        // However deep the nesting went, it is reported once, at the level where it stops, and not
        // again by each level on the way out.
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find(c.Error), std::string::npos) << log.Errors()[0];
        EXPECT_NE(At(root, "X"), nullptr);
    }
}

}  // namespace
