// A simulator root made at run time for the driver and loader tests, with the fixture modules
// of the build put into its plug-in folder.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace xpsim::testing {

namespace fs = std::filesystem;

inline fs::path buildDir() { return VOLANTRA_TEST_BINARY_DIR; }

inline fs::path fixtureModule(const std::string &name) { return buildDir() / "fixtures" / name / "lin.xpl"; }

class TestRoot {
public:
    TestRoot() {
        const auto *test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "xpsim-" + std::string(test->test_suite_name()) + "-" + test->name() + "-" +
                           std::to_string(getpid());
        for (char &c : name) c = c == '/' ? '_' : c;
        path_ = fs::path(::testing::TempDir()) / name;
        fs::remove_all(path_);
        fs::create_directories(path_ / "Resources" / "plugins");
    }
    ~TestRoot() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    TestRoot(const TestRoot &) = delete;
    TestRoot &operator=(const TestRoot &) = delete;

    const fs::path &path() const { return path_; }
    std::string root() const { return path_.string() + "/"; }
    fs::path pluginFolder(const std::string &name) const { return path_ / "Resources" / "plugins" / name; }

    // Copies a fixture module into the plug-in folder NAME, in the fat layout 64/lin.xpl or as lin.xpl.
    void install(const std::string &fixture, const std::string &folder, bool fat = true) const {
        const fs::path target = fat ? pluginFolder(folder) / "64" / "lin.xpl" : pluginFolder(folder) / "lin.xpl";
        fs::create_directories(target.parent_path());
        fs::copy_file(fixtureModule(fixture), target, fs::copy_options::overwrite_existing);
    }
    void write(const fs::path &relative, const std::string &contents) const {
        fs::create_directories((path_ / relative).parent_path());
        std::ofstream(path_ / relative, std::ios::binary) << contents;
    }
    std::string log() const { return read(path_ / "Log.txt"); }

    static std::string read(const fs::path &file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    fs::path path_;
};

inline std::vector<std::string> lines(const std::string &text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

// Runs a shell command; answers its exit code and what it printed (stdout and stderr).
inline int runCommand(const std::string &command, std::string &output) {
    output.clear();
    FILE *pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::string quoted(const fs::path &path) { return "'" + path.string() + "'"; }

}  // namespace xpsim::testing
