// Screen templates: the format builds the widgets it names; bad input gives one error line naming
// the file and the element, and something visible instead of a crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>

#include "UiFixture.h"
#include "platform/core/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIInputField.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITemplate.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UITouchHole.h"

using namespace hideout;
using namespace hideout::test;

namespace {

const char* const Example = R"({
  "layer": "Popup",
  "root": {
    "name": "SettingUI", "anchor": "stretch",
    "children": [
      {"name": "Dim", "type": "Image", "anchor": "stretch", "color": "#000000", "alpha": 0.6, "touchHole": "Hole",
       "children": [{"name": "Hole", "size": [96, 96], "pos": [0, -300]}]},
      {"name": "Card", "type": "Image", "sprite": "panel", "size": [600, 720], "group": {"alpha": 0.9}, "children": [
        {"name": "Title", "type": "Text", "anchor": "stretch-top", "size": [0, 80], "text": "Settings",
         "fontSize": 48, "align": "middle-center", "color": "#2B3A55", "outline": true},
        {"name": "CloseButton", "type": "Button", "sprite": "circle", "anchor": "top-right", "pos": [-16, -16],
         "size": [96, 96], "label": "X", "colors": {"pressed": "#808080", "fade": 0.05}},
        {"name": "NameInput", "type": "InputField", "size": [500, 90], "pos": [0, 40], "placeholder": "Your name",
         "characterLimit": 14, "text": "Username07"},
        {"name": "List", "type": "ScrollView", "anchor": "stretch-bottom", "size": [0, 200], "mask": true,
         "content": {"size": [0, 640]}, "children": [{"name": "Row", "type": "Text", "text": "row"}]},
        {"name": "Version", "type": "Text", "text": "1.0", "active": false}
      ]}
    ]
  }
})";

class TemplateScene : public UiFixture {
protected:
    // The default file name is the one the expected errors of the bad cases begin with.
    GameObject* Build(const char* text, const char* file = "bad.json") {
        return UITemplate::Parse(text, file).Instantiate(*world, &canvas->transform);
    }
    // Gives null both when the path leads nowhere and when the element lacks a T, so one null
    // check in a test covers both.
    template <class T>
    T* At(GameObject* root, const char* path) {
        Transform* t = root->transform.Find(path);
        return t ? t->GetGameObject().GetComponent<T>() : nullptr;
    }
};

TEST_F(TemplateScene, TheFormatBuildsTheWidgetsItNames) {
    LogCapture log;
    // Parsing and instantiating are separate steps: the layer and the root's name can be read
    // before any object exists.
    const UITemplate t = UITemplate::Parse(Example, "ui/SettingUI.json");
    ASSERT_TRUE(t.Ok()) << t.Error();
    EXPECT_EQ(t.Layer(), "Popup");
    EXPECT_EQ(t.RootName(), "SettingUI");
    GameObject* root = t.Instantiate(*world, &canvas->transform);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    EXPECT_EQ(root->Name(), "SettingUI");

    auto* card = At<UIImage>(root, "Card");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Type, ImageType::Sliced);  // the panel sprite has borders
    // The canvas is 400 x 800 units, so its centre is (200, 400). A centred 600 x 720 card starts
    // at 200 - 300 = -100 and 400 - 360 = 40; it may be wider than the canvas.
    EXPECT_EQ(card->GetComponent<RectTransform>()->WorldRect(), (UIRect{-100, 40, 600, 720}));
    EXPECT_FLOAT_EQ(card->GetComponent<CanvasGroup>()->Alpha, 0.9f);
    EXPECT_EQ(At<UIText>(root, "Card/Title")->Text, "Settings");
    EXPECT_TRUE(At<UIText>(root, "Card/Title")->Outline);

    auto* close = At<UIButton>(root, "Card/CloseButton");
    ASSERT_NE(close, nullptr);
    EXPECT_FLOAT_EQ(close->Colors.FadeDuration, 0.05f);
    // The "label" key creates a child called Label that holds the text.
    EXPECT_EQ(At<UIText>(root, "Card/CloseButton/Label")->Text, "X");
    // The card's top-right corner is (500, 760). The button's own top-right corner sits 16 units
    // in from it, at (484, 744), and taking off 96 each way gives (388, 648).
    EXPECT_EQ(close->GetComponent<RectTransform>()->WorldRect(), (UIRect{388, 648, 96, 96}));

    auto* field = At<UIInputField>(root, "Card/NameInput");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->CharacterLimit, 14);
    // The text has 10 characters, below the limit of 14, so it has to come through whole.
    EXPECT_EQ(field->GetText(), "Username07");
    EXPECT_EQ(At<UIText>(root, "Card/NameInput/Placeholder")->Text, "Your name");

    auto* list = At<UIScrollView>(root, "Card/List");
    ASSERT_NE(list, nullptr);
    EXPECT_NE(list->GetComponent<RectMask>(), nullptr);
    // The content's width of 0 is added to the width it stretches over: the list is as wide as the
    // 600-unit card, so the content is 600 wide and keeps its own height of 640.
    EXPECT_EQ(list->Content->RectSize(), Vector2(600, 640));
    EXPECT_NE(At<UIText>(root, "Card/List/Content/Row"), nullptr);  // children go into the content

    // Find also returns inactive elements, so hidden parts of a screen can be looked up and
    // switched on later.
    EXPECT_FALSE(root->transform.Find("Card/Version")->GetGameObject().ActiveSelf());
    // The component sits on Dim, the element with the touchHole key, while the rectangle it
    // reports is that of the child the key names.
    auto* hole = At<UITouchHole>(root, "Dim");
    ASSERT_NE(hole, nullptr);
    // Dim fills the canvas, so the hole's centre is (200, 400 - 300) = (200, 100), and half of 96
    // off each way gives (152, 52).
    EXPECT_EQ(hole->HoleRect(), (UIRect{152, 52, 96, 96}));
}

