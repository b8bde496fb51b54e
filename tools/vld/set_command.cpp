// vld set: build a set file from tracks, or show one.
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "commands.h"
#include "set_input.h"
#include "track_input.h"

namespace vld {

namespace {

// TRACK[:START[:IN[:OUT]]]: the numbers are taken from the end, so a name may hold ':'.
struct EntrySpec {
    // The colons that do not lead to a number stay part of the name.
    std::string name;
    // START, IN and OUT in that order; a short list lacks the later ones, and BuildEntry puts
    // defaults in their place.
    std::vector<int> numbers;
};

// Takes up to three numbers off the end. "a:b:5:10" loses 10, then 5, and stops at b, leaving the
// name "a:b" and the numbers 5, 10. The first part is never taken, so "7" alone is a name; but a
// name that itself ends in a colon and a number has that number read as a frame.
EntrySpec ParseSpec(const std::string &text) {
    EntrySpec spec;
    std::vector<std::string> parts = SplitText(text, ':');
    while (parts.size() > 1 && spec.numbers.size() < 3) {
        const auto value = ParseInteger(parts.back());
        if (!value) break;
        // The upper bound keeps the cast to int exact. Zero passes here and is turned down by the
        // range checks in BuildEntry.
        if (*value < 0 || *value > 2147483647LL) throw UsageError("\"" + text + "\": frames are 1 or more");
        // Parts come off last first, so each goes in at the front to restore the written order.
        spec.numbers.insert(spec.numbers.begin(), static_cast<int>(*value));
        parts.pop_back();
    }
    for (size_t i = 0; i < parts.size(); ++i) spec.name += (i ? ":" : "") + parts[i];
    return spec;
}

// Checks one spec and fills its slot. The name is settled before the track is opened, and the
// track's length is known before the frames are judged against it.
SetEntry BuildEntry(const std::string &set_path, const EntrySpec &spec, bool loop) {
    SetEntry entry{};
    if (spec.name.empty()) throw UsageError("an entry needs a track name");
    // The name must be shorter than the field: the entry starts zeroed, so the bytes left after
    // the copy end the string that NameRefusal reads.
    if (spec.name.size() >= sizeof entry.track_name) throw UsageError(spec.name + ": longer than 254 characters");
    std::memcpy(entry.track_name, spec.name.c_str(), spec.name.size());
    const std::string refusal = NameRefusal(entry.track_name);
    if (!refusal.empty()) throw UsageError(spec.name + ": the plug-in refuses this name: it " + refusal);
    // The track must lie where the plug-in will look for it, beside the set.
    const Track track = ReadSoundTrack(TrackPath(set_path, entry));
    // A track of 500 records gives 499, the highest frame a start or mark may name.
    const int last_frame = static_cast<int>(track.records().size()) - 1;
    if (last_frame < 1) throw InputError(spec.name + ": has fewer than two records, too few to play");
    const int start = spec.numbers.size() > 0 ? spec.numbers[0] : 1;
    const int mark_in = spec.numbers.size() > 1 ? spec.numbers[1] : 1;
    const int mark_out = spec.numbers.size() > 2 ? spec.numbers[2] : last_frame;
    if (start < 1 || start > last_frame)
        throw UsageError(spec.name + ": start frame " + std::to_string(start) + " lies outside 1 to " +
                         std::to_string(last_frame));
    // With the mark in below the mark out, one lower and one upper bound hold both inside the
    // range.
    if (mark_in < 1 || mark_out > last_frame || mark_in >= mark_out)
        throw UsageError(spec.name + ": marks " + std::to_string(mark_in) + " to " + std::to_string(mark_out) +
                         " must lie within 1 to " + std::to_string(last_frame) + ", the mark in before the out");
    entry.in_use = 1;
    entry.offset = start;
    entry.loaded = 1;
    entry.mark_in = mark_in;
    entry.mark_out = mark_out;
    entry.loop = loop ? 1 : 0;
    return entry;
}

int RunNew(const Words &words) {
    const Arguments arguments(words, {}, {"--loop"});
    const auto &positional = arguments.positional();
    if (positional.size() < 2) throw UsageError("name the set file and at least one track");
    const std::string &set_path = positional[0];
    if (!IsSetPath(set_path)) throw UsageError(set_path + ": a set file's name ends in .vls");
    // Slot 0 stays zeroed, so the table takes one track fewer than it has entries: 19 pass, 20 are
    // refused.
    if (positional.size() - 1 >= kSetEntryCount)
        throw UsageError("a set holds at most 19 tracks, in slots 1 to 19");
    // Filled completely before anything is written, so a bad spec or track throws with the set
    // file untouched.
    SetTable table{};
    for (size_t s = 1; s < positional.size(); ++s)
        table[s] = BuildEntry(set_path, ParseSpec(positional[s]), arguments.has("--loop"));
    if (!WriteSetTable(set_path.c_str(), table))
        throw InputError(set_path + ": could not be written whole; nothing was written");
    std::printf("%s: %zu tracks in slots 1 to %zu\n", set_path.c_str(), positional.size() - 1, positional.size() - 1);
    return kGood;
}

int Run(const Words &words) {
    if (words.empty()) throw UsageError("vld set new or vld set show");
    const Words rest(words.begin() + 1, words.end());
    if (words[0] == "new") return RunNew(rest);
    if (words[0] == "show") {
        if (rest.empty()) throw UsageError("name at least one set file");
        // Every name is checked before the first set is shown.
        for (const std::string &path : rest)
            if (!IsSetPath(path)) throw UsageError(path + ": a set file's name ends in .vls");
        return kInfoCommand.run(rest);
    }
    throw UsageError("unknown set command \"" + words[0] + "\": new or show");
}

}  // namespace

const Command kSetCommand = {
    "set", "build a set file from tracks (set new), or show one (set show)",
    "usage: vld set new OUT.vls TRACK[:START[:IN[:OUT]]]... [--loop]\n"
    "       vld set show FILE.vls...\n"
    "\n"
    "set new puts the tracks into slots 1, 2, ... in the order given, each with its start\n"
    "frame and its marks (frames counted from 1; defaults: start 1, marks 1 and the last\n"
    "frame), loaded, and looping with --loop. Track names are relative to the set's folder,\n"
    "where the plug-in looks for them: each must lie there, be a sound track, and have a name\n"
    "the plug-in takes. At most 19 tracks.\n"
    "set show lists the 20 entries of each set, as vld info does.\n",
    Run};

}  // namespace vld
