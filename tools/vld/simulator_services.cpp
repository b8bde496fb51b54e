#include "simulator_services.h"

#include <XPLMGraphics.h>
#include <XPLMUtilities.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "frame/local_frame.h"

namespace {

std::unique_ptr<xpsim::LocalFrame> local_frame;

}  // namespace

namespace vld {

void UseLocalFrame(const Origin &origin) {
    local_frame = std::make_unique<xpsim::LocalFrame>(origin.latitude, origin.longitude, origin.elevation);
}

}  // namespace vld

void XPLMLocalToWorld(double inX, double inY, double inZ, double *outLatitude, double *outLongitude,
                      double *outAltitude) {
    // Every caller names its origin first; an unset frame is the tool's own fault.
    if (!local_frame) std::abort();
    const xpsim::WorldPosition world = local_frame->toWorld({inX, inY, inZ});
    *outLatitude = world.latitude;
    *outLongitude = world.longitude;
    *outAltitude = world.elevation;
}

const char *XPLMGetDirectorySeparator(void) {
#ifdef _WIN32
    return "\\";
#else
    return "/";
#endif
}

void XPLMDebugString(const char *inString) {
    std::fputs(inString, stderr);
}

#ifdef _WIN32
// The engine is built to call these through the import table of the simulator's DLL; in
// this program they are its own, so each import slot is a pointer to the function here.
extern "C" {
decltype(&XPLMLocalToWorld) __imp_XPLMLocalToWorld = XPLMLocalToWorld;
decltype(&XPLMGetDirectorySeparator) __imp_XPLMGetDirectorySeparator = XPLMGetDirectorySeparator;
decltype(&XPLMDebugString) __imp_XPLMDebugString = XPLMDebugString;
}
#endif
