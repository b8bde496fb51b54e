/*
 * Runs the simulated host: it loads the plug-ins, steps time frame by frame and passes mouse,
 * keyboard, menu and command input on to the host modules. frame is the heart of it, and sim time
 * passes through it, whether a caller asks for frames, seconds or a click. The private State holds
 * the modules, the motion and the trace, while clock, datarefs, windows and camera live in the
 * host and render modules. Once stop has run, input and frames are ignored because the plug-ins
 * are unloaded.
 */
#include "driver/simulator.h"

#include <XPLMPlugin.h>

#include <cmath>

#include "driver/loader.h"
#include "driver/keys.h"
#include "driver/motion.h"
#include "driver/trace.h"
#include "host/commands.h"
#include "host/datarefs.h"
#include "host/menus.h"
#include "host/processing.h"
#include "host/world.h"
#include "render/render.h"

namespace xpsim {
namespace {

// The common start of the dataref names that userPosition reads.
const std::string kUserPosition = "sim/flightmodel/position/";

}  // namespace

struct Simulator::State {
    std::vector<loader::Module> modules;
    // Runs parallel to modules: the same index is the same plug-in. enablePlugin and disablePlugin
    // rely on this, so neither vector may be sorted or shortened alone.
    std::vector<LoadedPlugin> plugins;
    std::vector<std::string> report;
    UserMotion motion;
    Trace trace;
    // Set once and never cleared; it guards the calls that could reach a plug-in's code after
    // unloading.
    bool stopped = false;
};

Simulator::Simulator(const HostConfig &hostConfig, bool rendering) : state_(new State) {
    // The configuration and the reset come first, since loadAll already runs the plug-ins' start
    // and enable code. Rendering is set up before that for the same reason.
    config() = hostConfig;
    config().root = rootFolder();
    resetHost();
    render::init(rendering);
    state_->modules = loader::loadAll(config().root, state_->report);
    // The scenery around the user loads once the plug-ins are running.
    loader::sendMessage(state_->modules, XPLM_MSG_SCENERY_LOADED, nullptr);
    for (const loader::Module &module : state_->modules) state_->plugins.push_back(module.info);
}

// stop comes first, so the plug-ins' own stop code runs while rendering and the state still exist.
Simulator::~Simulator() {
    stop();
    render::shutdown();
    delete state_;
}

const std::vector<LoadedPlugin> &Simulator::plugins() const { return state_->plugins; }

const std::vector<std::string> &Simulator::loadReport() const { return state_->report; }

// With two plug-ins of the same name the one loaded first is found.
XPLMPluginID Simulator::pluginNamed(const std::string &name) const {
    for (const LoadedPlugin &plugin : state_->plugins)
        if (plugin.name == name) return plugin.id;
    return XPLM_NO_PLUGIN_ID;
}

// False for an unknown id or after stop, when the loop is not entered at all.
bool Simulator::disablePlugin(XPLMPluginID id) {
    for (size_t i = 0; i < state_->modules.size() && !state_->stopped; ++i) {
        if (state_->modules[i].info.id != id) continue;
        loader::disable(state_->modules[i]);
        state_->plugins[i].enabled = false;
        return true;
    }
    return false;
}

bool Simulator::enablePlugin(XPLMPluginID id) {
    for (size_t i = 0; i < state_->modules.size() && !state_->stopped; ++i) {
        if (state_->modules[i].info.id != id) continue;
        // Keeps the plug-in's own answer: when it refuses, the flag stays false and so does the
        // result.
        state_->plugins[i].enabled = loader::enable(state_->modules[i]);
        return state_->plugins[i].enabled;
    }
    return false;
}

// The order is fixed by what each step reads: the motion needs the new time, the origin follows
// the moved aircraft, flight loops then see both, the picture shows what they did, and the trace
// row records the end of the frame.
void Simulator::frame() {
    advanceClock();
    state_->motion.apply(simTime());
    followUserWithOrigin();
    processing::runFlightLoops();
    render::drawFrame();
    state_->trace.writeRow();
}

void Simulator::runFrames(int frames) {
    if (state_->stopped) return;
    for (int i = 0; i < frames; ++i) frame();
}

void Simulator::runSeconds(double seconds) {
    // Whole frames up to the sim time the seconds reach, so that runs of the same length
    // always cover the same frames.
    const int target = static_cast<int>(std::ceil((simTime() + seconds) * config().framesPerSecond - 1e-9));
    runFrames(target - frameNumber());
}

bool Simulator::pickMenu(const std::vector<std::string> &path) { return !state_->stopped && menus::pick(path); }

bool Simulator::runCommand(const std::string &name) { return !state_->stopped && commands::invoke(name); }

void Simulator::mouseDown(int x, int y) {
    if (!state_->stopped) display::mouseEvent(x, y, xplm_MouseDown);
}

void Simulator::mouseDrag(int x, int y) {
    if (!state_->stopped) display::mouseEvent(x, y, xplm_MouseDrag);
}

void Simulator::moveMouse(int x, int y) {
    if (!state_->stopped) display::moveMouse(x, y);
}

void Simulator::mouseUp(int x, int y) {
    if (!state_->stopped) display::mouseEvent(x, y, xplm_MouseUp);
}

// The frame in between gives the plug-ins a moment with the button held; the second lets them
// react to the release.
void Simulator::click(int x, int y) {
    mouseDown(x, y);
    runFrames(1);
    mouseUp(x, y);
    runFrames(1);
}

// Leaves x and y untouched on false. Edges 100 and 200 give 150.
bool Simulator::captionCentre(const std::string &caption, int &x, int &y) const {
    const XPWidgetID id = widgets::findByDescriptor(caption);
    if (!id) return false;
    for (const widgets::WidgetInfo &widget : widgets::all()) {
        if (widget.id != id) continue;
        x = (widget.left + widget.right) / 2;
        y = (widget.top + widget.bottom) / 2;
        return true;
    }
    return false;
}

bool Simulator::clickCaption(const std::string &caption) {
    int x, y;
    if (state_->stopped || !captionCentre(caption, x, y)) return false;
    click(x, y);
    return true;
}

void Simulator::typeText(const std::string &text) {
    for (char c : text) {
        // A character without a key on the layout is still sent, with virtual key 0 and no
        // modifiers.
        const keys::KeyStroke stroke = keys::forCharacter(c).value_or(keys::KeyStroke{c, 0, 0});
        pressKey(stroke.key, stroke.virtualKey, stroke.flags);
    }
}

void Simulator::pressKey(char key, char virtualKey, XPLMKeyFlags modifiers) {
    if (state_->stopped) return;
    // Down and up follow each other within the same frame; callers run a frame afterwards if they
    // need one.
    display::keyEvent(key, modifiers | xplm_DownFlag, virtualKey);
    display::keyEvent(key, modifiers | xplm_UpFlag, virtualKey);
}

void Simulator::setUserPosition(double latitude, double longitude, double elevation, double heading) {
    // Without this the next frame would put the aircraft back on its old path.
    state_->motion.cancel();
    world::setUserPosition(latitude, longitude, elevation, heading);
    followUserWithOrigin();
}

void Simulator::setOriginShift(double metres) {
    config().originShiftMetres = metres;
    // Applied at once, so a user already too far out does not wait for the next frame.
    followUserWithOrigin();
}

void Simulator::followUserWithOrigin() {
    if (state_->stopped) return;
    render::Camera &camera = render::camera();
    LocalPosition eye{camera.x, camera.y, camera.z}, target{camera.targetX, camera.targetY, camera.targetZ};
    // A fixed camera's eye and target are local points, so they are handed over to be moved along
    // with the origin. A following camera holds offsets from the aircraft, which a shift does not
    // change.
    const bool moved = camera.followUser ? world::recentreOnUser() : world::recentreOnUser({&eye, &target});
    if (!moved) return;
    if (!camera.followUser) {
        // eye and target are copies, so the shifted values must be written back or the view would
        // jump.
        camera.x = eye.x, camera.y = eye.y, camera.z = eye.z;
        camera.targetX = target.x, camera.targetY = target.y, camera.targetZ = target.z;
    }
    // Tells the plug-ins that local coordinates have changed, so they can place their objects
    // anew.
    loader::sendMessage(state_->modules, XPLM_MSG_SCENERY_LOADED, nullptr);
}

UserPosition Simulator::userPosition() const {
    return {datarefs::get(kUserPosition + "latitude"), datarefs::get(kUserPosition + "longitude"),
            datarefs::get(kUserPosition + "elevation"), datarefs::get(kUserPosition + "psi")};
}

void Simulator::flyTo(double latitude, double longitude, double elevation, double seconds) {
    const UserPosition from = userPosition();
    state_->motion.follow(
        straightLine({0, from.latitude, from.longitude, from.elevation, from.heading}, latitude, longitude,
                     elevation, seconds),
        simTime());
}

bool Simulator::flyTrack(const std::string &path, std::string &error) {
    std::vector<Waypoint> points = readTrackPath(path, error);
    // An empty path means the file could not be used; the motion under way is then left as it was.
    if (points.empty()) return false;
    state_->motion.follow(std::move(points), simTime());
    return true;
}

bool Simulator::motionActive() const { return state_->motion.active(); }

double Simulator::motionEndTime() const { return state_->motion.endTime(); }

double Simulator::dataref(const std::string &name, int index) const { return datarefs::get(name, index); }

void Simulator::setDataref(const std::string &name, double value, int index) { datarefs::set(name, value, index); }

std::vector<display::WindowInfo> Simulator::windows() const { return display::windowsBackToFront(); }

std::vector<widgets::WidgetInfo> Simulator::widgetList() const { return widgets::all(); }

XPWidgetID Simulator::findWidget(const std::string &descriptor) const { return widgets::findByDescriptor(descriptor); }

bool Simulator::startTrace(const std::string &path) { return state_->trace.open(path); }

void Simulator::stopTrace() { state_->trace.close(); }

bool Simulator::screenshot(const std::string &path) { return !state_->stopped && render::screenshot(path); }

void Simulator::stop() {
    if (state_->stopped) return;
    // Set before the unloading, so a second call, such as the one from the destructor, returns at
    // once and modules are not unloaded twice.
    state_->stopped = true;
    state_->trace.close();
    state_->motion.cancel();
    loader::unloadAll(state_->modules);
    // The entries stay, so plugins() can still list what was loaded.
    for (LoadedPlugin &plugin : state_->plugins) plugin.enabled = false;
}

}  // namespace xpsim
