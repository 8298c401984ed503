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
