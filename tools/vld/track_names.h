// The names of the tracks one import writes. Several tracks are named after the output and
// the aircraft's id: OUT_ID.vld, OUT_ID_2.vld for its second stretch, OUT_1.vld, OUT_2.vld
// without ids. Ids come from the log, so only their letters, digits and '-' are kept (at
// most 64), and a name already given in this run, or (without force) held by a file on
// disk, takes the next free suffix instead: no name forms a path, none is given twice, no
// file is replaced unless forced.
#pragma once
#include <set>
#include <string>

namespace vld {

class TrackNames {
public:
    TrackNames(std::string output, bool force) : output_(std::move(output)), force_(force) {}
    // The path of the stretch (0 for the first) of the aircraft id among several tracks.
    std::string next(const std::string &id, size_t stretch);

private:
    bool free(const std::string &path) const;

    std::string output_;
    bool force_;
    std::set<std::string> given_;  // in lower case, as a Windows folder compares them
};

// The letters, digits and '-' of outside text, at most 64 of them.
std::string SafeNamePart(const std::string &text);

}  // namespace vld
