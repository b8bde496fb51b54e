// vld cut: a stretch of a track saved as a segment, its header copied byte for byte.
#include <array>
#include <cstdio>
#include <cstring>
#include <span>
#include <vector>

#include "commands.h"
#include "output_file.h"
#include "platform/files.h"
#include "track_input.h"

namespace vld {

namespace {

int Run(const Words &words) {
    const Arguments arguments(words, {"--from", "--to", "-o"}, {});
    if (arguments.positional().size() != 1) throw UsageError("name one track file");
    const std::string path = arguments.positional()[0];
    const std::string output = arguments.required("-o");
    RefuseOverwritingInput(output, path);
    const Track track = ReadSoundTrack(path);
    const long long count = static_cast<long long>(track.records().size());
    const int from = arguments.integer("--from", 1);
    const int to = arguments.integer("--to", static_cast<int>(count));
    // Frames count from 1, as the plug-in's marks do.
    if (count == 0) throw UsageError(path + " has no records to cut");
    if (from < 1 || to > count || from > to)
        throw UsageError("--from and --to name frames 1 to " + std::to_string(count) + " of " + path +
                         ", the first not after the last");

    // Records keep the length of their version, so that a cut of an old track stays readable
    // as that version.
    const size_t length = track.version() == 1 ? kVersion1RecordSize : kRecordSize;
    std::vector<std::byte> records(static_cast<size_t>(to - from + 1) * length);
    for (int frame = from; frame <= to; ++frame)
        std::memcpy(records.data() + static_cast<size_t>(frame - from) * length,
                    &track.records()[static_cast<size_t>(frame - 1)], length);
    const std::array<std::span<const std::byte>, 2> parts = {std::as_bytes(std::span(&track.data.header, 1)),
                                                             std::span<const std::byte>(records)};
    if (!ReplaceFileContents(output.c_str(), parts))
        throw InputError(output + ": could not be written whole; nothing was written");
    std::printf("%s: frames %d to %d (%d records) written to %s\n", path.c_str(), from, to, to - from + 1,
                output.c_str());
    return kGood;
}

}  // namespace

const Command kCutCommand = {
    "cut", "frames N to M of a track as a segment file",
    "usage: vld cut FILE.vld --from N --to M -o OUT.vld\n"
    "\n"
    "Frames count from 1, as the plug-in's marks do; both ends are kept. The segment has the\n"
    "header of the track byte for byte and its records unchanged, as the plug-in's segment\n"
    "saving writes them. --from defaults to the first frame, --to to the last.\n",
    Run};

}  // namespace vld
