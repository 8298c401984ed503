// Writes that cannot reach the file (a full disk): kept, seen by reads, written again with the
// next change, one line when saving starts to fail and one when it works again, and an action's
// keys still all or none.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "FailingVfs.h"
#include "TempDir.h"
#include "platform/core/Log.h"
#include "platform/storage/DataDirectoryLock.h"
#include "platform/storage/KeyValueStore.h"

using namespace hideout;
using hideout::test::FailingVfs;
using hideout::test::TempDir;

namespace {

// Each test starts with a working disk and NumCoin = 300 already in the file. That 300 is what the
// tests look for to show that a refused write left the file alone.
class StoreSaving : public ::testing::Test {
protected:
    void SetUp() override {
        // Full is static and so outlives a single test. It is cleared before Open, which needs to
        // write.
        FailingVfs::Full = false;
        ASSERT_TRUE(store.Open(dir.Path()));
        ASSERT_TRUE(store.SetInt("NumCoin", 300));
    }
    // Runs before the members are destroyed, so the store closes on a working disk even when a
    // test stopped early.
    void TearDown() override { FailingVfs::Full = false; }
    // What another process would find in the file now.
    int32_t InFile(const char* key, int32_t missing = -1) {
        // A second connection sees only what was committed to the file, not the changes that
        // `store` still holds in memory. The tests clear Full before they call this.
        KeyValueStore other;
        EXPECT_TRUE(other.Open(dir.Path()));
        return other.GetInt(key, missing);
    }
    size_t Lines(const LogCapture& log, const char* text) {
        const auto lines = log.Lines();
        return static_cast<size_t>(std::count_if(
            lines.begin(), lines.end(), [&](const LogLine& l) { return l.Text.find(text) != std::string::npos; }));
    }

