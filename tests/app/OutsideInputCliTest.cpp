// Input from outside the game, tried on the real program: each case gives a clear line and a
// defined exit code, never a crash, and the player's progress is never lost.
#include "CliFixture.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/storage/DataDirectoryLock.h"

namespace fs = std::filesystem;

namespace {

using hideout::test::ReadFile;
using hideout::test::RunResult;

class OutsideInput : public hideout::test::ProgramTest {
protected:
    fs::path DataPath() const { return fs::path(Data()); }
    fs::path Store() const { return DataPath() / "progress.db"; }
    // A store holding what an earlier run saved.
    void SavedStore() {
        // Reading prefs without a folder exits with 3 and creates nothing, so this also proves
        // that the test starts clean. A caller that loops has to remove the data folder before
        // calling again.
        ASSERT_EQ(Run({"prefs", "--data-dir", Data()}).Code, 3) << "no folder yet";
        fs::create_directories(DataPath());
        // The 777 coins are the mark that a later read looks for to show the store was really
        // opened.
        ASSERT_EQ(Run({"prefs", "--data-dir", Data(), "--set", "NumCoin=777", "--type", "int"}).Code, 0);
    }
    // The shipped assets with one file changed (`edit` gets its path; it may remove it).
    std::string Assets(const std::string& file, const std::function<void(const fs::path&)>& edit) {
        const fs::path assets = dir / "assets";
        // The copy does not overwrite: it throws if a file is already there. A test that calls
        // this more than once must first remove the assets folder, as the case loop below does.
        fs::copy(HIDEOUT_ASSETS, assets, fs::copy_options::recursive);
        edit(assets / file);
        return assets.string();
    }
    // Changes only the first match. A missing match fails the test, so a reworded data file cannot
    // quietly leave a case running on unbroken assets. The whole text is read before the file is
    // reopened, because opening it for writing empties it. The function returns void because
    // ASSERT_NE needs that.
    static void Replace(const fs::path& file, const std::string& from, const std::string& to) {
        std::string text = ReadFile(file);
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        std::ofstream(file, std::ios::trunc) << text;
    }
    // Looks only at the top level of the data folder, which must exist or the iterator throws.
    bool HasCorruptCopy() const {
        for (const auto& e : fs::directory_iterator(DataPath()))
            if (e.path().filename().string().find(".corrupt-") != std::string::npos) return true;
        return false;
    }
};

TEST_F(OutsideInput, BadFilesAndValuesGiveALineAndADefinedExitCode) {
    struct Case {
        const char* Name;
        // A function and not a ready list, so that its files are made inside the loop, after the
        // previous case's folders are gone.
        std::function<std::vector<std::string>()> Setup;  // extra arguments
        int Code;
        // Null means that only the exit code is checked.
        const char* Line;
    };
    const Case cases[] = {
        {"deep remote value",
         [this] {
             // The brackets balance, so the text is well-formed JSON and its depth, 120000 against
             // a limit of 64, is the only thing wrong. The expected code is 0: a bad remote
             // configuration is reported and the game still runs.
             std::ofstream(dir / "remote.json")
                 << "{\"unread\": " << std::string(120000, '[') << std::string(120000, ']') << "}";
             return std::vector<std::string>{"--remote-config", (dir / "remote.json").string(), "--seconds", "10"};
         },
         0, "nested deeper than 64 levels"},
        {"too many remote keys",
         [this] {
             std::ofstream out(dir / "remote.json");
             out << "{";
             // The loop includes 10000, so the keys run from k0 to k10000: 10001 of them, one over
             // the limit. The comma goes before every key but the first.
             for (int i = 0; i <= 10000; ++i) out << (i ? ",\"k" : "\"k") << i << "\":" << i;
             out << "}";
             return std::vector<std::string>{"--remote-config", (dir / "remote.json").string(), "--seconds", "10"};
         },
         0, "10001 keys, more than the 10000 a configuration may have"},
        {"script that never ends",
         [] {
             // Reading this device never reaches an end, so the program has to refuse it by its
             // file type and not by its content.
             return std::vector<std::string>{"--script", "/dev/zero"};
         },
         2, "cannot read the script: not a regular file"},
        {"clock beyond a century",
         [this] {
             // 1e308 still fits in a double, but that many days turned into seconds would not, so
             // the limit must be tested before such a conversion.
             return std::vector<std::string>{"--script", Script("wait 1\nclock +1e308d\n").string()};
         },
         2, "clock offset '+1e308d' is beyond 100 years"},
        {"a script starting with a byte-order mark",
         [this] {
             // The three bytes are the UTF-8 byte-order mark. If they were kept as part of the
             // first word, "wait" would be an unknown command and the code would be 2. The last
             // hex escape ends at the "w" because that is not a hex digit.
             return std::vector<std::string>{"--script", Script("\xEF\xBB\xBFwait 0.5\n").string()};
         },
         0, nullptr},
        {"pool table missing",
         [this] {
             return std::vector<std::string>{"--assets",
                                             Assets("data/pools.json", [](const fs::path& f) { fs::remove(f); })};
         },
         4, "data/pools.json is missing"},
        {"materials broken",
         [this] {
             // Opening the stream empties the shipped file, so the broken text is all that
             // remains.
             return std::vector<std::string>{
                 "--assets", Assets("data/materials.json", [](const fs::path& f) { std::ofstream(f) << "{broken"; })};
         },
         4, "materials.json: parse error"},
        {"room type 99",
         [this] {
             return std::vector<std::string>{"--assets", Assets("data/RoomDatabase.json", [](const fs::path& f) {
                                                 // Renumbering the row leaves type 8 without one. The
                                                 // message therefore names 8, the type still being
                                                 // looked up, and not 99.
                                                 Replace(f, "\"RoomType\": 8", "\"RoomType\": 99");
                                             })};
         },
         4, "type 8 (room 'Garage') has no row in RoomDatabase"},
        {"pool id 990",
         [this] {
             return std::vector<std::string>{"--assets", Assets("data/SkinDatabase.json", [](const fs::path& f) {
                                                 // The first match belongs to row 0, which is the row
                                                 // the message names.
                                                 Replace(f, "\"PoolObjectId\": 3", "\"PoolObjectId\": 990");
                                             })};
         },
         4, "no pool 990, needed by SkinDatabase row 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(dir / "assets");
        fs::remove_all(DataPath());
        // The asset cases add no --seconds and no script: they have to end by themselves, with
        // code 4, while starting.
        std::vector<std::string> args = {"--headless", "--quiet", "--seed", "3", "--data-dir", Data()};
        const auto extra = c.Setup();
        args.insert(args.end(), extra.begin(), extra.end());
        const RunResult r = Run(args);
        // The error text is cut so that a failure with one of the huge inputs stays readable.
        EXPECT_EQ(r.Code, c.Code) << r.Err.substr(0, 2000);
        if (c.Line) EXPECT_NE(r.Err.find(c.Line), std::string::npos) << r.Err.substr(0, 2000);
    }
}

TEST_F(OutsideInput, TextThatIsNotUtf8IsRepairedWhereItComesIn) {
    SavedStore();
    // The byte FF can never occur in UTF-8. It comes back as U+FFFD, the bytes EF BF BD, which
    // both the script and the dump are checked for.
    ASSERT_EQ(Run({"prefs", "--data-dir", Data(), "--set", "UserName=Bob\xFF", "--type", "string"}).Code, 0);
    // E9 opens a three-byte sequence in UTF-8, but the closing quote follows it, so exactly one
    // malformed sequence is counted.
    std::ofstream(dir / "remote.json") << "{\"greeting\": \"caf\xE9\"}";
    const RunResult r = Run({"--headless", "--quiet", "--seed", "3", "--data-dir", Data(), "--remote-config",
                             (dir / "remote.json").string(), "--script",
                             Script("until remote.IsFetchComplete == true timeout 15\n"
                                    "expect progress.UserName == \"Bob\xEF\xBF\xBD\"\n"
                                    "dump " +
                                    (dir / "state.json").string() + "\n")
                                 .string()});
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_NE(r.Err.find("remote.json: 1 malformed UTF-8 sequence replaced"), std::string::npos) << r.Err;
    // With exceptions off, bad text gives a discarded value instead of a throw. The parser rejects
    // malformed UTF-8, so this also proves that the dump was written as valid text.
    const auto state = nlohmann::json::parse(ReadFile(dir / "state.json"), nullptr, false);
    ASSERT_FALSE(state.is_discarded());
    EXPECT_EQ(state["progress"]["UserName"], "Bob\xEF\xBF\xBD");
}

TEST_F(OutsideInput, AStoreThatMustNotBeUsedIsRefusedUntouched) {
    struct Case {
        const char* Name;
        std::function<void()> Setup;
        std::string Prefix;  // before the program
        const char* Line;
    };
    // Root may write to a file whatever its mode bits say. When the tests run as root, the program
    // is therefore started as user 65534, without extra groups.
    const std::string otherUser = geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    const Case cases[] = {
        {"read-only",
         [this] {
             // Another owner (when the tests run as root) or read-only mode; the folder stays writable.
             chmod(DataPath().c_str(), 0777);
             // As root the file stays 0644, which lets the other user read but not write.
             // Otherwise the owner is the one running the program and must lose the write bit,
             // hence 0444.
             chmod(Store().c_str(), geteuid() == 0 ? 0644 : 0444);
         },
         otherUser, "progress.db is read-only: "},
        {"newer layout",
         [this] {
             sqlite3* db = nullptr;
             sqlite3_open(Store().c_str(), &db);
             // SQLite keeps this number in the database file itself, so the layout version changes
             // while the saved values stay.
             sqlite3_exec(db, "PRAGMA user_version=7", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         "", "written by a newer version of the game"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(DataPath());
        SavedStore();
        c.Setup();
        // Read after the setup, so the comparison covers only what the program does and not the
        // change made to the store above.
        const std::string before = ReadFile(Store());
        const RunResult r = Run({"--headless", "--quiet", "--seconds", "1", "--data-dir", Data()}, c.Prefix);
        EXPECT_EQ(r.Code, 3) << r.Err;
        EXPECT_NE(r.Err.find(c.Line), std::string::npos) << r.Err;
        EXPECT_EQ(ReadFile(Store()), before) << "the file is left exactly as it was";
        // A store that is refused must not be taken for a damaged one and moved aside.
        EXPECT_FALSE(HasCorruptCopy());
    }
}

TEST_F(OutsideInput, ADamagedStoreIsMovedAsideEvenWhenItIsOneByte) {
    fs::create_directories(DataPath());
    // A SQLite header takes 100 bytes, so one byte cannot be a store. Unlike the refused stores,
    // this one does not stop the game: it is moved aside and the run ends with 0.
    std::ofstream(Store()) << "x";
    const RunResult r = Run({"--headless", "--quiet", "--seconds", "1", "--data-dir", Data()});
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_NE(r.Err.find("shorter than a store's 100-byte header"), std::string::npos) << r.Err;
    EXPECT_TRUE(HasCorruptCopy());
}

TEST_F(OutsideInput, ASecondGameOnTheSameDataDirectoryIsRefusedAndTheToolsStillRead) {
    SavedStore();
    std::string error;
    // Held here as the first game holds it for its whole run.
    const auto lock = hideout::DataDirectoryLock::Acquire(DataPath(), error);
    ASSERT_TRUE(lock) << error;
    // The lock stays in scope to the end of the test, so both this run and the prefs run below
    // meet a folder in use.
    const RunResult second = Run({"--headless", "--quiet", "--seconds", "1", "--data-dir", Data()});
    EXPECT_EQ(second.Code, 3);
    EXPECT_NE(second.Err.find("another game is running on the data directory"), std::string::npos) << second.Err;
    EXPECT_FALSE(fs::exists(DataPath() / "hideout.log")) << "the running game's files are not touched";
    // Reading prefs has to work while the lock is held; only a second game is turned away.
    const RunResult prefs = Run({"prefs", "--data-dir", Data()});
    EXPECT_EQ(prefs.Code, 0) << prefs.Err;
    EXPECT_NE(prefs.Out.find("777"), std::string::npos);
}

TEST_F(OutsideInput, SavedValuesOutOfRangeAreRepairedAndWrittenBack) {
    SavedStore();
    // The prefs tool accepts both values and exits with 0, so the range check is left to the
    // game's own loading.
    for (const char* set : {"NumCoin=-50", "CurCameraSizeId=999"})
        ASSERT_EQ(Run({"prefs", "--data-dir", Data(), "--set", set, "--type", "int"}).Code, 0);
    const RunResult r = Run({"--headless", "--quiet", "--seconds", "1", "--data-dir", Data()});
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_NE(r.Err.find("Saved \"NumCoin\" is -50, not 0 or more; using 0"), std::string::npos) << r.Err;
    EXPECT_NE(r.Err.find("Saved \"CurCameraSizeId\" is 999, not a camera preset (0 to 2); using 0"), std::string::npos);
    // A separate process reads the store after the game has ended, so the zeros must have been
    // saved and not just used in memory.
    const auto prefs = nlohmann::json::parse(Run({"prefs", "--data-dir", Data()}).Out);
    EXPECT_EQ(prefs["NumCoin"]["value"], 0);
    EXPECT_EQ(prefs["CurCameraSizeId"]["value"], 0);
}

}  // namespace
