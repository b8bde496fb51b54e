// A small model library in a plug-in folder, as the instance output finds it by default: a
// jet for B738 and its class, a single piston for C172, and the class table.
#pragma once
#include <filesystem>
#include <fstream>
#include <string>

namespace model_library_fixture {

// A triangle with gear that folds away: enough for the stand-in to draw and animate.
inline const char *kTriangleObject =
    "I\n800\nOBJ\nTEXTURE\nPOINT_COUNTS 3 0 0 3\n"
    "VT -5 0 5 0 1 0 0 0\nVT 5 0 5 0 1 0 1 0\nVT 0 0 -10 0 1 0 0.5 1\nIDX 0\nIDX 1\nIDX 2\n"
    "ANIM_begin\nANIM_hide 0 0.1 libxplanemp/controls/gear_ratio\nTRIS 0 3\nANIM_end\n";

inline void WriteModelLibrary(const std::filesystem::path &plugin_folder) {
    namespace fs = std::filesystem;
    const fs::path package = plugin_folder / "CSL" / "Test";
    fs::create_directories(package);
    std::ofstream(package / "xsb_aircraft.txt")
        << "EXPORT_NAME Test\n"
           "OBJ8_AIRCRAFT Jet\nOBJ8 SOLID YES __Test/jet.obj\nICAO B738\n"
           "OBJ8_AIRCRAFT Piston\nOBJ8 SOLID YES __Test/piston.obj\nICAO C172\n";
    std::ofstream(package / "jet.obj") << kTriangleObject;
    std::ofstream(package / "piston.obj") << kTriangleObject;
    std::ofstream(plugin_folder / "CSL" / "aircraft_classes.txt") << "B738 M L2J\nA320 M L2J\nC172 L L1P\n";
}

}  // namespace model_library_fixture