    FailingVfs vfs;  // before the store: its connection goes through the failing layer
    TempDir dir;
    KeyValueStore store;
    // Declared last, so it listens before SetUp opens the store and is gone before the store's
    // destructor runs.
    LogCapture log;
};

TEST_F(StoreSaving, AWriteTheDiskRefusesIsKeptSeenAndWrittenWithTheNextChange) {
    FailingVfs::Full = true;
    EXPECT_FALSE(store.SetInt("NumCoin", 350)) << "not in the file yet";
    // Twenty writes to one key leave one kept change, the last value. With NumCoin and the
    // deletion of Old that makes the three counted below; the deletion counts although the key was
    // never set.
    for (int i = 0; i < 20; ++i) store.SetInt("NumGem", i);
    store.DeleteKey("Old");
    EXPECT_TRUE(store.SavingFails());
    EXPECT_EQ(store.UnsavedCount(), 3u);
    EXPECT_EQ(store.GetInt("NumCoin"), 350) << "the game reads what it set";
    EXPECT_EQ(store.GetInt("NumGem"), 19);
    EXPECT_EQ(store.SaveError(), "database or disk is full");
    EXPECT_EQ(Lines(log, "saving progress to"), 1u) << "one line however many writes fail";
    EXPECT_EQ(log.Errors().size(), 1u);

    FailingVfs::Full = false;
    EXPECT_EQ(InFile("NumCoin"), 300) << "the file still has the last saved value";
    EXPECT_TRUE(store.SetInt("Tutorial", 2)) << "the next change writes the kept ones too";
    EXPECT_FALSE(store.SavingFails());
    EXPECT_EQ(InFile("NumCoin"), 350);
    EXPECT_EQ(InFile("NumGem"), 19);
    EXPECT_EQ(InFile("Tutorial"), 2);
    // The 3 are the changes kept while saving failed; the Tutorial write that carried them is not
    // counted.
    EXPECT_EQ(Lines(log, "saving works again; the 3 changes kept meanwhile are now in"), 1u);
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(StoreSaving, AnActionTheDiskRefusesIsKeptWholeAndLandsWhole) {
    FailingVfs::Full = true;
    {
        // The block ends the transaction before the values are read, so neither the refused commit
        // nor the destructor may drop them.
        KeyValueStore::Transaction tx(store);
        store.SetInt("NumCoin", 100);
        store.SetString("CurSkin", "Ninja");
        EXPECT_FALSE(tx.Commit());
    }
    // A rollback replaces SQLite's last error, so the store has to take the message before it
    // rolls back.
    EXPECT_EQ(store.SaveError(), "database or disk is full") << "the reason of the refused write, not of the rollback";
    EXPECT_EQ(store.GetInt("NumCoin"), 100);
    EXPECT_EQ(store.GetString("CurSkin"), "Ninja");
    FailingVfs::Full = false;
    EXPECT_EQ(InFile("NumCoin"), 300) << "none of the action is in the file";
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(InFile("NumCoin"), 100) << "all of it is";
    KeyValueStore other;
    ASSERT_TRUE(other.Open(dir.Path()));
    EXPECT_EQ(other.GetString("CurSkin"), "Ninja");
}

TEST_F(StoreSaving, AnActionWhileSavingFailsCarriesTheKeptChangesWithIt) {
    FailingVfs::Full = true;
    store.SetInt("NumGem", 7);
    // Space alone writes nothing: NumGem stays kept until the next write or Flush. Here that write
    // is the transaction's commit, which must take in a change made before it began.
    FailingVfs::Full = false;
    KeyValueStore::Transaction tx(store);
    store.SetInt("NumCoin", 90);
    EXPECT_TRUE(tx.Commit());
    EXPECT_FALSE(store.SavingFails());
    EXPECT_EQ(InFile("NumGem"), 7);
    EXPECT_EQ(InFile("NumCoin"), 90);
}

TEST_F(StoreSaving, ClearingAndListingSeeTheKeptChanges) {
    store.SetString("CurSkin", "Ninja");
    FailingVfs::Full = true;
    // Order counts among kept changes: the clearing comes first and hides both saved keys, then
    // NumGem is set on top of it. Flush must replay them in that order, or NumGem would be lost as
    // well.
    store.DeleteAll();
    store.SetInt("NumGem", 4);
    ASSERT_EQ(store.Entries().size(), 1u);
    EXPECT_EQ(store.Entries()[0].Key, "NumGem");
    EXPECT_FALSE(store.HasKey("NumCoin"));
    FailingVfs::Full = false;
    EXPECT_TRUE(store.Flush());
    // -1 is InFile's default for a missing key.
    EXPECT_EQ(InFile("NumCoin"), -1);
    EXPECT_EQ(InFile("NumGem"), 4);
}

TEST_F(StoreSaving, ClosingWithChangesStillUnsavedSaysTheyAreLost) {
    FailingVfs::Full = true;
    store.SetInt("NumCoin", 999);
    EXPECT_FALSE(store.Flush());
    // Close is the last chance to save. What is still kept then is gone, so the log must give the
    // number and the reason.
    store.Close();
    EXPECT_TRUE(log.ContainsError("1 change could not be written to"));
    EXPECT_TRUE(log.ContainsError("(database or disk is full) and is lost"));
    FailingVfs::Full = false;
    EXPECT_EQ(InFile("NumCoin"), 300) << "an unacknowledged change; the acknowledged one is kept";
}

TEST(DataDirectoryLockRules, OneHolderAtATimeAndTheRefusalNamesIt) {
    TempDir dir;
    std::string error;
    auto first = DataDirectoryLock::Acquire(dir.Path(), error);
    ASSERT_TRUE(first) << error;
    // The second try comes from the same process, so the lock must also keep out a holder in its
    // own process. That is why the message is expected to name this test's own process id.
    EXPECT_FALSE(DataDirectoryLock::Acquire(dir.Path(), error));
    EXPECT_EQ(error, "another game is running on the data directory " + dir.Path().string() + " (process " +
                         std::to_string(::getpid()) + "); only one may use it at a time");
    first.reset();
    // The lock taken here is a temporary and is released at the end of the statement.
    EXPECT_TRUE(DataDirectoryLock::Acquire(dir.Path(), error)) << "free again once the holder lets go";
}

}  // namespace
