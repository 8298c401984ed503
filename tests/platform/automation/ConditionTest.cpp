/*
 * Parses conditions written as a path, an operator and a value, evaluates them against JSON trees,
 * and checks the verdict and the explanation given with it. The two stages fail differently: text
 * that cannot be read is refused by Parse with an error string, while a missing path or a type
 * that does not fit comes out of evaluation as false with a reason. The tables of small cases go
 * through the Evaluate helper and its fixed tree. The tests for very long or deeply nested text
 * call Parse themselves, since they need their own tree or expect a refusal.
 */
#include <gtest/gtest.h>

#include "platform/automation/Condition.h"

using namespace hideout;
using Json = nlohmann::ordered_json;

namespace {
Json Tree() {
    Json t;
    t["progress"]["NumCoin"] = 300;
    t["progress"]["Ratio"] = 0.1f;  // a float field, as providers dump them
    t["progress"]["SkinUnlockData"] = {true, false, true, false};
    t["progress"]["Name"] = "Player One";
    t["match"]["CurState"] = "Playing";
    t["match"]["Time"] = 12.5;
    // Plain strings in braces become a list; nlohmann's library makes an object only when each
    // element is itself a pair that starts with a string.
    t["ui"]["screens"] = {"HomeUI", "ShopUI"};
    // Has to be made as an array: a key that is merely touched holds null, which does not equal
    // [].
    t["ui"]["layers"]["Popup"] = Json::array();
    t["ui"]["layers"]["Main"] = {"HomeUI"};
    t["ui"]["texts"]["HomeUI/Coins/Label"] = "300";
    t["nothing"] = nullptr;
    t["big"] = 9007199254740993LL;  // 2^53 + 1: a double cannot tell it from 2^53
    return t;
}

// Text that does not parse fails the test and gives a default result, so the remaining cases in a
// table still run. The tree is built anew for each call.
Condition::Result Evaluate(const std::string& text) {
    std::string error;
    const auto c = Condition::Parse(text, error);
    EXPECT_TRUE(c) << text << ": " << error;
    return c ? c->Evaluate(Tree()) : Condition::Result{};
}
}  // namespace

TEST(ConditionRules, OperatorsOnNumbersTextListsAndObjects) {
    struct Case {
        const char* Text;
        bool Held;
    };
    // Values keep their types: a bare word is text, but 300 and "300" differ, so != between them
    // holds. 0.1f widens to about 0.1000000015 and must still equal 0.1 and not be less than it,
    // while large integers must be compared exactly and not as doubles. Objects are equal whatever
    // the order of their keys. Negative indices count from the end. An operator that does not suit
    // the type, such as matches on a number, is false and not an error.
    const Case cases[] = {
        {"progress.NumCoin == 300", true},
        {"ui.texts[\"HomeUI/Coins/Label\"] == \"300\"", true},  // a quoted key holding slashes
        {"ui[\"texts\"][\"HomeUI/Coins/Label\"] != 300", true},
        {"progress.NumCoin == 300.0", true},
        {"progress.NumCoin == 301", false},
        {"progress.NumCoin != 300", false},
        {"progress.NumCoin > 299.5", true},
        {"progress.NumCoin >= 300", true},
        {"progress.NumCoin < 300", false},
        {"progress.NumCoin <= 300", true},
        {"progress.NumCoin == \"300\"", false},
        {"progress.Ratio == 0.1", true},
        {"progress.Ratio < 0.1", false},
        {"big == 9007199254740992", false},
        {"big > 9007199254740992", true},
        {"match.CurState == Playing", true},
        {"match.CurState == \"Playing\"", true},
        {"match.CurState != Paused", true},
        {"match.CurState == playing", false},
        {"match.Time > 12", true},
        {"match == {\"Time\": 12.5, \"CurState\": \"Playing\"}", true},
        {"progress.SkinUnlockData[2] == true", true},
        {"progress.SkinUnlockData[-1] == false", true},
        {"progress.SkinUnlockData == [true, false, true, false]", true},
        {"progress.SkinUnlockData == [true, false, true]", false},
        {"ui.screens contains HomeUI", true},
        {"ui.screens contains LoadingUI", false},
        {"ui.layers contains Popup", true},
        {"ui.layers.Popup == []", true},
        {"progress.Name contains One", true},
        {"progress.Name contains \"r O\"", true},
        {"progress.Name > Player", true},
        {"progress.Name < 5", false},
        {"progress.Name matches ^Player", true},
        {"progress.Name matches One", true},
        {"progress.Name matches \"^One$\"", false},
        {"progress.NumCoin matches \"3.0\"", false},
        {"progress.NumCoin contains 3", false},
        {"nothing == null", true},
    };
    for (const Case& c : cases) EXPECT_EQ(Evaluate(c.Text).Held, c.Held) << c.Text;
}

