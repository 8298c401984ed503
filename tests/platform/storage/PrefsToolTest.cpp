/*
 * Runs the preferences tool in-process, by calling RunPrefsTool with an options struct and string
 * streams, and checks its exit code, its output and the stored data. The codes seen are 0 for
 * success, 1 for deleting a key that is missing, 2 for bad arguments and 3 for a store that cannot
 * be used. Tests seed and inspect the store with KeyValueStore directly. A seeding store sits in
 * its own block, so it is closed before the tool opens the same file.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "TempDir.h"
#include "platform/storage/Json.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/PrefsTool.h"

using namespace hideout;
using hideout::test::TempDir;
namespace fs = std::filesystem;

namespace {

struct ToolRun {
    int Code = -1;
    std::string Out, Err;
};

class PrefsToolTest : public ::testing::Test {
protected:
    // Takes the options by value because it fills in the test folder when DataDir is empty; tests
    // about the folder itself set their own path, which is kept.
    ToolRun Run(PrefsToolOptions o) {
        if (o.DataDir.empty()) o.DataDir = dir.Path();
        std::ostringstream out, err;
        ToolRun r;
        r.Code = RunPrefsTool(o, out, err);
        r.Out = out.str();
        r.Err = err.str();
        return r;
    }
    static PrefsToolOptions SetOptions(std::string set, std::string type) {
        PrefsToolOptions o;
        o.Set = std::move(set);
        o.Type = std::move(type);
        return o;
    }
    // The tool's stdout must be exactly one JSON document.
    static OrderedJson Printed(const ToolRun& r) {
        std::string error;
        auto doc = ParseJson(r.Out, error);
        // EXPECT and not ASSERT, because gtest's fatal assertions need a function returning void.
        // After a parse failure the caller gets a default-constructed document and goes on.
        EXPECT_TRUE(doc) << error << "\n" << r.Out;
        return doc ? *doc : OrderedJson();
    }
    TempDir dir;
};

TEST_F(PrefsToolTest, PrintsTheWholeStoreSortedByKey) {
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(dir.Path()));
        store.SetString("Skin", "Ninja");
        store.SetInt("Gems", 120);
        store.SetFloat("Volume", 0.8f);
    }
    const ToolRun r = Run({});
    ASSERT_EQ(r.Code, 0) << r.Err;
    // 0.8f widened to a double is 0.800000011920929, so the tool has to print the short form that
    // still reads back as the same float.
    EXPECT_EQ(DumpCompact(Printed(r)), R"({"Gems":{"type":"int","value":120},)"
                                       R"("Skin":{"type":"string","value":"Ninja"},)"
                                       R"("Volume":{"type":"float","value":0.8}})");
}

TEST_F(PrefsToolTest, PrintsAnEmptyStoreAsAnEmptyObject) {
    const ToolRun r = Run({});
    ASSERT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(DumpCompact(Printed(r)), "{}");
}

TEST_F(PrefsToolTest, SetsEachTypeAndPrintsTheResult) {
    struct Case {
        const char* Set;
        const char* Type;
        const char* Key;
        const char* PrintedEntry;
    };
    // The key ends at the first =, so Motto gets a=b c. An empty value is fine for a string, while
    // the next test has it refused for an int. -2147483648 is the lowest int32_t.
    const Case cases[] = {
        {"Gems=-2147483648", "int", "Gems", R"({"type":"int","value":-2147483648})"},
        {"Volume=0.25", "float", "Volume", R"({"type":"float","value":0.25})"},
        {"Volume=1e-3", "float", "Volume", R"({"type":"float","value":0.001})"},
        {"Motto=a=b c", "string", "Motto", R"({"type":"string","value":"a=b c"})"},
        {"Empty=", "string", "Empty", R"({"type":"string","value":""})"},
    };
    // The runs share one store, so from the second case on it holds other keys too, and a size of
    // 1 shows that they are left out.
    for (const Case& c : cases) {
        const ToolRun r = Run(SetOptions(c.Set, c.Type));
        ASSERT_EQ(r.Code, 0) << c.Set << ": " << r.Err;
        const OrderedJson printed = Printed(r);
        EXPECT_EQ(printed.size(), 1u) << "only the changed key: " << r.Out;
        EXPECT_EQ(DumpCompact(printed[c.Key]), c.PrintedEntry) << c.Set;
    }
    KeyValueStore store;
    ASSERT_TRUE(store.Open(dir.Path()));
    EXPECT_EQ(store.GetInt("Gems"), -2147483648);
    EXPECT_EQ(store.GetFloat("Volume"), 1e-3f);
    EXPECT_EQ(store.GetString("Motto"), "a=b c");
    EXPECT_EQ(store.TypeOf("Empty"), StoreValueType::String);
}

TEST_F(PrefsToolTest, BadArgumentsChangeNothingAndExitWithTwo) {
    struct Case {
        PrefsToolOptions Options;
        const char* Message;
    };
    PrefsToolOptions typeAlone;
    typeAlone.Type = "int";
    PrefsToolOptions noType;
    noType.Set = "Gems=1";
    // A Delete that is set but empty differs from one left unset: it is an error, and not a
    // request to print the store.
    PrefsToolOptions emptyDelete;
    emptyDelete.Delete = "";
    // 2147483648 is one above the int32_t maximum, and 1e39 exceeds the largest float, about
    // 3.4e38. 12x shows that the whole text must be a number, not just its start.
    const Case cases[] = {
        {SetOptions("Gems=abc", "int"), "'abc' is not an int"},
        {SetOptions("Gems=12x", "int"), "'12x' is not an int"},
        {SetOptions("Gems=", "int"), "'' is not an int"},
        {SetOptions("Gems=1.5", "int"), "'1.5' is not an int"},
        {SetOptions("Gems=2147483648", "int"), "out of range for an int"},
        {SetOptions("Gems=-99999999999", "int"), "out of range for an int"},
        {SetOptions("Volume=abc", "float"), "'abc' is not a float"},
        {SetOptions("Volume=inf", "float"), "not a finite float"},
        {SetOptions("Volume=nan", "float"), "not a finite float"},
        {SetOptions("Volume=1e39", "float"), "out of range for a float"},
        {SetOptions("Gems=1", "bool"), "--type must be int, float or string, not 'bool'"},
        {SetOptions("=1", "int"), "--set needs KEY=VALUE"},
        {SetOptions("Gems", "int"), "--set needs KEY=VALUE"},
        {noType, "'Gems' is a new key: give its --type"},
        {typeAlone, "--type is only used with --set"},
        {emptyDelete, "--delete needs a key"},
    };
    for (const Case& c : cases) {
        const ToolRun r = Run(c.Options);
        EXPECT_EQ(r.Code, 2) << c.Message;
        EXPECT_NE(r.Err.find(c.Message), std::string::npos) << r.Err;
        EXPECT_TRUE(r.Out.empty()) << r.Out;
    }
    // Covers noType as well, where the tool has to find out whether Gems is stored and still
    // leaves no file behind.
    EXPECT_FALSE(fs::exists(dir / "progress.db")) << "a bad call must not even create the store";
}

TEST_F(PrefsToolTest, DeletesAKeyAndFailsWithOneWhenItIsMissing) {
    ASSERT_EQ(Run(SetOptions("Gems=5", "int")).Code, 0);
    ASSERT_EQ(Run(SetOptions("Name=Kim", "string")).Code, 0);
    PrefsToolOptions del;
    del.Delete = "Gems";
    const ToolRun first = Run(del);
    ASSERT_EQ(first.Code, 0) << first.Err;
    EXPECT_EQ(DumpCompact(Printed(first)), R"({"Gems":null})");  // only the changed key
    EXPECT_TRUE(first.Err.empty()) << first.Err;
    const ToolRun again = Run(del);
    EXPECT_EQ(again.Code, 1);
    EXPECT_NE(again.Err.find("no key 'Gems'"), std::string::npos) << again.Err;
    EXPECT_TRUE(again.Out.empty()) << again.Out;
    // A set together with a missing delete changes nothing either.
    PrefsToolOptions both = SetOptions("Name=Lee", "string");
    // Name=Lee is valid by itself, but Gems is already gone, so the run returns 1 and Name stays
    // Kim: the set is not kept when the delete fails.
    both.Delete = "Gems";
    EXPECT_EQ(Run(both).Code, 1);
    KeyValueStore store;
    ASSERT_TRUE(store.Open(dir.Path()));
    EXPECT_EQ(store.GetString("Name"), "Kim");
}

TEST_F(PrefsToolTest, SetWithoutATypeKeepsTheStoredKeysType) {
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(dir.Path()));
        store.SetInt("NumGem", 3);
        store.SetFloat("Volume", 0.8f);
        store.SetString("UserName", "Kim");
        store.SetInt("Other", 1);
    }
    struct Case {
        const char* Set;
        int Code;
        const char* Printed;  // the whole output; nullptr: none
        const char* Message;  // on err; nullptr: none
    };
    // The same text 5 becomes an int for NumGem and a string for UserName, because the stored type
    // decides. Fresh has no stored type to follow, so it is refused.
    const Case cases[] = {
        {"NumGem=5", 0, R"({"NumGem":{"type":"int","value":5}})", nullptr},
        {"Volume=0.5", 0, R"({"Volume":{"type":"float","value":0.5}})", nullptr},
        {"UserName=5", 0, R"({"UserName":{"type":"string","value":"5"}})", nullptr},
        {"NumGem=lots", 2, nullptr, "'lots' is not an int"},
        {"Fresh=1", 2, nullptr, "'Fresh' is a new key: give its --type"},
    };
    for (const Case& c : cases) {
        PrefsToolOptions o;
        o.Set = c.Set;
        const ToolRun r = Run(o);
        EXPECT_EQ(r.Code, c.Code) << c.Set << ": " << r.Err;
        if (c.Printed) EXPECT_EQ(DumpCompact(Printed(r)), c.Printed) << c.Set;
        if (c.Message) EXPECT_NE(r.Err.find(c.Message), std::string::npos) << r.Err;
    }
    KeyValueStore store;
    ASSERT_TRUE(store.Open(dir.Path()));
    EXPECT_EQ(store.TypeOf("NumGem"), StoreValueType::Int);
    EXPECT_EQ(store.GetInt("NumGem"), 5);
    EXPECT_FALSE(store.HasKey("Fresh"));
    EXPECT_EQ(store.GetInt("Other"), 1);
}

TEST_F(PrefsToolTest, AFolderThatDoesNotExistIsSaidSoAndNotMade) {
    PrefsToolOptions o;
    // The parent folder exists and just the last part is missing, so the folder could have been
    // created; the tool must report it instead.
    o.DataDir = dir / "nowhere";
    const ToolRun r = Run(o);
    EXPECT_EQ(r.Code, 3);
    EXPECT_NE(r.Err.find("does not exist"), std::string::npos) << r.Err;
    EXPECT_TRUE(r.Out.empty()) << r.Out;
    EXPECT_FALSE(fs::exists(o.DataDir));
}

TEST_F(PrefsToolTest, AWriteWhileAnotherProcessHoldsTheStoreSaysWhyAndChangesNothing) {
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(dir.Path()));
        store.SetInt("Gems", 5);
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / KeyValueStore::FileName).c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once; a plain BEGIN would take none until its first write,
    // and the tool's write would go through.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const ToolRun r = Run(SetOptions("Gems=9", "int"));  // waits out the store's 2 s for the lock
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(r.Code, 3);
    EXPECT_NE(r.Err.find("(database is locked); nothing was changed"), std::string::npos) << r.Err;
    EXPECT_EQ(DumpCompact(Printed(Run({}))), R"({"Gems":{"type":"int","value":5}})");
}

TEST_F(PrefsToolTest, UnusableDataDirectoryExitsWithThree) {
    // A regular file stands where the path needs a folder, so file/data cannot exist or be
    // created.
    dir.Write("file", "x");
    PrefsToolOptions o;
    o.DataDir = dir / "file" / "data";
    const ToolRun r = Run(o);
    EXPECT_EQ(r.Code, 3);
    EXPECT_NE(r.Err.find(o.DataDir.string()), std::string::npos) << r.Err;
    EXPECT_TRUE(r.Out.empty());
}

}  // namespace
