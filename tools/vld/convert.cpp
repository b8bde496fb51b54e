// vld convert: version 1 and 2 tracks to version 3, with the plug-in's own conversion in
// the stand-in's local frame around the origin given.
#include <cstdio>

#include "commands.h"
#include "output_file.h"
#include "simulator_services.h"
#include "track_input.h"
#include "tracks/conversion.h"

namespace vld {

namespace {

// The track is read last, after the arguments and the output name have been checked. --origin is
// asked for and parsed before the track's version is known.
int Run(const Words &words) {
    const Arguments arguments(words, {"--origin", "-o"}, {});
    if (arguments.positional().size() != 1) throw UsageError("name one track file");
    const std::string path = arguments.positional()[0];
    const Origin origin = ParseOrigin(arguments.required("--origin"));
    std::string output = arguments.value("-o").value_or("");
    if (output.empty()) {
        char copy[512];
        if (!Version3CopyPath(path.c_str(), copy, sizeof copy)) throw UsageError("the path is too long; give -o");
        output = copy;
    }
    // Comes after the default name is settled, so that a derived name is checked as well as one
    // given by -o.
    RefuseOverwritingInput(output, path);

    Track track = ReadSoundTrack(path);
    if (track.version() == 3) {
        std::printf("%s is version 3 already: nothing to convert, nothing written\n", path.c_str());
        return kGood;
    }
    // The frame has to stand before the upgrade, which computes world positions from local ones in
    // it. Version 3 tracks have returned above and never reach this.
    UseLocalFrame(origin);
    // The upgrades go one version at a time: version 1 passes through 2 on its way to 3, version 2
    // takes the second step only.
    if (track.version() == 1) UpgradeToVersion2(track.data);
    UpgradeToVersion3(track.data);
    if (!WriteTrackData(output.c_str(), track.data.header, track.data.records.data(), track.data.records.size()))
        throw InputError(output + ": could not be written whole; nothing was written");
    std::printf("%s: version 3, %zu records, written to %s\n", path.c_str(), track.records().size(), output.c_str());
    return kGood;
}

}  // namespace

const Command kConvertCommand = {
    "convert", "version 1 and 2 tracks to version 3 (world positions), as the plug-in does",
    "usage: vld convert FILE.vld --origin LAT,LON[,ELEV] [-o OUT.vld]\n"
    "\n"
    "Version 1 and 2 tracks hold positions in the simulator's local frame, whose origin is\n"
    "the place the flight was recorded around; --origin names it (degrees, degrees, metres).\n"
    "Each record gets the world position of its local position, exactly as the plug-in's\n"
    "conversion computes it on the simulator stand-in with that origin; every other field is\n"
    "kept. Without -o the output is written beside the input as NAME_V3.vld, the name the\n"
    "plug-in gives its copies. The input is never changed; the output is written to a\n"
    "temporary file first and appears only when whole.\n",
    Run};

}  // namespace vld
