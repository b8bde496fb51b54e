// What the fuzz targets of the track tool stand on: a sandbox with the output folder, where
// the inputs lie and the outputs go, and files beside it that a name escaping the folder
// could reach; the commands called as the program calls them; and the containment oracle:
// after each input nothing outside the output folder changed, nothing appeared in it but
// the outputs the command line named, and no temporary file was left.
#pragma once
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "cli.h"
#include "commands.h"
#include "fuzz_files.h"

namespace vld_fuzz {

namespace fs = std::filesystem;

using fuzz::ReadFile;
using fuzz::WriteFile;

// Standard error as it was before libFuzzer closed it for the target: the oracle's reports.
inline FILE *Reports() {
    static FILE *reports = [] {
        FILE *file = fdopen(dup(2), "w");
        if (file != nullptr) setvbuf(file, nullptr, _IONBF, 0);
        return file != nullptr ? file : stderr;
    }();
    return reports;
}

class Sandbox {
public:
    Sandbox() {
        std::string pattern = (fs::temp_directory_path() / "vld-fuzz-XXXXXX").string();
        top_ = mkdtemp(pattern.data());
        fs::create_directories(folder());
        fs::create_directories(top_ / "outside");
        WriteFile(top_ / "outside/passwd", "root:x:0:0:root:/root:/bin/sh\n");
        WriteFile(top_ / "outside/out.vld", "a track of the user's\n");
        fs::create_directories(folder() / "kept");
        WriteFile(folder() / "kept/note.txt", "the user's own\n");
        outside_ = Outside();
    }
    ~Sandbox() { fs::remove_all(top_); }
    Sandbox(const Sandbox &) = delete;
    Sandbox &operator=(const Sandbox &) = delete;

    fs::path folder() const { return top_ / "work"; }
    std::string in(const std::string &name) const { return (folder() / name).string(); }

    // Aborts (a finding) when anything outside the folder changed, vanished or appeared, or an
    // entry of the folder is neither an input, nor the user's own, nor a named output; then
    // clears the outputs for the next input.
    void CheckContainment(const std::vector<std::string> &inputs, const std::function<bool(const std::string &)> &named) {
        bool contained = Outside() == outside_ && ReadFile(folder() / "kept/note.txt") == "the user's own\n";
        for (const auto &entry : fs::directory_iterator(folder())) {
            const std::string name = entry.path().filename().string();
            if (name == "kept" || std::find(inputs.begin(), inputs.end(), name) != inputs.end()) continue;
            if (!entry.is_regular_file() || !named(name)) {
                std::fprintf(Reports(), "containment: %s appeared\n", entry.path().c_str());
                contained = false;
            }
            fs::remove_all(entry.path());
        }
        if (!contained) {
            std::fprintf(Reports(), "containment: the files outside %s changed, or the user's own\n", folder().c_str());
            std::abort();
        }
    }

private:
    std::map<std::string, std::string> Outside() const {
        std::map<std::string, std::string> entries;
        for (auto it = fs::recursive_directory_iterator(top_); it != fs::recursive_directory_iterator(); ++it) {
            if (it->path() == folder()) {
                it.disable_recursion_pending();
                continue;
            }
            entries[it->path().string()] = it->is_directory() ? std::string("<folder>") : ReadFile(it->path());
        }
        return entries;
    }

    fs::path top_;
    std::map<std::string, std::string> outside_;
};

// The command run as the program runs it; its refusals are answers, not findings.
inline void Run(const vld::Command &command, const vld::Words &words) {
    try {
        command.run(words);
    } catch (const vld::UsageError &) {
    } catch (const vld::InputError &) {
    }
}

}  // namespace vld_fuzz

// The commands tell the user what they do on standard output and error; libFuzzer closes
// both for the target (keeping its own and the sanitizers' reports) when asked to.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    vld_fuzz::Reports();  // before libFuzzer closes it
    static std::vector<char *> arguments(*argv, *argv + *argc);
    static char quiet[] = "-close_fd_mask=3";
    arguments.insert(arguments.begin() + 1, quiet);
    arguments.push_back(nullptr);
    *argc = static_cast<int>(arguments.size()) - 1;
    *argv = arguments.data();
    return 0;
}