struct BadCase {
    const char* Name;
    const char* Text;
    const char* Error;
    const char* Placeholder;  // path (below the root) of the element shown as a placeholder, or ""
};
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.Name; }

class BadTemplate : public TemplateScene, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadTemplate, OneErrorLineNamingTheFileAndElementAndSomethingVisible) {
    const BadCase& c = GetParam();
    LogCapture log;
    GameObject* root = Build(c.Text);
    // Even text that cannot be parsed gives an element, so callers get something to show.
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(log.Errors().size(), 1u) << (log.Errors().empty() ? "" : log.Errors()[1]);
    EXPECT_NE(log.Errors()[0].find(c.Error), std::string::npos) << log.Errors()[0];
    // An empty path means the element is built as usual despite the error, and the placeholder
    // check is skipped.
    if (*c.Placeholder) {
        // At looks below the root and cannot return the root itself, so "." is handled separately.
        UIImage* shown =
            std::string(c.Placeholder) == "." ? root->GetComponent<UIImage>() : At<UIImage>(root, c.Placeholder);
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->GetSprite() && shown->GetSprite()->IsPlaceholder);
    }
}

// Input with no usable root, an unknown widget type or a missing sprite shows a placeholder; the
// other faults are only reported. NotUtf8 is an ordinary string because a raw one would keep \xFF
// as four characters, and that byte is never valid in UTF-8. An element without a name is reported
// by its position counted from 1, hence 'A/#1' for the first child.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadTemplate,
    ::testing::Values(
        BadCase{"NotJson", R"({"root": {"name": "A",})", "bad.json: does not parse", "."},
        BadCase{"NoRoot", R"({"layer": "Popup"})", "bad.json: has no \"root\" element", "."},
        BadCase{"NotUtf8", "{\"root\": {\"name\": \"A\xFF\"}}", "bad.json: 1 malformed UTF-8 sequence replaced", ""},
        BadCase{
            "UnknownType",
            R"({"root": {"name": "A", "children": [{"name": "Card", "children": [{"name": "Thing", "type": "Slider"}]}]}})",
            "bad.json: element 'A/Card/Thing': unknown widget type 'Slider'", "Card/Thing"},
        BadCase{"MissingSprite",
                R"({"root": {"name": "A", "children": [{"name": "Icon", "type": "Image", "sprite": "coinz"}]}})",
                "bad.json: element 'A/Icon': no sprite named 'coinz'", "Icon"},
        BadCase{"BadValue", R"({"root": {"name": "A", "size": "big"}})", "element 'A': 'size' must be [x, y]", ""},
        BadCase{"UnknownKey", R"({"root": {"name": "A", "type": "Text", "colour": "#ffffff"}})",
                "element 'A': unknown key 'colour' (not read for type Text)", ""},
        BadCase{"NoName", R"({"root": {"name": "A", "children": [{"type": "Image"}]}})", "element 'A/#1': has no name",
                ""},
        BadCase{"BadChoice", R"({"root": {"name": "A", "type": "Text", "align": "middle"}})",
                "'align' is 'middle', not one of upper-left", ""},
        BadCase{"HoleWithoutItsElement", R"({"root": {"name": "A", "type": "Image", "touchHole": "Nope"}})",
                "element 'A': touchHole names 'Nope'", ""},
        BadCase{"LandscapeChangesMoreThanTheRectangle",
                R"({"root": {"name": "A", "type": "Text", "landscape": {"pos": [1, 2], "fontSize": 20}}})",
                "element 'A': 'landscape' has 'fontSize'; it may only change", ""}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TemplateScene, AnElementTakesItsLandscapeRectangleWhileTheScreenIsWide) {
    LogCapture log;
    // The landscape entry gives an anchor and a position but no size, so the test can also see
    // that a key left out keeps its portrait value.
    GameObject* root = Build(R"({"root": {"name": "A", "anchor": "stretch", "children": [
        {"name": "Card", "anchor": "bottom", "pos": [0, 90], "size": [620, 640],
         "landscape": {"anchor": "right", "pos": [-40, 0]}}]}})");
    ASSERT_TRUE(log.Errors().empty()) << log.Errors().front();
    auto* card = At<RectTransform>(root, "Card");
    ASSERT_NE(card, nullptr);
    // Run before the screen turns and again after it turns back, to show that the portrait
    // rectangle is restored in full and not mixed with landscape values.
    const auto expectPortrait = [&] {
        EXPECT_EQ(card->AnchorMin, Vector2(0.5f, 0.f));
        EXPECT_EQ(card->AnchoredPosition, Vector2(0.f, 90.f));
        EXPECT_EQ(card->SizeDelta, Vector2(620.f, 640.f));
    };
    Step();
    expectPortrait();
    // Wider than tall, which selects the landscape entry. Each change of size is followed by a
    // frame before the rectangle is read.
    GetScreen().SetSize(1280, 720);
    Step();
    EXPECT_EQ(card->AnchorMin, Vector2(1.f, 0.5f));
    // The anchor name sets the pivot along with the anchors, so a position of -40 puts the card's
    // right edge 40 units inside the right edge of its parent.
    EXPECT_EQ(card->Pivot, Vector2(1.f, 0.5f));
    EXPECT_EQ(card->AnchoredPosition, Vector2(-40.f, 0.f));
    EXPECT_EQ(card->SizeDelta, Vector2(620.f, 640.f));  // what the entry leaves alone stays
    GetScreen().SetSize(720, 1280);
    Step();
    expectPortrait();
}

