/*
 * Tests KeyValueStore against a real SQLite file in a temporary folder, from single typed values
 * up to what is left after a process dies. The StoreTest fixture hands its tests an open, empty
 * store. A second KeyValueStore on the same folder shows what is committed at a given moment, and
 * closing and opening again shows what lasted. Transaction tests depend on C++ scopes, because a
 * Transaction object that ends without Commit undoes its writes. The crash tests fork a child that
 * writes and exits without cleanup.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/core/Log.h"
#include "platform/storage/KeyValueStore.h"

using namespace hideout;
using hideout::test::TempDir;

namespace {

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(store.Open(dir.Path())) << "cannot open a store in " << dir.Path(); }
    // A second connection to the same file, as another process would see it.
    void OpenOther(KeyValueStore& other) { ASSERT_TRUE(other.Open(dir.Path())); }
    // Has to stay ahead of store: members are destroyed in reverse order, so the connection goes
    // away before the folder object does.
    TempDir dir;
    KeyValueStore store;
};

TEST_F(StoreTest, EachTypeRoundTripsAcrossReopening) {
    // The explicit length 3 keeps the NUL and the b; built from the literal alone, the string
    // would end at a.
    const std::string withNul("a\0b", 3);
    const int32_t ints[] = {0, -1, 42, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    const float floats[] = {0.1f, -0.f, 1e-45f, std::numeric_limits<float>::max(), -3.5f};
    const std::string strings[] = {"", "Player",
                                   "Gr\xC3\xB6\xC3\x9F"
                                   "e \xF0\x9F\xA6\x8A",
                                   withNul, std::string(100000, 'x')};
    for (int i = 0; i < 5; ++i) {
        const std::string n = std::to_string(i);
        ASSERT_TRUE(store.SetInt("int" + n, ints[i]));
        ASSERT_TRUE(store.SetFloat("float" + n, floats[i]));
        ASSERT_TRUE(store.SetString("string" + n, strings[i]));
    }
    store.Close();
    KeyValueStore reopened;
    ASSERT_TRUE(reopened.Open(dir.Path()));
    for (int i = 0; i < 5; ++i) {
        const std::string n = std::to_string(i);
        // The defaults 7, 7.f and "default" are not among the test values, so a lost key cannot
        // pass for a stored one.
        EXPECT_EQ(reopened.GetInt("int" + n, 7), ints[i]);
        // Bit-exact: -0.f and the smallest subnormal must survive too.
        EXPECT_EQ(std::signbit(reopened.GetFloat("float" + n, 7.f)), std::signbit(floats[i]));
        // Equality alone would accept 0.f for -0.f, which is why the sign bit is compared
        // separately above.
        EXPECT_EQ(reopened.GetFloat("float" + n, 7.f), floats[i]);
        EXPECT_EQ(reopened.GetString("string" + n, "default"), strings[i]);
    }
}

TEST_F(StoreTest, MissingKeysGiveTheDefault) {
    EXPECT_EQ(store.GetInt("Gems"), 0);
    EXPECT_EQ(store.GetInt("Gems", 25), 25);
    EXPECT_EQ(store.GetFloat("Volume", 0.8f), 0.8f);
    EXPECT_EQ(store.GetString("Name", "Guest"), "Guest");
    EXPECT_FALSE(store.HasKey("Gems"));
    EXPECT_FALSE(store.TypeOf("Gems"));
}

TEST_F(StoreTest, ReadingAsAnotherTypeGivesTheDefaultNeverAConversion) {
    store.SetInt("AsInt", 5);
    store.SetFloat("AsFloat", 2.f);
    store.SetString("AsString", "12");
    EXPECT_EQ(store.GetFloat("AsInt", -1.f), -1.f);
    EXPECT_EQ(store.GetString("AsInt", "d"), "d");
    EXPECT_EQ(store.GetInt("AsFloat", -1), -1);
    EXPECT_EQ(store.GetString("AsFloat", "d"), "d");
    EXPECT_EQ(store.GetInt("AsString", -1), -1);
    EXPECT_EQ(store.GetFloat("AsString", -1.f), -1.f);
}

TEST_F(StoreTest, SettingAnotherTypeReplacesTheEntry) {
    store.SetInt("Level", 3);
    store.SetString("Level", "three");
    EXPECT_EQ(store.TypeOf("Level"), StoreValueType::String);
    EXPECT_EQ(store.GetInt("Level", -1), -1);
    EXPECT_EQ(store.GetString("Level"), "three");
    EXPECT_EQ(store.Entries().size(), 1u);
}

TEST_F(StoreTest, HasKeyAndDeletes) {
    store.SetInt("A", 1);
    store.SetFloat("B", 2.f);
    store.SetString("C", "3");
    EXPECT_TRUE(store.HasKey("A"));
    EXPECT_TRUE(store.DeleteKey("A"));
    EXPECT_FALSE(store.HasKey("A"));
    EXPECT_TRUE(store.DeleteKey("A")) << "removing a missing key is not a failure";
    EXPECT_TRUE(store.HasKey("B"));
    EXPECT_TRUE(store.DeleteAll());
    EXPECT_FALSE(store.HasKey("B"));
    EXPECT_FALSE(store.HasKey("C"));
    EXPECT_TRUE(store.Entries().empty());
}

TEST_F(StoreTest, EntriesAreSortedByKeyWithTheirTypes) {
    store.SetString("b", "x");
    store.SetInt("a", 1);
    store.SetFloat("B", 0.5f);
    const auto entries = store.Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].Key, "B");  // byte order: upper case first
    EXPECT_EQ(entries[0].Type, StoreValueType::Float);
    EXPECT_EQ(std::get<float>(entries[0].Value), 0.5f);
    EXPECT_EQ(entries[1].Key, "a");
    EXPECT_EQ(std::get<int32_t>(entries[1].Value), 1);
    EXPECT_EQ(entries[2].Key, "b");
    EXPECT_EQ(std::get<std::string>(entries[2].Value), "x");
}

TEST_F(StoreTest, KeysAreDataNotSql) {
    // Pasted into SQL text, the quote would end the literal and the rest would run as a statement.
    // The write of another key afterwards shows that the table is still there.
    const std::string key = "it's'); DROP TABLE entries; --";
    ASSERT_TRUE(store.SetString(key, "still here"));
    EXPECT_EQ(store.GetString(key), "still here");
    EXPECT_TRUE(store.SetInt("after", 1));
    EXPECT_EQ(store.Entries().size(), 2u);
}

TEST_F(StoreTest, NonFiniteFloatsAreRefusedAndTheOldValueKept) {
    LogCapture log;
    store.SetFloat("Speed", 1.5f);
    EXPECT_FALSE(store.SetFloat("Speed", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(store.SetFloat("Speed", std::numeric_limits<float>::infinity()));
    EXPECT_EQ(store.GetFloat("Speed"), 1.5f);
    EXPECT_TRUE(log.ContainsError("Speed"));
}

TEST_F(StoreTest, FileIsInWalMode) {
    sqlite3* raw = nullptr;
    // WAL mode is recorded in the database file itself, so a separate read-only connection reports
    // it without having set it.
    ASSERT_EQ(sqlite3_open_v2((dir / "progress.db").c_str(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(raw, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
    // The statement goes first, since sqlite3_close refuses with SQLITE_BUSY while one is still
    // unfinalized.
    sqlite3_finalize(stmt);
    sqlite3_close(raw);
}

TEST_F(StoreTest, EveryWriteIsVisibleToAnotherConnectionAtOnce) {
    KeyValueStore other;
    OpenOther(other);
    store.SetInt("Gems", 10);
    EXPECT_EQ(other.GetInt("Gems"), 10);
    store.DeleteKey("Gems");
    EXPECT_FALSE(other.HasKey("Gems"));
}

TEST_F(StoreTest, TransactionWritesEveryKeyAtOnceOnCommit) {
    KeyValueStore other;
    OpenOther(other);
    {
        KeyValueStore::Transaction tx(store);
        store.SetInt("Gems", 90);
        store.SetString("Skin", "Ninja");
        // Trial was never stored. Deleting it counts as success and does not spoil the commit.
        store.DeleteKey("Trial");
        EXPECT_EQ(store.GetInt("Gems"), 90) << "the writer sees its own writes";
        // In WAL mode a reader is not blocked by an open write transaction; it sees the last
        // committed state, in which Gems is absent.
        EXPECT_FALSE(other.HasKey("Gems")) << "nobody else sees half an action";
        EXPECT_TRUE(tx.Commit());
    }
    EXPECT_EQ(other.GetInt("Gems"), 90);
    EXPECT_EQ(other.GetString("Skin"), "Ninja");
}

TEST_F(StoreTest, TransactionEndingWithoutCommitKeepsNothing) {
    store.SetInt("Gems", 5);
    {
        // No Commit follows, so the destructor at the closing brace rolls back: Gems returns from
        // 90 to 5 and Skin disappears.
        KeyValueStore::Transaction tx(store);
        store.SetInt("Gems", 90);
        store.SetString("Skin", "Ninja");
    }
    EXPECT_FALSE(store.InTransaction());
    EXPECT_EQ(store.GetInt("Gems"), 5);
    EXPECT_FALSE(store.HasKey("Skin"));
    EXPECT_TRUE(store.SetInt("Later", 1)) << "writes after a rollback are back to write-through";
}

TEST_F(StoreTest, InnerScopesJoinTheOuterTransaction) {
    KeyValueStore other;
    OpenOther(other);
    KeyValueStore::Transaction outer(store);
    store.SetInt("Gems", 90);
    {
        KeyValueStore::Transaction inner(store);
        store.SetString("Skin", "Ninja");
        EXPECT_TRUE(inner.Commit());
    }
    // Checked after inner is destroyed, so neither its Commit nor its destructor has ended the
    // outer transaction.
    EXPECT_FALSE(other.HasKey("Skin")) << "an inner commit writes nothing by itself";
    EXPECT_TRUE(outer.Commit());
    EXPECT_EQ(other.GetInt("Gems"), 90);
    EXPECT_EQ(other.GetString("Skin"), "Ninja");
}

TEST_F(StoreTest, InnerScopeWithoutCommitRollsBackTheWholeAction) {
    LogCapture log;
    {
        KeyValueStore::Transaction outer(store);
        store.SetInt("Gems", 90);
        {
            // Leaving this scope without Commit marks the shared transaction as failed. From then
            // on writes return false and the outer Commit does too, so Gems, written before the
            // inner scope, is lost with Skin.
            KeyValueStore::Transaction inner(store);
            store.SetString("Skin", "Ninja");
        }
        EXPECT_FALSE(store.SetInt("Coins", 3)) << "a doomed action takes no more writes";
        EXPECT_FALSE(outer.Commit());
    }
    EXPECT_TRUE(store.Entries().empty());
    EXPECT_TRUE(log.ContainsError("rolled back"));
}

// The counter goes up per commit that reaches the store, not per key: a write outside a
// transaction adds 1, a transaction adds 1 at its outermost Commit, and rolled back or refused
// writes add 0.
TEST_F(StoreTest, CommittedWritesCountEachActionOnce) {
    LogCapture log;
    struct Case {
        const char* what;
        std::function<void()> action;
        uint64_t counted;
    };
    // The cases share one store and run in this order, so the delete removes the Coins that the
    // first case set.
    const std::vector<Case> cases{
        {"one set", [&] { store.SetInt("Coins", 1); }, 1},
        {"one delete", [&] { store.DeleteKey("Coins"); }, 1},
        {"three keys in one transaction",
         [&] {
             KeyValueStore::Transaction tx(store);
             store.SetInt("Coins", 2);
             store.SetInt("Gems", 3);
             store.SetString("Skin", "Ninja");
             tx.Commit();
         },
         1},
        {"an inner scope joining the outer one",
         [&] {
             KeyValueStore::Transaction outer(store);
             store.SetInt("Coins", 4);
             {
                 KeyValueStore::Transaction inner(store);
                 store.SetInt("Gems", 5);
                 inner.Commit();
             }
             outer.Commit();
         },
         1},
        {"a transaction left without commit",
         [&] {
             KeyValueStore::Transaction tx(store);
             store.SetInt("Coins", 6);
         },
         0},
        {"a refused write", [&] { store.SetFloat("Speed", std::nanf("")); }, 0},
    };
    for (const Case& c : cases) {
        const uint64_t before = store.CommittedWrites();
        c.action();
        EXPECT_EQ(store.CommittedWrites() - before, c.counted) << c.what;
    }
}

TEST_F(StoreTest, ClosedStoreReadsDefaultsAndRefusesWrites) {
    LogCapture log;
    store.SetInt("Gems", 5);
    store.Close();
    EXPECT_EQ(store.GetInt("Gems", -1), -1);
    EXPECT_FALSE(store.SetInt("Gems", 6));
    EXPECT_FALSE(store.DeleteAll());
    // A transaction can be constructed on a closed store; it is just inactive, and its Commit
    // reports false.
    KeyValueStore::Transaction tx(store);
    EXPECT_FALSE(tx.Active());
    EXPECT_FALSE(tx.Commit());
    EXPECT_TRUE(log.ContainsError("not open"));
}

TEST_F(StoreTest, AnInMemoryCopyReadsTheSavedValuesAndNeverWritesTheFile) {
    ASSERT_TRUE(store.SetInt("NumCoin", 450));
    ASSERT_TRUE(store.SetString("CurSkin", "Mint Bean"));
    store.Close();
    KeyValueStore copy;
    ASSERT_TRUE(copy.OpenInMemoryCopy(dir.Path()));
    EXPECT_TRUE(copy.IsInMemory());
    EXPECT_EQ(copy.GetInt("NumCoin"), 450);
    EXPECT_EQ(copy.GetString("CurSkin"), "Mint Bean");
    {
        KeyValueStore::Transaction tx(copy);
        EXPECT_TRUE(copy.SetInt("NumCoin", 999999));
        EXPECT_TRUE(copy.SetInt("NumGem", 5));
        EXPECT_TRUE(tx.Commit());
    }
    EXPECT_TRUE(copy.DeleteKey("CurSkin"));
    EXPECT_EQ(copy.GetInt("NumCoin"), 999999);
    EXPECT_FALSE(copy.HasKey("CurSkin"));
    copy.Close();
    EXPECT_FALSE(copy.IsInMemory());

    KeyValueStore saved;
    ASSERT_TRUE(saved.Open(dir.Path()));
    // The file still has 450 and not 999999, still has the CurSkin that the copy deleted, and
    // never got NumGem.
    EXPECT_EQ(saved.GetInt("NumCoin"), 450);
    EXPECT_EQ(saved.GetString("CurSkin"), "Mint Bean");
    EXPECT_FALSE(saved.HasKey("NumGem"));
}

// Uses a plain TEST because StoreTest opens a store in SetUp, which would already have created the
// file whose absence is checked.
TEST(StoreInMemory, WithoutASavedFileStartsEmptyAndMakesNoFile) {
    TempDir dir;
    KeyValueStore copy;
    ASSERT_TRUE(copy.OpenInMemoryCopy(dir.Path()));
    EXPECT_TRUE(copy.Entries().empty());
    EXPECT_TRUE(copy.SetInt("NumCoin", 1));
    copy.Close();
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / KeyValueStore::FileName));
}

TEST_F(StoreTest, ClosingInsideATransactionRollsItBack) {
    {
        KeyValueStore::Transaction tx(store);
        store.SetInt("Gems", 90);
        // Close ends the open transaction while tx is still alive, so Commit must report failure,
        // and tx's destructor then runs against a closed store.
        store.Close();
        EXPECT_FALSE(tx.Commit());
    }
    ASSERT_TRUE(store.Open(dir.Path()));
    EXPECT_FALSE(store.HasKey("Gems"));
}

// A child process writes and dies without closing anything; the parent then reads the file.
enum class Crash { AfterWriteThrough, InsideTransaction, AfterCommit };

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of Crash;
// otherwise the parameter would not be printed by name.
void PrintTo(Crash c, std::ostream* os) {
    *os << (c == Crash::AfterWriteThrough   ? "AfterWriteThrough"
            : c == Crash::InsideTransaction ? "InsideTransaction"
                                            : "AfterCommit");
}

// Not based on StoreTest, so no SQLite connection is open when the test forks; SQLite connections
// must not be carried into a child process.
class StoreCrash : public ::testing::TestWithParam<Crash> {};

TEST_P(StoreCrash, KeepsAllOrNoneOfAnAction) {
    TempDir dir;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        KeyValueStore store;
        // _exit skips destructors and exit handlers, and keeps the child from returning into the
        // test runner. Code 1 tells the parent that the store could not be opened.
        if (!store.Open(dir.Path())) _exit(1);
        if (GetParam() == Crash::AfterWriteThrough) {
            store.SetInt("Gems", 90);
            store.SetString("Skin", "Ninja");
        } else {
            // Deliberately leaked: no destructor may run before the process dies.
            auto* tx = new KeyValueStore::Transaction(store);
            store.SetInt("Gems", 90);
            store.SetString("Skin", "Ninja");
            if (GetParam() == Crash::AfterCommit) tx->Commit();
        }
        // The connection is never closed, so SQLite gets no chance for its checkpoint on last
        // close, and the parent has to read the data as the dead process left it.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Without this check a child that failed to open the store would look like one whose writes
    // were lost, and would even pass InsideTransaction.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    KeyValueStore store;
    ASSERT_TRUE(store.Open(dir.Path()));
    // Lone writes and a committed transaction survive; the open transaction must leave neither
    // key, since one without the other would be half an action.
    const bool kept = GetParam() != Crash::InsideTransaction;
    EXPECT_EQ(store.HasKey("Gems"), kept);
    EXPECT_EQ(store.HasKey("Skin"), kept);
}

INSTANTIATE_TEST_SUITE_P(Moments, StoreCrash,
                         ::testing::Values(Crash::AfterWriteThrough, Crash::InsideTransaction, Crash::AfterCommit),
                         [](const auto& info) {
                             switch (info.param) {
                                 case Crash::AfterWriteThrough:
                                     return std::string("AfterWriteThrough");
                                 case Crash::InsideTransaction:
                                     return std::string("InsideTransaction");
                                 case Crash::AfterCommit:
                                     return std::string("AfterCommit");
                             }
                             // Not reached for the three values above. Each return builds a
                             // std::string because the lambda's deduced return type has to be the
                             // same throughout.
                             return std::string();
                         });

}  // namespace
