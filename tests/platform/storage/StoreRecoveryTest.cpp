// A store file that is not a usable store is moved aside and a fresh one started; a folder that
// cannot hold a store is reported to the caller.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "TempDir.h"
#include "platform/core/Log.h"
#include "platform/storage/KeyValueStore.h"

using namespace hideout;
using hideout::test::TempDir;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes exact, so two results can be compared as files. A file that cannot
// be opened gives an empty string and no error, so a test that must know a file exists checks that
// separately.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Bytes of a real store with enough entries to span many pages.
std::string RealStoreBytes() {
    // The inner block matters: the transaction and then the store are destroyed before the file is
    // read. SQLite may keep pages in the WAL while a connection is open, and closing the last one
    // folds them into progress.db. An empty result means the store did not open.
    TempDir dir;
    {
        KeyValueStore store;
        if (!store.Open(dir.Path())) return {};
        KeyValueStore::Transaction tx(store);
        // The values alone take 2000 * 60 = 120,000 bytes, more than SQLite's largest page of
        // 65,536, so a cut at half the size falls among the data pages.
        for (int i = 0; i < 2000; ++i) store.SetString("Key" + std::to_string(i), std::string(60, 'v'));
        tx.Commit();
    }
    return ReadAll(dir / "progress.db");
}