TEST_F(TemplateScene, AnUnusableTemplateShowsItsErrorOnThePlaceholder) {
    LogCapture log;
    // This is valid JSON, but its root is a number and not an element. With no name to read, the
    // placeholder is called after the file, without folder and extension.
    GameObject* root = Build(R"({"root": 3})", "ui/Broken.json");
    EXPECT_EQ(root->Name(), "Broken");
    auto* text = At<UIText>(root, "Error");
    ASSERT_NE(text, nullptr);
    // The message is put on the screen too, so the broken file can be identified without the log.
    EXPECT_NE(text->Text.find("ui/Broken.json"), std::string::npos);
    EXPECT_FALSE(root->GetComponent<UIImage>()->RaycastTarget);  // the game below stays usable
}

TEST_F(TemplateScene, TemplatesLoadFromTheAssetFolderByName) {
    const auto dir = std::filesystem::temp_directory_path() / "hideout_ui_templates";
    // Does nothing if the folder is already there, and opening the file below truncates old
    // content, so leftovers of an earlier run do not matter.
    std::filesystem::create_directories(dir / "ui");
    std::ofstream(dir / "ui" / "Good.json") << R"({"layer": "Top", "root": {"name": "Good"}})";
    world->GetResources().SetRoot(dir);

    // The name is given without an extension; Load adds ".json", as File() shows.
    const UITemplate good = UITemplate::Load(*world, "ui/Good");
    EXPECT_TRUE(good.Ok());
    EXPECT_EQ(good.File(), "ui/Good.json");
    EXPECT_EQ(good.Layer(), "Top");

    // Capture starts after the good load, so the count below covers the missing template alone.
    LogCapture log;
    const UITemplate missing = UITemplate::Load(*world, "ui/Missing");
    EXPECT_FALSE(missing.Ok());
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("ui/Missing.json"), std::string::npos);
    // A template that failed to load can still be instantiated and gives an element named after
    // the file.
    EXPECT_EQ(missing.Instantiate(*world, &canvas->transform)->Name(), "Missing");
    std::filesystem::remove_all(dir);
}

}  // namespace