TEST(ConditionRules, AWrongTypeSaysWhyBesideTheActualValue) {
    const auto r = Evaluate("progress.Name < 5");
    // The path was found, so the actual value is reported even though the comparison could not be
    // made.
    EXPECT_TRUE(r.PathExists);
    EXPECT_EQ(r.Actual, "Player One");
    EXPECT_EQ(r.Reason, "cannot order string against number");
}

TEST(ConditionRules, AMissingPathIsFalseForEveryOperatorAndSaysWhereItStops) {
    struct Case {
        const char* Text;
        const char* Reason;
    };
    // != is false here too: a value that is not there does not count as different. The reason
    // names the last part of the path that was reached and what it turned out to be, so a misspelt
    // key can be told from a wrong index or from stepping into a number.
    const Case cases[] = {
        {"progress.Gems == 3", "progress.Gems does not exist (progress has no 'Gems')"},
        {"progress.Gems != 3", "progress.Gems does not exist (progress has no 'Gems')"},
        {"progress.SkinUnlockData[9] == true",
         "progress.SkinUnlockData[9] does not exist (progress.SkinUnlockData has 4 items, no [9])"},
        {"progress[0] == 1", "progress[0] does not exist (progress is an object, not a list)"},
        {"progress.NumCoin.Value == 1",
         "progress.NumCoin.Value does not exist (progress.NumCoin is a number, not an object)"},
        {"ads.Shown == 1", "ads.Shown does not exist (the state tree has no 'ads')"},
    };
    for (const Case& c : cases) {
        const auto r = Evaluate(c.Text);
        EXPECT_FALSE(r.Held) << c.Text;
        EXPECT_FALSE(r.PathExists) << c.Text;
        EXPECT_EQ(r.Reason, c.Reason);
    }
}

TEST(ConditionRules, OutsideTextOfAnyLengthOrBytesIsMatchedWithoutCrashing) {
    // A saved name or a log line can be long or hold stray bytes; the old per-character
    // recursion of the regular expressions ran out of stack near 50 KB.
    struct Case {
        std::string Text;
        const char* Pattern;
        bool Held;
    };
    // The first two differ only in their last character, so the anchored pattern has to take in
    // the whole text to tell them apart. The third has no anchor at the front and must find its
    // match after 100000 other characters. The byte FF is not valid UTF-8, yet the text before it
    // still matches.
    const Case cases[] = {
        {std::string(200000, 'a'), "\"^(a|b)*$\"", true},
        {std::string(200000, 'a') + "c", "\"^(a|b)*$\"", false},
        {std::string(100000, 'x') + "Username07", "\"Username[0-9]{2}$\"", true},
        {"Bob\xFF", "^Bob", true},
        {"caf\xC3\xA9", "\"^caf.$\"", true},  // a dot is one character, not one byte
    };
    for (const Case& c : cases) {
        Json tree;
        tree["progress"]["UserName"] = c.Text;
        std::string error;
        const auto condition = Condition::Parse(std::string("progress.UserName matches ") + c.Pattern, error);
        ASSERT_TRUE(condition) << error;
        EXPECT_EQ(condition->Evaluate(tree).Held, c.Held) << c.Pattern;
    }
}

TEST(ConditionRules, ValuesNestedTooDeeplyAreABadValue) {
    std::string error;
    // 100000 lists inside one another: the value has to be refused with a message, not followed
    // down until the stack runs out.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_FALSE(Condition::Parse("progress.NumCoin == " + deep, error));
    // Only the start of the error is shown on failure, in case it repeats the 200000 characters of
    // the value.
    EXPECT_NE(error.find("bad value"), std::string::npos) << error.substr(0, 200);
}
