// What every fuzz target stands on: the plug-in started in this process on the stand-in, on a
// simulator root inside a sandbox folder, and the containment oracle: after each input every
// file of the sandbox outside the plug-in folder is as it was, and none has appeared.
#pragma once
#include <XPStandardWidgets.h>
#include <XPWidgets.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "config/log.h"
#include "fuzz_files.h"
#include "config/settings.h"
#include "host/menus.h"
#include "plugin_test_support.h"

namespace fuzz {

namespace fs = std::filesystem;

class Sandbox {
public:
    // Files outside the plug-in folder that a name escaping it could reach.
    Sandbox() {
        std::string pattern = (fs::temp_directory_path() / "volantra-fuzz-XXXXXX").string();
        top_ = mkdtemp(pattern.data());
        root_ = top_ / "root";
        fs::create_directories(pluginFolder());
        fs::create_directories(root_ / "Aircraft/Test");
        WriteFile(root_ / test_support::kAircraftPath, "model\n");
        // The model the seed tracks, cut from the demo's, fly.
        fs::create_directories(root_ / "Aircraft/Airliners/Widebody 350");
        WriteFile(root_ / "Aircraft/Airliners/Widebody 350/widebody350.acf", "model\n");
        fs::create_directories(top_ / "outside");
        WriteFile(top_ / "outside/passwd", "root:x:0:0:root:/root:/bin/sh\n");
        WriteFile(root_ / "Resources/settings.txt", "simulator settings\n");
        const std::vector<FrameRecord> records = test_support::NumberedRecords(4);
        const FileHeader header = test_support::Header(2);
        WriteFile(top_ / "outside/track.vld", std::string(reinterpret_cast<const char *>(&header), sizeof header) +
                                                   std::string(reinterpret_cast<const char *>(records.data()),
                                                               records.size() * sizeof(FrameRecord)));
        WriteFile(root_ / "Resources/plugins/other.vls", std::string(6000, '\0'));
    }
    ~Sandbox() { fs::remove_all(top_); }
    Sandbox(const Sandbox &) = delete;
    Sandbox &operator=(const Sandbox &) = delete;

    std::string rootPath() const { return root_.string() + "/"; }
    fs::path pluginFolder() const { return root_ / "Resources/plugins/Volantra"; }

    // The snapshot the oracle compares with: taken once the plug-in has started.
    void Snapshot() { outside_ = Outside(); }

    // Aborts (a finding) when a file outside the plug-in folder changed, vanished or appeared.
    void CheckContainment() const {
        const std::map<std::string, std::string> now = Outside();
        // The simulator's own log, which the plug-in writes to through the SDK, starts afresh.
        fs::remove(simulatorLog());
        if (now == outside_) return;
        for (const auto &[path, bytes] : now) {
            const auto before = outside_.find(path);
            if (before == outside_.end()) std::fprintf(stderr, "containment: %s appeared\n", path.c_str());
            else if (before->second != bytes) std::fprintf(stderr, "containment: %s changed\n", path.c_str());
        }
        for (const auto &[path, bytes] : outside_)
            if (!now.contains(path)) std::fprintf(stderr, "containment: %s vanished\n", path.c_str());
        std::abort();
    }

    // Removes what an input left in the plug-in folder, keeping the named files.
    void ClearPluginFolder(std::initializer_list<const char *> keep) const {
        for (const auto &entry : fs::directory_iterator(pluginFolder())) {
            const std::string name = entry.path().filename().string();
            bool kept = false;
            for (const char *k : keep) kept = kept || name == k;
            if (!kept) fs::remove_all(entry.path());
        }
    }

private:
    fs::path simulatorLog() const { return root_ / "Log.txt"; }

    // Every entry below the sandbox outside the plug-in folder: files with their bytes,
    // folders with a mark.
    std::map<std::string, std::string> Outside() const {
        std::map<std::string, std::string> entries;
        const fs::path inside = pluginFolder();
        for (auto it = fs::recursive_directory_iterator(top_); it != fs::recursive_directory_iterator(); ++it) {
            if (it->path() == inside) {
                it.disable_recursion_pending();
                continue;
            }
            if (it->path() == simulatorLog()) continue;
            entries[it->path().string()] = it->is_directory() ? std::string("<folder>") : ReadFile(it->path());
        }
        return entries;
    }

    fs::path top_, root_;
    std::map<std::string, std::string> outside_;
};

// The plug-in started on the sandbox's root with extrapolation and labels on, past its
// automatic start, with message boxes written to the log (as in the automatic modes). The
// stand-in publishes every multiplayer aircraft as a target each frame, most of a frame's cost:
// a target that plays fewer slots asks for fewer aircraft. With windows, "Run" builds them.
inline Sandbox &StartPlugin(int total_aircraft = 20, bool windows = false) {
    static Sandbox sandbox;
    xpsim::HostConfig &config = xpsim::config();
    config = xpsim::HostConfig{};
    config.root = sandbox.rootPath();
    config.framesPerSecond = 50;
    config.totalAircraft = total_aircraft;
    xpsim::resetHost();
    WriteFile(sandbox.pluginFolder() / "Volantra.ini",
              "[CONFIG]\nFrameRate = 25\nExtrapolation = 1\nDisplayAircraftID = 1\n"
              "[DEBUG]\nLogFile = 1\nDebugLoggingLevel = 3\n");
    test_support::StartPlugin();
    test_support::RunSeconds(1.5);
    settings.AutoStart = 1;
    if (windows) xpsim::menus::pick({"Plugins", "Volantra", "Run"});
    sandbox.Snapshot();
    return sandbox;
}

// As a user's click on a button reaches the plug-in: the widget's message, sent up its chain.
inline void Press(XPWidgetID button) {
    if (button != nullptr)
        XPSendMessageToWidget(button, xpMsg_PushButtonPressed, xpMode_UpChain, reinterpret_cast<intptr_t>(button), 0);
}

}  // namespace fuzz
