// The datarefs the simulator provides, with their types, sizes and start values.
#include <cstdio>

#include "host/datarefs.h"
#include "host/display.h"
#include "host/host.h"
#include "host/tcas.h"

namespace xpsim::datarefs {
namespace {

// Registers the simulator's datarefs under their names and gives some of them a start value.
// defineStandard() is the entry point: it runs the helpers for the user's aircraft, the
// multiplayer slots, the interface and the view, and ends with the TCAS arrays. A name is defined
// before it is set. The configuration decides part of the list: a flag switches the palette, and
// the version decides on the modern-driver flag and the TCAS arrays. Other host code builds the
// same names from a prefix and a suffix, so a spelling changed here must change there too.
constexpr int kGearCount = 10;
// Also the length of override_planepath, where index 0 stands for the user's aircraft. The
// multiplayer loop therefore runs from 1 to 19.
constexpr int kAircraftSlots = 20;  // the user's aircraft and 19 multiplayer aircraft

struct Colour {
    const char *name;
    float red, green, blue;
};

// The interface palette: blue-grey lines and highlights, dark text to suit the stand-in's
// light grey widget art.
constexpr Colour kInterfaceColours[] = {
    {"sim/graphics/colors/menu_dark_rgb", 0.106f, 0.133f, 0.149f},
    {"sim/graphics/colors/menu_bkgnd_rgb", 0.188f, 0.227f, 0.247f},
    {"sim/graphics/colors/menu_hilite_rgb", 0.290f, 0.376f, 0.412f},
    {"sim/graphics/colors/menu_lite_rgb", 0.365f, 0.459f, 0.502f},
    {"sim/graphics/colors/menu_text_rgb", 0.071f, 0.086f, 0.102f},
    {"sim/graphics/colors/menu_text_disabled_rgb", 0.455f, 0.475f, 0.490f},
    {"sim/graphics/colors/subtitle_text_rgb", 0.745f, 0.804f, 0.843f},
    {"sim/graphics/colors/tab_front_rgb", 0.059f, 0.545f, 0.757f},
    {"sim/graphics/colors/tab_back_rgb", 0.125f, 0.227f, 0.282f},
    {"sim/graphics/colors/caption_text_rgb", 0.071f, 0.086f, 0.102f},
    {"sim/graphics/colors/list_text_rgb", 0.047f, 0.055f, 0.063f},
    {"sim/graphics/colors/glass_text_rgb", 0.694f, 0.949f, 0.263f},
};

// These suffixes serve two prefixes, the user's electrical one and a multiplayer plane's. The TCAS
// code reads them under both, so they must stay identical.
constexpr const char *kLightNames[] = {"taxi_light_on", "landing_lights_on", "beacon_lights_on",
                                       "nav_lights_on", "strobe_lights_on"};

void defineUserAircraft() {
    const HostConfig &c = config();
    const std::string position = "sim/flightmodel/position/";
    for (const char *axis : {"local_x", "local_y", "local_z"}) define(position + axis, Kind::Double);
    for (const char *angle : {"theta", "phi", "psi"}) define(position + angle, Kind::Float);
    // The world position starts at the configured reference point. The local position gets no
    // value here; world::setUserPosition() later writes both so that they agree.
    define(position + "latitude", Kind::Double, 1, false);
    define(position + "longitude", Kind::Double, 1, false);
    define(position + "elevation", Kind::Double, 1, false);
    // The local frame's origin, published in single precision as the simulator does.
    define(position + "lat_ref", Kind::Float, 1, false);
    define(position + "lon_ref", Kind::Float, 1, false);
    set(position + "latitude", c.referenceLatitude);
    set(position + "longitude", c.referenceLongitude);
    set(position + "elevation", c.referenceElevation);

    // Starts with the gear fully down in all ten elements. The TCAS refresh reads just element 0.
    define("sim/aircraft/parts/acf_gear_deploy", Kind::FloatArray, kGearCount);
    for (int i = 0; i < kGearCount; ++i) set("sim/aircraft/parts/acf_gear_deploy", 1.0, i);
    define("sim/flightmodel/controls/flaprat", Kind::Float);
    define("sim/flightmodel/controls/sbrkrat", Kind::Float);
    for (const char *axis : {"FC_ptch", "FC_roll", "FC_hdng"})
        define(std::string("sim/joystick/") + axis, Kind::Float);
    for (const char *light : kLightNames)
        define(std::string("sim/cockpit/electrical/") + light, Kind::Int);
}

// For n = 3 the names begin "sim/multiplayer/position/plane3_". The number has no leading zero,
// which matches the std::to_string() spelling in the TCAS and world code. With two digits the
// prefix is 33 characters, well within the buffer.
void defineMultiplayerAircraft(int n) {
    char prefix[64];
    std::snprintf(prefix, sizeof prefix, "sim/multiplayer/position/plane%d_", n);
    const std::string p = prefix;
    for (const char *axis : {"x", "y", "z"}) define(p + axis, Kind::Double);
    for (const char *angle : {"the", "psi", "phi"}) define(p + angle, Kind::Float);
    define(p + "gear_deploy", Kind::FloatArray, kGearCount);
    for (int i = 0; i < kGearCount; ++i) set(p + "gear_deploy", 1.0, i);
    for (const char *ratio :
         {"flap_ratio", "speedbrake_ratio", "yolk_pitch", "yolk_roll", "yolk_yaw"})
        define(p + ratio, Kind::Float);
    for (const char *light : kLightNames) define(p + light, Kind::Int);
}

void defineInterface() {
    // With the flag off these names are not defined at all, rather than defined with zero values.
    if (config().colourDatarefs) {
        for (const Colour &c : kInterfaceColours) {
            define(c.name, Kind::FloatArray, 3);
            set(c.name, c.red, 0);
            set(c.name, c.green, 1);
            set(c.name, c.blue, 2);
        }
    }
    // Full daylight: the cockpit lighting leaves colours as they are.
    for (const char *channel : {"r", "g", "b"}) {
        const std::string name = std::string("sim/graphics/misc/cockpit_light_level_") + channel;
        define(name, Kind::Float);
        set(name, 1.0);
    }
}

// The renderer fills the matrices each frame from the camera it draws with.
void defineView() {
    const std::string view = "sim/graphics/view/";
    // Before the first modern version the name does not exist, so a plug-in that looks it up can
    // tell such a simulator from one running OpenGL by choice.
    if (config().xplaneVersion >= kFirstModernVersion) {
        define(view + "using_modern_driver", Kind::Int, 1, false);
        set(view + "using_modern_driver", usingModernDriver() ? 1 : 0);
    }
    define(view + "world_matrix", Kind::FloatArray, 16, false);
    define(view + "projection_matrix_3d", Kind::FloatArray, 16, false);
    define(view + "window_width", Kind::Int, 1, false);
    define(view + "window_height", Kind::Int, 1, false);
    set(view + "window_width", display::kScreenWidth);
    set(view + "window_height", display::kScreenHeight);
}

}  // namespace

// For an older version tcas::define() is skipped, and that alone switches the TCAS arrays off:
// tcas::refresh() returns at once when its count dataref does not exist.
void defineStandard() {
    defineUserAircraft();
    for (int n = 1; n < kAircraftSlots; ++n) defineMultiplayerAircraft(n);
    define("sim/operation/override/override_planepath", Kind::IntArray, kAircraftSlots);
    define("sim/time/zulu_time_sec", Kind::Float);
    set("sim/time/zulu_time_sec", config().zuluStartSeconds);
    // Written by a driver as the simulator's pause command does; frames and flight loops go on.
    define("sim/time/paused", Kind::Int);
    // The rate must start at 1 because world::advance() multiplies elapsed sim time by it; at 0
    // the time of day would stand still.
    define("sim/time/sim_speed", Kind::Int);
    set("sim/time/sim_speed", 1);
    defineInterface();
    defineView();
    // The TCAS target arrays came with 11.50.
    if (config().xplaneVersion >= kFirstModernVersion) tcas::define();
}

}  // namespace xpsim::datarefs
