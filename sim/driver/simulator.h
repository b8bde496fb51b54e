// Driving the stand-in: start on a root folder, run, act as a user, look at the results.
// Tests use this API; the scenario script and the xpsim command sit on top of it.
#pragma once
#include <XPLMDefs.h>
#include <string>
#include <vector>

#include "host/host.h"

namespace xpsim {

struct LoadedPlugin {
    XPLMPluginID id;
    std::string path;
    std::string name, signature, description;
    bool enabled;
};

class Simulator {
public:
    // Loads every module under ROOT/Resources/plugins/ and starts and enables them.
    explicit Simulator(const HostConfig &config);
    ~Simulator();  // disables and stops the modules, then unloads them
    Simulator(const Simulator &) = delete;
    Simulator &operator=(const Simulator &) = delete;

    const std::vector<LoadedPlugin> &plugins() const;
    // Loader messages ("... failed to load: ...") in the order they happened.
    const std::vector<std::string> &loadReport() const;

    void runFrames(int frames);
    void runSeconds(double seconds);

    // A menu item by its path of names, e.g. {"Plugins", "Volantra", "Run"}; false when absent
    // or disabled.
    bool pickMenu(const std::vector<std::string> &path);

    void mouseDown(int x, int y);
    void mouseDrag(int x, int y);
    void mouseUp(int x, int y);
    void click(int x, int y);  // press, one frame, release, one frame
    // Clicks the centre of the visible widget whose descriptor is the caption; false if none.
    bool clickCaption(const std::string &caption);
    void typeText(const std::string &text);
    void pressKey(char key, char virtualKey);

    // Puts the user aircraft at a position (degrees, metres MSL) and heading.
    void setUserPosition(double latitude, double longitude, double elevation, double heading);

    double dataref(const std::string &name, int index = 0) const;

    bool screenshot(const std::string &path);
    void stop();  // disable and stop every module now (the destructor does it otherwise)

private:
    struct State;
    State *state_;
};

}  // namespace xpsim
