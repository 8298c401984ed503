/*
 * Exercises the JSON layer from raw text up to typed fields. The first group covers parsing and
 * writing: field order, the depth limit, repair of broken UTF-8 and the wording of errors. The
 * second reads values through a reader that returns defaults, collects named errors and passes
 * them up to the reader it was made from. The last group loads documents through the resource
 * lookup from a temporary folder. Log lines are captured where the text reported to a maintainer
 * is part of the behaviour.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TempDir.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/storage/Json.h"
#include "platform/storage/JsonReader.h"

using namespace hideout;
using hideout::test::TempDir;

namespace {

// Parses text that is expected to be valid. A failure is recorded against the running test but
// does not stop it, so an empty document is returned in place of dereferencing a missing one.
OrderedJson Parse(const std::string& text) {
    std::string error;
    auto doc = ParseJson(text, error);
    EXPECT_TRUE(doc) << error;
    return doc ? *doc : OrderedJson();
}

TEST(Json, RecordsKeepTheirFieldOrderInCompactText) {
    OrderedJson record;
    record["Unlock"] = true;
    record["NumWin"] = 0;
    record["NumLose"] = 0;
    EXPECT_EQ(DumpCompact(record), R"({"Unlock":true,"NumWin":0,"NumLose":0})");
    // Parsing keeps the order too, so a record read and written again is the same text.
    const std::string stored = R"({"Zeta":1,"Alpha":[1,2],"Mid":{"b":"x","a":null}})";
    // The keys are deliberately out of alphabetical order, at both levels, so a parser that sorted
    // them would give different text.
    EXPECT_EQ(DumpCompact(Parse(stored)), stored);
}

TEST(Json, DumpReplacesInvalidUtf8InsteadOfThrowing) {
    const OrderedJson value = std::string("bad \xFF byte");
    // The byte FF can never occur in UTF-8. It is written as EF BF BD, the encoding of the
    // replacement character U+FFFD, while the text around it is kept.
    EXPECT_EQ(DumpCompact(value), "\"bad \xEF\xBF\xBD byte\"");
}

// Repeats open and close around inner, so "[" and "]" with two levels give [[1]]. The two counts
// match, so the text is well formed at whatever depth is asked for.
std::string Nested(const std::string& open, const std::string& close, int levels, const std::string& inner = "1") {
    std::string text;
    for (int i = 0; i < levels; ++i) text += open;
    text += inner;
    for (int i = 0; i < levels; ++i) text += close;
    return text;
}

TEST(Json, NestingPastTheLimitIsAParseErrorNotACrash) {
    struct Case {
        const char* Name;
        std::string Text;
        bool Parses;
    };
    // The limit itself must parse and one level more must not. The mixed case opens an array and
    // an object per step, 120000 levels in all, deep enough to exhaust the stack of a parser that
    // recursed freely. In the last case the brackets sit inside a string, and the escaped quote
    // must not end that string, or the braces after it would be counted as nesting.
    const Case cases[] = {
        {"ArraysAtTheLimit", Nested("[", "]", JsonMaxDepth), true},
        {"ArraysOnePast", Nested("[", "]", JsonMaxDepth + 1), false},
        {"ObjectsAtTheLimit", Nested("{\"a\":", "}", JsonMaxDepth), true},
        {"ObjectsOnePast", Nested("{\"a\":", "}", JsonMaxDepth + 1), false},
        {"MixedFarPast", Nested("[{\"k\":", "}]", 60000), false},
        {"UnclosedFarPast", std::string(120000, '['), false},
        {"BracketsInsideTextDoNotCount", "[\"" + std::string(500, '[') + "\\\"{{{\"]", true},
    };
    // The texts contain no optional spaces, so for those that parse, the compact output must be
    // exactly as long as the input.
    for (const Case& c : cases) {
        std::string error;
        const auto ordered = ParseJson(c.Text, error, "remote.json");
        EXPECT_EQ(ordered.has_value(), c.Parses) << c.Name << ": " << error;
        std::string plainError;
        // The plain parser is held to the same limit and, below, to the same message as the
        // ordered one.
        EXPECT_EQ(ParsePlainJson(c.Text, plainError, "remote.json").has_value(), c.Parses) << c.Name;
        if (!c.Parses) {
            EXPECT_EQ(error.rfind("remote.json: line 1, column ", 0), 0u) << error;
            EXPECT_NE(error.find("nested deeper than 64 levels"), std::string::npos) << error;
            EXPECT_EQ(plainError, error);
        }
        // What does parse can be written and copied: it is never deeper than the limit.
        if (ordered) EXPECT_EQ(DumpCompact(*ordered).size(), c.Text.size()) << c.Name;
    }
}

TEST(Json, MalformedUtf8IsRepairedBeforeParsingWithOneLine) {
    LogCapture log;
    std::string error;
    // E9 would start a three-byte sequence, but a quote follows, so it counts as one malformed
    // sequence. FF and FE can start nothing and count one each, which gives three. The first one
    // is the 14th byte of the text, after the ten bytes up to the opening quote and the letters
    // caf.
    const auto doc = ParseJson("{\"name\": \"caf\xE9\", \"tag\": \"\xFF\xFE\"}", error, "remote.json");
    ASSERT_TRUE(doc) << error;
    EXPECT_EQ((*doc)["name"], "caf\xEF\xBF\xBD");
    EXPECT_EQ((*doc)["tag"], "\xEF\xBF\xBD\xEF\xBF\xBD");
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0],
              "remote.json: 3 malformed UTF-8 sequences replaced with U+FFFD (the first at line 1, column 14)");
    // Valid text is parsed as it is, with no line.
    log.Clear();
    // C3 A9 is the proper encoding of the accented letter, so nothing may be replaced or logged.
    EXPECT_TRUE(ParseJson("{\"name\": \"caf\xC3\xA9\"}", error, "remote.json"));
    EXPECT_TRUE(log.Errors().empty());
    // The readers that write their own line name the file in the repair line too.
    EXPECT_TRUE(ParseJsonOrLog("{\"name\": \"caf\xE9\"}", "maps/2.json", "the map"));
    ASSERT_EQ(log.Errors().size(), 1u);
    // One sequence is reported in the singular.
    EXPECT_EQ(log.Errors()[0].rfind("maps/2.json: 1 malformed UTF-8 sequence replaced", 0), 0u) << log.Errors()[0];
}

TEST(Json, TopLevelMembersAreCountedWithoutParsing) {
    struct Case {
        const char* Text;
        size_t Members;
    };
    // Members are counted at the outermost object alone. In the third case the commas and colons
    // inside a, b and the string e:f must not add to the three. An escaped quote does not end a
    // key, and a text whose top level is not an object counts as zero.
    const Case cases[] = {
        {"{}", 0},
        {R"({"a": 1})", 1},
        {R"(  {"a": {"x": 1, "y": 2}, "b": [1, {"c": 3}], "d": "e:f"})", 3},
        {R"({"a\"b": 1, "c": 2})", 2},
        {"[1, 2, 3]", 0},
        {R"("a: b")", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(CountTopLevelMembers(c.Text), c.Members) << c.Text;
}

TEST(Json, ARepeatedKeyKeepsItsFirstPlaceAndItsLastValue) {
    // The key b is given as 1 and later as 3. It stays in front of a, where it was first seen, but
    // holds 3.
    EXPECT_EQ(DumpCompact(Parse(R"({"b":1,"a":{"x":[1,{"y":2}]},"b":3,"c":[]})")),
              R"({"b":3,"a":{"x":[1,{"y":2}]},"c":[]})");
}

TEST(Json, AppendNewMemberKeepsOrderWithoutSearching) {
    OrderedJson object;
    // The keys arrive as k2, k1, k0, so insertion order and sorted order differ. They are all
    // distinct, as the append is meant for a key the object does not hold yet.
    for (int i = 0; i < 3; ++i) AppendNewMember(object, "k" + std::to_string(2 - i), i);
    EXPECT_EQ(DumpCompact(object), R"({"k2":0,"k1":1,"k0":2})");
    EXPECT_EQ(object["k1"], 1);
}

TEST(Json, MalformedTextGivesNoValueAndSaysWhere) {
    // Comments, trailing commas, single quotes and a second document are all refused: the parser
    // accepts strict JSON with one value per text.
    for (const char* text : {"", "{", R"({"a":})", "[1,2,]", "// note\n{}", "{} trailing", "{'a':1}", "[1]\n[2]"}) {
        std::string error;
        EXPECT_FALSE(ParseJson(text, error, "Save.json")) << text;
        EXPECT_EQ(error.rfind("Save.json: ", 0), 0u) << error;
        EXPECT_NE(error.find("line"), std::string::npos) << error;
        // The JSON library puts its own exception tag in front of its messages; it has to be
        // stripped before the text reaches a user.
        EXPECT_EQ(error.find("[json.exception"), std::string::npos) << error;
    }
}

TEST(Json, ParseOrLogWritesOneLineNamingTheSourceAndTheDocument) {
    struct Case {
        const char* Text;
        JsonShape Shape;
        const char* What;
        const char* Line;  // nullptr: parsed, nothing written
    };
    // With an empty What, the message leaves the document's name out and goes straight from the
    // source to the problem. Shape Any skips the check of the top-level type but not the syntax
    // check.
    const Case cases[] = {
        {R"({"a": 1})", JsonShape::Object, "the ad tuning", nullptr},
        {"[1, 2]", JsonShape::Array, "the list", nullptr},
        {"[1, 2]", JsonShape::Any, "", nullptr},
        {"{oops", JsonShape::Object, "the ad tuning",
         "tuning.json: the ad tuning is not valid JSON: parse error at line 1"},
        {"{oops", JsonShape::Any, "", "tuning.json: parse error at line 1"},
        {"[1, 2]", JsonShape::Object, "the ad tuning", "tuning.json: the ad tuning is not a JSON object"},
        {"7", JsonShape::Object, "", "tuning.json: not a JSON object"},
        {R"({"a": 1})", JsonShape::Array, "the list", "tuning.json: the list is not a JSON list"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        std::vector<std::string> errors;
        const auto doc = ParseJsonOrLog(c.Text, "tuning.json", c.What, c.Shape, &errors);
        EXPECT_EQ(doc.has_value(), c.Line == nullptr) << c.Text;
        if (!c.Line) {
            EXPECT_TRUE(errors.empty() && log.Errors().empty()) << c.Text;
            continue;
        }
        ASSERT_EQ(errors.size(), 1u) << c.Text;
        // Line is compared as a prefix, because the parser adds its own detail after the position.
        EXPECT_EQ(errors[0].rfind(c.Line, 0), 0u) << errors[0];
        ASSERT_EQ(log.Errors().size(), 1u);
        // The caller's list and the log must receive the same sentence, once each.
        EXPECT_EQ(log.Errors()[0], errors[0]);
    }
}

TEST(Json, FloatsAreWrittenAsTheirShortestText) {
    // Widened to double, 0.1f is 0.10000000149011612, and writing that out would fill files with
    // noise digits. The shortest text that still identifies the float is written instead, and the
    // vector below reads back exactly equal.
    EXPECT_EQ(DumpCompact(FloatToJson(0.1f)), "0.1");
    EXPECT_EQ(DumpCompact(Vector3ToJson({1.f, 0.3f, -2.5f})), R"({"x":1.0,"y":0.3,"z":-2.5})");
    EXPECT_EQ(DumpCompact(ColorToJson(Color(1.f, 0.5f, 0.2f, 1.f))), R"({"r":1.0,"g":0.5,"b":0.2,"a":1.0})");
    EXPECT_EQ(Vector3FromJson(Vector3ToJson({1.f, 0.3f, -2.5f})), Vector3(1.f, 0.3f, -2.5f));
}

TEST(Json, VectorsAndColoursReadFromBothShapes) {
    EXPECT_EQ(Vector3FromJson(Parse(R"({"x":1,"y":2.5,"z":-3})")), Vector3(1.f, 2.5f, -3.f));
    EXPECT_EQ(Vector3FromJson(Parse("[1,2.5,-3]")), Vector3(1.f, 2.5f, -3.f));
    EXPECT_EQ(ColorFromJson(Parse("[0.1,0.2,0.3,0.4]")), Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(ColorFromJson(Parse(R"({"r":0.1,"g":0.2,"b":0.3,"a":0.4})")), Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(ColorFromJson(Parse("[0.1,0.2,0.3]")), Color(0.1f, 0.2f, 0.3f, 1.f)) << "alpha may be left out";
    // A vector needs exactly three numbers. A string or a boolean is not converted, and 1e300 is
    // valid JSON but does not fit a float.
    for (const char* bad : {"[1,2]", "[1,2,3,4]", R"([1,2,"3"])", R"({"x":1,"y":2})", R"({"x":1,"y":2,"z":true})",
                            R"("1,2,3")", "null", "[1,2,1e300]"}) {
        std::string error;
        EXPECT_FALSE(Vector3FromJson(Parse(bad), &error)) << bad;
        EXPECT_NE(error.find("expected a vector"), std::string::npos);
    }
    // A colour takes three or four numbers. Alpha may be absent, but a present alpha of the wrong
    // type is an error and is not replaced by 1.
    for (const char* bad : {"[1,2]", "[1,2,3,4,5]", R"({"r":1,"g":1})", R"({"r":1,"g":1,"b":1,"a":"1"})", "\"red\""}) {
        std::string error;
        EXPECT_FALSE(ColorFromJson(Parse(bad), &error)) << bad;
        EXPECT_NE(error.find("expected a colour"), std::string::npos);
    }
}

TEST(JsonReader, ReadsTypedFieldsAndDefaultsForMissingOnes) {
    const OrderedJson doc = Parse(R"({"Price":120,"Big":5000000000,"Speed":2,"Scale":0.5,"Unlock":true,
        "Name":"Ninja","Pos":[1,2,3],"Tint":{"r":1,"g":0,"b":0},"Stats":{"Wins":4}})");
    const JsonReader r(doc, "SkinDatabase.json");
    EXPECT_EQ(r.GetInt("Price"), 120);
    // 5000000000 is above the 32-bit maximum of 2147483647, so it has to be read through the
    // 64-bit getter.
    EXPECT_EQ(r.GetInt64("Big"), 5000000000);
    EXPECT_EQ(r.GetFloat("Speed"), 2.f) << "an integer is a fine float";
    EXPECT_EQ(r.GetDouble("Scale"), 0.5);
    EXPECT_TRUE(r.GetBool("Unlock"));
    EXPECT_EQ(r.GetString("Name"), "Ninja");
    EXPECT_EQ(r.GetVector3("Pos"), Vector3(1, 2, 3));
    EXPECT_EQ(r.GetColor("Tint"), Color(1, 0, 0, 1));
    EXPECT_EQ(r.Child("Stats").GetInt("Wins"), 4);
    EXPECT_EQ(r.GetInt("Missing", 7), 7);
    EXPECT_EQ(r.GetString("Missing", "none"), "none");
    // A missing child still gives a usable reader, so a chain of lookups needs no check at each
    // step and ends in the default.
    EXPECT_EQ(r.Child("Missing").GetInt("Wins", 9), 9);
    EXPECT_TRUE(r.Array("Missing").empty());
    // Absent fields are not errors, so the reader is still clean after all the defaults above. The
    // message is built only on failure, when the error list has a first entry.
    EXPECT_TRUE(r.Ok()) << r.Errors().front();
}

// Read carries its own expectation about the returned default, while Message is compared by the
// loop, so one row covers both effects of a wrong type.
struct WrongType {
    const char* Json;  // the value of field "F"
    std::function<void(const JsonReader&)> Read;
    const char* Message;
};

TEST(JsonReader, WrongTypesGiveTheDefaultAndANamedError) {
    // The defaults differ from what a lenient conversion would give, for example -1 for the string
    // "12". 2147483648 is one more than an int can hold, and 18446744073709551615 is the largest
    // unsigned 64-bit value, too big for the signed getter.
    const WrongType cases[] = {
        {R"("12")", [](const JsonReader& r) { EXPECT_EQ(r.GetInt("F", -1), -1); }, "expected an integer"},
        {"3.0", [](const JsonReader& r) { EXPECT_EQ(r.GetInt("F", -1), -1); }, "expected an integer"},
        {"true", [](const JsonReader& r) { EXPECT_EQ(r.GetInt("F", -1), -1); }, "expected an integer"},
        {"null", [](const JsonReader& r) { EXPECT_EQ(r.GetInt("F", -1), -1); }, "expected an integer"},
        {"2147483648", [](const JsonReader& r) { EXPECT_EQ(r.GetInt("F", -1), -1); }, "integer out of range"},
        {"18446744073709551615", [](const JsonReader& r) { EXPECT_EQ(r.GetInt64("F", -1), -1); },
         "integer out of range"},
        {R"("1.5")", [](const JsonReader& r) { EXPECT_EQ(r.GetFloat("F", -1.f), -1.f); }, "expected a number"},
        {"1e300", [](const JsonReader& r) { EXPECT_EQ(r.GetFloat("F", -1.f), -1.f); },
         "number out of range for a float"},
        {"1", [](const JsonReader& r) { EXPECT_TRUE(r.GetBool("F", true)); }, "expected true or false"},
        {"5", [](const JsonReader& r) { EXPECT_EQ(r.GetString("F", "d"), "d"); }, "expected a string"},
        {"[1,2]", [](const JsonReader& r) { EXPECT_EQ(r.GetVector3("F", Vector3(9)), Vector3(9)); },
         R"(expected a vector ({"x","y","z"} or [x,y,z]))"},
        {R"("red")", [](const JsonReader& r) { EXPECT_EQ(r.GetColor("F", Color::Black()), Color::Black()); },
         R"(expected a colour ([r,g,b,a] or {"r","g","b","a"}))"},
        {"[]", [](const JsonReader& r) { EXPECT_EQ(r.Child("F").GetInt("G", 3), 3); }, "expected an object"},
        {"{}", [](const JsonReader& r) { EXPECT_TRUE(r.Array("F").empty()); }, "expected an array"},
    };
    for (const WrongType& c : cases) {
        SCOPED_TRACE(c.Json);
        LogCapture log;
        const OrderedJson doc = Parse(std::string(R"({"F":)") + c.Json + "}");
        const JsonReader r(doc, "Doc.json");
        c.Read(r);
        // One bad field gives one error. Reading G below a child that is not an object must not
        // add a second.
        ASSERT_EQ(r.Errors().size(), 1u);
        EXPECT_EQ(r.Errors()[0], std::string("Doc.json: F: ") + c.Message);
        EXPECT_TRUE(log.ContainsError(r.Errors()[0])) << "every problem reaches the log";
    }
}

TEST(JsonReader, ErrorsNameTheFieldPathAndReachTheRoot) {
    const OrderedJson doc =
        Parse(R"({"rows":[{"GemPrice":10},{"GemPrice":20},{"GemPrice":30},{"GemPrice":"40","Name":"Ghost"}]})");
    const JsonReader root(doc, "SkinDatabase.json");
    std::vector<int> prices;
    // A bad row gives its default and the loop goes on, so one wrong price does not hide the
    // others. Rows are numbered from zero, which makes the fourth one rows[3].
    for (const JsonReader& row : root.Array("rows")) prices.push_back(row.GetInt("GemPrice", -1));
    EXPECT_EQ(prices, (std::vector<int>{10, 20, 30, -1}));
    ASSERT_FALSE(root.Ok());
    // The error was raised on a row's reader but is found on the root, with the full path in
    // front.
    EXPECT_EQ(root.Errors(), std::vector<std::string>{"SkinDatabase.json: rows[3].GemPrice: expected an integer"});
}

TEST(JsonReader, RequireAndCustomChecksUseTheSamePaths) {
    const OrderedJson doc = Parse(R"({"Modes":{"Hunt":{"Time":-5}}})");
    const JsonReader root(doc, "ModeDatabase.json");
    const JsonReader hunt = root.Child("Modes").Child("Hunt");
    // Require records the missing field and also returns false, so a caller can skip work that
    // needs it.
    EXPECT_FALSE(hunt.Require("Name"));
    // Fail lets a caller report a rule of its own; the field name is joined to the reader's path
    // just as for built-in errors.
    if (hunt.GetInt("Time") < 0) hunt.Fail("must not be negative", "Time");
    const auto members = root.Child("Modes").Members();
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members[0].first, "Hunt");
    EXPECT_EQ(members[0].second.Path(), "Modes.Hunt");
    // Errors are listed in the order they were raised, first the missing name and then the
    // negative time.
    EXPECT_EQ(root.Errors(), (std::vector<std::string>{"ModeDatabase.json: Modes.Hunt.Name: missing field",
                                                       "ModeDatabase.json: Modes.Hunt.Time: must not be negative"}));
}

class JsonResources : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir / "data");
        dir.Write("data/ModeDatabase.json", R"({"rows":[{"Name":"Hunt"}]})");
        dir.Write("data/Broken.json", "{\n  \"rows\": [\n}");
        resources.SetRoot(dir.Path());
    }
    TempDir dir;
    Resources resources;
};

TEST_F(JsonResources, LoadsByName) {
    std::string error;
    // The resource is named without its extension; the lookup finds the .json file.
    const auto doc = LoadJsonResource(resources, "data/ModeDatabase", error);
    ASSERT_TRUE(doc) << error;
    EXPECT_EQ(DumpCompact(*doc), R"({"rows":[{"Name":"Hunt"}]})");
}

TEST_F(JsonResources, MissingAndBrokenFilesAreNamedInTheError) {
    LogCapture log;
    std::string error;
    EXPECT_FALSE(LoadJsonResource(resources, "data/Missing", error));
    // With no file to point at, the error carries the name as it was requested. Once a file is
    // found but cannot be parsed, the error uses its file name instead.
    EXPECT_EQ(error.rfind("data/Missing: ", 0), 0u) << error;
    EXPECT_FALSE(LoadJsonResource(resources, "data/Broken", error));
    EXPECT_EQ(error.rfind("Broken.json: ", 0), 0u) << error;
    EXPECT_NE(error.find("line 3"), std::string::npos) << error;
    EXPECT_TRUE(log.ContainsError("Broken.json"));
}

}  // namespace
