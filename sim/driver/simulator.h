// Driving the stand-in: start on a root folder, run, act as a user, look at the results.
// Tests use this API; the scenario script and the xpsim command sit on top of it.
// Screen points are the SDK's global coordinates: pixels from the bottom left, y up.
#pragma once
#include <XPLMDefs.h>
#include <string>
#include <vector>

#include "host/display.h"
#include "host/host.h"
#include "widgets/widget_tree.h"

namespace xpsim {

struct LoadedPlugin {
    XPLMPluginID id;
    std::string path;
    std::string name, signature, description;
    bool enabled;
};

struct UserPosition {
    double latitude, longitude, elevation, heading;
};

class Simulator {
public:
    // Loads every module under ROOT/Resources/plugins/ and starts and enables them. Without
    // rendering no GL context is sought; frames still call every drawing callback.
    explicit Simulator(const HostConfig &config, bool rendering = true);
    ~Simulator();  // disables and stops the modules, then unloads them
    Simulator(const Simulator &) = delete;
    Simulator &operator=(const Simulator &) = delete;

    const std::vector<LoadedPlugin> &plugins() const;
    // The id of the loaded plug-in with that name (its XPluginStart answer), or XPLM_NO_PLUGIN_ID.
    XPLMPluginID pluginNamed(const std::string &name) const;
    // As the simulator's plug-in admin does: disabling calls XPluginDisable and takes the
    // plug-in's plane access away; enabling calls XPluginEnable. False for an unknown id, and
    // for an enable that XPluginEnable refuses.
    bool disablePlugin(XPLMPluginID id);
    bool enablePlugin(XPLMPluginID id);
    // Loader messages ("... failed to load: ...") in the order they happened.
    const std::vector<std::string> &loadReport() const;

    // Each frame: the clock steps, the world and a user motion move, flight loops run, the
    // screen is drawn and a trace row written.
    void runFrames(int frames);
    void runSeconds(double seconds);

    // A menu item by its path of names, e.g. {"Plugins", "Volantra", "Run"}; false when absent
    // or disabled.
    bool pickMenu(const std::vector<std::string> &path);
    // A command by name, begun and ended as a bound key does; false when no plug-in created it.
    bool runCommand(const std::string &name);

    // Single mouse events, no frame in between: a press held over frames and released
    // elsewhere is mouseDown, runFrames, mouseUp.
    void mouseDown(int x, int y);
    void mouseDrag(int x, int y);
    void mouseUp(int x, int y);
    void moveMouse(int x, int y);  // no button: hovering
    void click(int x, int y);  // press, one frame, release, one frame
    // Clicks the centre of the visible widget whose descriptor is the caption; false if none.
    bool clickCaption(const std::string &caption);
    // The centre of the newest visible widget with the descriptor; false if none.
    bool captionCentre(const std::string &caption, int &x, int &y) const;
    // Each character as the keyboard gives it: a key down, then a key up.
    void typeText(const std::string &text);
    void pressKey(char key, char virtualKey, XPLMKeyFlags modifiers = 0);

    // Puts the user aircraft at a position (degrees, metres MSL) and heading; ends a motion.
    void setUserPosition(double latitude, double longitude, double elevation, double heading);
    UserPosition userPosition() const;
    // The local origin moves to the user once the user is farther than the metres from it
    // (0: never), checked at once and after every move of the user.
    void setOriginShift(double metres);
    // Flies the user aircraft in a straight line from where it is, over the sim seconds, while
    // frames run (the call itself runs none).
    void flyTo(double latitude, double longitude, double elevation, double seconds);
    // Flies the user aircraft along the records of a track file from now on; false with the
    // reason when the file cannot be read.
    bool flyTrack(const std::string &path, std::string &error);
    bool motionActive() const;
    double motionEndTime() const;  // sim time at which the motion ends

    double dataref(const std::string &name, int index = 0) const;
    void setDataref(const std::string &name, double value, int index = 0);

    std::vector<display::WindowInfo> windows() const;
    std::vector<widgets::WidgetInfo> widgetList() const;
    XPWidgetID findWidget(const std::string &descriptor) const;

    // Writes the header now and one row after every frame until stopTrace; false when the
    // file cannot be written.
    bool startTrace(const std::string &path);
    void stopTrace();

    bool screenshot(const std::string &path);
    void stop();  // disable and stop every module now (the destructor does it otherwise)

private:
    void frame();
    // Moves the local origin to the user when the user is far from it, carries a camera that
    // stands still in the local frame along and tells the modules that scenery was loaded.
    void followUserWithOrigin();
    struct State;
    State *state_;
};

}  // namespace xpsim
