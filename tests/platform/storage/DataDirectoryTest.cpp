/*
 * Checks where the data folder is placed by default and how it is prepared for use. The default
 * location depends on two environment variables, so a scope guard swaps them in and puts the old
 * values back, which keeps the cases independent of the machine and of one another. The
 * preparation tests work on real folders inside a temporary directory and look at the result, the
 * error text and what is left on disk.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "TempDir.h"
#include "platform/storage/DataDirectory.h"

using namespace hideout;
using hideout::test::TempDir;
namespace fs = std::filesystem;

namespace {

// Sets (or, for null, removes) one environment variable for a test and restores it after.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name(name) {
        // The old value is copied before the variable is changed, because setenv may invalidate
        // the pointer getenv returned. An empty saved means the variable was not set, which
        // differs from being set to an empty string.
        if (const char* old = std::getenv(name)) saved = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvVar() {
        if (saved)
            setenv(name, saved->c_str(), 1);
        else
            unsetenv(name);
    }
    // A copy would restore the variable a second time, possibly after another guard had changed
    // it.
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    // Just the pointer is kept, so the name must outlive the guard; the tests pass literals.
    const char* name;
    std::optional<std::string> saved;
};

struct EnvCase {
    const char* Xdg;
    const char* Home;
    std::optional<fs::path> Expected;
};

TEST(DataDirectory, DefaultFollowsXdgDataHomeThenHome) {
    const EnvCase cases[] = {
        {"/xdg/data", "/home/p", fs::path("/xdg/data/hideout")},
        {nullptr, "/home/p", fs::path("/home/p/.local/share/hideout")},
        {"", "/home/p", fs::path("/home/p/.local/share/hideout")},
        {"relative/data", "/home/p", fs::path("/home/p/.local/share/hideout")},  // relative XDG is ignored
        {nullptr, nullptr, std::nullopt},
    };
    for (const EnvCase& c : cases) {
        // Both guards live for one pass of the loop, so each case starts from the real
        // environment.
        EnvVar xdg("XDG_DATA_HOME", c.Xdg);
        EnvVar home("HOME", c.Home);
        EXPECT_EQ(DataDirectory::Default(), c.Expected) << "XDG_DATA_HOME=" << (c.Xdg ? c.Xdg : "(unset)");
    }
}

TEST(DataDirectory, EnsureCreatesNestedFoldersAndLeavesNoProbeBehind) {
    TempDir dir;
    const fs::path data = dir / "a" / "b" / "hideout";
    // The text is filled beforehand to prove that success clears an old error.
    std::string error = "stale";
    ASSERT_TRUE(DataDirectory::Ensure(data, error)) << error;
    EXPECT_TRUE(error.empty());
    EXPECT_TRUE(fs::is_directory(data));
    EXPECT_TRUE(fs::is_empty(data));
    EXPECT_TRUE(DataDirectory::Ensure(data, error)) << "an existing folder is fine";
}

TEST(DataDirectory, EnsureReportsUnusablePathsByName) {
    TempDir dir;
    dir.Write("file", "x");
    struct Case {
        fs::path Path;
        const char* Reason;
    };
    const Case cases[] = {
        {dir / "file" / "data", "cannot create"},  // fails even for root
        {dir / "file", "not a folder"},
        {fs::path(), "no path"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(DataDirectory::Ensure(c.Path, error)) << c.Path;
        EXPECT_NE(error.find(c.Reason), std::string::npos) << error;
        // The message must also contain the path, so that a user can tell which folder is meant.
        EXPECT_NE(error.find(c.Path.string()), std::string::npos) << error;
    }
}

}  // namespace
