#pragma once
// Runs the hideout program in a fresh temporary folder and captures its exit code and output.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace hideout::test {

namespace fs = std::filesystem;

struct RunResult {
    int Code = -1;
    std::string Out, Err;
};

inline std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// PNG signature, then the IHDR chunk with width and height as big-endian 32-bit numbers.
inline void ExpectPng(const fs::path& p, uint32_t width, uint32_t height) {
    const std::string png = ReadFile(p);
    ASSERT_GT(png.size(), 24u) << p;
    EXPECT_EQ(png.substr(1, 3), "PNG");
    auto be32 = [&](size_t at) {
        return (uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) |
               (uint32_t(uint8_t(png[at + 2])) << 8) | uint32_t(uint8_t(png[at + 3]));
    };
    EXPECT_EQ(be32(16), width);
    EXPECT_EQ(be32(20), height);
    EXPECT_GT(png.size(), 2000u);  // a real picture, not a blank frame
}

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("hideout-cli-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // `prefix` goes before the program on the command line (environment, a wrapper).
    RunResult Run(const std::vector<std::string>& args, const std::string& prefix = "") {
        std::string cmd = prefix + Quote(HIDEOUT_BIN);
        for (const auto& a : args) cmd += " " + Quote(a);
        cmd += " >" + Quote((dir / "out.txt").string()) + " 2>" + Quote((dir / "err.txt").string());
        const int status = std::system(cmd.c_str());
        RunResult r;
        r.Code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.Out = ReadFile(dir / "out.txt");
        r.Err = ReadFile(dir / "err.txt");
        return r;
    }
    fs::path Script(const std::string& text, const std::string& name = "script.txt") {
        const fs::path p = dir / name;
        std::ofstream(p) << text;
        return p;
    }
    std::string Data() const { return (dir / "data").string(); }

    fs::path dir;
};

}  // namespace hideout::test
