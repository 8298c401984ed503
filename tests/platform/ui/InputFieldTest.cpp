// Text entry: focus by tap, typed text, the character limit, control characters, backspace,
// ending the edit, the placeholder.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/UIInputField.h"
#include "platform/ui/UIText.h"

using namespace hideout;
using namespace hideout::test;

namespace {

// Builds a field from a background image that takes the tap, a text that shows the value and a
// hint for the empty state, all wired to one input component. Tests focus it by a tap, inject text
// through the UI system and step the world before looking at the result.
class FieldScene : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        UIImage* bg = Image("Name", canvas, {50, 600, 300, 80});
        field = bg->GetGameObject().AddComponent<UIInputField>();
        text = Box("Text", &bg->GetGameObject(), {10, 0, 280, 80})->GetGameObject().AddComponent<UIText>();
        placeholder = Box("Hint", &bg->GetGameObject(), {10, 0, 280, 80})->GetGameObject().AddComponent<UIText>();
        placeholder->Text = "Your name";
        field->TextComponent = text;
        field->Placeholder = placeholder;
        // Logs each finished edit. Tests compare the whole list, so a second notification for the
        // same edit fails as surely as a missing one.
        field->OnEndEdit.Add([this](const std::string& s) { ended.push_back(s); });
        Step();
    }
    void Focus() {
        // The point is the centre of the background, which spans x 50 to 350 and y 600 to 680.
        Tap({200, 640});
        ASSERT_TRUE(field->IsFocused());
    }
    void Type(const std::string& s) {
        ui->InjectText(s);
        Step();
    }
    UIInputField* field = nullptr;
    UIText* text = nullptr;
    UIText* placeholder = nullptr;
    std::vector<std::string> ended;
};

struct LimitCase {
    const char* Name;
    // In characters; 0 means no limit.
    int Limit;
    // Pieces injected one after another before a single step.
    std::vector<std::string> Typed;
    const char* Expected;
};
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.Name; }

class FieldLimit : public FieldScene, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(FieldLimit, TypedTextIsCutToTheLimitInCharacters) {
    const LimitCase& c = GetParam();
    field->CharacterLimit = c.Limit;
    Focus();
    // No step between the pieces, so the limit has to hold over their sum: after "abc" with a
    // limit of 5, only "de" of "defg" still fits.
    for (const auto& s : c.Typed) ui->InjectText(s);
    Step();
    EXPECT_EQ(field->GetText(), c.Expected);
    EXPECT_EQ(text->Text, c.Expected);
}

// The accented letters take two bytes each in UTF-8. Seven characters, "h\xc3\xa9llo w", are eight
// bytes, so a limit counted in bytes would lose the final w.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldLimit,
    ::testing::Values(LimitCase{"NoLimit", 0, {"Username07"}, "Username07"},
                      LimitCase{"CutAtTheLimit", 5, {"abc", "defg"}, "abcde"},
                      LimitCase{"CountsCharactersNotBytes", 7, {"h\xc3\xa9llo w\xc3\xb6rld"}, "h\xc3\xa9llo w"},
                      LimitCase{"FourteenForAName", 14, {"ABCDEFGHIJKLMNOPQRSTUVWXYZ"}, "ABCDEFGHIJKLMN"},
                      LimitCase{"ControlCharactersDropped", 0, {"a\tb\nc\x7f"}, "abc"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FieldScene, TextWithoutFocusIsDroppedAndTheAppIsToldWhenToTakeText) {
    EXPECT_FALSE(ui->WantsTextInput());
    Type("lost");
    EXPECT_EQ(field->GetText(), "");
    Focus();
    EXPECT_TRUE(ui->WantsTextInput());
    Type("kept");
    // The value is exactly "kept": text typed before the focus was not held back and delivered
    // later.
    EXPECT_EQ(field->GetText(), "kept");
}

TEST_F(FieldScene, BackspaceRemovesWholeCharactersAndEnterEndsTheEdit) {
    Focus();
    Type("pi\xcf\x80");  // "piπ"
    // The last character is two bytes long; removing a single byte would leave broken UTF-8 behind
    // "pi". The key is then released with a step of its own, and one press must still have removed
    // one character only.
    Input().InjectKey(Key::Backspace, true);
    Step();
    Input().InjectKey(Key::Backspace, false);
    Step();
    EXPECT_EQ(field->GetText(), "pi");
    Input().InjectKey(Key::Enter, true);
    Step();
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"pi"}));
    EXPECT_FALSE(ui->WantsTextInput());
}

TEST_F(FieldScene, ATouchElsewhereEndsTheEditAndThePlaceholderShowsOnlyWhenEmpty) {
    EXPECT_TRUE(placeholder->Enabled());
    Focus();
    Type("Mo");
    EXPECT_FALSE(placeholder->Enabled());
    Tap({200, 100});  // nothing there
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Mo"}));
    // Set from code with no edit running and no step afterwards, so the hint has to return within
    // the call.
    field->SetText("");
    EXPECT_TRUE(placeholder->Enabled());
}

}  // namespace
