// Configuration, the fixed-step sim clock, and the reset that starts a new run.
#include "host/host.h"

#include <cstdio>
#include <filesystem>

#include "host/commands.h"
#include "host/datarefs.h"
#include "host/display.h"
#include "host/features.h"
#include "host/menus.h"
#include "host/navigation.h"
#include "host/objects.h"
#include "host/plugins.h"
#include "host/processing.h"
#include "host/utf8_path.h"
#include "host/world.h"
#include "widgets/widget_tree.h"

namespace xpsim {
namespace {

// Holds the configuration and the frame counter that sim time is derived from, writes the log, and
// returns the host modules to a fresh start. The configuration survives resetHost, which reads the
// root folder from it, so it has to be set first.
int frame = 0;
bool logStarted = false;

}  // namespace

HostConfig &config() {
    static HostConfig c;
    return c;
}

std::string rootFolder() {
    const std::string &root = config().root;
    if (root.empty()) return "";
    std::string path = utf8String(std::filesystem::absolute(utf8Path(root)).lexically_normal());
    // Callers append file names directly, so "/opt/sim" must become "/opt/sim/".
    if (path.back() != '/' && path.back() != std::filesystem::path::preferred_separator) path += '/';
    return path;
}

bool usingModernDriver() {
    const int version = config().xplaneVersion;
    if (version >= kFirstModernOnlyVersion) return true;
    return version >= kFirstModernVersion && config().renderer == Renderer::Modern;
}

// Divided from the counter, not summed, so rounding does not build up: frame 30 at 20 frames per
// second is 1.5.
double simTime() { return static_cast<double>(frame) / config().framesPerSecond; }

int frameNumber() { return frame; }

void advanceClock() {
    ++frame;
    world::advance();
}

void appendToLog(const std::string &text) {
    if (config().root.empty()) return;
    const std::string path = rootFolder() + "Log.txt";
    // The first successful open of a run empties the file; later ones append.
    std::FILE *f = openUtf8(path, logStarted ? "ab" : "wb");
    if (!f) return;
    logStarted = true;
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

void resetHost() {
    // Widgets first: their windows belong to the display.
    widgets::reset();
    display::reset();
    menus::reset();
    processing::reset();
    commands::reset();
    plugins::reset();
    features::reset();
    objects::reset();
    datarefs::clear();
    frame = 0;
    logStarted = false;
    // Must follow clear(), which would remove these again.
    datarefs::defineStandard();
    world::reset();
    const std::string root = rootFolder();
    // Without a root the names stay empty instead of turning into relative paths.
    auto inRoot = [&root](const char *name) { return root.empty() ? std::string() : root + name; };
    navigation::load(inRoot("airports.csv"), inRoot("navaids.csv"));
}

}  // namespace xpsim