// A database made by `sql`, as another program could leave it.
std::string DatabaseBytes(const char* sql) {
    // The name other.db does not matter, since only the bytes are returned and the test writes
    // them under the store's own name. The connection is closed first so that one file holds
    // everything.
    TempDir dir;
    sqlite3* db = nullptr;
    sqlite3_open((dir / "other.db").c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return ReadAll(dir / "other.db");
}

// Shared by the cases that differ from a good store only in what stands beside this table, a
// trigger or a second table. An extra object in the schema is then the one reason left to reject
// them.
constexpr const char* kOurTable =
    "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL) WITHOUT ROWID;";

// One unusable file. Name becomes part of the test's name, so it must be unique and made of
// letters and digits; Bytes is a std::string because the contents may hold zero bytes.
struct BadFile {
    const char* Name;
    std::string Bytes;
};

// GoogleTest finds this by argument lookup. Without it a failure message would show the raw bytes
// of the struct.
void PrintTo(const BadFile& f, std::ostream* os) { *os << f.Name; }

// Runs while GoogleTest registers the parameterized tests, before any test body. The real store is
// built once and cut in three ways.
std::vector<BadFile> BadFiles() {
    const std::string real = RealStoreBytes();
    // The explicit length 16 keeps the zero that ends SQLite's magic text: 15 characters and the
    // zero. SQLite's header is 100 bytes long, so the cuts at 100 and 99 lie on either side of a
    // whole header. The layout cases are valid databases, so reading the header is not enough to
    // reject them.
    return {
        {"Garbage", "this is not a database at all, just some bytes \x01\x02\x03"},
        {"HeaderThenGarbage", std::string("SQLite format 3\0", 16) + std::string(4000, '\x7f')},
        {"CutInHalf", real.substr(0, real.size() / 2)},
        {"CutAfterTheHeader", real.substr(0, 100)},
        {"OneByte", "x"},
        {"ShorterThanTheHeader", real.substr(0, 99)},
        {"ForeignLayout", DatabaseBytes("CREATE TABLE entries(a, b)")},
        {"KeyNotThePrimaryKey", DatabaseBytes("CREATE TABLE entries(key, type, value)")},
        {"ATriggerThatRefusesWrites",
         DatabaseBytes((std::string(kOurTable) +
                        "CREATE TRIGGER no BEFORE INSERT ON entries BEGIN SELECT RAISE(ABORT, 'no'); END;")
                           .c_str())},
        {"AnotherTableBeside", DatabaseBytes((std::string(kOurTable) + "CREATE TABLE scores(x)").c_str())},
    };
}

// A store in `dir` holding one saved value, as an earlier run left it.
bool SaveInt(const TempDir& dir, const char* key, int32_t value) {
    // The store is closed when this returns, so the caller can read, change or lock the file. A
    // failed Open skips the write and gives false.
    KeyValueStore store;
    return store.Open(dir.Path()) && store.SetInt(key, value);
}

// regex_match needs the whole name to fit. The optional number at the end leaves room for several
// moves that carry the same time.
const std::regex kMovedName(R"(progress\.db\.corrupt-\d{8}T\d{6}Z(-\d+)?)");

class StoreRecovery : public ::testing::TestWithParam<BadFile> {};

// Open must succeed in spite of the bad file, and MovedAside tells the caller where the old bytes
// went. The checks go from the moved file to the log line and then to the new store.
TEST_P(StoreRecovery, BadFileIsMovedAsideAndAFreshStoreWorks) {
    TempDir dir;
    dir.Write("progress.db", GetParam().Bytes);
    LogCapture log;
    KeyValueStore store;
    const StoreOpenStatus status = store.Open(dir.Path());
    ASSERT_TRUE(status) << status.Error;
    // An ASSERT, because the lines below dereference MovedAside.
    ASSERT_TRUE(status.MovedAside);
    EXPECT_TRUE(std::regex_match(status.MovedAside->filename().string(), kMovedName)) << *status.MovedAside;
    EXPECT_EQ(status.MovedAside->parent_path(), dir.Path());
    // Compared with == inside EXPECT_TRUE so that a failure does not print two binary files.
    EXPECT_TRUE(ReadAll(*status.MovedAside) == GetParam().Bytes) << "the player's bytes are kept untouched";
    EXPECT_TRUE(log.ContainsError("moved it aside to " + status.MovedAside->filename().string()));

    EXPECT_TRUE(store.Entries().empty());
    EXPECT_TRUE(store.SetInt("Gems", 3));
    // Reading after a reopen shows that the value reached the new file and was not just held in
    // memory.
    store.Close();
    ASSERT_TRUE(store.Open(dir.Path()));
    EXPECT_EQ(store.GetInt("Gems"), 3);
}

INSTANTIATE_TEST_SUITE_P(Files, StoreRecovery, ::testing::ValuesIn(BadFiles()),
                         [](const auto& info) { return std::string(info.param.Name); });

// The main file is empty in both halves; only the WAL decides. Alone, the file has nothing worth
// keeping and is used in place. With a WAL that has bytes in it, the pair must be kept.
TEST(StoreRecoveryExtra, AnEmptyFileIsANewStoreUnlessAWalBesideItHoldsSomething) {
    {
        // A first start killed after SQLite made the file and before it wrote anything.
        TempDir dir;
        dir.Write("progress.db", "");
        KeyValueStore store;
        const auto status = store.Open(dir.Path());
        ASSERT_TRUE(status) << status.Error;
        EXPECT_FALSE(status.MovedAside) << "nothing to keep, nothing moved";
        EXPECT_TRUE(store.SetInt("Gems", 1));
    }
    TempDir dir;
    dir.Write("progress.db", "");
    dir.Write("progress.db-wal", "wal bytes that may hold the player's writes");
    KeyValueStore store;
    const auto status = store.Open(dir.Path());
    ASSERT_TRUE(status && status.MovedAside) << status.Error;
    // SQLite finds a WAL by adding -wal to the database's name, so the moved pair must keep the
    // same stem to stay a pair.
    EXPECT_EQ(ReadAll(status.MovedAside->string() + "-wal"), "wal bytes that may hold the player's writes");
}

TEST(StoreRecoveryExtra, WalAndShmFilesMoveWithTheStore) {
    TempDir dir;
    dir.Write("progress.db", "garbage");
    dir.Write("progress.db-wal", "wal garbage");
    dir.Write("progress.db-shm", "shm garbage");
    KeyValueStore store;
    const auto status = store.Open(dir.Path());
    ASSERT_TRUE(status && status.MovedAside);
    EXPECT_EQ(ReadAll(status.MovedAside->string() + "-wal"), "wal garbage");
    // The -shm is only SQLite's index of the WAL, rebuilt on open; it must move, its bytes may not stay.
    EXPECT_TRUE(fs::exists(status.MovedAside->string() + "-shm"));
    // Fails only if the old index is still in place with its old bytes. A new -shm made by the
    // fresh store is allowed.
    EXPECT_FALSE(fs::exists(dir / "progress.db-shm") && ReadAll(dir / "progress.db-shm") == "shm garbage");
    EXPECT_TRUE(store.SetInt("Gems", 1));
}

TEST(StoreRecoveryExtra, AFolderInThePlaceOfTheFileIsMovedAside) {
    TempDir dir;
    // A directory at this path cannot be opened as a database, and it blocks the name until it is
    // moved, contents and all.
    fs::create_directory(dir / "progress.db");
    KeyValueStore store;
    const auto status = store.Open(dir.Path());
    ASSERT_TRUE(status && status.MovedAside) << status.Error;
    EXPECT_TRUE(fs::is_directory(*status.MovedAside));
    EXPECT_TRUE(store.SetInt("Gems", 1));
}

// Each turn overwrites the store that the turn before left behind, after that store was closed at
// the end of the loop body. The turns are quick enough to share one second, so a name made from
// the time alone could collide.
TEST(StoreRecoveryExtra, RepeatedRecoveriesNeverOverwriteAnEarlierOne) {
    TempDir dir;
    std::vector<fs::path> moved;
    for (const char* bytes : {"first garbage", "second garbage", "third garbage"}) {
        dir.Write("progress.db", bytes);
        KeyValueStore store;
        const auto status = store.Open(dir.Path());
        ASSERT_TRUE(status && status.MovedAside);
        // The path is copied out because the status ends with this turn.
        moved.push_back(*status.MovedAside);
    }
    EXPECT_EQ(ReadAll(moved[0]), "first garbage");
    EXPECT_EQ(ReadAll(moved[1]), "second garbage");
    EXPECT_EQ(ReadAll(moved[2]), "third garbage");
}

// The counterpart to the bad files: a check that is too strict would take a player's good progress
// away, and this test would catch it.
TEST(StoreRecoveryExtra, AGoodStoreIsNeverMovedAside) {
    TempDir dir;
    ASSERT_TRUE(SaveInt(dir, "Gems", 3));
    KeyValueStore store;
    const auto status = store.Open(dir.Path());
    ASSERT_TRUE(status);
    EXPECT_FALSE(status.MovedAside);
    EXPECT_EQ(store.GetInt("Gems"), 3);
}

// Opens the store in `dir` as another user (nobody) when running as root, whose writes
// permission bits do not stop; 0 when it was refused as read-only and left alone.
int OpenAsAnotherUser(const fs::path& dir) {
    // The user is changed in a child process because a process that gives up root cannot take it
    // back, and the parent needs its rights for the rest of the run.
    const pid_t child = fork();
    if (child == 0) {
        // The group goes first: after setuid the process may no longer change its group. Code 2
        // tells a failed switch from a wrong answer by the store, which is 1.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
        KeyValueStore store;
        const StoreOpenStatus status = store.Open(dir);
        const bool refused = !status && status.Refused && !status.MovedAside &&
                             status.Error.find("progress.db is read-only: " + (dir / "progress.db").string() +
                                               " cannot be written") != std::string::npos;
        // _exit skips the exit handlers and the output buffers copied from the parent, so the
        // child does not act as a second test program.
        _exit(refused ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal gives -1, so a crash is not taken for a refusal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(StoreOpenRefusal, AReadOnlyStoreIsLeftAsItIsAndNeverMovedAside) {
    TempDir dir;
    ASSERT_TRUE(SaveInt(dir, "NumCoin", 777));
    const std::string before = ReadAll(dir / "progress.db");
    // Another owner (as root) or read-only mode (as anyone else); the folder itself is writable.
    ASSERT_EQ(chmod(dir.Path().c_str(), 0777), 0);
    // Root owns the file it made, so 0644 is enough to keep nobody from writing. For any other
    // user the child is still the owner, and only 0444 takes the write bit away.
    ASSERT_EQ(chmod((dir / "progress.db").c_str(), geteuid() == 0 ? 0644 : 0444), 0);
    EXPECT_EQ(OpenAsAnotherUser(dir.Path()), 0);
    EXPECT_EQ(ReadAll(dir / "progress.db"), before);
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
    chmod((dir / "progress.db").c_str(), 0644);
    KeyValueStore store;
    ASSERT_TRUE(store.Open(dir.Path()));
    EXPECT_EQ(store.GetInt("NumCoin"), 777);
}

TEST(StoreOpenRefusal, AFileOfALaterDatabaseFormatIsRefusedUntouched) {
    TempDir dir;
    ASSERT_TRUE(SaveInt(dir, "NumCoin", 900));
    // Byte 18 of the header is the format a program needs to write the file; SQLite reads a file
    // of a format above 2 but will not write it.
    std::string bytes = ReadAll(dir / "progress.db");
    // Only the write format changes. The read format in byte 19 stays as it was, so SQLite can
    // still read the file and the store must notice that it cannot write.
    bytes[18] = 34;
    dir.Write("progress.db", bytes);
    // A WAL left over could hold an older copy of the first page and hide the changed byte.
    // Removing a file that is not there is no error.
    fs::remove(dir / "progress.db-wal");
    fs::remove(dir / "progress.db-shm");
    KeyValueStore store;
    const StoreOpenStatus status = store.Open(dir.Path());
    EXPECT_FALSE(status);
    EXPECT_TRUE(status.Refused);
    EXPECT_NE(status.Error.find("progress.db is read-only: "), std::string::npos) << status.Error;
    EXPECT_EQ(ReadAll(dir / "progress.db"), bytes);
}

TEST(StoreOpenRefusal, AStoreOfANewerLayoutIsRefusedUntouched) {
    TempDir dir;
    ASSERT_TRUE(SaveInt(dir, "NumCoin", 900));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "progress.db").c_str(), &db), SQLITE_OK);
    // SQLite leaves user_version to the program that owns the database. The 7 set here is the
    // "layout 7" expected in the message.
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version=7", nullptr, nullptr, nullptr), SQLITE_OK);
    // Closed before the bytes are read, so that the snapshot includes the new number.
    sqlite3_close(db);
    const std::string before = ReadAll(dir / "progress.db");
    LogCapture log;
    KeyValueStore store;
    const StoreOpenStatus status = store.Open(dir.Path());
    EXPECT_FALSE(status);
    EXPECT_TRUE(status.Refused);
    EXPECT_FALSE(status.MovedAside);
    EXPECT_EQ(status.Error,
              "storage: progress.db was written by a newer version of the game (layout 7; this version "
              "reads layout 1): " +
                  (dir / "progress.db").string() + " was left as it is");
    EXPECT_TRUE(log.ContainsError("written by a newer version"));
    EXPECT_EQ(ReadAll(dir / "progress.db"), before) << "never downgraded";
}

TEST(StoreOpenFailure, DataDirectoryUnderARegularFileIsReported) {
    TempDir dir;
    dir.Write("file", "x");
    LogCapture log;
    KeyValueStore store;
    // The path runs through a regular file, so no directory can be created there, whatever the
    // user's rights.
    const auto status = store.Open(dir / "file" / "data");
    EXPECT_FALSE(status);
    EXPECT_NE(status.Error.find((dir / "file" / "data").string()), std::string::npos) << status.Error;
    EXPECT_TRUE(log.ContainsError(status.Error));
    EXPECT_FALSE(store.IsOpen());
    // A store that did not open can still be called: reads give the caller's default and writes
    // report false.
    EXPECT_EQ(store.GetInt("Gems", 4), 4);
    EXPECT_FALSE(store.SetInt("Gems", 5));
}

TEST(StoreOpenFailure, ReadOnlyDataDirectoryIsReported) {
    if (geteuid() == 0) GTEST_SKIP() << "running as root: permission bits do not stop root's writes";
    TempDir dir;
    const fs::path data = dir / "data";
    fs::create_directory(data);
    // 0500 lets the owner list and enter the folder but not create files in it.
    ASSERT_EQ(chmod(data.c_str(), 0500), 0);
    KeyValueStore store;
    const auto status = store.Open(data);
    // TempDir gives write permission back only to its top folder, so this one is restored here,
    // before the checks.
    chmod(data.c_str(), 0700);
    EXPECT_FALSE(status);
    EXPECT_NE(status.Error.find("not writable"), std::string::npos) << status.Error;
}

TEST(StoreOpenFailure, AStoreLockedByAnotherProcessIsNotMovedAside) {
    TempDir dir;
    ASSERT_TRUE(SaveInt(dir, "Gems", 3));
    // Another connection holding an exclusive lock (as a second game instance could).
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "progress.db").c_str(), &holder), SQLITE_OK);
    // BEGIN EXCLUSIVE takes the lock at once instead of at the first write. In exclusive locking
    // mode COMMIT alone does not let go of it, so the holder is also closed before the second
    // Open.
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    KeyValueStore store;
    // A short wait keeps the test quick, since the lock is not released while Open runs.
    store.SetBusyTimeoutMs(50);
    const auto status = store.Open(dir.Path());
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_FALSE(status);
    EXPECT_FALSE(status.MovedAside);
    // The same object is opened again, so a failed Open must leave it fit for another try.
    ASSERT_TRUE(store.Open(dir.Path()));
    EXPECT_EQ(store.GetInt("Gems"), 3);
}

}  // namespace
